#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <vector>

#include "cli/render_command.h"
#include "core/core.h"

namespace korvel {

// One command of the line, ready to run: what a click on its button in the window does.
struct PlannedCommand {
    QString caption;  // the button's caption
    // Runs it and answers its warnings.
    std::function<std::vector<Warning>(Core&)> run;
};

// The commands that the words name, in their order; the word after "import" is the picture's
// file, the word after "render" the listing, the two after "spectrum" the listing and the file
// to write, all taken relative to work_dir; every render does what the request asks. A line
// without commands, a word that names none, a spectrum file of no known format, or a request
// without a render command is a Failure raised before any command runs.
std::vector<PlannedCommand> plan_commands(const QStringList& words, const std::filesystem::path& work_dir,
                                          const RenderRequest& render = {});

// The words that name commands, separated by commas.
QString known_commands();

// The commands for the help text, a line each: the word, the button it stands for, its listing.
QString command_list();

}  // namespace korvel
