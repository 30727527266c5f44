#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/frame.h"

namespace korvel {

// Where zx/frame_renderer.asm composes a frame: from this address to the top of memory, a mask
// page, eight pixel line pages and an attribute page for each third of the screen. A program and
// its tables must end at or below it.
inline constexpr std::uint16_t frame_buffer_address = 0xE200;
inline constexpr std::size_t frame_buffer_size = 65536 - frame_buffer_address;  // 7,680 bytes

// What the renderer reads at its label frame_tables, and the size of each part.
struct FrameTables {
    std::vector<std::uint8_t> bytes;  // to be placed at the frame_tables address
    std::size_t map_size = 0;         // bytes of the map, one bit a square
    std::size_t index_size = 0;       // the header and the index of the views
    std::size_t listings_size = 0;    // the listings' blocks, as many bytes as assembled (and merged entries)
};

// The tables for the maze's frames, to be loaded at `address`, in the layout described at the top
// of zx/frame_renderer.asm: the map, then for the straight set (and the diagonal one, if given) the
// squares of scene's frame_plan, the nearest first, cut into pieces with the nearer pieces that
// hide them, then the listings' blocks with each entry's cell given as its mask byte's address in
// the frame buffer (the tables are for that buffer and that edge rule). A square whose draws put
// two entries into one cell gets its entries merged into one block, as drawing them in turn under
// the edge rule would leave the cell, so that the renderer may take each cell from one entry.
FrameTables frame_tables(const FrameSources& sources, const MazeMap& map, Edges edges, std::uint16_t address);

}  // namespace korvel
