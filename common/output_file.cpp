/*
 * Writes whole files through QSaveFile and turns every file error into a Failure that names the
 * action and the full path. An OutputFile holds one QSaveFile from create() until commit() or
 * discard(), and is used as create, write, optionally sync, then commit. Each failing step cancels
 * the temporary file before throwing, so the named file keeps its contents. commit_together syncs
 * every file before committing any, and save_file runs the sequence for one file.
 */
#include "common/output_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>

#include "common/failure.h"
#include "common/text.h"

namespace korvel {

QString qt_file_name(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

std::string lower_case_extension(const std::filesystem::path& file)
{
    // extension() keeps the dot, and only the ASCII letters are lowered; other bytes stay as they
    // are.
    std::string extension = file.extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return extension;
}

QString display_name(const std::filesystem::path& path)
{
    // Full and without "." or ".." steps, so that the message shows which folder was meant even
    // when the program opened a name relative to where it was started.
    return QDir::cleanPath(QFileInfo(qt_file_name(path)).absoluteFilePath());
}

namespace {

QString file_failure_text(FileAction action)
{
    switch (action) {
    case FileAction::open: return Text::tr("Не удалось открыть файл «%1»: %2.");
    case FileAction::read: return Text::tr("Не удалось прочитать файл «%1»: %2.");
    case FileAction::create: return Text::tr("Не удалось создать файл «%1»: %2.");
    case FileAction::write: return Text::tr("Не удалось записать файл «%1»: %2.");
    }
    // Reached only by a value outside the four enumerators, which gets an empty message.
    return {};
}

}  // namespace

void file_failure(FileAction action, const std::filesystem::path& path, const QString& reason)
{
    throw Failure(file_failure_text(action).arg(display_name(path), reason));
}

QByteArray read_whole_file(const std::filesystem::path& path)
{
    QFile file(qt_file_name(path));
    if (!file.open(QIODevice::ReadOnly))
        file_failure(FileAction::open, path, file.errorString());
    QByteArray bytes = file.readAll();
    // readAll alone cannot tell a failed read from an empty file, so the device's error is
    // checked.
    if (file.error() != QFileDevice::NoError)
        file_failure(FileAction::read, path, file.errorString());
    return bytes;
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::create(const std::filesystem::path& path)
{
    // A file still open is cancelled first, so create may be called again on the same object.
    discard();
    path_ = path;
    file_ = std::make_unique<QSaveFile>(qt_file_name(path));
    // Unbuffered: QSaveFile::commit() does not notice a write that fails while it flushes its
    // buffer (a full disk, say) and would put the short file in place; written directly, every
    // failure shows in write() itself.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(FileAction::create);
}

void OutputFile::write(std::string_view bytes)
{
    // A short write counts as a failure just as a write that returns -1 does.
    if (file_->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        fail(FileAction::write);
}

void OutputFile::sync()
{
    if (::fsync(file_->handle()) != 0) {
        // errno is read before discard, whose calls may change it.
        const QString reason = qt_error_string(errno);
        discard();
        file_failure(FileAction::write, path_, reason);
    }
}

void OutputFile::commit()
{
    if (!file_->commit())
        fail(FileAction::write);
    // Dropping the committed QSaveFile makes is_open false and leaves the destructor's discard
    // nothing to cancel.
    file_.reset();
}

void OutputFile::discard()
{
    if (file_)
        file_->cancelWriting();
    file_.reset();
}

void OutputFile::fail(FileAction action)
{
    // The reason is taken first, because discard destroys the QSaveFile that holds it.
    const QString reason = file_->errorString();
    discard();
    file_failure(action, path_, reason);
}

void commit_together(std::initializer_list<OutputFile*> files)
{
    try {
        for (OutputFile* file : files)
            file->sync();
        for (OutputFile* file : files)
            file->commit();
    } catch (...) {
        // A file whose commit already succeeded has no QSaveFile left, so discard does nothing to
        // it; the rest are cancelled before the exception goes on.
        for (OutputFile* file : files)
            file->discard();
        throw;
    }
}

void save_file(const std::filesystem::path& path, std::string_view bytes)
{
    OutputFile file;
    file.create(path);
    file.write(bytes);
    file.commit();
}

}  // namespace korvel
