#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "scene/frame.h"
#include "scene/frame_plan.h"
#include "scene/maze_map.h"
#include "zx/frame_tables.h"

namespace korvel {

// zx/maze.asm assembled with the renderer's build, and the addresses of the places in it that the
// packer writes.
struct MazeProgram {
    std::span<const std::uint8_t> bytes;  // from code_block_address
    std::uint16_t glyphs = 0;             // font8x8: the glyphs of the characters the walk prints
    std::uint16_t start = 0;              // maze_start: the start square's x and y, then its facing
    std::uint16_t workspace_high = 0;     // frame_workspace_high: 1 for the work tables below the buffer
};

// The program of that build.
MazeProgram maze_program(const FrameBuild& build);

// The bytes of the code block in which one walks the map on a Spectrum: the walk (zx/maze.asm,
// with the frame renderer) with the start written in, then the renderer's tables of the map and
// the listings' views, each frame drawn by the rules, to be loaded at code_block_address (24000)
// and started there, as the viewer is. The program (in frame_build's build), the tables and that
// build's frame buffer share the code_block_room bytes up to 65535; a set that does not fit is a
// Failure naming the listing's file (listing_path) with the size of each part and the room.
std::vector<std::uint8_t> maze_block(const FrameSources& sources, const MazeMap& map, Standpoint start,
                                     FrameRules rules, const std::filesystem::path& listing_path);

}  // namespace korvel
