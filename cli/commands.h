#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

#include "cli/command_options.h"
#include "cli/command_set.h"
#include "cli/command_table.h"
#include "listing/listing_style.h"

namespace korvel {

// One command of the line, ready to check and run: what a click on its button in the window does.
struct PlannedCommand {
    const CommandRow* row = nullptr;
    CommandCall call;
    QString caption;  // what the progress line shows while it runs
    // The files it reads and the files it writes, as far as the line tells them: --watch follows
    // the ones the line reads and does not write.
    std::vector<std::filesystem::path> reads;
    std::vector<std::filesystem::path> writes;
    // The listing it writes by its classic name ("sprites90.txt"), whose files the listing style
    // names; empty for a command that writes none.
    std::filesystem::path listing;

    // The command's checks at the start of a run; a Failure ends the run before any command runs.
    CheckedInputs check() const;
    // Runs it with what its checks read and answers its warnings.
    std::vector<Warning> run(const CheckedInputs& checked, Core& core) const;
};

// The commands the words name, in order, their words taken as files in work_dir; a line its table
// rows refuse (no command, an unknown word, missing words, a row's check) is a Failure.
std::vector<PlannedCommand> plan_commands(const QStringList& words, const std::filesystem::path& work_dir,
                                          const CommandOptions& options = {});

// The commands of the plan.
CommandSet planned_commands(const std::vector<PlannedCommand>& commands);

// What --watch follows: the files the commands read and nothing of the line writes anywhere (their
// listings spelled in `style`, the preview if any), full paths, each once, in the order first read.
std::vector<std::filesystem::path> files_read_only(const std::vector<PlannedCommand>& commands,
                                                   const ListingStyle& style, const std::filesystem::path& preview);

}  // namespace korvel
