#pragma once

#include <QByteArray>
#include <QSaveFile>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace korvel {

// What the program failed to do with a file.
enum class FileAction { open, read, create, write };

// A file the program writes as a whole: the bytes go to a temporary file in the same folder,
// which replaces the named file only when commit() is called. Until then, and after any failure,
// the file of that name stays exactly as it was, so a failed command never leaves a half-written
// listing or point file looking like output.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    void create(const std::filesystem::path& path);
    void write(std::string_view bytes);
    // Puts every byte written so far on the disk, so that commit() has only the renaming left.
    void sync();
    void commit();
    // Drops what was written; the named file keeps its previous contents.
    void discard();
    bool is_open() const { return file_ != nullptr; }

private:
    [[noreturn]] void fail(FileAction action);

    std::unique_ptr<QSaveFile> file_;
    std::filesystem::path path_;
};

// Commits files that belong together, such as a C source and its header: each is put on the disk
// first, and only then does any of them replace its named file, so that a failure to write any of
// them leaves all the named files as they were.
void commit_together(std::initializer_list<OutputFile*> files);

// Creates, writes and commits a whole file in one go.
void save_file(const std::filesystem::path& path, std::string_view bytes);

// The file's extension as a format is known by: its letters A to Z in lower case, ".TAP" ".tap".
std::string lower_case_extension(const std::filesystem::path& file);

// A file name as messages show it: its full path.
QString display_name(const std::filesystem::path& path);
// The same name as Qt's file classes open it, untouched.
QString qt_file_name(const std::filesystem::path& path);

// Ends a command because a file could not be opened, read, created or written; the reason is the
// system's.
[[noreturn]] void file_failure(FileAction action, const std::filesystem::path& path, const QString& reason);

// A whole file's bytes; a file that cannot be opened or read ends the command (file_failure).
QByteArray read_whole_file(const std::filesystem::path& path);

}  // namespace korvel
