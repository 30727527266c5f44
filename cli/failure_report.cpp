/*
 * Prints the command-line tool's failures, warnings and notes to a given stream, each line
 * prefixed with the tool's name. report_failures runs a body and turns any std::exception escaping
 * it into a printed message and exit code 1.
 */
#include "cli/failure_report.h"

#include <exception>

#include "common/failure.h"
#include "common/text.h"

namespace korvel {

int report_failures(const std::function<int()>& body, std::FILE* errors)
{
    try {
        // The body's own exit code passes through unchanged when it does not throw.
        return body();
    } catch (const std::exception& error) {
        // Text goes out as UTF-8 bytes, so the Russian messages print as they are.
        std::fprintf(errors, "korvel-cli: %s\n", failure_message(error).toUtf8().constData());
        return 1;
    }
}

void report_warning(const QString& text, std::FILE* errors)
{
    std::fprintf(errors, "%s\n", warning_line(QStringLiteral("korvel-cli"), text).toUtf8().constData());
}

void report_note(const QString& text, std::FILE* errors)
{
    std::fprintf(errors, "korvel-cli: %s\n", text.toUtf8().constData());
}

void report_warnings(const std::vector<Warning>& warnings, std::FILE* errors)
{
    for (const Warning& warning : warnings) {
        // The window's box states the cut alone; on the command line the option that mends it is
        // at hand.
        if (warning.kind == Warning::Kind::count_overflow)
            report_warning(warning.text + u' '
                               + Text::tr("Чтобы игра рисовала вид целиком, запишите листинг с --wide-counts."),
                           errors);
        else
            report_warning(warning.text, errors);
    }
}

}  // namespace korvel
