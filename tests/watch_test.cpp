#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <filesystem>
#include <string>

#include "cli/commands.h"
#include "listing/listing_style.h"
#include "tests/cli_runner.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::corners_at_scale_one;
using fixture::corners_face;
using fixture::path_text;
using fixture::read_bytes;
using fixture::RunningCli;
using fixture::total_line;
using fixture::WorkFolder;
using fixture::write_bytes;

// The end of the line that reports a run, as it ends in Russian.
const std::string run_done = "выполнено за";
const std::string run_failed = "ошибка, жду изменений";

// Replaces a file as an editor saves it: a new file beside it, renamed over it.
void replace_by_rename(const std::filesystem::path& file, const std::string& bytes)
{
    const std::filesystem::path fresh = file.string() + ".new";
    write_bytes(fresh, bytes);
    std::filesystem::rename(fresh, file);
}

// Long enough for a change to settle and its run to be reported, on a loaded machine, when no run
// must come of it.
void wait_as_for_a_run() { QThread::msleep(1500); }

TEST(WatchedFiles, AreTheFilesTheLineReadsAndDoesNotWrite)
{
    const std::filesystem::path folder = std::filesystem::absolute("wall");
    const auto in_folder = [&](const char* name) { return (folder / name).lexically_normal(); };
    const struct {
        QStringList words;
        std::string preview;
        const char* style;
        std::vector<const char*> watched;
    } cases[] = {
        {{"straight"}, "", "classic", {"original.txt"}},
        {{"import", "face.png", "straight"}, "", "classic", {"face.png"}},
        // The point file is written by the import on the line, even though after the source view.
        {{"source", "import", "face.png", "diagonal"}, "", "classic", {"face.png"}},
        {{"straight", "render", "sprites90.txt"}, "", "classic", {"original.txt"}},
        {{"render", "./sprites90.txt", "straight", "render", "sprites90.txt"}, "", "classic", {"original.txt"}},
        // In the c style the straight set is sprites90.c and .h: sprites90.txt is only read.
        {{"straight", "render", "sprites90.txt"}, "", "c", {"original.txt", "sprites90.txt"}},
        {{"import", "face.png", "render", "source.txt"}, "", "classic", {"face.png"}},
        {{"spectrum", "sprites45.txt", "walls.tap", "render", "sprites45.txt"}, "", "classic", {"sprites45.txt"}},
        {{"spectrum", "sprites45.txt", "walls.tap", "import", "walls.tap"}, "", "classic", {"sprites45.txt"}},
        {{"import", "face.png", "import", "../wall/face.png"}, "", "classic", {"face.png"}},
        {{"import", "view.png", "source"}, "view.png", "classic", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::filesystem::path> expected;
        for (const char* name : c.watched)
            expected.push_back(in_folder(name));
        const std::vector<PlannedCommand> plan = plan_commands(c.words, "wall");
        const std::filesystem::path preview = c.preview.empty() ? std::filesystem::path() : "wall" / std::filesystem::path(c.preview);
        EXPECT_EQ(files_read_only(plan, *find_listing_style(c.style), preview), expected)
            << c.words.join(u' ').toStdString() << " --syntax " << c.style;
    }
}

// The source view of a face of one point: centred, the point lands on pixel 128 across and 96
// down, the first pixel line of the cell in row 12, column 16, and its leftmost bit.
std::string one_point_source()
{
    return "SOURCE\r\nDEFB 1\r\nDEFB 128+12,16, 128,0,0,0,0,0,0,0\r\n\r\n" + total_line(11);
}
std::string corners_source()
{
    return "SOURCE\r\n"
           "DEFB 4\r\n"
           "DEFB 128+11,15, 128,0,0,0,0,0,0,0\r\n"
           "DEFB 192+11,16, 1,0,0,0,0,0,0,0\r\n"
           "DEFB 128+12,15, 0,0,0,0,0,0,0,128\r\n"
           "DEFB 192+12,16, 0,0,0,0,0,0,0,1\r\n\r\n"
           + total_line(41);
}

TEST(Watch, RunsAgainOncePerBurstOfChangesToAFileItReadsAndNotForAFileItWrites)
{
    WorkFolder wall;
    write_bytes(wall / "original.txt", corners_face);
    RunningCli cli(QStringList{"--watch", "-C", path_text(wall)} + corners_at_scale_one + QStringList{"source"}, wall);
    ASSERT_TRUE(cli.wait_for_lines(run_done, 1));
    EXPECT_EQ(read_bytes(wall / "source.txt"), corners_source());

    // An editor's save, three times, a little apart: one run, of the last face. Should the test
    // itself stall for longer than the quiet the watch waits for, the saves are bursts of their own.
    QElapsedTimer burst;
    burst.start();
    for (const char* face : {"p 15 15 0\r\n", "p 0 15 0\r\n", "p 0 0 0\r\n"}) {
        replace_by_rename(wall / "original.txt", face);
        QThread::msleep(40);
    }
    const bool one_burst = burst.elapsed() < 250;
    ASSERT_TRUE(cli.wait_for_lines(run_done, 2));
    EXPECT_EQ(read_bytes(wall / "source.txt"), one_point_source());

    // The listing the line writes, changed in place and replaced: no run rewrites it.
    write_bytes(wall / "source.txt", "changed");
    replace_by_rename(wall / "source.txt", "replaced");
    wait_as_for_a_run();
    if (one_burst) {
        EXPECT_EQ(cli.lines_with(run_done), 2);
    }
    EXPECT_EQ(read_bytes(wall / "source.txt"), "replaced");

    // The point file renamed over before is followed as the file it is now: written in place, it
    // runs the line again.
    write_bytes(wall / "original.txt", corners_face);
    ASSERT_TRUE(cli.wait_for_lines(run_done, 3));
    EXPECT_EQ(read_bytes(wall / "source.txt"), corners_source());

    const fixture::Outcome outcome = cli.terminate();
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.out, "");
}

