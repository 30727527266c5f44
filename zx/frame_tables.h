#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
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

// The room the program that holds the renderer leaves its tables, from its PUBLIC names: they start
// at `address` (frame_tables) and end at `end` (where the program starts) or below. Ending at
// `workspace_bottom` or below they leave room for the renderer's work tables right below the
// program, where a 48K does not slow them down; ending at `copy_high` or below, for its page copy
// there. Bytes that lie from `copy_high` may be addressed at `copy_low`, where the renderer moves
// them before it builds the copy (at most end − copy_high of them).
struct TablesRoom {
    std::uint16_t address = 0;
    std::uint16_t end = 0;
    std::uint16_t workspace_bottom = 0;
    std::uint16_t copy_high = 0;
    std::uint16_t copy_low = 0;
};

// The build the sources need under the edge rule: with attributes when either set carries them.
FrameBuild frame_build(const FrameSources& sources, Edges edges);

// What the renderer reads at its label frame_tables, and the size of each part.
struct FrameTables {
    std::vector<std::uint8_t> bytes;  // to be placed at the frame_tables address
    std::size_t map_size = 0;         // bytes of the map, one bit a square
    std::size_t index_size = 0;       // the header, the index of the views and their covers' records
    std::size_t listings_size = 0;    // the entries of the listings' blocks a game draws, and merged ones
    std::size_t moved_size = 0;       // the last bytes, from TablesRoom::copy_high, addressed at copy_low
    bool copy_high = false;           // they leave the page copy room below the program (moved or not)
};

// What the renderer's frame_workspace_high is for the tables in the room: 1 when they leave all its
// work tables room below the program, 2 the page copy only (the reversed bytes then below 24000,
// where frame_moved_size bytes may be moved), 0 when its work tables go below 24000.
std::uint8_t frame_workspace_high(const FrameTables& tables, const TablesRoom& room);

// The tables for the maze's frames under the edge rule and the cover, to be loaded at `address`, in
// the layout of zx/frame_tables_layout.h: the map, the listings' blocks, the merged ones and the
// covers' records, those the farthest squares draw lowest, where a 48K's ULA slows the reads, then
// the pieces of frame_tables_plan (zx/frame_tables_plan.h) for each set, skipping runs of
// least_hidden cells or more; each cell given as its mask byte's address in frame_build's buffer.
FrameTables frame_tables(const FrameSources& sources, const MazeMap& map, Edges edges, Cover cover,
                         std::uint16_t address, std::size_t least_hidden);
// The same for the room, leaving the page copy room when some of the blocks and covers (those of the
// farthest squares) moved to copy_low make it; otherwise as frame_tables at the room's address.
FrameTables frame_tables_leaving_copy_room(const FrameSources& sources, const MazeMap& map, Edges edges,
                                           Cover cover, const TablesRoom& room, std::size_t least_hidden);
inline constexpr std::size_t no_skipped_runs = std::numeric_limits<std::size_t>::max();

// The frame_tables for the room that skip the most (runs of 16 cells or more, or else of longer
// runs only) and still end at its end or below (where the program that holds the renderer starts),
// leaving the page copy room where they can; when none does, the smallest, whose sizes a refusal
// gives. The runs a frame skips cost index bytes, which a set that fills the memory cannot spare.
FrameTables fitting_frame_tables(const FrameSources& sources, const MazeMap& map, Edges edges, Cover cover,
                                 const TablesRoom& room);

}  // namespace korvel
