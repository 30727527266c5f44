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

void report_warning(const QString& text, std::FILE* errors)
{
    std::fprintf(errors, "%s\n", warning_line(QStringLiteral("korvel-cli"), text).toUtf8().constData());
}

void report_warnings(const std::vector<Warning>& warnings, std::FILE* errors)
{
    for (const Warning& warning : warnings)
        report_warning(warning.text, errors);
}

}  // namespace korvel
