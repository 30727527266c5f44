#include "cli/failure_report.h"

#include <exception>

#include "common/failure.h"

namespace korvel {

int report_failures(const std::function<int()>& body, std::FILE* errors)
{
    try {
        return body();
    } catch (const std::exception& error) {
        std::fprintf(errors, "korvel-cli: %s\n", failure_message(error).toUtf8().constData());
        return 1;
    }
}

}  // namespace korvel
