/*
 * Runs the korvel command line in temporary folders and checks what its render step writes: one
 * PNG per view block of a listing, an optional sheet holding all views, and the warnings or errors
 * on standard error. Listings are either made in the same run by import and the straight set, or
 * written by hand as CRLF text. That text holds named blocks, each with a DEFB or DEFW count and a
 * run of entries, and ends with a total line. Pictures are read back with QImage and checked by
 * size, by the colour of chosen pixels or by their set of non-white pixels. Refused runs must exit
 * with 1 and leave none of their output files behind.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <regex>
#include <tuple>

#include "tests/cli_runner.h"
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

// Reads the file as PNG whatever its name says; a missing or unreadable file gives a null image,
// whose size and pixels match nothing the tests expect.
QImage picture(const std::filesystem::path& path) { return QImage(QString::fromStdString(path.string()), "PNG"); }

std::vector<std::string> files_in(const std::filesystem::path& folder)
{
    // Only the folder's direct entries, folders as well as files.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted by name so comparisons do not depend on the order in which the file system lists
    // entries.
    std::sort(names.begin(), names.end());
    return names;
}

// The names and counts of a listing's blocks, read with a pattern rather than the reader.
std::vector<std::pair<std::string, int>> blocks_of(const std::string& listing)
{
    std::vector<std::pair<std::string, int>> blocks;
    // Group 2 is the name and group 3 the count. (^|\n) lets the first block match at the very
    // start, since ^ here matches only at the start of the text. Only DEFB counts match:
    // "SOURCE\r\nDEFB 484\r\n" gives ("SOURCE", 484). Entry lines such as "DEFB 128+1,0, …" never
    // match, because a name must stand alone on the line before the count.
    const std::regex block("(^|\n)([A-Z0-9]+)\r\nDEFB ([0-9]+)\r\n");
    for (auto match = std::sregex_iterator(listing.begin(), listing.end(), block); match != std::sregex_iterator(); ++match)
        blocks.emplace_back((*match)[2].str(), std::stoi((*match)[3].str()));
    return blocks;
}

TEST(RenderCommand, AllDarkFaceGivesAPictureForEveryBlockAndTheSheet)
{
    // The run starts in elsewhere, but -C sends every relative path to wall, which the check that
    // elsewhere has no v folder confirms.
    WorkFolder elsewhere;
    WorkFolder wall;
    // 176 pixels are 22 cells of 8 each way, so the imported source view has 22 × 22 = 484
    // entries, more than a count byte holds.
    QImage dark(176, 176, QImage::Format_RGB888);
    dark.fill(Qt::black);
    ASSERT_TRUE(dark.save(path_text(wall) + QStringLiteral("/dark.bmp"), "BMP"));
    const Outcome outcome = korvel_cli({"-C", path_text(wall), "import", "dark.bmp", "straight", "render", "sprites90.txt",
                                        "--views", "v", "--sheet", "sheet.png"},
                                       elsewhere);
    ASSERT_EQ(outcome.exit_code, 0) << outcome.err;

    const auto blocks = blocks_of(read_bytes(wall / "sprites90.txt"));
    // The straight set made from this face has 54 blocks counted with DEFB, and every one must get
    // a picture named after it.
    ASSERT_EQ(blocks.size(), 54u);
    std::vector<std::string> expected_files;
    std::string expected_warnings;
    for (const auto& [name, count] : blocks) {
        expected_files.push_back(name + ".png");
        // A count above 255 does not fit a count byte, so each such view adds one warning line, in
        // listing order.
        if (count > 255)
            expected_warnings += fixture::count_warning_line(name, count);
    }
    std::sort(expected_files.begin(), expected_files.end());
    EXPECT_EQ(files_in(wall / "v"), expected_files);
    // Guards the comparison below, because a fully dark face must overflow at least one view.
    EXPECT_FALSE(expected_warnings.empty());
    // The import's source view covers 22 by 22 cells; the straight set and render both warn about
    // the same views.
    const std::string source_warning = fixture::count_warning_line("SOURCE", 484);
    // Expected order: the import's warning for SOURCE, then the per-view warnings once from the
    // straight step and once more from render.
    EXPECT_EQ(outcome.err, source_warning + expected_warnings + expected_warnings);
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "v"));

    // Every view picture is a whole 256 × 192 screen, however few cells the view fills.
    for (const std::string& file : expected_files)
        EXPECT_EQ(picture(wall / "v" / file).size(), QSize(256, 192)) << file;
    // Seven levels, positions L5 to R5: 7 by 11 places of 258 × 204 pixels, 8 apart and from the edge.
    EXPECT_EQ(picture(wall / "sheet.png").size(), QSize(16 + 11 * 258 + 10 * 8, 16 + 7 * 204 + 6 * 8));
}

const std::string& corners = fixture::corners_face;
using fixture::corners_at_scale_one;
// The outer corner pixels of the four cells at columns 15–16 and rows 11–12 (x 120–135, y 88–103),
// listed row by row as dark_pixels returns them.
const std::vector<QPoint> corner_pixels = {{120, 88}, {135, 88}, {120, 103}, {135, 103}};

// The points of the picture that are not white.
std::vector<QPoint> dark_pixels(const QImage& image)
{
    // Rows are scanned top to bottom and each row left to right, so the order is fixed and the
    // result can be compared element by element with a listed vector.
    std::vector<QPoint> dark;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                dark.emplace_back(x, y);
    return dark;
}

TEST(RenderCommand, ColoursFollowTheAttributesAndTheMirrorCompletesReducedViews)
{
    // Each case gives options for the corner face's run and the black pixels expected, in row
    // order. With --reduce-xy only the top-left corner is drawn, and each --mirror value brings
    // back the corners its list shows.
    const struct {
        QStringList options;
        std::vector<QPoint> black;
    } cases[] = {
        {{}, corner_pixels},
        {{"--reduce-xy"}, {{120, 88}}},
        {{"--reduce-xy", "--mirror", "x"}, {{120, 88}, {120, 103}}},
        {{"--reduce-xy", "--mirror", "y"}, {{120, 88}, {135, 88}}},
        {{"--reduce-xy", "--mirror", "xy"}, corner_pixels},
        {{"--reduce-x", "--mirror", "x"}, corner_pixels},
        {{"--reduce-y", "--mirror", "y"}, corner_pixels},
        {{"--invert"}, {}},  // drawn as written: every bit of the four cells set but the corners
    };
    for (const auto& c : cases) {
        // The joined options label failures; the first case has no options and so an empty label.
        const std::string name = c.options.join(u' ').toStdString();
        WorkFolder wall;
        write_bytes(wall / "original.txt", corners);
        // The options go between the shared corner-face arguments and the source step, whose
        // listing source.txt render then draws as v/SOURCE.png.
        const Outcome outcome =
            korvel_cli(corners_at_scale_one + c.options + QStringList{"source", "render", "source.txt", "--views", "v"}, wall);
        ASSERT_EQ(outcome.exit_code, 0) << name << '\n' << outcome.err;
        // Four cells stay far below 255 entries, so no warning is expected.
        EXPECT_EQ(outcome.err, "") << name;
        const QImage view = picture(wall / "v/SOURCE.png");
        // Inverted, the four cells are dark except their corners: 4 × 64 − 4 = 252 pixels, too
        // many to list, so only the count and the corners are checked.
        if (c.options.contains("--invert")) {
            EXPECT_EQ(dark_pixels(view).size(), 4u * 64 - 4) << name;
            for (const QPoint& pixel : corner_pixels)
                EXPECT_EQ(view.pixel(pixel), qRgb(255, 255, 255)) << name;
        } else {
            EXPECT_EQ(dark_pixels(view), c.black) << name;
        }
    }

    // Attribute 1 (--attributes): blue ink on black paper in the four listed cells, the rest black on
    // white; attribute 57 (--level-attributes 57, which the source view takes): blue on white paper.
    const struct {
        QStringList options;
        QRgb paper;
    } attributes[] = {{{"--attributes"}, qRgb(0, 0, 0)}, {{"--level-attributes", "57"}, qRgb(215, 215, 215)}};
    for (const auto& c : attributes) {
        const std::string name = c.options.join(u' ').toStdString();
        WorkFolder wall;
        write_bytes(wall / "original.txt", corners);
        ASSERT_EQ(korvel_cli(corners_at_scale_one + c.options + QStringList{"source", "render", "source.txt", "--views", "."},
                             wall)
                      .exit_code,
                  0)
            << name;
        const QImage view = picture(wall / "SOURCE.png");
        // The set bits, the four corners, take the blue ink (0, 0, 215) in both cases.
        for (const QPoint& pixel : corner_pixels)
            EXPECT_EQ(view.pixel(pixel), qRgb(0, 0, 215)) << name;
        // (121, 88) and (134, 102) lie inside the cells on clear bits, so they show the paper this
        // case expects.
        EXPECT_EQ(view.pixel(121, 88), c.paper) << name;
        EXPECT_EQ(view.pixel(134, 102), c.paper) << name;
        // (119, 88) lies just left of the cells, in column 14, and stays white.
        EXPECT_EQ(view.pixel(119, 88), qRgb(255, 255, 255)) << name;
        // Every pixel of the four cells is non-white, including the black or grey paper, and none
        // outside them is, so the count is exactly 4 × 64.
        EXPECT_EQ(dark_pixels(view).size(), 4u * 64) << name;
    }
}

// A view of 300 solid cells, row by row from the top left: with a count byte a game reads 300 mod
// 256 = 44 of them, with a count word all 300; the view's picture and its place on the sheet show
// as many.
TEST(RenderCommand, CountWordDrawsEveryEntry)
{
    const struct {
        const char* keyword;
        int cells;
        std::string warnings;
    } cases[] = {
        {"DEFB", 44, fixture::count_warning_line("BIG", 300)},
        {"DEFW", 300, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        // Entry i is screen row i / 32 and column i % 32, followed by eight 255 bytes. So entry 0
        // fills row 0, column 0 and entry 299 fills row 9, column 11.
        std::string listing = std::string("BIG\r\n") + c.keyword + " 300\r\n";
        for (int i = 0; i < 300; ++i)
            listing += "DEFB 128+" + std::to_string(i / 32) + ',' + std::to_string(i % 32) + ", 255,255,255,255,255,255,255,255\r\n";
        WorkFolder wall;
        // The total is 300 entries of 10 bytes, plus one count byte for DEFB (3001) or two for
        // DEFW (3002).
        write_bytes(wall / "big.txt", listing + "\r\n" + total_line(std::string(c.keyword) == "DEFW" ? 3002 : 3001));
        const Outcome outcome = korvel_cli({"render", "big.txt", "--views", "v", "--sheet", "sheet.png"}, wall);
        ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
        // Only the DEFB listing warns, since 300 does not fit a byte.
        EXPECT_EQ(outcome.err, c.warnings);
        const QImage view = picture(wall / "v/BIG.png");
        const QImage sheet = picture(wall / "sheet.png");
        // The view is checked at its own origin, and on the sheet at (9, 9), where the single
        // view's place puts it.
        for (const auto& [image, left, top] : {std::tuple(&view, 0, 0), std::tuple(&sheet, 9, 9)}) {
            int cells = 0;
            for (int row = 0; row < 24; ++row)
                for (int column = 0; column < 32; ++column) {
                    // A cell counts as solid when its top-left pixel is black.
                    const bool solid = image->pixel(left + 8 * column, top + 8 * row) == qRgb(0, 0, 0);
                    // The first c.cells cells in row-major order must be solid and no others. For
                    // DEFB, 44 is all 32 cells of row 0 plus columns 0–11 of row 1.
                    EXPECT_EQ(solid, 32 * row + column < c.cells) << row << ',' << column;
                    cells += solid;
                }
            EXPECT_EQ(cells, c.cells);
        }
    }
}

TEST(RenderCommand, MalformedListingsNameTheLineAndWriteNothing)
{
    // Ten values: the first adds class 128 to screen row 1, the second is column 0, then eight
    // bytes. A block with one such entry takes 1 + 10 = 11 bytes, the figure in total_line(11).
    const std::string entry = "DEFB 128+1,0, 0,0,16,0,0,0,0,0\r\n";
    // A complete one-entry block with its closing blank line but no total line; several cases
    // append to it.
    const std::string good = "SOURCE\r\nDEFB 1\r\n" + entry + "\r\n";
    const struct {
        const char* what;
        std::string text;
        int line;
        std::string message;  // a part of the message after the line number
    } cases[] = {
        {"truncated block", "SOURCE\r\nDEFB 2\r\n" + entry, 4, "файл кончился, а ожидалась запись 2 из 2 вида «SOURCE»"},
        {"block cut by the total line", "SOURCE\r\nDEFB 2\r\n" + entry + total_line(21), 4, "запись 2 из 2"},
        {"more entries than the count", "SOURCE\r\nDEFB 1\r\n" + entry + entry + "\r\n" + total_line(21), 4,
         "после 1-й записи вида «SOURCE» ожидалась пустая строка"},
        {"count line missing", good + "S901F0\r\n" + entry + "\r\n" + total_line(21), 6,
         "ожидалась строка «DEFB N» с числом записей вида «S901F0», а в ней «DEFB 128+1,0, 0,0,16,0,0,0,0,0»"},
        {"entry with nine values", "SOURCE\r\nDEFB 1\r\nDEFB 128+1,0, 0,0,16,0,0,0,0\r\n\r\n" + total_line(10), 3,
         "значений 9, а нужно 10"},
        {"row above 23", good + "WALL\r\nDEFB 1\r\nDEFB 64+24,0, 0,0,0,0,0,0,0,1\r\n\r\n" + total_line(22), 7,
         "строка экрана 24 больше 23"},
        {"column above 31", "SOURCE\r\nDEFB 1\r\nDEFB 192+0,32, 0,0,0,0,0,0,0,1\r\n\r\n" + total_line(11), 3,
         "столбец — 32, больше 31"},
        {"class that is none", "SOURCE\r\nDEFB 1\r\nDEFB 32+0,1, 0,0,0,0,0,0,0,1\r\n\r\n" + total_line(11), 3,
         "класс 32"},
        {"byte above 255", "SOURCE\r\nDEFB 1\r\nDEFB 128+0,1, 0,0,0,0,0,0,0,256\r\n\r\n" + total_line(11), 3,
         "байт 8 — 256, больше 255"},
        {"attribute in some entries only",
         "SOURCE\r\nDEFB 2\r\n" + entry + "DEFB 128+2,0,1, 0,0,16,0,0,0,0,0\r\n\r\n" + total_line(22), 4,
         "в первой записи листинга (строка 3) — 10"},
        {"bad total line", good + "; всего: 11 байт\r\n", 5, "ожидалась строка «; всего: N байт» в кодировке Windows-1251"},
        {"total line missing", good, 5, "файл кончился, а ожидалась строка «; всего: N байт»"},
        {"something after the total line", good + total_line(11) + "SOURCE\r\n", 6, "ничего не должно быть"},
        {"binary file", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), 2, "двоичные данные (байт 0x1a)"},
        {"DEFW count after DEFB counts", good + "WALL\r\nDEFW 1\r\n" + entry + "\r\n" + total_line(23), 6,
         "число записей вида «WALL» записано через DEFW, а в первом счётчике листинга (строка 2) — через DEFB"},
        {"DEFB count after DEFW counts", "SOURCE\r\nDEFW 1\r\n" + entry + "\r\nWALL\r\nDEFB 1\r\n" + entry + "\r\n"
             + total_line(23), 6,
         "число записей вида «WALL» записано через DEFB, а в первом счётчике листинга (строка 2) — через DEFW"},
        {"first count line missing", "SOURCE\r\n" + entry + "\r\n" + total_line(11), 2,
         "ожидалась строка «DEFB N» или «DEFW N» с числом записей вида «SOURCE»"},
        {"name that is no label", "1SOURCE\r\nDEFB 1\r\n" + entry + "\r\n" + total_line(11), 1, "ожидалось имя вида"},
        {"name twice", good + good + total_line(22), 5, "вид «SOURCE» уже есть в строке 1"},
    };
    for (const auto& c : cases) {
        WorkFolder wall;
        write_bytes(wall / "bad.txt", c.text);
        const Outcome outcome = korvel_cli({"render", "bad.txt", "--views", "v", "--sheet", "sheet.png"}, wall);
        EXPECT_EQ(outcome.exit_code, 1) << c.what;
        // Every error starts with the program name, the listing's full path and the line, counted
        // from 1, where reading stopped.
        const std::string head = "korvel-cli: Листинг «" + (wall / "bad.txt").string() + "», строка "
            + std::to_string(c.line) + ": ";
        EXPECT_EQ(outcome.err.rfind(head, 0), 0u) << c.what << '\n' << outcome.err;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.what << '\n' << outcome.err;
        // The whole message is a single line ending in its newline.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << c.what;
        // Neither the v folder nor the sheet is created; only the listing remains.
        EXPECT_EQ(files_in(wall.path()), std::vector<std::string>{"bad.txt"}) << c.what;
    }
}

TEST(RenderCommand, RefusesWhatItCannotDo)
{
    // Each case misuses an option or names a listing that does not exist, and its arguments follow
    // the corner-face arguments.
    const struct {
        QStringList arguments;
        std::string message;
    } cases[] = {
        {{"source", "--views", "v"}, "Параметры --views и --sheet относятся к команде «render ФАЙЛ»"},
        {{"source", "--mirror", "y"},
         "Параметр --mirror относится к командам «render ФАЙЛ», «scene ЛИСТИНГ», «maze ЛИСТИНГ ФАЙЛ» и «engine ЛИСТИНГ ПАПКА»"},
        {{"source", "render"}, "После команды «render» нужен файл листинга"},
        {{"source", "render", "source.txt", "--mirror", "z"}, "Параметр --mirror: «z» — нужно x, y или xy"},
        {{"render", "missing.txt", "source"}, "missing.txt"},
    };
    for (const auto& c : cases) {
        WorkFolder wall;
        write_bytes(wall / "original.txt", corners);
        const Outcome outcome = korvel_cli(corners_at_scale_one + c.arguments, wall);
        const std::string name = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(outcome.exit_code, 1) << name;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << name << '\n' << outcome.err;
        // source.txt never appears, so the whole line is refused before any step runs, including
        // the case whose missing listing comes first.
        EXPECT_FALSE(std::filesystem::exists(wall / "source.txt")) << name;
    }
}

}  // namespace
}  // namespace korvel
