#include <QCoreApplication>

#include <cstdio>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/failure_report.h"
#include "cli/png_file.h"
#include "cli/stop_signals.h"
#include "cli/terminal_progress.h"
#include "cli/watch_loop.h"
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

// What every run of the line starts from: everything the line asks for, checked before the first
// command runs, so that a mistyped line changes nothing.
struct PreparedLine {
    ControlValues controls;
    std::filesystem::path work_dir;
    const ListingStyle* listing_style = nullptr;
    CountWidth listing_counts = CountWidth::byte;
    std::vector<std::uint8_t> level_attributes;
    std::vector<PlannedCommand> commands;
    std::filesystem::path preview;  // empty without --preview
    bool quiet = false;
    bool solid = false;
};

PreparedLine prepare(const CommandLine& line)
{
    // One after another in this order: a line with two mistakes is refused for the first of them.
    ControlValues controls = line.controls();
    const ListingStyle& listing_style = line.listing_style();
    const CountWidth listing_counts = line.listing_counts();
    std::vector<std::uint8_t> level_attributes = line.level_attributes();
    const std::filesystem::path work_dir = line.work_dir();
    std::vector<PlannedCommand> commands =
        plan_commands(line.command_words(), work_dir, line.command_options(work_dir));
    line.check_options_have_commands(planned_commands(commands));
    return {
        .controls = std::move(controls),
        .work_dir = work_dir,
        .listing_style = &listing_style,
        .listing_counts = listing_counts,
        .level_attributes = std::move(level_attributes),
        .commands = std::move(commands),
        .preview = line.preview_file().isEmpty() ? std::filesystem::path()
                                                 : work_dir / line.preview_file().toStdString(),
        .quiet = line.quiet(),
        .solid = line.solid(),
    };
}

// One run of the line from a fresh state, as a new process would make it: every command's checks
// first, so that a map that no longer reads writes nothing; then the commands, a failing one
// leaving the ones before it done. A stop (--watch) ends it between two commands.
int run_line(const PreparedLine& line)
{
    std::vector<CheckedInputs> checked;
    for (const PlannedCommand& command : line.commands)
        checked.push_back(command.check());
    ControlValues controls = line.controls;
    TerminalProgress progress(line.quiet ? nullptr : standard_error_terminal());
    Core core(controls, progress);
    core.work_dir = line.work_dir;
    core.listing_style = line.listing_style;
    core.listing_counts = line.listing_counts;
    core.level_attributes = line.level_attributes;
    core.draw_preview(!line.preview.empty());
    core.solid_faces(line.solid);
    for (std::size_t i = 0; i < line.commands.size(); ++i) {
        if (stop_requested())
            return 0;
        progress.set_caption(line.commands[i].caption);
        report_warnings(line.commands[i].run(checked[i], core), stderr);
    }
    if (!line.preview.empty())
        save_png(core.image(), line.preview);
    return 0;
}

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
    const PreparedLine prepared = prepare(line);
    if (!line.watches())
        return run_line(prepared);
    return watch_line(files_read_only(prepared.commands, *prepared.listing_style, prepared.preview),
                      [&] { return report_failures([&] { return run_line(prepared); }, stderr) == 0; }, stderr);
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
