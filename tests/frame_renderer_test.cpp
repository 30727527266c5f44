#include <gtest/gtest.h>

#include <algorithm>

#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/frame.h"
#include "tests/cli_runner.h"
#include "tests/frame_machine.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::FrameMachine;
using fixture::korvel_cli;
using fixture::WorkFolder;

const std::filesystem::path source_dir = KORVEL_SOURCE_DIR;

// Walls of every kind around the floor: long and short corridors, corners, lone pillars, open
// rooms and the map's edge (outside is wall).
constexpr std::string_view maze = "......#...\n"
                                  ".##.#...#.\n"
                                  ".#..#.#.#.\n"
                                  ".#.##.#...\n"
                                  "...#..##.#\n"
                                  "#.^..#....\n";
const MapSquare squares[] = {{2, 5}, {0, 0}, {5, 2}, {9, 5}, {3, 2}, {7, 0}};

// The default brick face's listings, written by korvel-cli with the options.
Listing brick_listing(const QStringList& options, const char* file)
{
    WorkFolder wall;
    std::filesystem::copy_file(source_dir / "docs/brick.bmp", wall / "brick.bmp");
    const fixture::Outcome made = korvel_cli(QStringList{"import", "brick.bmp"} + options, wall);
    EXPECT_EQ(made.exit_code, 0) << made.err;
    return read_listing(wall / file);
}

// Every square of the table and every facing, one frame after another on one machine, each
// screen after render_frame returns equal to the composer's.
void expect_frames_as_composed(const FrameSources& sources, const MazeMap& map, Edges edges,
                               std::span<const MapSquare> at, bool diagonal_facings)
{
    FrameMachine machine(sources, map, edges);
    for (const MapSquare square : at)
        for (int f = 0; f < 8; ++f) {
            const Facing facing = Facing(f);
            if (is_diagonal(facing) && !diagonal_facings)
                continue;
            ASSERT_TRUE(machine.render(square, facing)) << square.x << ',' << square.y << " facing " << f;
            const SpectrumScreen expected = compose_frame(sources, map, square, facing, edges);
            const std::span<const std::uint8_t, 6912> screen = machine.machine.screen();
            const auto first = std::ranges::mismatch(screen, expected).in1 - screen.begin();
            EXPECT_EQ(first, 6912) << "at " << square.x << ',' << square.y << " facing " << f
                                   << ", first differing byte " << first;
        }
}

TEST(FrameRenderer, DrawsTheComposersFramesOfTheBrickSets)
{
    const Listing straight = brick_listing({"straight"}, "sprites90.txt");
    const Listing diagonal = brick_listing({"diagonal"}, "sprites45.txt");
    const Listing shallow_straight = brick_listing({"--levels-deep", "2", "straight"}, "sprites90.txt");
    const Listing shallow_diagonal = brick_listing({"--levels-deep", "5", "diagonal"}, "sprites45.txt");
    const Listing reduced = brick_listing({"--reduce-y", "straight"}, "sprites90.txt");
    const Listing wide = brick_listing({"--wide-counts", "straight"}, "sprites90.txt");
    const Listing coloured = brick_listing({"--attributes", "straight"}, "sprites90.txt");
    const Listing shallow_coloured = brick_listing({"--attributes", "--levels-deep", "4", "diagonal"}, "sprites45.txt");
    ASSERT_EQ(wide.counts, CountWidth::word);
    ASSERT_TRUE(coloured.has_attributes);
    const MazeMap map = parse_maze_map(maze, "maze.txt");
    const struct {
        const char* name;
        FrameSources sources;
    } cases[] = {
        {"full straight", {&straight, nullptr, false}},
        {"full diagonal", {&shallow_straight, &diagonal, false}},
        {"reduced straight mirrored, diagonal", {&reduced, &shallow_diagonal, true}},
        {"full straight with attributes", {&coloured, nullptr, false}},
        {"reduced straight mirrored, diagonal with attributes", {&reduced, &shallow_coloured, true}},
        {"word counts", {&wide, nullptr, false}},
    };
    for (const auto& c : cases)
        for (const Edges edges : {Edges::replace, Edges::or_edges}) {
            SCOPED_TRACE(std::string(c.name) + (edges == Edges::replace ? ", replace" : ", or"));
            expect_frames_as_composed(c.sources, map, edges, squares, c.sources.diagonal != nullptr);
        }
}

}  // namespace
}  // namespace korvel
