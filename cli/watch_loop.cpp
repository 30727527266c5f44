#include "cli/watch_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QTime>
#include <QTimer>

#include <sys/stat.h>

#include <map>

#include "cli/stop_signals.h"
#include "common/output_file.h"
#include "common/text.h"

namespace korvel {

namespace {

// How long the files must stay quiet before they are compared: an editor's save, or a copy of
// several pictures, is one burst of events.
constexpr int settle_milliseconds = 300;

// What a change of a file is told by.
struct FileState {
    bool exists = false;
    off_t size = 0;
    timespec modified{};
    dev_t device = 0;
    ino_t inode = 0;

    // The device and the inode only tell which file the watcher follows, not whether it changed.
    bool same_contents_as(const FileState& other) const
    {
        return exists == other.exists && size == other.size && modified.tv_sec == other.modified.tv_sec
            && modified.tv_nsec == other.modified.tv_nsec;
    }
    bool same_file_as(const FileState& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode;
    }
};

FileState state_of(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return {};
    return {.exists = true,
            .size = status.st_size,
            .modified = status.st_mtim,
            .device = status.st_dev,
            .inode = status.st_ino};
}

class Watch {
public:
    Watch(const std::vector<std::filesystem::path>& files, const std::function<bool()>& run, std::FILE* errors)
        : files_(files), run_(run), errors_(errors)
    {
        settle_.setSingleShot(true);
        settle_.setInterval(settle_milliseconds);
        QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { on_event(); });
        QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { on_event(); });
        QObject::connect(&settle_, &QTimer::timeout, [this] {
            if (changed_since_run())
                run_line();
        });
    }

    // Follows the files, runs the line and waits for changes until a stop.
    int exec()
    {
        follow();
        QStringList names;
        for (const std::filesystem::path& file : files_)
            names << Text::tr("«%1»").arg(display_name(file));
        report_note(Text::tr("слежу за файлами %1; Ctrl-C — выход").arg(names.join(QStringLiteral(", "))));
        StopSignals stop([] { QCoreApplication::quit(); });
        run_line();
        if (!stop_requested())
            QCoreApplication::exec();
        return 0;
    }

private:
    void on_event()
    {
        follow();
        settle_.start();
    }

    // Watches every file as it now is, and its folder: a file replaced since it was last taken up
    // is taken up again, as is a folder made anew.
    void follow()
    {
        QStringList folders;
        for (const std::filesystem::path& file : files_) {
            const QString name = qt_file_name(file);
            const FileState now = state_of(file);
            FileState& followed = followed_[file];
            const bool watched = watcher_.files().contains(name);
            if (!watched || !now.same_file_as(followed)) {
                if (watched)
                    watcher_.removePath(name);
                if (now.exists)
                    watcher_.addPath(name);
                followed = now;
            }
            const QString folder = qt_file_name(file.parent_path());
            if (!watcher_.directories().contains(folder) && !folders.contains(folder)
                && std::filesystem::is_directory(file.parent_path()))
                folders << folder;
        }
        if (!folders.isEmpty())
            watcher_.addPaths(folders);
    }

    bool changed_since_run() const
    {
        for (std::size_t i = 0; i < files_.size(); ++i)
            if (!state_of(files_[i]).same_contents_as(run_started_with_[i]))
                return true;
        return false;
    }

    void run_line()
    {
        run_started_with_.clear();
        for (const std::filesystem::path& file : files_)
            run_started_with_.push_back(state_of(file));
        QElapsedTimer clock;
        clock.start();
        const bool succeeded = run_();
        if (stop_requested())
            return;
        const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        report_note(succeeded ? Text::tr("%1 выполнено за %2 мс, жду изменений").arg(time).arg(clock.elapsed())
                              : Text::tr("%1 ошибка, жду изменений").arg(time));
    }

    void report_note(const QString& text) const
    {
        std::fprintf(errors_, "korvel-cli: %s\n", text.toUtf8().constData());
    }

    const std::vector<std::filesystem::path>& files_;
    const std::function<bool()>& run_;
    std::FILE* const errors_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::map<std::filesystem::path, FileState> followed_;
    std::vector<FileState> run_started_with_;
};

}  // namespace

int watch_line(const std::vector<std::filesystem::path>& files, const std::function<bool()>& run,
               std::FILE* errors)
{
    return Watch(files, run, errors).exec();
}

}  // namespace korvel
