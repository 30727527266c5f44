#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "scene/standpoint.h"

namespace korvel {

// The largest map on either side: 64 × 64 squares, one bit each, is 512 bytes on a Spectrum.
inline constexpr int max_map_side = 64;

// A maze as a map file draws it: walls and floor on a grid, and where a walk starts.
struct MazeMap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> walls;  // width × height, row by row from the northern line; 1 a wall
    Standpoint start;

    // Whether the square lies on the map.
    bool contains(MapSquare square) const;
    // A square outside the map is a wall: a maze is closed whatever its edge squares hold.
    bool wall(MapSquare square) const;
};

// Reads a map file: UTF-8 or ASCII text, LF or CR LF line ends, one line a row, the first line the
// northern one; "#" a wall, "." or a blank a floor square, exactly one start square "^", ">", "v"
// or "<" (facing north, east, south or west). A line shorter than the longest is padded with floor.
// Blanks at the end of a line and blank lines at the end of the file are no squares: the map ends
// with its last visible character on either side. Anything else (no start or two, another
// character, more than max_map_side squares on a side, no square at all) is a Failure naming the
// file, the line and the column, both from 1 as an editor counts them.
MazeMap read_maze_map(const std::filesystem::path& file);
// The same for text already read; file is only named in messages.
MazeMap parse_maze_map(std::string_view text, const std::filesystem::path& file);

}  // namespace korvel
