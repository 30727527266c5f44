#pragma once

#include <cstdint>
#include <vector>

#include "scene/frame.h"
#include "scene/maze_map.h"
#include "zx/engine_code.h"
#include "zx/engine_layout.h"
#include "zx/frame_tables.h"

namespace korvel {

// The engine laid out as the walk lays it out (zx/maze_block.cpp; the tests' frame machine runs it
// so too): its table of entries at the origin, its frame tables right after it, the map right below
// its code, which ends at a given address. The work tables go where frame_workspace puts them, and
// when they lie right below the map the origin rises from the lowest one given until the tables end
// at them, so that the memory left free lies below the tables, not between them and the code. When
// the tables leave room below the map for the page copy only if some of the farthest squares'
// entries move, those are loaded where the copy goes and the first frame moves them to 5C00h, into
// the printer buffer and the system variables, which only a program that never gives them back to
// BASIC nor to the ROM's interrupt may do.
struct WalkEngine {
    EnginePlaces places;
    FrameTables tables;             // the most hidden runs skipped that still fit, else the smallest
    std::vector<std::uint8_t> map;  // in the engine's format, at map_address()
    FrameWorkspace workspace;       // where the work tables go, and what the first frame moves
    EngineCode code;                // with the number of bytes the first frame moves written in

    std::uint16_t tables_address() const { return std::uint16_t(places.origin + engine_layout::table_size); }
    std::uint16_t map_address() const { return std::uint16_t(places.code - map.size()); }
    // Whether the tables end at the map or below.
    bool fits() const { return tables_address() + tables.bytes.size() <= map_address(); }
};

WalkEngine walk_engine(const FrameSources& sources, const FrameBuild& build, const MazeMap& map, FrameRules rules,
                       std::uint16_t lowest_origin, std::uint16_t code_end);

}  // namespace korvel
