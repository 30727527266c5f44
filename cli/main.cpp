#include <QCoreApplication>

#include <cstdio>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/failure_report.h"
#include "cli/png_file.h"
#include "cli/terminal_progress.h"
#include "common/language.h"
#include "core/core.h"

namespace korvel {
namespace {

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

// The language of every text from here on: --lang, or else KORVEL_LANG, or else Russian.
void choose_language(const QStringList& arguments)
{
    const EnvironmentLanguage environment = environment_language();
    install_language(environment.language);
    if (const std::optional<Language> asked = CommandLine::asked_language(arguments))
        install_language(*asked);
    else if (!environment.warning.isEmpty())
        report_warning(environment.warning, stderr);
}

// Everything the line asks for is checked before the first command runs, so that a mistyped
// line changes nothing; from then on a failing command leaves the ones before it done.
int run(const QStringList& arguments)
{
    choose_language(arguments);
    CommandLine line;
    line.parse(arguments);
    if (line.wants_help()) {
        print(stdout, line.help_text());
        return 0;
    }
    if (line.wants_version()) {
        print(stdout, QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n');
        return 0;
    }
    ControlValues controls;
    line.apply_to(controls);
    const std::filesystem::path work_dir = line.work_dir();
    const std::vector<PlannedCommand> commands = plan_commands(line.command_words(), work_dir, line.render_request());

    TerminalProgress progress(line.quiet() ? nullptr : standard_error_terminal());
    Core core(controls, progress);
    core.work_dir = work_dir;
    core.listing_style = &line.listing_style();
    core.listing_counts = line.listing_counts();
    core.draw_preview(!line.preview_file().isEmpty());
    core.solid_faces(line.solid());
    for (const PlannedCommand& command : commands) {
        progress.set_caption(command.caption);
        report_warnings(command.run(core), stderr);
    }
    if (!line.preview_file().isEmpty())
        save_png(core.image(), work_dir / line.preview_file().toStdString());
    return 0;
}

}  // namespace
}  // namespace korvel

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvel-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    return korvel::report_failures([] { return korvel::run(QCoreApplication::arguments()); }, stderr);
}
