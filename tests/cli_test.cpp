/*
 * Runs korvel-cli end to end on temporary folders that hold an original.txt point file, and
 * compares the listings, previews, warnings and error lines it leaves. The expected listings are
 * traced by hand from small faces, mostly the four corners drawn at scale one. The remaining tests
 * drive the parts in-process: CommandLine parsing into control values, the TerminalProgress line
 * written to a memory stream, and report_failures turning exceptions into a message and a status.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <functional>
#include <new>
#include <stdexcept>

#include "cli/command_line.h"
#include "cli/failure_report.h"
#include "cli/terminal_progress.h"
#include "common/failure.h"
#include "listing/listing_style.h"
#include "tests/cli_runner.h"
#include "tests/listing_views.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::korvel_cli;
using fixture::Outcome;
using fixture::path_text;
using fixture::read_bytes;
using fixture::total_line;
using fixture::WorkFolder;
using fixture::write_bytes;

// Builds a point file of "p X Y 0" lines ended by CRLF, in the given order; z is always 0.
std::string point_file(const std::vector<std::pair<int, int>>& points)
{
    std::string file;
    for (const auto& [x, y] : points)
        file += "p " + std::to_string(x) + ' ' + std::to_string(y) + " 0\r\n";
    return file;
}

const std::string& corners = fixture::corners_face;
using fixture::corners_at_scale_one;

// Every pixel on the border of a 16 by 16 picture, to be drawn at the default size 176.
std::string frame()
{
    // Each i adds four border points, so corners come twice: at i = 0, (0,0) comes from both {i,0}
    // and {0,i}. The file therefore has 64 lines, some of them repeated.
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 16; ++i)
        for (const auto& point : {std::pair{i, 0}, std::pair{i, 15}, std::pair{0, i}, std::pair{15, i}})
            points.push_back(point);
    return point_file(points);
}
// No face size is given, so the frame is drawn at the default size.
const QStringList frame_options = {"--file-width", "16", "--file-height", "16"};

TEST(CommandLineRun, SourceListingOfTheCornersFollowsTheListingOptions)
{
    const struct {
        QStringList options;
        std::string entries;
        int total;
    } cases[] = {
        {{},
         "DEFB 4\r\n"
         "DEFB 128+11,15, 128,0,0,0,0,0,0,0\r\n"
         "DEFB 192+11,16, 1,0,0,0,0,0,0,0\r\n"
         "DEFB 128+12,15, 0,0,0,0,0,0,0,128\r\n"
         "DEFB 192+12,16, 0,0,0,0,0,0,0,1\r\n",
         41},
        {{"--attributes", "--invert", "--rebase-columns", "--rebase-rows"},
         "DEFB 4\r\n"
         "DEFB 128+0,0,1, 127,255,255,255,255,255,255,255\r\n"
         "DEFB 192+0,1,1, 254,255,255,255,255,255,255,255\r\n"
         "DEFB 128+1,0,1, 255,255,255,255,255,255,255,127\r\n"
         "DEFB 192+1,1,1, 255,255,255,255,255,255,255,254\r\n",
         45},
        {{"--reduce-y"},
         "DEFB 2\r\nDEFB 128+11,15, 128,0,0,0,0,0,0,0\r\nDEFB 128+12,15, 0,0,0,0,0,0,0,128\r\n", 21},
        {{"--reduce-x"},
         "DEFB 2\r\nDEFB 128+11,15, 128,0,0,0,0,0,0,0\r\nDEFB 192+11,16, 1,0,0,0,0,0,0,0\r\n", 21},
        {{"--reduce-xy"}, "DEFB 1\r\nDEFB 128+11,15, 128,0,0,0,0,0,0,0\r\n", 11},
    };
    for (const auto& c : cases) {
        // The run's current folder is elsewhere and -C names wall. The checks show that source.txt
        // is written under -C and not in the current folder.
        WorkFolder elsewhere;
        WorkFolder wall;
        write_bytes(wall / "original.txt", corners);
        const QStringList arguments = QStringList{"-C", path_text(wall)} + corners_at_scale_one + c.options;
        const Outcome outcome = korvel_cli(arguments + QStringList{"source"}, elsewhere);
        const std::string name = c.options.join(u' ').toStdString();
        EXPECT_EQ(outcome.exit_code, 0) << name << '\n' << outcome.err;
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.out, "");
        // The expected file is the "SOURCE" line, the entries, an empty line, then the total line.
        EXPECT_EQ(read_bytes(wall / "source.txt"), "SOURCE\r\n" + c.entries + "\r\n" + total_line(c.total)) << name;
        EXPECT_FALSE(std::filesystem::exists(elsewhere / "source.txt"));
    }
}

TEST(CommandLineRun, FaceSelectionHoldsForEveryCommandOfTheLine)
{
    WorkFolder wall;
    write_bytes(wall / "original.txt", frame());
    const QStringList all_faces = frame_options + QStringList{"--faces", "side,top,bottom,front"};

    ASSERT_EQ(korvel_cli(all_faces + QStringList{"straight"}, wall).exit_code, 0);
    // The straight set written on its own, to be compared with the set written after a source
    // command on the same line.
    const std::string alone = read_bytes(wall / "sprites90.txt");
    // The source view ticks the front faces alone for itself and puts the selection back.
    ASSERT_EQ(korvel_cli(all_faces + QStringList{"source", "straight"}, wall).exit_code, 0);
    EXPECT_EQ(read_bytes(wall / "sprites90.txt"), alone);

    // An empty --faces list selects no face, so the straight file holds nothing but a zero total.
    ASSERT_EQ(korvel_cli(frame_options + QStringList{"--faces", "", "straight"}, wall).exit_code, 0);
    EXPECT_EQ(read_bytes(wall / "sprites90.txt"), total_line(0));
}

TEST(CommandLineRun, SolidFillsThePiecesOfTheSourceView)
{
    // The corners at twice their size: shifted by 128 - 16 and 96 - 16, the point at (0, 0) lands
    // on (112, 80) and its piece [0, 2) x [0, 2) covers the pixels 112 and 113 across, 80 and 81
    // down; the point (15, 15) becomes (30, 30), its piece covering 142 and 143, 110 and 111.
    WorkFolder wall;
    write_bytes(wall / "original.txt", corners);
    const QStringList twice = {"-C", path_text(wall), "--file-width", "16", "--file-height", "16",
                               "--face-width", "32", "--face-height", "32"};
    // With --solid each 2 by 2 piece is filled, which gives 16 pixels. Without it, only the
    // top-left pixel of each piece is set.
    ASSERT_EQ(korvel_cli(twice + QStringList{"--solid", "source"}, wall).exit_code, 0);
    std::set<fixture::Pixel> expected;
    for (const int x : {112, 113, 142, 143})
        for (const int y : {80, 81, 110, 111})
            expected.insert({x, y});
    EXPECT_EQ(fixture::listing_views(read_bytes(wall / "source.txt")).pixels["SOURCE"], expected);

    ASSERT_EQ(korvel_cli(twice + QStringList{"source"}, wall).exit_code, 0);
    EXPECT_EQ(fixture::listing_views(read_bytes(wall / "source.txt")).pixels["SOURCE"],
              (std::set<fixture::Pixel>{{112, 80}, {142, 80}, {112, 110}, {142, 110}}));
}

TEST(CommandLineRun, FailuresNameTheirCauseAndKeepTheCommandsBefore)
{
    // source_done says whether source.txt must exist. A value used only by a later command, such
    // as straight's depth or the preview path, fails after source has written its file. Unknown
    // words, malformed lists and a zero width fail before any command runs.
    const struct {
        QStringList arguments;
        std::string message;  // the whole of standard error, or the part that names the cause; WALL is the folder
        bool source_done;
    } cases[] = {
        {{"source", "--levels-deep", "abc", "straight"},
         "korvel-cli: Поле «Уровней в глубину»: «abc» — не целое число.\n", true},
        {{"source", "--preview", "missing/view.png"}, "«WALL/missing/view.png»", true},
        {{"--file-width", "0", "source"},
         "korvel-cli: Деление на ноль: поле «Ширина спрайта грани в файле» равно 0.\n", false},
        {{"--faces", "front,back", "source"}, "korvel-cli: Параметр --faces: «back»", false},
        {{"--faces", "front,,side", "source"}, "korvel-cli: Параметр --faces: «»", false},
        {{"--thresholds", "1,2", "source"}, "korvel-cli: Параметр --thresholds: «1,2»", false},
        {{"--thresholds", "1,2,3,4", "source"}, "korvel-cli: Параметр --thresholds: «1,2,3,4»", false},
        {{"--thresholds", "0,128,256", "source"}, "korvel-cli: Параметр --thresholds: «0,128,256»", false},
        {{"--thresholds", "-1,0,0", "source"}, "korvel-cli: Параметр --thresholds: «-1,0,0»", false},
        {{"--thresholds", "r,g,b", "source"}, "korvel-cli: Параметр --thresholds: «r,g,b»", false},
        {{"--syntax", "tasm", "source"},
         "korvel-cli: Параметр --syntax: «tasm» — не стиль листинга; стили: classic, sjasmplus, z80asm, gas, sdcc, c, "
         "bin.\n",
         false},
        {{"--level-attributes", "56,256", "source"},
         "korvel-cli: Параметр --level-attributes: «56,256» — нужны числа от 0 до 255 через запятую или fade.\n",
         false},
        {{"--level-attributes", "", "source"}, "korvel-cli: Параметр --level-attributes: «»", false},
        {{"--level-attributes", "fade,1", "source"}, "korvel-cli: Параметр --level-attributes: «fade,1»", false},
        {{"source", "fly"}, "«fly»", false},
        {{"--bogus", "source"}, "bogus", false},
        {{"--levels-deep"}, "levels-deep", false},
        {{"-C", "nowhere", "source"}, "«WALL/nowhere»", false},
        {{}, "korvel-cli: ", false},
    };
    for (const auto& c : cases) {
        WorkFolder wall;
        write_bytes(wall / "original.txt", corners);
        // The arguments are put after corners_at_scale_one, so a case's own --file-width 0
        // overrides the 16 before it, as the last repeated option wins.
        const Outcome outcome = korvel_cli(corners_at_scale_one + c.arguments, wall);
        const std::string name = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(outcome.exit_code, 1) << name;
        EXPECT_EQ(outcome.out, "") << name;
        // rfind at position 0 matches only at the start, so this checks the prefix.
        EXPECT_EQ(outcome.err.rfind("korvel-cli: ", 0), 0u) << name << ": " << outcome.err;
        // The one newline must be the last character, so every failure is a single line.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << name << ": " << outcome.err;
        std::string message = c.message;
        // Only the first "WALL" is replaced, by this case's folder path.
        if (const auto at = message.find("WALL"); at != std::string::npos)
            message.replace(at, 4, wall.path().string());
        EXPECT_NE(outcome.err.find(message), std::string::npos) << name << ": " << outcome.err;
        EXPECT_EQ(std::filesystem::exists(wall / "source.txt"), c.source_done) << name;
        EXPECT_FALSE(std::filesystem::exists(wall / "sprites90.txt")) << name;
    }
}

TEST(CommandLineRun, ImportSetsTheFaceSizeForTheCommandsAfterIt)
{
    WorkFolder wall;
    QImage picture(5, 3, QImage::Format_RGB888);
    picture.fill(Qt::white);
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    picture.setPixel(4, 2, qRgb(200, 255, 255));  // dark in red alone: the third slider's byte
    ASSERT_TRUE(picture.save(path_text(wall) + QStringLiteral("/wall.bmp"), "BMP"));

    // With the red threshold at 255 both pixels are points; the 5 by 3 face is then drawn at
    // its own size, centred: shift 125.5 and 94.5, so (1, 0) lands on screen pixel (126, 94),
    // bit 1 of line 7 in cell row 11, column 15, and (4, 2) on (129, 96), bit 6 of line 1 in
    // row 12, column 16.
    const Outcome outcome = korvel_cli({"import", "wall.bmp", "source"}, wall);
    ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
    // Points are written in scan order, with rows first.
    EXPECT_EQ(read_bytes(wall / "original.txt"), "p 1 0 0\r\np 4 2 0\r\n");
    EXPECT_EQ(read_bytes(wall / "source.txt"),
              "SOURCE\r\nDEFB 2\r\n"
              "DEFB 128+11,15, 0,0,0,0,0,0,2,0\r\n"
              "DEFB 128+12,16, 64,0,0,0,0,0,0,0\r\n\r\n" + total_line(21));

    // With the red threshold at 200, the pixel whose red is 200 is no longer a point, and only
    // (1,0) remains.
    ASSERT_EQ(korvel_cli({"--thresholds", "255,255,200", "import", "wall.bmp"}, wall).exit_code, 0);
    EXPECT_EQ(read_bytes(wall / "original.txt"), "p 1 0 0\r\n");

    // "import" with no file name and "import" of a missing file both fail after source has run.
    // Neither may change original.txt.
    for (const QStringList& arguments : {QStringList{"source", "import"}, QStringList{"source", "import", "nothing.bmp"}}) {
        const Outcome failed = korvel_cli(arguments, wall);
        EXPECT_EQ(failed.exit_code, 1);
        EXPECT_NE(failed.err.find(arguments.size() == 2 ? "«import»" : "nothing.bmp"), std::string::npos) << failed.err;
    }
    EXPECT_EQ(read_bytes(wall / "original.txt"), "p 1 0 0\r\n");
}

// The Done-when of transparent pictures: a PNG's dark pixels count only where they are opaque.
TEST(CommandLineRun, ImportTakesAPngAndItsTransparentPixelsAreBackground)
{
    WorkFolder wall;
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(qRgba(255, 255, 255, 255));
    picture.setPixel(0, 0, qRgba(0, 0, 0, 255));
    picture.setPixel(3, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(1, 1, qRgba(40, 20, 10, 200));
    picture.setPixel(2, 1, qRgba(40, 20, 10, 100));
    picture.setPixel(3, 2, qRgba(0, 0, 0, 255));
    ASSERT_TRUE(picture.save(path_text(wall) + QStringLiteral("/face.png"), "PNG"));

    const Outcome outcome = korvel_cli({"import", "face.png"}, wall);
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    // The opaque black pixels (0,0) and (3,2) and the brown pixel at alpha 200 become points. The
    // fully transparent (3,0) and the brown pixel at alpha 100 do not.
    EXPECT_EQ(read_bytes(wall / "original.txt"), "p 0 0 0\r\np 1 1 0\r\np 3 2 0\r\n");
    // The import also writes the source view.
    EXPECT_TRUE(std::filesystem::exists(wall / "source.txt"));
}

// An all-dark face 176 pixels square: its source view is 22 by 22 full cells, 484 entries, and
// the straight set has views as large. Each such view is named on standard error after the
// command that wrote it, and the command still succeeds.
TEST(CommandLineRun, ViewsOfMoreThan255EntriesAreNamedInWarnings)
{
    WorkFolder wall;
    write_bytes(wall / "original.txt", fixture::dark_face(176, 176));
    const Outcome outcome = korvel_cli({"source", "straight"}, wall);
    ASSERT_EQ(outcome.exit_code, 0) << outcome.err;

    // The expected standard error is the SOURCE warning, then one warning for each straight view
    // over 255 entries, in the order the views appear in sprites90.txt.
    std::string expected = fixture::count_warning_line("SOURCE", 484);
    const fixture::ListingViews straight = fixture::listing_views(read_bytes(wall / "sprites90.txt"));
    for (const std::string& name : straight.names)
        if (straight.counts.at(name) > 255)
            expected += fixture::count_warning_line(name, straight.counts.at(name));
    EXPECT_NE(expected.find("«S902F0»"), std::string::npos) << "the face seen whole, in the second row";
    EXPECT_EQ(outcome.err, expected);
    EXPECT_NE(read_bytes(wall / "source.txt").find("SOURCE\r\nDEFB 484\r\n"), std::string::npos);

    // With --wide-counts the counts are written as DEFW, and no warning is printed.
    const Outcome wide = korvel_cli({"--wide-counts", "source", "straight"}, wall);
    EXPECT_EQ(wide.exit_code, 0);
    EXPECT_EQ(wide.err, "");
    EXPECT_NE(read_bytes(wall / "source.txt").find("SOURCE\r\nDEFW 484\r\n"), std::string::npos);

    // The import ends with the source view, whose warning it prints.
    QImage dark(176, 176, QImage::Format_RGB888);
    dark.fill(Qt::black);
    ASSERT_TRUE(dark.save(path_text(wall) + QStringLiteral("/dark.bmp"), "BMP"));
    EXPECT_EQ(korvel_cli({"import", "dark.bmp"}, wall).err, fixture::count_warning_line("SOURCE", 484));
}

// Each style writes its files, and c and bin none of the classic listing.
TEST(CommandLineRun, SyntaxChoosesTheFilesOfTheListing)
{
    for (const ListingStyle* style : listing_styles()) {
        WorkFolder wall;
        write_bytes(wall / "original.txt", corners);
        const Outcome outcome = korvel_cli(corners_at_scale_one + QStringList{"--syntax", style->word, "source"}, wall);
        ASSERT_EQ(outcome.exit_code, 0) << style->word << ": " << outcome.err;
        // files() lists every file a style writes for the given listing path. Its first entry is
        // source.txt itself only for the styles that also write the classic listing.
        const std::vector<std::filesystem::path> files = style->files(wall / "source.txt");
        for (const auto& file : files)
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(std::filesystem::exists(wall / "source.txt"), files[0] == wall / "source.txt") << style->word;
    }
}

TEST(CommandLineRun, PreviewIsSavedInTheWorkingFolderAfterTheLastCommand)
{
    WorkFolder elsewhere;
    WorkFolder wall;
    write_bytes(wall / "original.txt", corners);
    // --directory takes the place of -C here, and the preview path is relative to that folder.
    const QStringList options = {"--directory", path_text(wall), "--grid", "--preview", "view.png"};
    const Outcome outcome = korvel_cli(options + corners_at_scale_one + QStringList{"source"}, elsewhere);
    ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
    const QImage preview(path_text(wall) + QStringLiteral("/view.png"), "PNG");
    ASSERT_FALSE(preview.isNull());
    // The pixel checks take each screen pixel as three preview pixels, so (120,88) is read at
    // (361,263).
    EXPECT_EQ(preview.size(), QSize(766, 574));
    EXPECT_EQ(preview.pixel(0, 5), qRgb(255, 0, 0));       // a line of the grid
    EXPECT_EQ(preview.pixel(12, 13), qRgb(255, 255, 255));  // inside a cell
    for (const auto& [x, y] : {std::pair{120, 88}, std::pair{135, 103}})
        EXPECT_EQ(preview.pixel(3 * x + 1, 3 * y - 1), qRgb(0, 0, 0)) << x << ',' << y;
}

TEST(CommandLineRun, HelpNamesTheControlOfEveryOption)
{
    WorkFolder folder;
    const Outcome outcome = korvel_cli({"--help"}, folder);
    EXPECT_EQ(outcome.exit_code, 0);
    std::vector<std::string> controls;
    // edit_count and check_box_count are the numbers of controls, and each must appear in the help
    // as "(EditN)" or "(CheckBoxN)".
    for (int i = 1; i <= edit_count; ++i)
        controls.push_back("(Edit" + std::to_string(i) + ")");
    for (int i = 1; i <= check_box_count; ++i)
        controls.push_back("(CheckBox" + std::to_string(i) + ")");
    controls.insert(controls.end(), {"ScrollBar1, ScrollBar2, ScrollBar3", "Желаемая ширина грани (Edit3)", "straight",
                                     "--quiet", "--syntax <СТИЛЬ>", "--wide-counts", "PNG, GIF, JPEG"});
    // Each style word starts an indented help line, with two spaces before and after it.
    for (const ListingStyle* style : listing_styles())
        controls.push_back("\n  " + std::string(style->word) + "  ");
    for (const std::string& control : controls)
        EXPECT_NE(outcome.out.find(control), std::string::npos) << control;

    EXPECT_EQ(korvel_cli({"--version"}, folder).out, "korvel-cli 1.0.0\n");
}

TEST(CommandLineOptions, ValuesReachTheirControls)
{
    // As with argv, the first item is the program name, which the parser skips.
    CommandLine line;
    line.parse({"korvel-cli", "--thresholds", "10, 20,30", "--faces", "bottom,top", "--offset-z", "-5",
                "--offset-z=1,5", "--reduce-xy", "source"});
    const ControlValues controls = line.controls();
    // Spaces after the commas in --thresholds are allowed: "10, 20,30" gives the positions 10, 20
    // and 30.
    EXPECT_EQ(controls.position(ScrollBar1), 10);
    EXPECT_EQ(controls.position(ScrollBar2), 20);
    EXPECT_EQ(controls.position(ScrollBar3), 30);
    // "bottom,top" sets exactly CheckBox11 and CheckBox12 among the face boxes checked here.
    EXPECT_FALSE(controls.checked(CheckBox10));
    EXPECT_FALSE(controls.checked(CheckBox7));
    EXPECT_TRUE(controls.checked(CheckBox11));
    EXPECT_TRUE(controls.checked(CheckBox12));
    EXPECT_EQ(controls.text(Edit4), "1,5");  // the last of a repeated option, as text
    // Edit1 is not named on the line and keeps 7.
    EXPECT_EQ(controls.text(Edit1), "7");
    EXPECT_TRUE(controls.checked(CheckBox5));
    EXPECT_FALSE(controls.checked(CheckBox1));
}

TEST(TerminalProgressLine, RewritesItselfAndEndsWhenClosed)
{
    char* text = nullptr;
    std::size_t size = 0;
    // open_memstream collects everything written into a buffer that is freed after fclose.
    std::FILE* terminal = open_memstream(&text, &size);
    {
        TerminalProgress progress(terminal);
        progress.set_caption(QStringLiteral("Проход"));
        progress.set_position(3);  // not shown yet: nothing drawn
        progress.set_minimum(0);
        progress.set_maximum(4);
        progress.set_position(0);
        progress.show();
        // The bar is 30 characters wide. Position 1 of 4 gives 30 * 1 / 4 = 7.5, drawn as 7 '#',
        // and 4 of 4 gives all 30.
        progress.set_position(progress.position() + 1);
        progress.set_position(progress.position() + 3);
        progress.close();
        // Once the progress is closed, a new position draws nothing, which is why the expected
        // text ends at "вид 4 из 4" and a newline.
        progress.set_position(2);
    }
    std::fclose(terminal);
    const std::string drawn(text, size);
    std::free(text);
    const std::string empty(30, '.');
    EXPECT_EQ(drawn, "\rПроход: [" + empty + "] вид 0 из 4"
                     "\rПроход: [" + std::string(7, '#') + std::string(23, '.') + "] вид 1 из 4"
                     "\rПроход: [" + std::string(30, '#') + "] вид 4 из 4\n");

    // With no stream nothing is drawn, yet the position is still kept.
    TerminalProgress silent(nullptr);
    silent.show();
    silent.set_position(5);
    EXPECT_EQ(silent.position(), 5);
}

// Whatever ends the program is reported the one way: the message, or words for what has none
// fit for a user, after "korvel-cli: ", and the status 1.
TEST(FailureReport, EveryExceptionEndsWithAMessageAndStatusOne)
{
    // Each case gives a body, the exact text it must leave on the error stream, and the status
    // report_failures returns.
    const struct {
        std::function<int()> body;
        std::string printed;
        int status;
    } cases[] = {
        {[] { return 0; }, "", 0},
        {[]() -> int { throw Failure(QStringLiteral("Поле «Уровней в глубину»: «x» — не целое число.")); },
         "korvel-cli: Поле «Уровней в глубину»: «x» — не целое число.\n", 1},
        {[]() -> int { throw std::bad_alloc(); }, "korvel-cli: не хватает памяти\n", 1},
        {[]() -> int { throw std::length_error("vector::_M_default_append"); },
         "korvel-cli: внутренняя ошибка: vector::_M_default_append\n", 1},
    };
    for (const auto& c : cases) {
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* errors = open_memstream(&text, &size);
        EXPECT_EQ(report_failures(c.body, errors), c.status) << c.printed;
        std::fclose(errors);
        EXPECT_EQ(std::string(text, size), c.printed);
        std::free(text);
    }
}

}  // namespace
}  // namespace korvel
