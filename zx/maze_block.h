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

// zx/maze.asm assembled with the renderer's build, and the addresses of the places in it that the
// packer writes.
struct MazeProgram {
    std::span<const std::uint8_t> bytes;  // from address, up to the build's frame buffer
    std::uint16_t address = 0;            // maze: where the program starts, and the walk with it
    std::uint16_t tables = 0;             // frame_tables: where the renderer reads its tables
    std::uint16_t glyphs = 0;             // font8x8: the glyphs of the characters the walk prints
    std::uint16_t start = 0;              // maze_start: the start square's x and y, then its facing
    std::uint16_t workspace_high = 0;     // frame_workspace_high: 1 for the work tables below the program
    std::uint16_t workspace_bottom = 0;   // frame_workspace_bottom: the tables' end that leaves them room
    std::uint16_t moved_size = 0;         // frame_moved_size: the tables' bytes the renderer moves low
    std::uint16_t copy_high = 0;          // frame_copy_high: the page copy's place below the program
    std::uint16_t copy_low = 0;           // frame_copy_low: its place below 24000
};

// The room the program leaves its tables.
TablesRoom tables_room(const MazeProgram& program);

// The program of that build.
MazeProgram maze_program(const FrameBuild& build);

// The code blocks in which one walks the map on a Spectrum: the renderer's tables of the map and
// the listings' views, each frame drawn by the rules, at code_block_address (24000), then the walk
// (zx/maze.asm, with the frame renderer) with the start written in, ending where its frame buffer
// starts and started at its first byte. The memory between the two is free and no block carries
// it, but for the few bytes before the tables' last ones when those lie where the renderer's page
// copy goes (frame_tables_leaving_copy_room). The program (in frame_build's build), the tables and that build's frame buffer share the
// code_block_room bytes up to 65535; a set that does not fit is a Failure naming the listing's file
// (listing_path) with the size of each part and the room.
SpectrumProgram maze_blocks(const FrameSources& sources, const MazeMap& map, Standpoint start, FrameRules rules,
                            const std::filesystem::path& listing_path);

}  // namespace korvel
