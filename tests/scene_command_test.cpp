/*
 * Runs the korvel command line to check the scene command, which draws one frame of a maze map
 * from straight and, for diagonal facings, diagonal listings. A wall scene draws must match the
 * picture render gives for that view, and each wall letter is drawn from the listing --wall names
 * for it. Any refused argument, unreadable map or unreadable listing makes the run exit with 1 and
 * write nothing. The last test plans commands without running them and compares the files they
 * only read.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>

#include "cli/commands.h"
#include "listing/listing_style.h"
#include "listing/screen_image.h"
#include "listing/spectrum_screen.h"
#include "tests/cli_runner.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::korvel_cli;
using fixture::Outcome;
using fixture::path_text;
using fixture::WorkFolder;
using fixture::write_bytes;

// The source tree's root, from the KORVEL_SOURCE_DIR macro; the brick picture is copied from its
// docs folder.
const std::filesystem::path source_dir = KORVEL_SOURCE_DIR;

// An entry's eight bytes, all the same, as a listing line ends: ",b,b,b,b,b,b,b,b".
std::string eight(int byte)
{
    std::string bytes;
    for (int line = 0; line < 8; ++line)
        bytes += "," + std::to_string(byte);
    return bytes;
}

QImage picture(const std::filesystem::path& path)
{
    // Converted to RGB32 so pictures read from different PNG files are compared in one pixel
    // format.
    return QImage(QString::fromStdString(path.string()), "PNG").convertToFormat(QImage::Format_RGB32);
}

// A 20 × 20 map of floor with the player in the middle, at (10, 10), and one wall: wide and deep
// enough to hold every square the brick sets' views show, so that nothing else is drawn.
std::string open_map_with_wall(MapSquare wall)
{
    // '#' is the wall, '^' the player and '.' floor. x counts columns and y counts rows, and each
    // row ends in a newline. The wall test comes first, so a wall at (10, 10) would take the
    // player's square.
    std::string text;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            text += x == wall.x && y == wall.y ? '#' : x == 10 && y == 10 ? '^' : '.';
        text += '\n';
    }
    return text;
}

TEST(SceneCommand, AWallRightInFrontIsItsViewAsRenderDrawsIt)
{
    WorkFolder work;
    std::filesystem::create_directory(work / "wall");
    std::filesystem::copy_file(source_dir / "docs/brick.bmp", work / "brick.bmp");
    // One run in the wall folder imports the brick picture, builds the straight and diagonal sets,
    // and renders sprites45.txt's views into v45.
    const Outcome made = korvel_cli({"-C", "wall", "--quiet", "import", "../brick.bmp", "straight", "diagonal", "render",
                                     "sprites45.txt", "--views", "v45"},
                                    work);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    // The straight set is rendered in a run of its own, so its warnings are captured here for
    // comparison with what scene prints.
    const Outcome rendered = korvel_cli({"-C", "wall", "render", "sprites90.txt", "--views", "v90"}, work);
    ASSERT_FALSE(rendered.err.empty());  // the brick set's S902F0 is more than a byte counts

    // Each wall lies one step ahead of the player in the facing direction, so the frame must equal
    // that one view's picture.
    const struct {
        MapSquare wall;
        const char* facing;
        const char* view;
    } cases[] = {
        {{10, 9}, "n", "v90/S902F0.png"},   // level 2, position 0: the square ahead
        {{11, 10}, "e", "v90/S902F0.png"},  // east of the player
        {{11, 10}, "ne", "v45/S452F0.png"},  // facing north-east, one step along A (east)
        {{9, 10}, "sw", "v45/S452F0.png"},   // facing south-west, one step along A (west)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        write_bytes(work / "open.txt", open_map_with_wall(c.wall));
        // A frame left by the previous case is removed first, so an unwritten frame cannot pass;
        // remove does nothing when the file is absent.
        std::filesystem::remove(work / "wall/frame.png");
        const Outcome scene = korvel_cli({"-C", "wall", "scene", "sprites90.txt", "--diagonal-set", "sprites45.txt",
                                          "--map", "../open.txt", "--facing", c.facing, "--frame", "frame.png"},
                                         work);
        ASSERT_EQ(scene.exit_code, 0) << scene.err;
        const QImage view = picture(work / "wall" / c.view);
        ASSERT_FALSE(view.isNull());
        // With no other square drawn, the frame is pixel for pixel the rendered view.
        EXPECT_EQ(picture(work / "wall/frame.png"), view);
        // The warnings of both listings, the straight one's as render gives them.
        EXPECT_EQ(scene.err.rfind(rendered.err, 0), 0u) << scene.err;
    }
}

// Each refused line leaves the folder as it was: the source view before the scene never runs.
TEST(SceneCommand, RefusesWhatItCannotDraw)
{
    // A 3 × 3 room with walls all round, the player at (1, 1) and floor below at (1, 2).
    const std::string room = "###\n#^#\n#.#\n";
    const struct {
        QStringList arguments;
        // Cases cover options for other commands, missing files or options, unknown option values,
        // --at off the map or on a wall, and wall letters without listings.
        std::string message;
    } cases[] = {
        {{"--map", "room.txt"},
         "Параметр --map относится к командам «scene ЛИСТИНГ», «maze ЛИСТИНГ ФАЙЛ» и «engine ЛИСТИНГ ПАПКА», а их в строке нет"},
        {{"--edges", "replace"}, "Параметр --edges относится к командам «scene ЛИСТИНГ», «maze ЛИСТИНГ ФАЙЛ» и «engine ЛИСТИНГ ПАПКА»"},
        {{"--frame", "f.png", "--at", "1,1"}, "Параметр --at относится к командам «scene ЛИСТИНГ» и «maze"},
        {{"scene"}, "После команды «scene» нужен файл листинга"},
        {{"scene", "s.txt", "--frame", "f.png"}, "Команде «scene» нужна карта лабиринта: --map ФАЙЛ"},
        {{"scene", "s.txt", "--map", "room.txt"}, "Команде «scene» нужен файл для кадра: --frame ФАЙЛ.png"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--mirror", "x"},
         "Параметр --mirror: «x» — в лабиринте прямой набор дорисовывается только через средний столбец экрана"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--mirror", "xy"}, "Параметр --mirror: «xy» —"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--facing", "nw"},
         "Параметр --facing: «nw» — диагональное направление, для него нужен диагональный листинг"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--facing", "up"},
         "Параметр --facing: «up» — нужно n, ne, e, se, s, sw, w или nw"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--edges", "and"},
         "Параметр --edges: «and» — нужно replace или or"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--cover", "hull"},
         "Параметр --cover: «hull» — нужно outline или entries"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--at", "1"}, "Параметр --at: «1» — нужны два"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--at", "1,x"}, "Параметр --at: «1,x» — нужны два"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--at", "0,1"},
         "Параметр --at: «0,1» — на этой клетке карты «"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--at", "3,1"},
         "Параметр --at: «3,1» — клетка вне карты «"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--at", "1,-1"}, "«1,-1» — клетка вне карты"},
        {{"scene", "s.txt", "--map", "bad.txt", "--frame", "f.png"}, "bad.txt», строка 2, столбец 3: символ «x»"},
        {{"scene", "s.txt", "--map", "missing.txt", "--frame", "f.png"}, "missing.txt"},
        {{"scene", "s.txt", "--map", "doors.txt", "--frame", "f.png"},
         "doors.txt», строка 2, столбец 3: стена грани «D», а листинга этой грани нет: "
         "--wall D:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ]."},
        {{"scene", "s.txt", "--map", "doors.txt", "--frame", "f.png", "--wall", "E:e.txt"},
         "doors.txt», строка 2, столбец 3: стена грани «D», а листинга этой грани нет"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--wall", "D"},
         "Параметр --wall: «D» — нужно БУКВА:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ]"},
        {{"scene", "s.txt", "--map", "room.txt", "--frame", "f.png", "--wall", "D:d.txt", "--facing", "ne",
          "--diagonal-set", "s45.txt"},
         "Параметр --facing: «ne» — диагональное направление, для него нужен диагональный листинг каждой грани, а у "
         "грани «D» его нет: --wall D:ПРЯМОЙ:ДИАГОНАЛЬНЫЙ."},
        {{"maze", "s.txt", "walk.tap", "--map", "doors.txt"},
         "doors.txt», строка 2, столбец 3: стена грани «D», а листинга этой грани нет: "
         "--wall D:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ]."},
        {{"maze", "s.txt", "walk.tap", "--map", "doors.txt", "--wall", "E:e.txt"},
         "doors.txt», строка 2, столбец 3: стена грани «D», а листинга этой грани нет"},
    };
    for (const auto& c : cases) {
        WorkFolder wall;
        write_bytes(wall / "original.txt", fixture::corners_face);
        write_bytes(wall / "room.txt", room);
        // bad.txt has the unknown character x at row 2, column 3, both counted from 1 as the
        // message gives them.
        write_bytes(wall / "bad.txt", "#^#\n##x\n");
        // doors.txt uses faces D (row 2, column 3) and E (row 3, column 2); giving a listing for E
        // alone still leaves D refused.
        write_bytes(wall / "doors.txt", "#^#\n##D\n#E#\n");
        // The arguments follow the corner-face arguments and the source step, so each refusal must
        // come before source.txt is written.
        const Outcome outcome = korvel_cli(fixture::corners_at_scale_one + QStringList{"source"} + c.arguments, wall);
        const std::string name = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(outcome.exit_code, 1) << name;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << name << '\n' << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(wall / "source.txt")) << name;
    }
}

// Facing north from (1, 2), the door D at (1, 0) is S903F0's square and the brick wall at (0, 1)
// S902L1's: each drawn from its own face's listing, the other face's view of it left out.
TEST(SceneCommand, EachWallIsDrawnFromItsFacesListing)
{
    WorkFolder work;
    // Two blocks, each filling one cell with its own byte: S903F0 at screen row 11, column 15 and
    // S902L1 at row 12, column 8. total_line(22) counts 2 × (1 + 10) bytes, and the lines end in
    // bare newlines.
    const auto listing = [](int front_byte, int left_byte) {
        return "S903F0\nDEFB 1\nDEFB 128+11,15" + eight(front_byte)
            + "\n\nS902L1\nDEFB 1\nDEFB 128+12,8" + eight(left_byte) + "\n\n" + fixture::total_line(22);
    };
    // All four bytes differ, so the frame shows which listing drew which square.
    write_bytes(work / "brick.txt", listing(0x42, 0x11));
    write_bytes(work / "door.txt", listing(0x3C, 0x66));
    // Row 0 is "#D#", putting D two squares ahead of the player at (1, 2), with the brick wall
    // beside the square between.
    write_bytes(work / "hall.txt", "#D#\n#..\n.^.\n");
    const Outcome scene = korvel_cli(
        {"scene", "brick.txt", "--wall", "D:door.txt", "--map", "hall.txt", "--frame", "frame.png"}, work);
    ASSERT_EQ(scene.exit_code, 0) << scene.err;

    // Expected: a blank screen except the door's front byte 0x3C in S903F0's cell and the brick's
    // left byte 0x11 in S902L1's; 0x42 and 0x66 must not appear.
    SpectrumScreen expected = cleared_screen();
    for (int line = 0; line < 8; ++line) {
        // bitmap_offset takes a pixel line, 8 × cell row + line, and a byte column.
        expected[bitmap_offset(8 * 11 + line, 15)] = 0x3C;
        expected[bitmap_offset(8 * 12 + line, 8)] = 0x11;
    }
    EXPECT_EQ(picture(work / "frame.png"), screen_image(expected).convertToFormat(QImage::Format_RGB32));
}

TEST(SceneCommand, WritesNothingWhenAListingDoesNotRead)
{
    WorkFolder wall;
    write_bytes(wall / "room.txt", "#^#\n");
    write_bytes(wall / "s.txt", "S902F0\nDEFB 1\n");
    const Outcome outcome = korvel_cli({"scene", "s.txt", "--map", "room.txt", "--frame", "f.png"}, wall);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_NE(outcome.err.find("s.txt», строка 3"), std::string::npos) << outcome.err;
    // The failed listing stops the scene before its frame is written.
    EXPECT_FALSE(std::filesystem::exists(wall / "f.png"));
}

TEST(SceneCommand, SceneAndMazeWatchTheirListingsAndMap)
{
    WorkFolder folder;
    write_bytes(folder / "room.txt", "#^#\n");
    CommandOptions options;
    options.map = folder / "room.txt";
    options.frame = folder / "frame.png";
    // Plans the words without running them, then asks which files the plan only reads.
    const auto watched = [&](const QStringList& words) {
        return files_read_only(plan_commands(words, folder.path(), options), classic_style(), {});
    };
    // sprites90.txt is absent because the straight step in the same line writes it; the frame is
    // written, not read, and is not listed either.
    EXPECT_EQ(watched({"straight", "scene", "sprites90.txt"}),
              (std::vector<std::filesystem::path>{folder / "original.txt", folder / "room.txt"}));
    options.diagonal_set = folder / "d.txt";
    // The order is the listing, then the diagonal set, then the map.
    EXPECT_EQ(watched({"scene", "s.txt"}),
              (std::vector<std::filesystem::path>{folder / "s.txt", folder / "d.txt", folder / "room.txt"}));
    // maze reads the same three files as scene; walk.tap is not among them.
    EXPECT_EQ(watched({"maze", "s.txt", "walk.tap"}),
              (std::vector<std::filesystem::path>{folder / "s.txt", folder / "d.txt", folder / "room.txt"}));
    // Wall listings follow the diagonal set, face by face in the given order and straight before
    // diagonal; G has no diagonal listing and adds one path.
    options.walls = {{'D', folder / "d90.txt", folder / "d45.txt"}, {'G', folder / "g90.txt"}};
    EXPECT_EQ(watched({"scene", "s.txt"}),
              (std::vector<std::filesystem::path>{folder / "s.txt", folder / "d.txt", folder / "d90.txt",
                                                  folder / "d45.txt", folder / "g90.txt", folder / "room.txt"}));
}

}  // namespace
}  // namespace korvel
