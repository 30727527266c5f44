#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/frame.h"

namespace korvel {

// The build of zx/frame_renderer.asm a maze needs (its FRAME_OR and FRAME_ATTRIBUTES), and the
// buffer that build composes a frame in: from buffer_address to the top of memory, for each third
// of the screen a mask page and eight pixel line pages, and an attribute page when a set carries
// attribute bytes. A program and its tables must end at or below buffer_address.
struct FrameBuild {
    bool or_edges = false;    // the loops of the or rule, else those of replace
    bool attributes = false;  // the loop for entries with attributes and the attribute pages

    std::size_t third_pages() const { return attributes ? 10 : 9; }
    std::uint16_t buffer_address() const { return std::uint16_t(65536 - buffer_size()); }
    std::size_t buffer_size() const { return 3 * 256 * third_pages(); }  // 6,912 or 7,680 bytes
};

FrameBuild frame_build(const FrameSources& sources, Edges edges);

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
// the frame buffer (the tables are for frame_build's buffer and edge rule). A square whose draws put
// two entries into one cell gets its entries merged into one block, as drawing them in turn under
// the edge rule would leave the cell, so that the renderer may take each cell from one entry.
FrameTables frame_tables(const FrameSources& sources, const MazeMap& map, Edges edges, std::uint16_t address);

}  // namespace korvel
