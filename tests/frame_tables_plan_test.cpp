#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/crafted_listing.h"
#include "zx/frame_tables_plan.h"

namespace korvel {
namespace {

using fixture::listing_of;
using fixture::solid;

// A piece as the test works it out: its square, the cells of its entries in its one draw, and the
// pieces it names as hiders.
struct Piece {
    int along = 0;
    int across = 0;
    std::vector<std::pair<int, int>> cells;  // (row, column) in the draw's order
    std::vector<std::size_t> hiders;
};

std::vector<Piece> pieces_of(const TableSet& set)
{
    std::vector<Piece> pieces;
    for (const TablePiece& piece : set.pieces) {
        Piece seen{.along = piece.along, .across = piece.across, .cells = {}, .hiders = piece.hiders};
        for (const TableDraw& draw : piece.draws)
            for (const ListingEntry& entry : draw.entries)
                seen.cells.emplace_back(entry.row, entry.column);
        pieces.push_back(seen);
    }
    return pieces;
}

// Entries of class 64 (each closes its cell) in the cells given, row by row.
std::vector<fixture::Entry> closing(const std::vector<std::pair<int, int>>& cells)
{
    std::vector<fixture::Entry> entries;
    for (const auto& [row, column] : cells)
        entries.push_back({64, row, column, solid(0xFF)});
    return entries;
}

// The cells of rows 0 to rows − 1 from column first to column last.
std::vector<std::pair<int, int>> rectangle(int rows, int first, int last)
{
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < rows; ++row)
        for (int column = first; column <= last; ++column)
            cells.emplace_back(row, column);
    return cells;
}

// The square ahead (S902F0) closes columns 10 to 13 of rows 0 to 3; the square behind it (S903F0)
// draws columns 10 to 14 of those rows, so each of its rows has four hidden cells and one in
// sight. Row by row its hidden runs are four cells long, too short for a piece; grouped, the
// sixteen hidden entries make one piece that names the square ahead, after a piece of the four in
// sight.
TEST(FrameTablesPlan, GroupsAViewsHiddenEntriesIntoOneRun)
{
    const Listing listing = listing_of({
        {"S903F0", closing(rectangle(4, 10, 14))},
        {"S902F0", closing(rectangle(4, 10, 13))},
    });
    const FrameTablesPlan plan =
        frame_tables_plan({.straight = &listing}, Edges::replace, Cover::entries, 16);
    const std::vector<Piece> pieces = pieces_of(plan.sets.at(0));
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].along, 1);
    EXPECT_EQ(pieces[0].cells, rectangle(4, 10, 13));
    EXPECT_EQ(pieces[1].along, 2);
    EXPECT_EQ(pieces[1].cells, (std::vector<std::pair<int, int>>{{0, 14}, {1, 14}, {2, 14}, {3, 14}}));
    EXPECT_TRUE(pieces[1].hiders.empty());
    EXPECT_EQ(pieces[2].along, 2);
    EXPECT_EQ(pieces[2].cells, rectangle(4, 10, 13));
    EXPECT_EQ(pieces[2].hiders, std::vector<std::size_t>{0});
    // The block holds the entries in that order, which both pieces' draws index.
    const ListingView& behind = listing.views.at(0);
    std::vector<std::pair<int, int>> block;
    for (const ListingEntry& entry : plan.view_blocks.at(&behind))
        block.emplace_back(entry.row, entry.column);
    std::vector<std::pair<int, int>> expected = pieces[1].cells;
    expected.insert(expected.end(), pieces[2].cells.begin(), pieces[2].cells.end());
    EXPECT_EQ(block, expected);
}

// The square beside the player (S901L1) closes columns 0 to 3 of rows 0 to 3. The square ahead
// (S902F0) draws columns 0 to 7 of those rows: its columns 0 to 3 are a hidden piece naming the
// square beside, its columns 4 to 7 the piece drawn. The square behind (S903F0) draws columns 2 to
// 5: no one piece closes all of them, but when the square ahead is a wall both of its pieces close
// their cells, so its first piece stands for them all and the sixteen entries make one piece.
TEST(FrameTablesPlan, AWallsPiecesHideTogether)
{
    const Listing listing = listing_of({
        {"S903F0", closing(rectangle(4, 2, 5))},
        {"S902F0", closing(rectangle(4, 0, 7))},
        {"S901L1", closing(rectangle(4, 0, 3))},
    });
    const FrameTablesPlan plan =
        frame_tables_plan({.straight = &listing}, Edges::replace, Cover::entries, 16);
    const std::vector<Piece> pieces = pieces_of(plan.sets.at(0));
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(std::pair(pieces[0].along, pieces[0].across), std::pair(0, -1));
    EXPECT_EQ(pieces[1].along, 1);
    EXPECT_EQ(pieces[1].cells, rectangle(4, 4, 7));
    EXPECT_TRUE(pieces[1].hiders.empty());
    EXPECT_EQ(pieces[2].along, 1);
    EXPECT_EQ(pieces[2].cells, rectangle(4, 0, 3));
    EXPECT_EQ(pieces[2].hiders, std::vector<std::size_t>{0});
    EXPECT_EQ(pieces[3].along, 2);
    EXPECT_EQ(pieces[3].cells, rectangle(4, 2, 5));
    EXPECT_EQ(pieces[3].hiders, std::vector<std::size_t>{1});
}

}  // namespace
}  // namespace korvel
