#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/cover.h"
#include "scene/frame.h"
#include "tests/cover_frames.h"

namespace korvel {
namespace {

// The composer's frames of the case, each as worked out by hand.
void expect_composed(const fixture::CoverCase& c)
{
    for (const fixture::CoverFrame& frame : c.frames) {
        const SpectrumScreen composed = compose_frame({&c.listing, nullptr, c.mirror_y}, fixture::cover_map(),
                                                      fixture::cover_map().start, frame.edges, frame.cover);
        EXPECT_EQ(composed, frame.expected) << c.name << ", " << (frame.edges == Edges::replace ? "replace" : "or")
                                            << ", " << (frame.cover == Cover::entries ? "entries" : "outline");
    }
}

// Entries at those cells, (column, row) as the hull takes them.
std::vector<ListingEntry> cells_at(const std::vector<LatticePoint>& cells)
{
    std::vector<ListingEntry> entries;
    for (const LatticePoint cell : cells)
        entries.push_back({outline_cell, std::uint8_t(cell.y), std::uint8_t(cell.x), std::nullopt, {}});
    return entries;
}

TEST(ConvexCover, HoldsTheCellsInsideOrOnTheHullRowByRow)
{
    const struct {
        const char* what;
        std::vector<LatticePoint> cells;
        std::vector<CoverRun> runs;
    } cases[] = {
        {"one cell", {{4, 3}}, {{3, 4, 4}}},
        {"a level line", {{2, 5}, {6, 5}}, {{5, 2, 6}}},
        // The line from (0, 0) to (1, 2) crosses row 1 at column 1/2: no cell of that row lies on it.
        {"a steep line", {{0, 0}, {1, 2}}, {{0, 0, 0}, {2, 1, 1}}},
        // The side from (5, 0) to (0, 3) crosses row 1 at 10/3 and row 2 at 5/3.
        {"a triangle", {{0, 0}, {5, 0}, {0, 3}}, {{0, 0, 5}, {1, 0, 3}, {2, 0, 1}, {3, 0, 0}}},
        // The side from (4, 0) to (0, 2) passes exactly through (2, 1): on the hull is in it.
        {"a side through a cell", {{0, 0}, {4, 0}, {0, 2}}, {{0, 0, 4}, {1, 0, 2}, {2, 0, 0}}},
        {"a diamond", {{5, 1}, {3, 3}, {7, 3}, {5, 5}}, {{1, 5, 5}, {2, 4, 6}, {3, 3, 7}, {4, 4, 6}, {5, 5, 5}}},
        {"cells twice and in the middle of a side",
         {{2, 2}, {4, 2}, {3, 2}, {3, 2}, {2, 4}, {4, 4}, {3, 3}},
         {{2, 2, 4}, {3, 2, 4}, {4, 2, 4}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convex_cover(cells_at(c.cells)).runs, c.runs) << c.what;
    EXPECT_TRUE(convex_cover({}).runs.empty());
}

TEST(ConvexCover, ContainsItsRunsOnly)
{
    const CellCover cover{{{2, 4, 6}, {4, 1, 1}}};
    EXPECT_TRUE(cover.contains(2, 4));
    EXPECT_TRUE(cover.contains(2, 6));
    EXPECT_FALSE(cover.contains(2, 3));
    EXPECT_FALSE(cover.contains(2, 7));
    EXPECT_FALSE(cover.contains(3, 5));  // a row without a run
    EXPECT_TRUE(cover.contains(4, 1));
    EXPECT_FALSE(cover.contains(-1, 1));
}

TEST(ClearedRuns, AreTheCoversCellsThatNoEntryDraws)
{
    // The cover: row 2 from column 1 to 6, row 3 from 0 to 2, row 4 the one cell 5.
    const CellCover cover{{{2, 1, 6}, {3, 0, 2}, {4, 5, 5}}};
    const struct {
        const char* what;
        std::vector<LatticePoint> entries;
        std::vector<CoverRun> runs;
    } cases[] = {
        {"no entry", {}, {{2, 1, 6}, {3, 0, 2}, {4, 5, 5}}},
        {"entries at a run's ends and in its middle", {{1, 2}, {3, 2}, {6, 2}, {5, 4}},
         {{2, 2, 2}, {2, 4, 5}, {3, 0, 2}}},
        {"a row drawn whole, an entry outside the cover", {{0, 3}, {1, 3}, {2, 3}, {9, 4}},
         {{2, 1, 6}, {4, 5, 5}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleared_runs(cells_at(c.entries), cover), c.runs) << c.what;
}

TEST(CoverOfAView, HidesTheFartherWallBehindItsBlankCells) { expect_composed(fixture::blank_cell_hides()); }

TEST(CoverOfAView, ReachesTheCellsOnASlantedSide) { expect_composed(fixture::slanted_side()); }

TEST(CoverOfAView, AMirroredCentreViewAndItsImageMakeOneCover) { expect_composed(fixture::mirrored_centre()); }

TEST(CoverOfAView, OnlyTheDrawnEntriesMakeIt)
{
    for (const fixture::CoverCase& c : fixture::drawn_entries_only())
        expect_composed(c);
}

TEST(CoverOfAView, UnderOrClosesAnOutlineEntryAmongCoveredNeighbours)
{
    expect_composed(fixture::closed_among_neighbours());
}

TEST(CoverOfAView, ClearsInTheAttributeOfItsFirstEntry) { expect_composed(fixture::first_attribute()); }

}  // namespace
}  // namespace korvel
