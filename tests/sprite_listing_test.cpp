/*
 * Tests how a view's pixels become listing text: the fixture feeds pixels to a SpriteEncoder, has
 * it write the view through a ListingWriter into a file in a fresh folder, then reads that file
 * back. Each entry holds a class prefix, the row and column of an 8 by 8 cell and the cell's eight
 * line bytes. Check boxes are read into options at each put_sprite call. The tests cover neighbour
 * classes, entry order, windows and rebasing, attributes and inversion, empty views and counts
 * above 255.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "sprite/sprite_block.h"
#include "sprite/sprite_encoder.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::total_line;

class Listing : public ::testing::Test {
protected:
    void start_view(const std::string& name) { encoder.put_name_sprite(name); }

    void plot(int x, int y) { encoder.build_sprite(x, y); }

    // Options are read from the controls on each call, so a box must be ticked before the
    // put_sprite it is meant to affect.
    void put_sprite() { encoder.put_sprite(read_listing_options(controls), listing); }

    // Every pixel of the cell, or only its left half.
    void fill_cell(int row, int column, bool left_half_only = false)
    {
        // A full cell gives 255 in each line byte; the left half gives 240, the four leftmost
        // bits.
        for (int y = 8 * row; y < 8 * row + 8; ++y)
            for (int x = 8 * column; x < 8 * column + (left_half_only ? 4 : 8); ++x)
                plot(x, y);
    }

    void tick(std::initializer_list<CheckBoxId> boxes)
    {
        for (const CheckBoxId box : boxes)
            controls.set_checked(box, true);
    }

    std::string finished_listing()
    {
        // finish writes the closing total line, which every expected text ends with, so it comes
        // before the read.
        listing.finish();
        return fixture::read_bytes(folder / "listing.txt");
    }

    void plus_shape()
    {
        start_view("SOURCE");
        fill_cell(10, 15);
        fill_cell(11, 14);
        // The middle cell is half filled so its entry can be told from the others by its 240
        // bytes.
        fill_cell(11, 15, true);
        fill_cell(11, 16);
        fill_cell(12, 15);
    }

    // Members are initialised in declaration order, so the folder must come before the listing
    // that opens a file inside it.
    fixture::WorkFolder folder;
    ControlValues controls;
    SpriteEncoder encoder;
    ListingWriter listing{folder / "listing.txt"};
};

TEST_F(Listing, OnePixelOnTheBorder)
{
    start_view("SOURCE");
    plot(3, 10);
    put_sprite();
    // The total is 1 count byte plus 10 bytes for the one entry: 11.
    EXPECT_EQ(finished_listing(), "SOURCE\r\nDEFB 1\r\nDEFB 128+1,0, 0,0,16,0,0,0,0,0\r\n\r\n" + total_line(11));
}

TEST_F(Listing, PlusShapeTakesItsClassesFromTheNeighbours)
{
    plus_shape();
    put_sprite();
    // One count byte plus 5 entries of 10 bytes gives 51.
    EXPECT_EQ(listing.byte_total(), 51);
    EXPECT_EQ(finished_listing(),
              "SOURCE\r\n"
              "DEFB 5\r\n"
              "DEFB 128+10,15, 255,255,255,255,255,255,255,255\r\n"
              "DEFB 128+11,14, 255,255,255,255,255,255,255,255\r\n"
              "DEFB 64+11,15, 240,240,240,240,240,240,240,240\r\n"
              "DEFB 192+11,16, 255,255,255,255,255,255,255,255\r\n"
              "DEFB 128+12,15, 255,255,255,255,255,255,255,255\r\n"
              "\r\n" + total_line(51));
}

TEST_F(Listing, ReductionAboutYWithRebasedColumns)
{
    // With these boxes, column 16 drops out and columns 14 and 15 come out as 0 and 1, leaving 4
    // entries and a total of 1 + 40 = 41.
    tick({CheckBox2, CheckBox8});
    plus_shape();
    put_sprite();
    EXPECT_EQ(finished_listing(),
              "SOURCE\r\n"
              "DEFB 4\r\n"
              "DEFB 128+10,1, 255,255,255,255,255,255,255,255\r\n"
              "DEFB 128+11,0, 255,255,255,255,255,255,255,255\r\n"
              "DEFB 64+11,1, 240,240,240,240,240,240,240,240\r\n"
              "DEFB 128+12,1, 255,255,255,255,255,255,255,255\r\n"
              "\r\n" + total_line(41));
}

TEST_F(Listing, NeighbourClasses)
{
    // Each case is one view; the first cell listed is the one whose prefix is checked. As the
    // cases show, 64 marks all four neighbours, 192 a left neighbour with none to the right, and
    // 128 the rest.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;  // (row, column); the first is the one looked at
        const char* prefix;
    };
    const Case cases[] = {
        {"lone cell", {{5, 5}}, "DEFB 128+5,5,"},
        {"on the border with all neighbours", {{0, 5}, {0, 4}, {0, 6}, {1, 5}}, "DEFB 128+0,5,"},
        {"on the right border", {{5, 31}, {5, 30}}, "DEFB 128+5,31,"},
        {"on the bottom border", {{23, 5}, {23, 4}, {23, 6}, {22, 5}}, "DEFB 128+23,5,"},
        {"none left, one right", {{5, 5}, {5, 6}}, "DEFB 128+5,5,"},
        {"left and right, none above", {{5, 5}, {5, 4}, {5, 6}, {6, 5}}, "DEFB 128+5,5,"},
        {"left and right, none below", {{5, 5}, {5, 4}, {5, 6}, {4, 5}}, "DEFB 128+5,5,"},
        {"one left, none right", {{5, 5}, {5, 4}, {4, 5}, {6, 5}}, "DEFB 192+5,5,"},
        {"all four sides", {{5, 5}, {5, 4}, {5, 6}, {4, 5}, {6, 5}}, "DEFB 64+5,5,"},
        {"diagonal cells are no neighbours", {{5, 5}, {4, 4}, {4, 6}, {6, 4}, {6, 6}}, "DEFB 128+5,5,"},
    };
    // All cases go into one listing as separate views, each named V.
    for (const Case& c : cases) {
        start_view("V");
        for (const auto& [row, column] : c.cells)
            plot(8 * column + 1, 8 * row + 1);
        put_sprite();
    }
    const std::string listing = finished_listing();
    std::size_t block = 0;
    for (const Case& c : cases) {
        // Each search starts at the end of the previous block, so the blocks are matched to the
        // cases in order.
        block = listing.find("V\r\n", block);
        const std::size_t next = listing.find("\r\n\r\n", block);
        const std::string text = listing.substr(block, next - block);
        // A line break before the prefix keeps the match at the start of an entry line, not inside
        // its data.
        EXPECT_NE(text.find(std::string("\r\n") + c.prefix), std::string::npos) << c.name << ":\n" << text;
        block = next;
    }
}

TEST_F(Listing, HorizontalRunIsOpenedAndClosed)
{
    start_view("RUN");
    // Three touching cells in one row: the ends are 128 and 192, and the middle one, with no cell
    // above or below, is also 128.
    plot(8 * 4, 8 * 6);
    plot(8 * 5, 8 * 6);
    plot(8 * 6, 8 * 6);
    put_sprite();
    EXPECT_EQ(finished_listing(),
              "RUN\r\nDEFB 3\r\n"
              "DEFB 128+6,4, 128,0,0,0,0,0,0,0\r\n"
              "DEFB 128+6,5, 128,0,0,0,0,0,0,0\r\n"
              "DEFB 192+6,6, 128,0,0,0,0,0,0,0\r\n\r\n" + total_line(31));
}

TEST_F(Listing, EntriesRunByRowThenColumn)
{
    start_view("ORDER");
    plot(8 * 3, 8 * 5);
    plot(8 * 7, 8 * 2);
    plot(8 * 1, 8 * 5 + 7);
    put_sprite();
    // Row 2 comes first although it was plotted second, and row 5 column 1 comes before column 3.
    EXPECT_EQ(finished_listing(),
              "ORDER\r\nDEFB 3\r\n"
              "DEFB 128+2,7, 128,0,0,0,0,0,0,0\r\n"
              "DEFB 128+5,1, 0,0,0,0,0,0,0,128\r\n"
              "DEFB 128+5,3, 128,0,0,0,0,0,0,0\r\n\r\n" + total_line(31));
}

TEST_F(Listing, AttributesAndInversion)
{
    tick({CheckBox4, CheckBox6});
    start_view("ATTR");
    plot(0, 0);
    put_sprite();
    // These boxes add a byte of 1 after the column and invert the data: the lit bit 7 turns 255
    // into 127. The extra byte makes the total 12.
    EXPECT_EQ(finished_listing(), "ATTR\r\nDEFB 1\r\nDEFB 128+0,0,1, 127,255,255,255,255,255,255,255\r\n\r\n" + total_line(12));
}

TEST_F(Listing, WindowsAndRebasing)
{
    struct Case {
        std::initializer_list<CheckBoxId> boxes;
        const char* block;
    };
    // Cells at row 5 column 10, row 20 column 3 and row 8 column 20.
    const Case cases[] = {
        {{CheckBox1, CheckBox2}, "DEFB 2\r\nDEFB 128+5,10, 128,0,0,0,0,0,0,0\r\nDEFB 128+8,20, 128,0,0,0,0,0,0,0\r\n"},
        {{CheckBox5}, "DEFB 1\r\nDEFB 128+5,10, 128,0,0,0,0,0,0,0\r\n"},
        {{CheckBox5, CheckBox8}, "DEFB 1\r\nDEFB 128+5,7, 128,0,0,0,0,0,0,0\r\n"},
        {{CheckBox5, CheckBox8, CheckBox9}, "DEFB 1\r\nDEFB 128+0,7, 128,0,0,0,0,0,0,0\r\n"},
        {{CheckBox9},
         "DEFB 3\r\nDEFB 128+0,10, 128,0,0,0,0,0,0,0\r\nDEFB 128+3,20, 128,0,0,0,0,0,0,0\r\n"
         "DEFB 128+15,3, 128,0,0,0,0,0,0,0\r\n"},
    };
    // Each case builds its own folder, controls, encoder and listing, hiding the fixture's
    // members, so no case sees another's boxes or file.
    for (const Case& c : cases) {
        fixture::WorkFolder folder;
        ControlValues controls;
        for (const CheckBoxId box : c.boxes)
            controls.set_checked(box, true);
        SpriteEncoder encoder;
        {
            ListingWriter listing(folder / "listing.txt");
            encoder.put_name_sprite("W");
            for (const auto& [x, y] : {std::pair{80, 40}, std::pair{24, 160}, std::pair{160, 64}})
                encoder.build_sprite(x, y);
            encoder.put_sprite(read_listing_options(controls), listing);
            listing.finish();
        }
        const std::string block = std::string("W\r\n") + c.block + "\r\n";
        // Only the start of the file is compared, leaving out the total line.
        EXPECT_EQ(fixture::read_bytes(folder / "listing.txt").substr(0, block.size()), block);
    }
}

TEST_F(Listing, ViewsThatWriteNothing)
{
    // A view with no pixels writes no name and no count.
    start_view("EMPTY");
    put_sprite();
    tick({CheckBox2});
    start_view("RIGHT_HALF");
    // Pixel x 200 lies in column 25; the box that drops column 16 of the plus shape drops it too.
    plot(200, 100);
    put_sprite();
    EXPECT_EQ(listing.byte_total(), 0);
    // With nothing written, the file holds only the total line, for 0.
    EXPECT_EQ(finished_listing(), total_line(0));
}

TEST_F(Listing, AFullScreenCountsPast255)
{
    start_view("FULL");
    for (int y = 0; y < 192; y += 8)
        for (int x = 0; x < 256; x += 8)
            plot(x, y);
    put_sprite();
    // 24 rows by 32 columns make 768 entries of 10 bytes each, plus the count byte.
    EXPECT_EQ(listing.byte_total(), 1 + 768 * 10);
    const std::string listing = finished_listing();
    // The count is written as a whole number, not cut to a byte.
    EXPECT_EQ(listing.substr(0, 16), "FULL\r\nDEFB 768\r\n");
}

// A pixel's cell, its line (from the top) and its bit in the line's screen byte, bit 7 the
// leftmost pixel; the block of that one pixel holds nothing else.
TEST(SpriteBlock, APixelLandsInItsCellLineAndBit)
{
    const struct {
        int x, y, column, row, line, bit;
    } cases[] = {{0, 0, 0, 0, 0, 7}, {255, 191, 31, 23, 7, 0}, {3, 10, 0, 1, 2, 4}, {8, 0, 1, 0, 0, 7},
                 {7, 0, 0, 0, 0, 0}, {64, 9, 8, 1, 1, 7}, {130, 100, 16, 12, 4, 5}};
    // One block serves every case, so each make_sprite_block call must replace the entries of the
    // last.
    ListingView block;
    for (const auto& c : cases) {
        ViewPixels pixels;
        pixels.set(c.x, c.y);
        make_sprite_block(pixels, "X", {}, block);
        ASSERT_EQ(block.entries.size(), 1u) << c.x << ',' << c.y;
        const ListingEntry& entry = block.entries.front();
        EXPECT_EQ(entry.column, c.column) << c.x << ',' << c.y;
        EXPECT_EQ(entry.row, c.row) << c.x << ',' << c.y;
        std::array<std::uint8_t, 8> data{};
        data[std::size_t(c.line)] = std::uint8_t(1 << c.bit);
        EXPECT_EQ(entry.data, data) << c.x << ',' << c.y;
    }
}

// Two views through one block: the second keeps nothing of the first.
TEST(SpriteBlock, AReusedBlockStartsAgain)
{
    ListingView block;
    ViewPixels pixels;
    pixels.set_box(0, 0, 255, 191);
    make_sprite_block(pixels, "FULL", {}, block);
    EXPECT_EQ(block.entries.size(), 768u);
    // The empty view must clear the 768 entries and take the new name.
    make_sprite_block(ViewPixels{}, "EMPTY", {}, block);
    EXPECT_EQ(block.name, "EMPTY");
    EXPECT_TRUE(block.entries.empty());
}

}  // namespace
}  // namespace korvel
