#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/frame.h"
#include "zx/frame_tables_layout.h"

namespace korvel {

// The build of zx/frame_renderer.asm a maze needs (its FRAME_OR and FRAME_ATTRIBUTES), and the
// buffer that build composes a frame in, from buffer_address to the top of memory (laid out as
// zx/frame_tables_layout.h says). A program and its tables must end at or below buffer_address.
struct FrameBuild {
    bool or_edges = false;    // the loops of the or rule, else those of replace
    bool attributes = false;  // the loop for entries with attributes and the attribute pages

    // The pages of each third of the screen, from its mask page.
    std::size_t third_pages() const
    {
        return attributes ? frame_tables_layout::attributed_third_pages : frame_tables_layout::third_pages;
    }
    // Where the buffer starts, and its size up to the top of memory.
    std::uint16_t buffer_address() const { return std::uint16_t(65536 - buffer_size()); }
    std::size_t buffer_size() const { return 3 * 256 * third_pages(); }  // 6,912 or 7,680 bytes
};

// The build the sources need under the edge rule: with attributes when either set carries them.
FrameBuild frame_build(const FrameSources& sources, Edges edges);

// What the renderer reads at its label frame_tables, and the size of each part.
struct FrameTables {
    std::vector<std::uint8_t> bytes;  // to be placed at the frame_tables address
    std::size_t map_size = 0;         // bytes of the map, one bit a square
    std::size_t index_size = 0;       // the header and the index of the views
    std::size_t listings_size = 0;    // the listings' blocks, as many bytes as assembled (and merged entries)
};

// The tables for the maze's frames, to be loaded at `address`, in the layout of
// zx/frame_tables_layout.h: the map, the pieces of frame_tables_plan (zx/frame_tables_plan.h) for
// each set, then the listings' blocks and the merged ones, each entry's cell given as its mask
// byte's address in frame_build's buffer.
FrameTables frame_tables(const FrameSources& sources, const MazeMap& map, Edges edges, std::uint16_t address);

}  // namespace korvel
