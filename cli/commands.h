#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <vector>

#include "cli/render_command.h"
#include "cli/scene_request.h"
#include "core/core.h"
#include "listing/listing_style.h"

namespace korvel {

// One command of the line, ready to run: what a click on its button in the window does.
struct PlannedCommand {
    QString caption;  // the button's caption
    // Runs it and answers its warnings.
    std::function<std::vector<Warning>(Core&)> run;
    // The files it reads and the files it writes, as far as the line tells them: --watch follows
    // the ones the line reads and does not write.
    std::vector<std::filesystem::path> reads;
    std::vector<std::filesystem::path> writes;
    // The listing it writes by its classic name ("sprites90.txt"), whose files the listing style
    // names; empty for a command that writes none.
    std::filesystem::path listing;
};

// The commands that the words name, in their order; the word after "import" is the picture's
// file, the word after "render" or "scene" the listing, the two after "spectrum" or "maze" the
// listing and the file to write, all taken relative to work_dir; every render does what the render
// request asks, every scene and maze what the scene request and --mirror ask. A line without
// commands, a word that names none, a spectrum or maze file of no known format, an option without
// a command that takes it, or a scene or maze its request does not allow (check_scene_request,
// check_maze_request) is a Failure raised before any command runs.
std::vector<PlannedCommand> plan_commands(const QStringList& words, const std::filesystem::path& work_dir,
                                          const RenderRequest& render = {}, const SceneRequest& scene = {});

// The files that the commands read and that neither they, with their listings spelled in
// `style`, nor the preview (empty when none) write, each once, as full paths in the order they
// are first read: what --watch follows. A file the line writes anywhere is left out even where it
// is read before it is written, or every run would start the next.
std::vector<std::filesystem::path> files_read_only(const std::vector<PlannedCommand>& commands,
                                                   const ListingStyle& style, const std::filesystem::path& preview);

// The words that name commands, separated by commas.
QString known_commands();

// The commands for the help text, a line each: the word, the button it stands for, its listing.
QString command_list();

}  // namespace korvel
