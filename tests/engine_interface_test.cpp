// The engine's interface as a game takes it: the map a game keeps as data.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scene/maze_map.h"
#include "zx/engine_map.h"

namespace korvel {
namespace {

// ---------------------------------------------------------------------------------------------
// The map.

struct MapCase {
    const char* name;
    std::string text;  // as a map file draws it
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const MapCase& map_case, std::ostream* out)
{
    *out << map_case.name;
}

class EngineMap : public ::testing::TestWithParam<MapCase> {};

// Width, height, bytes a row, bits a square, start x, y and facing, then the rows from the north,
// column 0 in bit 7.
TEST_P(EngineMap, HoldsTheHeaderThenTheRowsOfSquares)
{
    const MazeMap map = parse_maze_map(GetParam().text, "maze.txt");
    EXPECT_EQ(engine_map(map), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, EngineMap,
    ::testing::Values(
        MapCase{"five_by_three", "#####\n#.>.#\n#####\n", {5, 3, 1, 1, 2, 1, 2, 0xF8, 0x88, 0xF8}},
        // A row of eight fills its byte; one of nine takes two.
        MapCase{"eight_wide", "#......>\n", {8, 1, 1, 1, 7, 0, 2, 0x80}},
        MapCase{"nine_wide", "#########\n<.......#\n", {9, 2, 2, 1, 0, 1, 6, 0xFF, 0x80, 0x00, 0x80}},
        // Seventeen squares want three bytes, a row takes four: the engine finds a row by shifts.
        MapCase{"seventeen_wide", "v" + std::string(15, '.') + "#\n", {17, 1, 4, 1, 0, 0, 4, 0x00, 0x00, 0x80, 0x00}},
        MapCase{"thirty_three_wide", "^" + std::string(31, '.') + "#\n",
                {33, 1, 8, 1, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0}},
        MapCase{"sixty_four_wide", std::string(63, '#') + "<\n",
                {64, 1, 8, 1, 63, 0, 6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
        // A short line is floor to the map's width.
        MapCase{"short_line", "##\n#\n^.\n", {2, 3, 1, 1, 0, 2, 0, 0xC0, 0x80, 0x00}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
