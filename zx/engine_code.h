#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zx/frame_tables.h"

namespace korvel {

// Where the engine's parts lie: the table of entries at the origin (the frame tables follow it),
// the code, the frame buffer, which starts on a page, and the work tables the first frame builds,
// the unrolled copy of a page and the page of bytes with their bits reversed.
struct EnginePlaces {
    std::uint16_t origin = 0;
    std::uint16_t code = 0;
    std::uint8_t buffer_page = 0;
    std::uint16_t copy = 0;
    std::uint8_t reverse_page = 0;
};

// zx/engine.asm in a build of the renderer, moved to the places: the table's bytes for the origin
// and the code's for its address.
struct EngineCode {
    std::vector<std::uint8_t> table;  // engine_layout::table_size bytes
    std::vector<std::uint8_t> code;
    std::size_t moved_size = 0;       // the offset in the code of korvel_frame_moved_size (a word): how
                                      // many bytes the first frame moves from the copy's place to 5C00h
};

// The build's buffer_page is ignored: the places give the buffer.
EngineCode engine_code(const FrameBuild& build, EnginePlaces places);

// The bytes of the build's code, wherever it lies.
std::size_t engine_code_size(const FrameBuild& build);

// The bytes of the unrolled copy of a page (the renderer's frame_copy_size), the same in every build.
std::size_t engine_copy_size();

}  // namespace korvel
