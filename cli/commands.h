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

// The commands that the words name, in their order, each with the words after it taken as files
// in work_dir and with the options' values. A line without commands, a word that names none, one
// without the words it needs, a Spectrum file of no known format, or a command its own check
// refuses is a Failure raised before any command runs.
std::vector<PlannedCommand> plan_commands(const QStringList& words, const std::filesystem::path& work_dir,
                                          const CommandOptions& options = {});

// The commands of the plan.
CommandSet planned_commands(const std::vector<PlannedCommand>& commands);

// The files that the commands read and that neither they, with their listings spelled in
// `style`, nor the preview (empty when none) write, each once, as full paths in the order they
// are first read: what --watch follows. A file the line writes anywhere is left out even where it
// is read before it is written, or every run would start the next.
std::vector<std::filesystem::path> files_read_only(const std::vector<PlannedCommand>& commands,
                                                   const ListingStyle& style, const std::filesystem::path& preview);

}  // namespace korvel
