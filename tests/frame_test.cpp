#include <gtest/gtest.h>

#include <map>

#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/frame.h"
#include "scene/frame_plan.h"
#include "tests/crafted_listing.h"

namespace korvel {
namespace {

using fixture::Block;
using fixture::Entry;
using fixture::Lines;
using fixture::listing_of;
using fixture::put;
using fixture::solid;

MazeMap map_of(std::string_view text) { return parse_maze_map(text, "hall.txt"); }

// One cell per view: where it draws and its byte, so that a frame shows which views it drew.
struct MarkedView {
    int row;
    int column;
    std::uint8_t byte;
};
const std::map<std::string, MarkedView> marked_views = {
    {"S901F0", {0, 0, 0x01}},  {"S901L1", {1, 1, 0x11}},  {"S901R1", {1, 2, 0x12}},  {"S902L1", {2, 1, 0x21}},
    {"S902F0", {2, 2, 0x22}},  {"S902R1", {2, 3, 0x23}},  {"S903F0", {3, 3, 0x33}},  {"S451F0", {10, 0, 0x01}},
    {"S451L1", {11, 1, 0x41}}, {"S451R1", {11, 2, 0x42}}, {"S452L1", {12, 1, 0x51}}, {"S452F0", {12, 2, 0x52}},
    {"S452R1", {12, 3, 0x53}}, {"S453L1", {13, 2, 0x61}}, {"S453F0", {13, 3, 0x62}},
};

Listing marked_listing()
{
    std::vector<Block> blocks;
    for (const auto& [name, view] : marked_views)
        blocks.push_back({name, {{128, view.row, view.column, solid(view.byte)}}});
    return listing_of(blocks);
}

SpectrumScreen marked_screen(const std::vector<std::string>& names)
{
    SpectrumScreen screen = cleared_screen();
    for (const std::string& name : names) {
        const MarkedView& view = marked_views.at(name);
        put(screen, view.row, view.column, solid(view.byte));
    }
    return screen;
}

// Walls north of the player, north-east, west, south-east and two south; the player at (2, 2).
constexpr std::string_view hall = ".....\n"
                                  "..##.\n"
                                  ".#^..\n"
                                  "...#.\n"
                                  "..#..\n";

TEST(ComposeFrame, DrawsTheViewsOfTheWallSquaresForEachFacing)
{
    const Listing listing = marked_listing();  // both sets in one listing: a facing draws its own set only
    const MazeMap map = map_of(hall);
    ASSERT_EQ(map.start.square, (MapSquare{2, 2}));
    const std::vector<std::pair<Facing, std::vector<std::string>>> cases = {
        {Facing::n, {"S901L1", "S902F0", "S902R1"}},  // (1, 2), (2, 1), (3, 1)
        {Facing::e, {"S901L1", "S902L1", "S902R1"}},  // (2, 1), (3, 1), (3, 3)
        {Facing::s, {"S901R1", "S902L1", "S903F0"}},  // (1, 2), (3, 3), (2, 4)
        {Facing::w, {"S901R1", "S902F0"}},            // (2, 1), (1, 2)
        {Facing::ne, {"S451R1", "S452L1", "S453F0"}},  // (3, 3), (2, 1), (3, 1)
        {Facing::se, {"S451L1", "S453F0"}},            // (3, 1), (3, 3)
        {Facing::sw, {"S451L1", "S452F0", "S453L1"}},  // (3, 3), (1, 2), (2, 4)
        {Facing::nw, {"S451R1", "S452L1", "S452F0"}},  // (3, 1), (1, 2), (2, 1)
    };
    for (const auto& [facing, names] : cases) {
        SCOPED_TRACE(std::string(facing_name(facing)));
        EXPECT_EQ(compose_frame({&listing, &listing, false}, map, {map.start.square, facing}, Edges::replace), marked_screen(names));
    }
}

TEST(ComposeFrame, OutsideTheMapIsWallAndThePlayersSquareIsNeverDrawn)
{
    const Listing listing = marked_listing();
    const MazeMap walled{1, 1, {1}, {{0, 0}, Facing::n}};  // even the player's own square a wall
    EXPECT_EQ(compose_frame({&listing, &listing, false}, walled, {{0, 0}, Facing::n}, Edges::replace),
              marked_screen({"S901L1", "S901R1", "S902L1", "S902F0", "S902R1", "S903F0"}));
    EXPECT_EQ(compose_frame({&listing, &listing, false}, walled, {{0, 0}, Facing::sw}, Edges::replace),
              marked_screen({"S451L1", "S451R1", "S452L1", "S452F0", "S452R1", "S453L1", "S453F0"}));
}

TEST(ComposeFrame, EdgeRules)
{
    // A far wall's cells under a near wall's entries of each class, all with attributes.
    const Listing listing = listing_of({
        {"S903F0", {{128, 5, 5, solid(0xF0), 7}, {128, 5, 6, solid(0xF0), 7}, {128, 5, 7, solid(0xF0), 7}}},
        {"S902F0", {{128, 5, 5, solid(0x0F), 40}, {64, 5, 6, solid(0x0F), 40}, {192, 5, 7, solid(0x0F), 40}}},
    });
    const MazeMap alone = map_of("^");  // everything around it is outside: walls
    const std::vector<std::pair<Edges, Lines>> cases = {
        {Edges::replace, {0x0F, 0x0F, 0x0F}},
        {Edges::or_edges, {0xFF, 0x0F, 0xFF}},  // class 128 and 192 ORed, class 64 replaces
    };
    for (const auto& [edges, cells] : cases) {
        SpectrumScreen expected = cleared_screen();
        for (int column = 5; column <= 7; ++column) {
            put(expected, 5, column, solid(cells[std::size_t(column - 5)]));
            expected[attribute_offset(5, column)] = 40;
        }
        EXPECT_EQ(compose_frame({&listing, nullptr, false}, alone, {{0, 0}, Facing::n}, edges), expected)
            << (edges == Edges::replace ? "replace" : "or");
    }
}

TEST(ComposeFrame, DrawsWhatTheCountKeeps)
{
    // 257 entries, one a cell from the top left: a byte count keeps 1 of them, a word count all.
    std::vector<Entry> entries;
    for (int i = 0; i < 257; ++i)
        entries.push_back({128, i / 32, i % 32, solid(0xFF)});
    const MazeMap alone = map_of("^");
    const std::vector<std::pair<std::string, int>> cases = {{"DEFB", 1}, {"DEFW", 257}};
    for (const auto& [keyword, drawn] : cases) {
        const Listing listing = listing_of({{"S902F0", entries}}, keyword);
        SpectrumScreen expected = cleared_screen();
        for (int i = 0; i < drawn; ++i)
            put(expected, i / 32, i % 32, solid(0xFF));
        EXPECT_EQ(compose_frame({&listing, nullptr, false}, alone, {{0, 0}, Facing::n}, Edges::replace), expected)
            << keyword;
    }
}

TEST(ComposeFrame, MirrorCompletesTheStraightSetOnly)
{
    const Lines slope = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    const Lines mirrored_slope = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    const Listing straight = listing_of({
        {"S902L1", {{128, 3, 2, slope}}},
        {"S902R1", {{128, 3, 20, solid(0xAA)}}},  // its own R view: not used
        {"S902F0", {{128, 4, 14, solid(0xC0)}}},
    });
    const Listing diagonal = listing_of({{"S452L1", {{128, 6, 2, slope}}}});
    const MazeMap alone = map_of("^");

    SpectrumScreen expected = cleared_screen();
    put(expected, 3, 2, slope);
    put(expected, 3, 29, mirrored_slope);
    put(expected, 4, 14, solid(0xC0));
    put(expected, 4, 17, solid(0x03));
    EXPECT_EQ(compose_frame({&straight, &diagonal, true}, alone, {{0, 0}, Facing::e}, Edges::replace), expected);

    SpectrumScreen as_written = cleared_screen();
    put(as_written, 6, 2, slope);
    EXPECT_EQ(compose_frame({&straight, &diagonal, true}, alone, {{0, 0}, Facing::se}, Edges::replace), as_written);
}

// Two faces on one map, each drawn from its own listing. Facing north from (1, 2): S904F0 is the
// square (1, -1), outside the map and so of the main face; S903L1, S903F0 and S903R1 are (0, 0),
// (1, 0) and (2, 0); S902L1 and S902R1 are (0, 1) and (2, 1).
TEST(ComposeFrame, EachWallSquareIsDrawnWithItsOwnFacesViews)
{
    const Listing brick = listing_of({
        {"S904F0", {{128, 10, 14, solid(0xF0)}, {128, 10, 15, solid(0xFF)}}},
        {"S903L1", {{128, 11, 10, solid(0x81)}}},
        {"S903R1", {{128, 11, 20, solid(0x24)}}},
        {"S903F0", {{128, 11, 15, solid(0x42)}}},
        {"S902L1", {{128, 12, 8, solid(0x11)}}},
        {"S902R1", {}},  // draws nothing, where the door's view draws
    });
    // The door's S903F0 spans the cells (10, 14) to (10, 16) with a gap at (10, 15).
    const Listing door = listing_of({
        {"S904F0", {{128, 13, 15, solid(0x01)}}},
        {"S903L1", {{128, 14, 10, solid(0x02)}}},
        {"S903R1", {{128, 14, 20, solid(0x04)}}},
        {"S903F0", {{128, 10, 14, solid(0x18)}, {128, 10, 16, solid(0x18)}, {128, 11, 15, solid(0x3C)}}},
        {"S902L1", {{128, 12, 8, solid(0x66)}}},
        {"S902R1", {{128, 12, 20, solid(0x0F)}}},
    });
    const MazeMap map = map_of("#D#\n"
                               "D.D\n"
                               ".^.\n");
    ASSERT_EQ(map.face({1, 0}), 5);
    struct Cell {
        int row;
        int column;
        std::uint8_t byte;
    };
    const struct {
        const char* what;
        Edges edges;
        Cover cover;
        bool mirror_y;
        std::vector<Cell> cells;
    } cases[] = {
        // The brick's S904F0 first; the door's S903F0 replaces one of its cells and shows the other
        // through its gap; the brick's S903F0 and the door's views of the brick squares are not drawn.
        {"replace", Edges::replace, Cover::entries, false,
         {{10, 14, 0x18}, {10, 15, 0xFF}, {10, 16, 0x18}, {11, 10, 0x81}, {11, 20, 0x24}, {11, 15, 0x3C},
          {12, 8, 0x66}, {12, 20, 0x0F}}},
        // The outline entries ORed: F0 | 18 in the shared cell.
        {"or", Edges::or_edges, Cover::entries, false,
         {{10, 14, 0xF8}, {10, 15, 0xFF}, {10, 16, 0x18}, {11, 10, 0x81}, {11, 20, 0x24}, {11, 15, 0x3C},
          {12, 8, 0x66}, {12, 20, 0x0F}}},
        // The door's cover, the hull of its own cells, clears the gap.
        {"outline", Edges::replace, Cover::outline, false,
         {{10, 14, 0x18}, {10, 16, 0x18}, {11, 10, 0x81}, {11, 20, 0x24}, {11, 15, 0x3C}, {12, 8, 0x66},
          {12, 20, 0x0F}}},
        // Each face's R square is its own L view mirrored to column 31 − c (these bytes read the
        // same backwards), each F view drawn and then mirrored: the door's S903F0 and its image
        // fill row 10 from 14 to 17 over the brick's S904F0, the brick's S903L1 is at 21 for the
        // wall at (2, 0), the door's S902L1 at 23 for the door at (2, 1).
        {"mirror y", Edges::replace, Cover::entries, true,
         {{10, 14, 0x18}, {10, 15, 0x18}, {10, 16, 0x18}, {10, 17, 0x18}, {11, 10, 0x81}, {11, 21, 0x81},
          {11, 15, 0x3C}, {11, 16, 0x3C}, {12, 8, 0x66}, {12, 23, 0x66}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpectrumScreen expected = cleared_screen();
        for (const Cell& cell : c.cells)
            put(expected, cell.row, cell.column, solid(cell.byte));
        const FrameSources sources{&brick, nullptr, c.mirror_y, {{.face = 5, .straight = &door}}};
        EXPECT_EQ(compose_frame(sources, map, map.start, c.edges, c.cover), expected);
    }
}

TEST(FramePlan, FarthestFirstLeftRightThenFront)
{
    struct Planned {
        std::string name;
        int along;
        int across;
    };
    const auto plan_of = [](const Listing& listing, ViewSet set) {
        std::vector<Planned> planned;
        for (const PlannedSquare& square : frame_plan({.straight = &listing, .diagonal = &listing}, set)) {
            EXPECT_EQ(square.draws.size(), 1u);
            planned.push_back({square.draws.front().view->name, square.along, square.across});
        }
        return planned;
    };
    const auto one_cell = [](const std::vector<std::string>& names) {
        std::vector<Block> blocks;
        for (const std::string& name : names)
            blocks.push_back({name, {{128, 0, 0, solid(1)}}});
        return listing_of(blocks);
    };
    const Listing straight = one_cell({"S901L1", "S902R1", "S902L2", "S903F0", "S901F0", "S902F0", "S902R2",
                                       "S902L1", "S901R1", "OTHER", "S904L1"});
    const Listing straight_empty_view = listing_of({{"S904L1", {}}});
    EXPECT_TRUE(frame_plan({.straight = &straight_empty_view}, ViewSet::straight).empty());
    const std::vector<Planned> straight_order = {
        {"S904L1", 3, -1}, {"S903F0", 2, 0},  {"S902L2", 1, -2}, {"S902L1", 1, -1}, {"S902R2", 1, 2},
        {"S902R1", 1, 1},  {"S902F0", 1, 0},  {"S901L1", 0, -1}, {"S901R1", 0, 1},
    };
    const Listing diagonal = one_cell({"S451L1", "S451F0", "S451R1", "S452L1", "S452F0", "S452R1", "S453F0", "S453L1"});
    const std::vector<Planned> diagonal_order = {
        {"S453L1", 0, 2}, {"S453F0", 1, 1},   {"S452L1", 0, 1},  {"S452R1", 2, -1},
        {"S452F0", 1, 0}, {"S451L1", -1, 1}, {"S451R1", 1, -1},
    };
    for (const auto& [listing, set, expected] : {std::tuple(&straight, ViewSet::straight, straight_order),
                                                 std::tuple(&diagonal, ViewSet::diagonal, diagonal_order)}) {
        const std::vector<Planned> planned = plan_of(*listing, set);
        ASSERT_EQ(planned.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(planned[i].name, expected[i].name) << i;
            EXPECT_EQ(planned[i].along, expected[i].along) << expected[i].name;
            EXPECT_EQ(planned[i].across, expected[i].across) << expected[i].name;
        }
    }
}

}  // namespace
}  // namespace korvel
