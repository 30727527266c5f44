/*
 * Tests the reading side of listings and the pictures made from them. parse_listing turns a text
 * into views, each with its entries, together with the count width and the declared total.
 * assembled_bytes and count_warnings work on that result. view_screen draws one view into a
 * Spectrum screen buffer, optionally mirrored and limited to the entries a game would draw.
 * screen_image, draw_text and view_sheet turn such buffers and names into images, and view_name
 * and view_position convert between a position in a set and a view's name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "common/failure.h"
#include "listing/font.h"
#include "listing/listing.h"
#include "listing/screen_image.h"
#include "listing/sheet.h"
#include "listing/spectrum_screen.h"
#include "listing/view_name.h"
#include "tests/support.h"

namespace korvel {
namespace {

// The same raw-byte total line, for 11 bytes. Tests whose views assemble to other sizes still
// parse with it.
const std::string total_11 = "; \xE2\xF1\xE5\xE3\xEE: 11 \xE1\xE0\xE9\xF2\r\n";

Listing parse(const std::string& text) { return parse_listing(text, "walls.txt"); }

// A block of one view from entry lines, CR LF line ends; its count line "DEFB N" or, with word
// counts, "DEFW N".
std::string block(const std::string& name, int count, const std::vector<std::string>& entries,
                  const std::string& count_keyword = "DEFB")
{
    // The name line comes first, then the count line; every entry line is a DEFB.
    std::string text = name + "\r\n" + count_keyword + ' ' + std::to_string(count) + "\r\n";
    for (const std::string& entry : entries)
        text += "DEFB " + entry + "\r\n";
    // An empty line ends the block.
    return text + "\r\n";
}

TEST(ListingReader, ReadsBlocksAndTheirBytes)
{
    // The single pixel (3, 10): column 0, row 1, line 3 of its cell, bit 4.
    const std::string source = "SOURCE\r\nDEFB 1\r\nDEFB 128+1,0, 0,0,16,0,0,0,0,0\r\n\r\n" + total_11;
    std::string lf_only = source;
    // The same text with LF line ends only must parse the same way.
    std::erase(lf_only, '\r');
    for (const std::string& text : {source, lf_only}) {
        const Listing listing = parse(text);
        ASSERT_EQ(listing.views.size(), 1u);
        const ListingView& view = listing.views[0];
        EXPECT_EQ(view.name, "SOURCE");
        EXPECT_EQ(view.count(), 1);
        // line is the 1-based number of the line that holds the view's name.
        EXPECT_EQ(view.line, 1);
        ASSERT_EQ(view.entries.size(), 1u);
        // The nullopt field is the absent attribute, matching has_attributes being false.
        EXPECT_EQ(view.entries[0], (ListingEntry{128, 1, 0, std::nullopt, {0, 0, 16, 0, 0, 0, 0, 0}}));
        EXPECT_EQ(listing.declared_total, 11);
        EXPECT_FALSE(listing.has_attributes);
        // 129 is the class 128 plus row 1.
        EXPECT_EQ(assembled_bytes(listing), (std::vector<std::uint8_t>{1, 129, 0, 0, 0, 16, 0, 0, 0, 0, 0}));

        // Pixel line 10 is line 2 of cell row 1: 16384 + 2 * 256 + 1 * 32.
        SpectrumScreen expected = cleared_screen();
        expected[544] = 16;
        EXPECT_EQ(view_screen(view), expected);
    }
}

TEST(ListingReader, AttributesAndLaterEntriesForTheSameCell)
{
    // Each WALL entry has a third number after the column, the attribute, so every entry here is
    // 11 bytes long.
    const Listing listing = parse(block("WALL", 3,
                                        {"64+17,5,3, 1,2,3,4,5,6,7,8", "192+23,31,66, 255,0,0,0,0,0,0,9",
                                         "128+17,5,4, 10,0,0,0,0,0,0,0"})
                                  + "\r\n" + block("EMPTY", 0, {}) + total_11);
    ASSERT_EQ(listing.views.size(), 2u);
    EXPECT_TRUE(listing.has_attributes);
    EXPECT_EQ(listing.views[1].count(), 0);
    EXPECT_EQ(listing.views[1].line, 8);  // after an extra empty line between the blocks
    // A view without entries still assembles to its count byte.
    EXPECT_EQ(assembled_bytes(listing.views[1]), std::vector<std::uint8_t>{0});
    const std::vector<std::uint8_t> bytes = assembled_bytes(listing.views[0]);
    ASSERT_EQ(bytes.size(), 1u + 3 * 11);
    // 81 is 64 + 17, the first entry's class plus its row.
    EXPECT_EQ(std::vector(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{3, 81, 5, 3}));
    // The second entry starts at 1 + 11 = 12; 215 is 192 + 23.
    EXPECT_EQ(std::vector(bytes.begin() + 12, bytes.begin() + 15), (std::vector<std::uint8_t>{215, 31, 66}));

    // Cell row 17 is row 1 of the bottom third: 16384 + 4096 + 32 + column; the last cell of the
    // screen starts at 16384 + 4096 + 7 * 32 + 31.
    const SpectrumScreen screen = view_screen(listing.views[0]);
    SpectrumScreen expected = cleared_screen();
    expected[4096 + 32 + 5] = 10;  // the third entry replaced the first one's bytes...
    expected[6144 + 17 * 32 + 5] = 4;  // ...and its attribute
    expected[4096 + 224 + 31] = 255;
    expected[4096 + 224 + 31 + 7 * 256] = 9;
    expected[6144 + 23 * 32 + 31] = 66;
    EXPECT_EQ(screen, expected);
}

// A count byte keeps the low byte of the number, so a game draws count mod 256 entries; a count
// word keeps it whole.
TEST(ListingReader, GameReadsTheLowByteOfACountByteAndAWholeCountWord)
{
    const struct {
        int count;
        const char* keyword;
        int drawn;
        std::vector<std::uint8_t> count_bytes;
    } cases[] = {
        {255, "DEFB", 255, {255}},         {256, "DEFB", 0, {0}},         {257, "DEFB", 1, {1}},
        {300, "DEFB", 44, {44}},           {255, "DEFW", 255, {255, 0}},  {256, "DEFW", 256, {0, 1}},
        {300, "DEFW", 300, {44, 1}},       {768, "DEFW", 768, {0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + ' ' + std::to_string(c.count));
        const int width = int(c.count_bytes.size());
        std::vector<std::string> entries;
        // Entry i sits at row i / 32 % 24 and column i % 32, so up to 768 entries fill distinct
        // cells; for example i = 299 is row 9, column 11. Each entry has only its top line set to
        // 1.
        for (int i = 0; i < c.count; ++i)
            entries.push_back("128+" + std::to_string(i / 32 % 24) + ',' + std::to_string(i % 32) + ", 1,0,0,0,0,0,0,0");
        const Listing listing = parse(block("BIG", c.count, entries, c.keyword) + total_11);
        // The count keyword alone decides the width that is read.
        EXPECT_EQ(listing.counts, width == 2 ? CountWidth::word : CountWidth::byte);
        const ListingView& view = listing.views.at(0);
        EXPECT_EQ(view.drawn(listing.counts).size(), std::size_t(c.drawn));
        const std::vector<std::uint8_t> bytes = assembled_bytes(listing);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + width), c.count_bytes);
        // With no attributes each entry is 10 bytes; for example DEFW 300 gives 2 + 3000.
        EXPECT_EQ(bytes.size(), std::size_t(width + 10 * c.count));
        const std::vector<Warning> warnings = count_warnings(listing);
        // A warning is given only when the game would draw fewer entries than the count says.
        EXPECT_EQ(warnings.empty(), c.drawn == c.count);
        if (!warnings.empty()) {
            EXPECT_TRUE(warnings.at(0).text.contains(QStringLiteral("«BIG»")));
            EXPECT_TRUE(warnings.at(0).text.contains(QString::number(c.count)));
        }
        // Passing the counts limits drawing to the entries a game would draw.
        const SpectrumScreen screen = view_screen(view, Mirror::none, listing.counts);
        int cells_drawn = 0;
        for (int row = 0; row < 24; ++row)
            for (int column = 0; column < 32; ++column)
                cells_drawn += screen[bitmap_offset(8 * row, column)] == 1;
        EXPECT_EQ(cells_drawn, c.drawn);
    }
}

TEST(ListingReader, MirrorCompletesAReducedView)
{
    // One cell at row 2, column 3; each line a different byte to see the order of the lines.
    const ListingView view =
        parse(block("Q", 1, {"128+2,3, 1,2,4,8,16,32,64,192"}) + total_11).views.at(0);
    const std::array<std::uint8_t, 8> lines{1, 2, 4, 8, 16, 32, 64, 192};
    const std::array<std::uint8_t, 8> upside_down{192, 64, 32, 16, 8, 4, 2, 1};
    // Reversing the bits of each byte maps 1 to 128 and 192 to 3.
    const std::array<std::uint8_t, 8> bits_reversed{128, 64, 32, 16, 8, 4, 2, 3};
    const std::array<std::uint8_t, 8> both{3, 2, 4, 8, 16, 32, 64, 128};
    const auto cell = [](const SpectrumScreen& screen, int row, int column) {
        std::array<std::uint8_t, 8> bytes{};
        for (int line = 0; line < 8; ++line)
            bytes[std::size_t(line)] = screen[bitmap_offset(8 * row + line, column)];
        return bytes;
    };
    const struct {
        Mirror mirror;
        std::vector<std::tuple<int, int, std::array<std::uint8_t, 8>>> cells;
    } cases[] = {
        {Mirror::none, {{2, 3, lines}}},
        {Mirror::x, {{2, 3, lines}, {21, 3, upside_down}}},
        {Mirror::y, {{2, 3, lines}, {2, 28, bits_reversed}}},
        {Mirror::xy, {{2, 3, lines}, {2, 28, bits_reversed}, {21, 3, upside_down}, {21, 28, both}}},
    };
    for (const auto& c : cases) {
        // Mirror::x adds a copy at row 23 − 2 = 21 with its lines upside down, y adds one at
        // column 31 − 3 = 28 with its bits reversed, and xy adds both and the diagonal copy. The
        // original cell always stays.
        const SpectrumScreen screen = view_screen(view, c.mirror);
        std::set<std::pair<int, int>> occupied;
        for (int row = 0; row < 24; ++row)
            for (int column = 0; column < 32; ++column)
                if (cell(screen, row, column) != std::array<std::uint8_t, 8>{})
                    occupied.emplace(row, column);
        // The count of occupied cells proves that nothing else was drawn.
        EXPECT_EQ(occupied.size(), c.cells.size()) << int(c.mirror);
        for (const auto& [row, column, bytes] : c.cells)
            EXPECT_EQ(cell(screen, row, column), bytes) << int(c.mirror) << ' ' << row << ',' << column;
    }
}

TEST(ScreenPicture, BlankCellsAreBlackOnWhiteOthersUseThePalette)
{
    // Plain colours use 215 and bright ones 255; bit 0 gives blue, bit 1 red and bit 2 green.
    EXPECT_EQ(spectrum_colour(0, false), qRgb(0, 0, 0));
    EXPECT_EQ(spectrum_colour(1, false), qRgb(0, 0, 215));
    EXPECT_EQ(spectrum_colour(2, true), qRgb(255, 0, 0));
    EXPECT_EQ(spectrum_colour(4, false), qRgb(0, 215, 0));
    EXPECT_EQ(spectrum_colour(5, true), qRgb(0, 255, 255));
    EXPECT_EQ(spectrum_colour(7, false), qRgb(215, 215, 215));

    // The ink is in bits 0–2 and the paper in bits 3–5; 64 makes the colours bright and 128 is
    // flash. For example 2 × 8 + 6 is paper 2, red, with ink 6, red and green.
    const struct {
        int attribute;
        QRgb ink;
        QRgb paper;
    } cases[] = {
        {56, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {1, qRgb(0, 0, 215), qRgb(0, 0, 0)},
        {56 + 64, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {56 + 128, qRgb(0, 0, 0), qRgb(215, 215, 215)},  // flashing is not shown, and not blank
        {64 + 7, qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {2 * 8 + 6, qRgb(215, 215, 0), qRgb(215, 0, 0)},
    };
    for (const auto& c : cases) {
        SpectrumScreen screen = cleared_screen();
        screen[attribute_offset(23, 31)] = std::uint8_t(c.attribute);
        screen[bitmap_offset(191, 31)] = 0x81;  // the cell's bottom line: its first and last pixels
        const QImage picture = screen_image(screen);
        ASSERT_EQ(picture.size(), QSize(256, 192));
        // Column 31 starts at x 248, and 0x81 lights x 248 and x 255.
        EXPECT_EQ(picture.pixel(248, 191), c.ink) << c.attribute;
        EXPECT_EQ(picture.pixel(255, 191), c.ink) << c.attribute;
        EXPECT_EQ(picture.pixel(249, 191), c.paper) << c.attribute;
        EXPECT_EQ(picture.pixel(248, 190), c.paper) << c.attribute;
        // Column 30 is left as cleared_screen made it.
        EXPECT_EQ(picture.pixel(247, 191), qRgb(255, 255, 255)) << c.attribute;  // the blank cell beside
    }
    SpectrumScreen screen = cleared_screen();
    screen[bitmap_offset(65, 2)] = 0x40;  // line 1 of row 8, column 2: the middle third
    EXPECT_EQ(screen_image(screen).pixel(17, 65), qRgb(0, 0, 0));
    EXPECT_EQ(bitmap_offset(65, 2), 2048u + 256 + 2);
}

TEST(ViewFont, EveryPrintableCharacterHasItsOwnGlyph)
{
    std::set<std::vector<std::uint8_t>> glyphs;
    for (char c = ' '; c <= '~'; ++c) {
        const auto lines = glyph(c);
        const bool blank = std::all_of(lines.begin(), lines.end(), [](std::uint8_t b) { return b == 0; });
        EXPECT_EQ(blank, c == ' ') << c;
        glyphs.emplace(lines.begin(), lines.end());
    }
    // Space to tilde is 95 characters, each with a distinct glyph.
    EXPECT_EQ(glyphs.size(), std::size_t('~' - ' ' + 1));
    // Characters outside that range fall back to the glyph of '?'.
    EXPECT_TRUE(std::ranges::equal(glyph('\x01'), glyph('?')));
    EXPECT_TRUE(std::ranges::equal(glyph('\xE2'), glyph('?')));

    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    // Glyphs are 8 pixels wide with the high bit leftmost, so '9' starts at x 3 + 8 = 11. Only set
    // bits are painted.
    draw_text(image, 3, 1, "S9", qRgb(1, 2, 3));
    for (int line = 0; line < 8; ++line)
        for (int bit = 0; bit < 8; ++bit) {
            EXPECT_EQ(image.pixel(3 + bit, 1 + line) == qRgb(1, 2, 3), bool(glyph('S')[line] & (0x80 >> bit)));
            EXPECT_EQ(image.pixel(11 + bit, 1 + line) == qRgb(1, 2, 3), bool(glyph('9')[line] & (0x80 >> bit)));
        }
}

// Where the sheet puts a view: the top left corner of its frame.
QPoint frame_corner(int row, int column) { return {8 + column * (258 + 8), 8 + row * (194 + 2 + 8 + 8)}; }

bool framed_at(const QImage& sheet, QPoint corner)
{
    // Both opposite corners must be grey and the pixel just outside the top left white, so a frame
    // is only found where it starts.
    return sheet.pixel(corner) == qRgb(128, 128, 128) && sheet.pixel(corner + QPoint(257, 193)) == qRgb(128, 128, 128)
        && sheet.pixel(corner - QPoint(1, 1)) == qRgb(255, 255, 255);
}

TEST(ViewSheet, PerspectiveSetIsAMapOfTheCorridor)
{
    // Level 2, one block to the left, and level 1 in front: a set of two levels and one position
    // each side; S901L1, S901R1, S902F0 and S902R1 lack.
    const std::string one_pixel = "128+0,0, 128,0,0,0,0,0,0,0";
    const Listing listing = parse(block("S902L1", 1, {one_pixel}) + block("S901F0", 1, {"128+23,31, 0,0,0,0,0,0,0,1"})
                                  + total_11);
    const QImage sheet = view_sheet(listing, Mirror::none);
    // Three columns hold sides L1, F0 and R1, giving a width of 806. Two levels give a height of 8
    // + 2 × 212 − 8 + 8 = 432.
    ASSERT_EQ(sheet.size(), QSize(8 + 3 * 258 + 2 * 8 + 8, 8 + 2 * 212 - 8 + 8));
    EXPECT_TRUE(framed_at(sheet, frame_corner(0, 0)));  // S902L1: far row at the top, left
    EXPECT_TRUE(framed_at(sheet, frame_corner(1, 1)));  // S901F0: near row, the middle
    for (const auto& [row, column] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 0}, std::pair{1, 2}})
        EXPECT_FALSE(framed_at(sheet, frame_corner(row, column))) << row << ',' << column;
    // The screen starts at (1, 1) inside the frame; the lit bit 128 is black and the next pixel
    // shows white paper.
    EXPECT_EQ(sheet.pixel(frame_corner(0, 0) + QPoint(1, 1)), qRgb(0, 0, 0));
    EXPECT_EQ(sheet.pixel(frame_corner(0, 0) + QPoint(2, 1)), qRgb(255, 255, 255));
    EXPECT_EQ(sheet.pixel(frame_corner(1, 1) + QPoint(256, 192)), qRgb(0, 0, 0));

    // The name, six glyphs centred under the frame.
    const QPoint name = frame_corner(1, 1) + QPoint((258 - 48) / 2, 194 + 2);
    for (int i = 0; i < 6; ++i)
        for (int line = 0; line < 8; ++line)
            for (int bit = 0; bit < 8; ++bit)
                EXPECT_EQ(sheet.pixel(name + QPoint(8 * i + bit, line)) == qRgb(0, 0, 0),
                          bool(glyph("S901F0"[i])[line] & (0x80 >> bit)));

    // With the mirror the sheet shows the completed views.
    const QImage mirrored = view_sheet(listing, Mirror::y);
    // Mirror::y copies the pixel at x 0 to x 255 within the same frame.
    EXPECT_EQ(mirrored.pixel(frame_corner(0, 0) + QPoint(256, 1)), qRgb(0, 0, 0));
}

TEST(ViewSheet, OtherListingsInRowsOfEightInListingOrder)
{
    std::string text;
    for (int i = 1; i <= 9; ++i)
        text += block("VIEW" + std::to_string(i), 1, {"128+0,0, 128,0,0,0,0,0,0,0"});
    // A name of a set far off the grid of the others would leave it mostly blank.
    for (const std::string& names : {text, block("S901F0", 1, {"128+0,0, 1,0,0,0,0,0,0,0"}) + block("S9099L40", 0, {})}) {
        const Listing listing = parse(names + total_11);
        const QImage sheet = view_sheet(listing, Mirror::none);
        const int views = int(listing.views.size());
        // For example, 9 views give 16 + 8 × 266 − 8 = 2136 pixels of width and two rows, 16 + 2 ×
        // 212 − 8 = 432 pixels of height.
        EXPECT_EQ(sheet.width(), 16 + std::min(views, 8) * 266 - 8);
        EXPECT_EQ(sheet.height(), 16 + (views + 7) / 8 * 212 - 8);
        for (int i = 0; i < views; ++i)
            EXPECT_TRUE(framed_at(sheet, frame_corner(i / 8, i % 8))) << i;
    }
    const QImage empty = view_sheet(parse(total_11), Mirror::none);
    // A listing without views still gives an image.
    EXPECT_FALSE(empty.isNull());
}

// A set's view names read back as the positions they were made from; names of any other form are
// no position, so that the sheet lays them out in listing order.
TEST(ViewNames, NamesOfASetReadBackAsTheirPositions)
{
    const struct {
        ViewSet set;
        int depth;
        int side;
        const char* name;
    } made[] = {
        {ViewSet::straight, 1, 0, "S901F0"},
        {ViewSet::straight, 3, -5, "S903L5"},
        {ViewSet::diagonal, 12, 7, "S4512R7"},
        {ViewSet::diagonal, 9999, -9999, "S459999L9999"},
    };
    for (const auto& c : made) {
        EXPECT_EQ(view_name(c.set, c.depth, c.side), c.name);
        // The depth and side come back as 64-bit integers.
        const auto position = view_position(c.name);
        ASSERT_TRUE(position) << c.name;
        EXPECT_EQ(std::tuple(position->set, position->depth, position->side),
                  std::tuple(c.set, std::int64_t(c.depth), std::int64_t(c.side)))
            << c.name;
    }
    // These are refused: an unknown set, depth 0, leading zeros, F with a non-zero side, L with 0,
    // the five-digit 10000, an unknown side letter, a missing number, trailing text and a
    // lowercase S.
    for (const char* other : {"SOURCE", "S30F0", "S90F0", "S900F0", "S9001F0", "S901F00", "S901F1", "S901L0", "S901R01",
                              "S9010000F0", "S901L10000", "S901X1", "S901L", "S901L1x", "s901F0"})
        EXPECT_FALSE(view_position(other)) << other;
}

}  // namespace
}  // namespace korvel
