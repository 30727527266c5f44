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

void report_warnings(const std::vector<Warning>& warnings, std::FILE* errors)
{
    for (const Warning& warning : warnings)
        std::fprintf(errors, "korvel-cli: предупреждение: %s\n", warning.text.toUtf8().constData());
}

}  // namespace korvel
