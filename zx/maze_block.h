#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "scene/frame.h"
#include "scene/frame_plan.h"
#include "scene/maze_map.h"
#include "zx/code_block.h"
#include "zx/frame_tables.h"

namespace korvel {

// zx/maze.asm assembled for the frame buffer of a build, and the addresses of the places in it that
// the packer writes.
struct MazeProgram {
    std::span<const std::uint8_t> bytes;  // from address, up to the build's frame buffer
    std::uint16_t address = 0;            // maze: where the walk starts
    std::uint16_t engine = 0;             // maze_engine: its JPs to the engine's use_map, render and wall
    std::uint16_t glyphs = 0;             // font8x8: the glyphs of the characters the walk prints
    std::uint16_t start = 0;              // maze_start: the start square's x and y, then its facing
    std::uint16_t map = 0;                // maze_map: the map's address
    std::uint16_t diagonal = 0;           // maze_diagonal: 1 when the tables hold a diagonal set
};

// The program of that build.
MazeProgram maze_program(const FrameBuild& build);

// The code blocks in which one walks the map on a Spectrum: the engine's table of entries
// (zx/engine.asm) and the frame tables of the listings' views, each frame drawn by the rules; then
// the map (zx/engine_map.h), the engine's code and the walk (zx/maze.asm) with the start written in,
// ending where the frame buffer starts, started at the walk (zx/walk_engine.h lays the engine out:
// the first block from code_block_address, 24000, up, or as much higher as the tables leave free).
// No block carries the free memory. The engine, the walk, the tables and the frame buffer share the
// code_block_room bytes up to 65535; a set that does not fit is a Failure naming the listing's file
// (listing_path) with the size of each part and the room.
SpectrumProgram maze_blocks(const FrameSources& sources, const MazeMap& map, Standpoint start, FrameRules rules,
                            const std::filesystem::path& listing_path);

}  // namespace korvel
