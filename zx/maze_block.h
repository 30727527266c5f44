#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "scene/frame.h"
#include "scene/frame_plan.h"
#include "scene/maze_map.h"

namespace korvel {

// The bytes of the code block in which one walks the map on a Spectrum: the walk (zx/maze.asm,
// with the frame renderer) with the map's start square and facing written in, then the renderer's
// tables of the map and the listings' views, to be loaded at viewer_address (24000) and started
// there, as the viewer is. The program, the tables and the renderer's frame buffer share the
// viewer_room bytes up to 65535; a set that does not fit is a Failure naming the listing's file
// (listing_path) with the size of each part and the room.
std::vector<std::uint8_t> maze_block(const FrameSources& sources, const MazeMap& map, Edges edges,
                                     const std::filesystem::path& listing_path);

}  // namespace korvel
