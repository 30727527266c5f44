/*
 * Turns the words of a command line into a plan of PlannedCommand values and answers what --watch
 * should follow. plan_commands walks the words left to right, finds each command's table row,
 * takes as many following words as that row's arguments need as absolute paths under work_dir, and
 * hands them to planned, which checks the Spectrum output format and the row's own line check
 * before it locates the files the row reads and writes. Each PlannedCommand keeps a pointer to its
 * row, so check and run go through the row's function pointers. files_read_only compares full
 * normalized paths to drop every read file that something in the plan writes.
 */
#include "cli/commands.h"

#include <algorithm>

#include "cli/spectrum_command.h"
#include "common/failure.h"
#include "common/text.h"
#include "core/face_names.h"

namespace korvel {

namespace {

// Where the files of an entry of the row's list lie for this call; none for an option the line
// does not give.
std::vector<std::filesystem::path> located(const LineFile& file, const CommandCall& call,
                                           const std::filesystem::path& work_dir)
{
    // Each kind gives one path except wall_listings, which gives two per wall request; an option
    // the line leaves unset gives one empty path, which the caller drops.
    switch (file.kind) {
    case LineFile::Kind::point_file:
        return {work_dir / point_file_name};
    case LineFile::Kind::listing:
        return {work_dir / file.listing};
    case LineFile::Kind::word:
    case LineFile::Kind::spectrum_word:
        // Words count from 0 after the command, and plan_commands fills call.files with exactly
        // argument_count paths, so a row's word numbers must stay below that count.
        return {call.files[std::size_t(file.word)]};
    case LineFile::Kind::option:
        return {call.options.*file.option};
    case LineFile::Kind::wall_listings: {
        std::vector<std::filesystem::path> listings;
        for (const WallRequest& wall : call.options.walls)
            listings.insert(listings.end(), {wall.straight, wall.diagonal});
        return listings;
    }
    }
    // Reached only if kind holds a value outside the enum, since the switch covers every Kind.
    return {};
}

std::vector<std::filesystem::path> located(const FileList& files, const CommandCall& call,
                                           const std::filesystem::path& work_dir)
{
    std::vector<std::filesystem::path> paths;
    // Listings are skipped here, because one listing may be spelled as several files by the
    // listing style; written_listing and files_read_only handle them instead.
    for (const LineFile& file : files)
        if (file.kind != LineFile::Kind::listing)
            for (std::filesystem::path& path : located(file, call, work_dir))
                if (!path.empty())
                    paths.push_back(std::move(path));
    return paths;
}

std::filesystem::path written_listing(const CommandRow& row, const std::filesystem::path& work_dir)
{
    // Only the first listing entry of writes is used; a row with none gives an empty path, which
    // later reads as "writes no listing".
    const auto listing = std::ranges::find(row.writes, LineFile::Kind::listing, &LineFile::kind);
    return listing == row.writes.end() ? std::filesystem::path() : work_dir / listing->listing;
}

PlannedCommand planned(const CommandRow& row, std::vector<std::filesystem::path> files,
                       const std::filesystem::path& work_dir, const CommandOptions& options)
{
    // The call carries the row's own word rather than the word as typed.
    CommandCall call{QLatin1String(row.word), std::move(files), options};
    // A Spectrum file of no known format is refused now, before any command runs.
    for (const LineFile& file : row.writes)
        if (file.kind == LineFile::Kind::spectrum_word)
            spectrum_output_format(call.files[std::size_t(file.word)]);
    // The format check and the optional line check both run before any file is located, so a
    // refused line throws a Failure before the plan gains this command.
    if (row.check_line)
        row.check_line(call);
    std::vector<std::filesystem::path> reads = located(row.reads, call, work_dir);
    std::vector<std::filesystem::path> writes = located(row.writes, call, work_dir);
    return {.row = &row,
            .call = std::move(call),
            .caption = command_caption(row),
            .reads = std::move(reads),
            .writes = std::move(writes),
            .listing = written_listing(row, work_dir)};
}

}  // namespace

CheckedInputs PlannedCommand::check() const
{
    // A row without check_run gives empty CheckedInputs, so maze_ground stays unset for its run.
    return row->check_run ? row->check_run(call) : CheckedInputs{};
}

std::vector<Warning> PlannedCommand::run(const CheckedInputs& checked, Core& core) const
{
    // Called with no null check, so every row that reaches a plan must have run set.
    return row->run(call, checked, core);
}

std::vector<PlannedCommand> plan_commands(const QStringList& words, const std::filesystem::path& work_dir,
                                          const CommandOptions& options)
{
    if (words.isEmpty())
        throw Failure(Text::tr("Не задано ни одной команды. Команды: %1.").arg(known_commands()));
    std::vector<PlannedCommand> plan;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const CommandRow* const row = find_command(words[i]);
        if (!row)
            throw Failure(Text::tr("Неизвестная команда «%1». Команды: %2.").arg(words[i], known_commands()));
        const int count = argument_count(row->arguments);
        // For words "render a.png": i = 0, count = 1, 0 + 1 >= 2 is false, so the word is taken;
        // for "render" alone, 0 + 1 >= 1 refuses the line.
        if (i + count >= words.size())
            throw Failure(missing_words_message(*row));
        std::vector<std::filesystem::path> files;
        for (int k = 0; k < count; ++k)
            files.push_back(std::filesystem::absolute(work_dir / words[++i].toStdString()));
        plan.push_back(planned(*row, std::move(files), work_dir, options));
    }
    return plan;
}

CommandSet planned_commands(const std::vector<PlannedCommand>& commands)
{
    CommandSet set;
    // One add per planned command, in plan order.
    for (const PlannedCommand& command : commands)
        set.add(command.row->id);
    return set;
}

std::vector<std::filesystem::path> files_read_only(const std::vector<PlannedCommand>& commands,
                                                   const ListingStyle& style, const std::filesystem::path& preview)
{
    const auto full = [](const std::filesystem::path& file) {
        // Absolute and lexically normal, so "a/../b.txt" and "b.txt" compare equal; symbolic links
        // are not resolved.
        return std::filesystem::absolute(file).lexically_normal();
    };
    std::vector<std::filesystem::path> written;
    // The preview counts as written, so a command that reads it is not followed.
    if (!preview.empty())
        written.push_back(full(preview));
    for (const PlannedCommand& command : commands) {
        for (const std::filesystem::path& file : command.writes)
            written.push_back(full(file));
        if (!command.listing.empty())
            for (const std::filesystem::path& file : style.files(command.listing))
                written.push_back(full(file));
    }
    std::vector<std::filesystem::path> read_only;
    for (const PlannedCommand& command : commands)
        for (const std::filesystem::path& read : command.reads) {
            const std::filesystem::path file = full(read);
            // Keeps each file once, in the order it is first read, and only when no entry of
            // written matches it.
            if (std::ranges::find(written, file) == written.end() && std::ranges::find(read_only, file) == read_only.end())
                read_only.push_back(file);
        }
    return read_only;
}

}  // namespace korvel