TEST(Watch, AFailingRunKeepsWatching)
{
    WorkFolder wall;
    RunningCli cli({"--watch", "-C", path_text(wall), "import", "face.bmp"}, wall);
    ASSERT_TRUE(cli.wait_for_lines(run_failed, 1));
    EXPECT_EQ(cli.lines_with("korvel-cli: Не удалось открыть файл «" + (wall / "face.bmp").string() + "»"), 1);
    EXPECT_FALSE(std::filesystem::exists(wall / "original.txt"));

    const std::filesystem::path drawn = wall / "drawn.bmp";
    fixture::write_wall_picture(drawn);
    std::filesystem::rename(drawn, wall / "face.bmp");
    ASSERT_TRUE(cli.wait_for_lines(run_done, 1));
    EXPECT_TRUE(std::filesystem::exists(wall / "original.txt"));
    EXPECT_TRUE(std::filesystem::exists(wall / "source.txt"));
    EXPECT_EQ(cli.terminate().exit_code, 0);
}

TEST(Watch, SigtermEndsItWithStatusZeroAndNoFileHalfWritten)
{
    // A line long enough that the signal may come while it runs; the point file is replaced by
    // the same points, so that whether the run finishes or stops between two commands, the
    // listings are what the first run wrote.
    QStringList line = {"--file-width", "64", "--file-height", "64", "--levels-deep", "16", "--levels-wide", "16"};
    for (int i = 0; i < 8; ++i)
        line << "straight" << "diagonal";
    for (const bool during_a_run : {false, true}) {
        WorkFolder wall;
        write_bytes(wall / "original.txt", fixture::dark_face(64, 64));
        RunningCli cli(QStringList{"--watch", "--quiet"} + line, wall);
        ASSERT_TRUE(cli.wait_for_lines(run_done, 1));
        const auto written = fixture::snapshot(wall.path());
        if (during_a_run) {
            replace_by_rename(wall / "original.txt", fixture::dark_face(64, 64));
            QThread::msleep(500);
        }
        const fixture::Outcome outcome = cli.terminate();
        EXPECT_EQ(outcome.exit_code, 0) << during_a_run;
        EXPECT_EQ(fixture::snapshot(wall.path()), written) << during_a_run;
    }
}

}  // namespace
}  // namespace korvel
