#pragma once

#include <cstdint>
#include <vector>

#include "scene/maze_map.h"

namespace korvel {

// The map as a game keeps it for the engine, in the format zx/engine_layout.h describes: the
// header with the map's start, then its squares, each its face in the fewest bits (1, 2, 4 or 8)
// that hold the map's largest: one bit each for a map of one face.
std::vector<std::uint8_t> engine_map(const MazeMap& map);

}  // namespace korvel
