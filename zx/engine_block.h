#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "scene/frame.h"
#include "zx/engine_code.h"
#include "zx/frame_tables.h"

namespace korvel {

// Where a game asks for the engine, as korvel-cli engine's --origin and --buffer give it; either
// may be left to the engine.
struct EnginePlacement {
    std::optional<std::uint32_t> origin;
    std::optional<std::uint32_t> buffer;
};

// The engine for a game: the bytes korvel_engine.bin holds, to be loaded at places.origin, and the
// buffer it composes frames in, from build.buffer_address() on (build.buffer_size() bytes).
//
// From the origin: the table of entries (zx/engine_layout.h), the frame tables of the sets, the
// code, then the room where the first render builds its work tables (the unrolled copy of a page,
// then, on the next whole page, the bytes with their bits reversed), which the file carries as 0.
// Left to itself the buffer takes the top of memory and the block ends where the buffer starts, so
// that the code, the work tables and the tables nearest them lie above 7FFFh, where a 48K's ULA
// does not slow them down.
struct EngineBlock {
    EnginePlaces places;
    FrameBuild build;
    std::vector<std::uint8_t> bytes;
    std::size_t tables_size = 0;     // the frame tables'
    std::size_t code_size = 0;
    std::size_t workspace_size = 0;  // the work tables' room, with the bytes that put its page on one

    std::uint32_t end() const { return places.origin + std::uint32_t(bytes.size()); }
};

// The engine for the sets under the rules at the placement. A buffer off a page, a block or buffer
// that overlaps the ROM, the screen or the system variables (below 5CCBh), each other or the top of
// memory, and under or a buffer whose mask pages cannot mark open entries, are Failures that give
// the sizes; a set that does not fit names its listing's file (listing_path).
EngineBlock engine_block(const FrameSources& sources, FrameRules rules, EnginePlacement placement,
                         const std::filesystem::path& listing_path);

// The lowest address the engine and its buffer may take: the system variables end at 5CCAh.
inline constexpr std::uint32_t engine_lowest_address = 0x5CCB;

}  // namespace korvel
