#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "scene/standpoint.h"

namespace korvel {

// The largest map on either side: 64 × 64 squares, one bit each, is 512 bytes on a Spectrum.
inline constexpr int max_map_side = 64;

// What a map square holds, by number: the floor, the wall of the main face ("#"), or the wall of
// another face, a capital letter from "A" (2) to "Z" (27).
inline constexpr int floor_face = 0;
inline constexpr int main_face = 1;
inline constexpr int last_face = main_face + 26;

// The face a capital letter "A"…"Z" of a map stands for; nothing for any other character.
std::optional<int> lettered_face(char letter);
// The letter of a face from 2 to 27.
char face_letter(int face);

// A maze as a map file draws it: walls of each face and floor on a grid, and where a walk starts.
struct MazeMap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> faces;  // width × height, row by row from the northern line; 0 floor
    Standpoint start;

    // Whether the square lies on the map.
    bool contains(MapSquare square) const;
    // The square's face. One outside the map is the main face's wall: a maze is closed whatever its
    // edge squares hold, and it is closed by the walls it is built of.
    int face(MapSquare square) const;
    // Whether the square holds a wall of any face; every square outside the map does.
    bool wall(MapSquare square) const { return face(square) != floor_face; }
};

// Reads a map file: UTF-8 or ASCII text, LF or CR LF line ends, one line a row, the first line the
// northern one; "#" a wall of the main face, a capital letter "A"…"Z" a wall of another face, "." or
// a blank a floor square, exactly one start square "^", ">", "v" or "<" (facing north, east, south
// or west). A line shorter than the longest is padded with floor.
// Blanks at the end of a line and blank lines at the end of the file are no squares: the map ends
// with its last visible character on either side. Anything else (no start or two, another
// character, more than max_map_side squares on a side, no square at all) is a Failure naming the
// file, the line and the column, both from 1 as an editor counts them.
MazeMap read_maze_map(const std::filesystem::path& file);
// The same for text already read; file is only named in messages.
MazeMap parse_maze_map(std::string_view text, const std::filesystem::path& file);

// The first square of the map, line by line from the north and each line from the west, whose face
// is none of `known`; nothing when every square's is one of them.
std::optional<MapSquare> first_square_of_other_face(const MazeMap& map, std::span<const int> known);

// A Failure about that square of the map file, named as the reader names a place: the file's full
// path, the square's line and column as an editor counts them, and what is wrong there.
[[noreturn]] void refuse_map_square(const std::filesystem::path& file, MapSquare square, const QString& what);

}  // namespace korvel
