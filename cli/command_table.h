#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/command_options.h"
#include "cli/command_set.h"
#include "common/controls.h"
#include "common/warning.h"
#include "core/core.h"
#include "scene/maze_inputs.h"

namespace korvel {

// How the help and the messages name the words that follow a command.
enum class Arguments { none, file, listing, listing_and_file, listing_and_folder };

// A file a command reads or writes, as the line names it.
struct LineFile {
    enum class Kind { point_file, listing, word, spectrum_word, option, wall_listings };
    Kind kind = Kind::point_file;
    std::string_view listing{};  // Kind::listing: its classic name ("sprites90.txt"), spelled by the listing style
    int word = 0;              // Kind::word, spectrum_word: which word after the command, from 0
    std::filesystem::path CommandOptions::*option = nullptr;  // Kind::option: the option's value; none when empty
};

// "original.txt" in the working folder.
constexpr LineFile point_file() { return {.kind = LineFile::Kind::point_file}; }
// A listing the command writes, in the working folder.
constexpr LineFile listing_file(std::string_view name) { return {.kind = LineFile::Kind::listing, .listing = name}; }
// A word after the command; a Spectrum file's format is the one its extension names.
constexpr LineFile word_file(int word) { return {.kind = LineFile::Kind::word, .word = word}; }
constexpr LineFile spectrum_word_file(int word) { return {.kind = LineFile::Kind::spectrum_word, .word = word}; }
// The file an option names.
constexpr LineFile option_file(std::filesystem::path CommandOptions::*option)
{
    return {.kind = LineFile::Kind::option, .option = option};
}

// The listings of every face --wall gives.
constexpr LineFile wall_listings() { return {.kind = LineFile::Kind::wall_listings}; }

// The few files a row of the table lists.
class FileList {
public:
    constexpr FileList() = default;
    constexpr FileList(std::initializer_list<LineFile> files) : size_(files.size())
    {
        if (files.size() > files_.size())
            throw std::length_error("a row lists more files than FileList holds");
        std::size_t i = 0;
        for (const LineFile& file : files)
            files_[i++] = file;
    }
    constexpr const LineFile* begin() const { return files_.data(); }
    constexpr const LineFile* end() const { return files_.data() + size_; }

private:
    std::array<LineFile, 4> files_{};
    std::size_t size_ = 0;
};

// A command as the line gives it.
struct CommandCall {
    QString command;                           // its word
    std::vector<std::filesystem::path> files;  // the words after it, as files in the working folder
    CommandOptions options;
};

// What the checks at the start of a run read, for the command to use.
struct CheckedInputs {
    std::optional<MazeGround> maze_ground;
};

// One row of the command table: a word of the line and all that the program knows of it.
struct CommandRow {
    Command id{};
    const char* word = nullptr;
    Arguments arguments = Arguments::none;
    // The window's button it stands for, or else its own caption, marked for translation: the
    // progress line shows it.
    std::variant<ButtonId, const char*> caption{};
    // Its lines in the help, marked for translation: %1 the command with its arguments; then, for
    // a button's command, the button's caption and the first file it writes by a name of its own;
    // for one that writes a Spectrum file, the formats.
    const char* help = nullptr;
    // What a line that ends before the command's words is told, marked for translation: %1 the
    // command; for one that writes a Spectrum file, %2 the formats.
    const char* missing_words = nullptr;
    // The files it reads and writes, as far as the line tells them: --watch follows those the line
    // reads and does not write. The format of a Spectrum file it writes is checked when the line is
    // read.
    FileList reads{};
    FileList writes{};
    // Refuses, when the line is read, what the command could not run with whatever the files hold.
    void (*check_line)(const CommandCall& call) = nullptr;
    // At the start of every run, before any command of it: reads and checks what must be right
    // before anything is written, and answers it for run.
    CheckedInputs (*check_run)(const CommandCall& call) = nullptr;
    // Runs the command; answers its warnings.
    std::vector<Warning> (*run)(const CommandCall& call, const CheckedInputs& checked, Core& core) = nullptr;
};

// The row of a command.
const CommandRow& command_row(Command command);
// The row of a word of the line; null for a word that names no command.
const CommandRow* find_command(const QString& word);

// How many words follow the command.
int argument_count(Arguments arguments);
// The command as the help and the messages name it, "render ФАЙЛ".
QString command_with_arguments(const CommandRow& row);
// What the progress line shows while it runs.
QString command_caption(const CommandRow& row);
// The message for a line that ends before the command's words.
QString missing_words_message(const CommandRow& row);

// The commands with their arguments, separated by commas.
QString known_commands();
// The commands for the help text, the ones of fewer words first.
QString command_list();

}  // namespace korvel
