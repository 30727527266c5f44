#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "listing/listing.h"
#include "scene/frame.h"
#include "tests/brick_listings.h"
#include "tests/cli_runner.h"
#include "tests/crafted_listing.h"
#include "tests/farther_ink.h"

namespace korvel {
namespace {

using fixture::Block;
using fixture::composer_drawing;
using fixture::listing_of;
using fixture::measure_frame;
using fixture::solid;

const std::filesystem::path source_dir = KORVEL_SOURCE_DIR;

// The near wall's four entries around the cell (5, 5), which it leaves blank: that cell lies wholly
// inside its outline (the hull of the right halves of the four cells), the four cells themselves
// only partly.
const Block diamond = {"S903F0", {{128, 4, 5, solid(0x0F)}, {128, 5, 4, solid(0x0F)}, {128, 5, 6, solid(0x0F)},
                                  {128, 6, 5, solid(0x0F)}}};

// The same with its own entry at (5, 5), whose left half it sets.
Block diamond_with_centre()
{
    Block block = diamond;
    block.entries.push_back({128, 5, 5, solid(0xF0)});
    return block;
}

TEST(FartherInk, CountsTheCellsWhereAFartherWallShowsInsideANearerOne)
{
    const MazeMap alone = parse_maze_map("^", "alone.txt");
    const struct {
        const char* what;
        std::vector<Block> blocks;  // S904F0 drawn first, then S903F0, then S902F0
        Edges edges;
        Cover cover;
        int cells;
    } cases[] = {
        {"far ink in a blank cell inside", {{"S904F0", {{128, 5, 5, solid(0xF0)}}}, diamond}, Edges::replace,
         Cover::entries, 1},
        {"the same cell covered", {{"S904F0", {{128, 5, 5, solid(0xF0)}}}, diamond}, Edges::replace, Cover::outline, 0},
        {"far ink under an entry on the outline, not wholly inside",
         {{"S904F0", {{128, 4, 5, solid(0xF0)}}}, diamond}, Edges::or_edges, Cover::entries, 0},
        {"far pixels the near entry sets too",
         {{"S904F0", {{128, 5, 5, solid(0xF0)}}}, diamond_with_centre()}, Edges::or_edges, Cover::entries, 0},
        {"far pixels beside the near entry's",
         {{"S904F0", {{128, 5, 5, solid(0xFF)}}}, diamond_with_centre()}, Edges::or_edges, Cover::entries, 1},
        {"a nearer wall's edge in the cell",
         {{"S904F0", {{128, 5, 5, solid(0xFF)}}}, diamond, {"S902F0", {{128, 5, 5, solid(0x01)}}}}, Edges::or_edges,
         Cover::entries, 0},
        {"no nearer wall's edge", {{"S904F0", {{128, 5, 5, solid(0xFF)}}}, diamond}, Edges::or_edges, Cover::entries, 1},
    };
    for (const auto& c : cases) {
        const Listing listing = listing_of(c.blocks);
        const FrameSources sources{&listing, nullptr, false};
        const Standpoint standpoint{{0, 0}, Facing::n};
        const fixture::MeasuredFrame measured =
            measure_frame(sources, alone, standpoint, composer_drawing(c.edges, c.cover));
        EXPECT_EQ(measured.farther_ink_cells, c.cells) << c.what;
        EXPECT_EQ(measured.screen, compose_frame(sources, alone, standpoint, c.edges, c.cover)) << c.what;
    }
}

TEST(FartherInk, TheOutlineCoverHidesEveryFartherWallOfTheBrickMaze)
{
    // Every floor square of docs/maze.txt in all eight facings: 424 frames, of which 418 show 25,807
    // such cells when each wall hides only its entries' cells.
    const Listing straight = fixture::brick_listing({"straight"}, "sprites90.txt");
    const Listing diagonal = fixture::brick_listing({"diagonal"}, "sprites45.txt");
    const FrameSources sources{&straight, &diagonal, false};
    const MazeMap map = read_maze_map(source_dir / "docs/maze.txt");
    for (const Cover cover : {Cover::entries, Cover::outline}) {
        const fixture::SquareDrawing drawing = composer_drawing(Edges::replace, cover);
        int frames = 0;
        int showing = 0;
        long cells = 0;
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x)
                for (int f = 0; f < 8 && !map.wall({x, y}); ++f) {
                    const int here = measure_frame(sources, map, {{x, y}, Facing(f)}, drawing).farther_ink_cells;
                    ++frames;
                    showing += here > 0;
                    cells += here;
                }
        EXPECT_EQ(frames, 424);
        EXPECT_EQ(showing, cover == Cover::entries ? 418 : 0);
        EXPECT_EQ(cells, cover == Cover::entries ? 25807 : 0);
    }
}

}  // namespace
}  // namespace korvel
