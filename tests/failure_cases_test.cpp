/*
 * Runs korvel-cli against a fresh folder holding a face and earlier listings, provokes failures
 * through bad files, bad options and a full disk, and checks that each run exits with 1 and a
 * message that begins with the program name and names the file or field at fault. It also checks
 * that no file changed. lay_out_wall, replace_by_folder and save_picture set the scene, snapshot
 * records every file before and after a run, and changes lists what differs. Two further tests
 * check the wording for a missing point file and that a face without points only warns. The last
 * test mounts a small tmpfs, fills it and expects every command to leave the old files whole.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>

#include <fstream>
#include <functional>
#include <map>

#include "tests/cli_runner.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::korvel_cli;
using fixture::Outcome;
using fixture::path_text;
using fixture::snapshot;
using fixture::WorkFolder;
using fixture::write_bytes;

// A face that assembles with the default sizes, and a listing of each kind from an earlier run.
void lay_out_wall(const WorkFolder& wall)
{
    // Corners 0 and 175 of a 176 by 176 face, so the rows differ and the default sizes assemble
    // it.
    write_bytes(wall / "original.txt", "p 0 0 0\r\np 175 0 0\r\np 0 175 0\r\np 175 175 0\r\n");
    // Earlier listings of each kind exist, so a failure that overwrote or removed one would show
    // in the snapshot.
    for (const char* listing : {"source.txt", "sprites90.txt", "sprites45.txt"})
        write_bytes(wall / listing, std::string("earlier ") + listing + "\r\n");
}

// Puts a folder holding kept.txt where a file is expected, so writing that name fails and the
// folder's content is part of what must stay unchanged.
void replace_by_folder(const std::filesystem::path& file)
{
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    write_bytes(file / "kept.txt", "kept");
}

// An all-black picture; the ASSERT inside this void helper ends only the helper, not the test.
void save_picture(const WorkFolder& wall, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(path_text(wall) + QStringLiteral("/wall.bmp"), "BMP"));
}

// The names of the files and folders that differ between two snapshots.
std::vector<std::string> changes(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after)
{
    // First names that changed or vanished, then names that appeared; an empty result means the
    // folder is as it was.
    std::vector<std::string> names;
    for (const auto& [name, bytes] : before)
        if (!after.contains(name) || after.at(name) != bytes)
            names.push_back(name);
    for (const auto& entry : after)
        if (!before.contains(entry.first))
            names.push_back(entry.first);
    return names;
}

void expect_failure_that_keeps_every_file(const WorkFolder& wall, const QStringList& arguments,
                                          const std::string& named)
{
    const auto before = snapshot(wall.path());
    const Outcome outcome = korvel_cli(arguments, wall);
    const std::string line = arguments.join(u' ').toStdString();
    EXPECT_EQ(outcome.exit_code, 1) << line;
    // The message must start at offset 0 with the program name and a colon.
    EXPECT_EQ(outcome.err.rfind("korvel-cli: ", 0), 0u) << line << ": " << outcome.err;
    // Files are named by their full path: WALL stands for the folder.
    std::string expected = named;
    // Only the first WALL is replaced; each expected text holds at most one.
    if (const auto at = expected.find("WALL"); at != std::string::npos)
        expected.replace(at, 4, wall.path().string());
    EXPECT_NE(outcome.err.find(expected), std::string::npos) << line << ": " << outcome.err;
    EXPECT_EQ(changes(before, snapshot(wall.path())), std::vector<std::string>{}) << line;
}

TEST(FailureCases, EndWithAMessageAndChangeNoFile)
{
    // A null prepare runs on the wall exactly as laid out; named is the text the message must
    // contain.
    const struct {
        const char* name;
        std::function<void(const WorkFolder&)> prepare;
        QStringList arguments;
        std::string named;
    } cases[] = {
        {"point file missing", [](const WorkFolder& w) { std::filesystem::remove(w / "original.txt"); },
         {"source"}, "«WALL/original.txt»"},
        {"invalid number", [](const WorkFolder& w) { write_bytes(w / "original.txt", "p 0 0 0\r\np 1 x 0\r\n"); },
         {"straight"}, "«WALL/original.txt»"},
        {"number beyond 32 bits",
         [](const WorkFolder& w) { write_bytes(w / "original.txt", "p 0 0 0\r\np 99999999999 5 0\r\n"); },
         {"diagonal"}, "«WALL/original.txt»"},
        {"points in one row", [](const WorkFolder& w) { write_bytes(w / "original.txt", "p 0 5 0\r\np 9 5 0\r\n"); },
         {"source"}, "«WALL/original.txt»"},
        {"face width empty", nullptr, {"--face-width", "", "source"}, "«Желаемая ширина грани»"},
        {"face height not a number", nullptr, {"--face-height", "abc", "straight"}, "«Желаемая высота грани»"},
        {"file width 0", nullptr, {"--file-width", "0", "diagonal"}, "«Ширина спрайта грани в файле»"},
        {"file height 0", nullptr, {"--file-height", "0", "source"}, "«Высота спрайта грани в файле»"},
        {"face width beyond 32 bits", nullptr, {"--face-width", "3000000000", "source"}, "«Желаемая ширина грани»"},
        {"face too large to scale", nullptr, {"--face-width", "2000000000", "--file-width", "1", "straight"},
         "«Желаемая ширина грани»"},
        {"levels deep", nullptr, {"--levels-deep", "семь", "straight"}, "«Уровней в глубину»"},
        {"levels wide", nullptr, {"--levels-wide", "1.5", "diagonal"}, "«Уровней в ширину»"},
        {"depth coefficient", nullptr, {"--depth-coef", "0;007", "straight"}, "«Коэффициент глубины»"},
        {"offset z", nullptr, {"--offset-z", "", "diagonal"}, "«Смещение по оси Z»"},
        {"offset x", nullptr, {"--offset-x", "x", "straight"}, "«Смещение по оси X»"},
        {"offset y", nullptr, {"--offset-y", "1e999", "diagonal"}, "«Смещение по оси Y»"},
        {"straight listing is a folder", [](const WorkFolder& w) { replace_by_folder(w / "sprites90.txt"); },
         {"straight"}, "«WALL/sprites90.txt»"},
        {"source listing is a folder", [](const WorkFolder& w) { replace_by_folder(w / "source.txt"); },
         {"source"}, "«WALL/source.txt»"},
        // A style of two files replaces both or neither.
        {"C header is a folder",
         [](const WorkFolder& w) {
             // An earlier .c is present, so the check also shows it stays as it was when the
             // header cannot be written.
             write_bytes(w / "sprites90.c", "earlier sprites90.c\n");
             replace_by_folder(w / "sprites90.h");
         },
         {"--syntax", "c", "straight"}, "«WALL/sprites90.h»"},
        {"offsets of the binary are a folder",
         [](const WorkFolder& w) {
             write_bytes(w / "sprites45.bin", "earlier sprites45.bin");
             replace_by_folder(w / "sprites45.inc");
         },
         {"--syntax", "bin", "diagonal"}, "«WALL/sprites45.inc»"},
        {"listing style unknown", nullptr, {"--syntax", "pasmo", "source"}, "--syntax"},
        {"point file is a folder",
         [](const WorkFolder& w) {
             // A valid 4 by 4 picture, so the import can fail only at writing original.txt.
             save_picture(w, 4, 4);
             replace_by_folder(w / "original.txt");
         },
         {"import", "wall.bmp"}, "«WALL/original.txt»"},
        {"picture truncated",
         [](const WorkFolder& w) {
             // 40 by 30 pixels of three bytes need at least 3600 bytes of pixel data, so 1000
             // bytes leaves the file short.
             save_picture(w, 40, 30);
             std::filesystem::resize_file(w / "wall.bmp", 1000);
         },
         {"import", "wall.bmp"}, "«WALL/wall.bmp»"},
        {"picture not a BMP", [](const WorkFolder& w) { write_bytes(w / "wall.bmp", "p 0 0 0\r\n"); },
         {"import", "wall.bmp"}, "«WALL/wall.bmp»"},
        {"picture of no format known", [](const WorkFolder& w) { write_bytes(w / "wall.tiff", "II+\0"); },
         {"import", "wall.tiff"}, "«WALL/wall.tiff»"},
        {"PNG truncated",
         [](const WorkFolder& w) {
             QImage picture(40, 30, QImage::Format_RGB888);
             picture.fill(Qt::black);
             ASSERT_TRUE(picture.save(path_text(w) + QStringLiteral("/wall.png"), "PNG"));
             std::filesystem::resize_file(w / "wall.png", std::filesystem::file_size(w / "wall.png") - 4);
         },
         {"import", "wall.png"}, "«WALL/wall.png»"},
        {"picture too large", [](const WorkFolder& w) { save_picture(w, 501, 400); }, {"import", "wall.bmp"},
         "«WALL/wall.bmp»"},
    };
    // A new WorkFolder per case, so no case sees another's leftovers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkFolder wall;
        lay_out_wall(wall);
        if (c.prepare)
            c.prepare(wall);
        expect_failure_that_keeps_every_file(wall, c.arguments, c.named);
    }
}

// Started in the folder, korvel-cli opens "original.txt" by its bare name; the message still shows
// where it looked, and what to do.
TEST(FailureCases, AMissingPointFileSaysWhereAndWhatToDo)
{
    WorkFolder wall;
    const Outcome outcome = korvel_cli({"source"}, wall);
    EXPECT_EQ(outcome.exit_code, 1);
    const std::string folder = wall.path().string();
    // Although opened by its bare name, the file is named in the message by its full path in the
    // folder.
    EXPECT_EQ(outcome.err.rfind("korvel-cli: Не удалось открыть файл «" + folder + "/original.txt»: ", 0), 0u)
        << outcome.err;
    EXPECT_NE(outcome.err.find(". Загрузите грань из рисунка BMP (кнопка «Загрузить грань из bmp-файла», в korvel-cli "
                               "команда import) или положите файл «original.txt» в папку «" + folder + "».\n"),
              std::string::npos)
        << outcome.err;
}

// An empty file (one record of kind 26, what the import writes for a picture without a dark
// pixel) and a record of another kind are faces without points: the commands succeed with empty
// listings, and each warns once.
TEST(FailureCases, AFaceWithoutPointsWarnsAndWritesEmptyListings)
{
    for (const std::string& face : {std::string(), std::string("q 3 4 0\r\n")}) {
        WorkFolder wall;
        lay_out_wall(wall);
        write_bytes(wall / "original.txt", face);
        // Two commands in one run; each reads the face and warns, so standard error holds exactly
        // two warnings.
        const Outcome outcome = korvel_cli({"source", "straight"}, wall);
        EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
        const std::string warning = "korvel-cli: предупреждение: В файле «" + (wall / "original.txt").string()
            + "» нет ни одной точки грани (записи вида «p»).\n";
        EXPECT_EQ(outcome.err, warning + warning);
        // Each listing holds only the closing total line with a count of 0, and the point file
        // stays as written.
        EXPECT_EQ(fixture::read_bytes(wall / "source.txt"), fixture::total_line(0));
        EXPECT_EQ(fixture::read_bytes(wall / "sprites90.txt"), fixture::total_line(0));
        EXPECT_EQ(fixture::read_bytes(wall / "original.txt"), face);
    }
}

// A tmpfs of a few pages (one for each small file) mounted on a folder, for as long as the test runs. Mounting needs the
// rights of root; where the machine refuses, the test says so and is skipped.
class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& where) : where_(where)
    {
        std::filesystem::create_directory(where_);
        QProcess mount;
        mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", QString::fromStdString(where_.string())});
        // Counts as mounted only if mount finished within 30 seconds, exited normally and returned
        // 0; its standard error is kept for the skip message.
        mounted_ = mount.waitForFinished(30000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        refusal_ = mount.readAllStandardError().toStdString();
    }
    // Not copyable, so just one object unmounts the disk.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {QString::fromStdString(where_.string())});
    }

    bool mounted() const { return mounted_; }
    const std::string& refusal() const { return refusal_; }

    // Takes every byte that is left.
    void fill() const
    {
        // Writes 512-byte blocks, flushing each, until a write or flush fails.
        std::ofstream filler(where_ / "filler", std::ios::binary);
        const std::string block(512, 'f');
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }

private:
    std::filesystem::path where_;
    bool mounted_ = false;
    std::string refusal_;
};

TEST(FailureCases, AFullDiskKeepsThePreviousFiles)
{
    // The mount point lies inside the WorkFolder; korvel-cli is started there and given the disk
    // folder after -C.
    WorkFolder folder;
    SmallDisk disk(folder / "disk");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.refusal();

    const std::filesystem::path wall = folder / "disk";
    write_bytes(wall / "original.txt", "p 0 0 0\r\np 175 0 0\r\np 0 175 0\r\np 175 175 0\r\n");
    write_bytes(wall / "sprites90.txt", "earlier sprites90.txt\r\n");
    for (const char* file : {"sprites90.c", "sprites90.h", "sprites90.bin", "sprites90.inc"})
        write_bytes(wall / file, std::string("earlier ") + file);
    QImage picture(40, 30, QImage::Format_RGB888);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(QString::fromStdString((wall / "wall.bmp").string()), "BMP"));
    // Filled only after the face, the earlier listings and the picture are written, so every later
    // write by korvel-cli meets a full disk.
    disk.fill();

    const auto before = snapshot(wall);
    // For the C and binary styles only the prefix "sprites90." is required, so the message may
    // name either file of the pair.
    for (const auto& [arguments, named] : {std::pair{QStringList{"straight"}, "sprites90.txt"},
                                           std::pair{QStringList{"--syntax", "c", "straight"}, "sprites90."},
                                           std::pair{QStringList{"--syntax", "bin", "straight"}, "sprites90."},
                                           std::pair{QStringList{"import", "wall.bmp"}, "original.txt"}}) {
        const Outcome outcome = korvel_cli(QStringList{"-C", QString::fromStdString(wall.string())} + arguments, folder);
        EXPECT_EQ(outcome.exit_code, 1) << outcome.err;
        EXPECT_NE(outcome.err.find("«" + (wall / named).string()), std::string::npos) << outcome.err;
        EXPECT_EQ(changes(before, snapshot(wall)), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace korvel
