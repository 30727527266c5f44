#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "scene/frame.h"
#include "zx/frame_tables_layout.h"

namespace korvel {

// The build of zx/frame_renderer.asm a maze needs (its FRAME_OR and FRAME_ATTRIBUTES), and the
// buffer that build composes a frame in (laid out as zx/frame_tables_layout.h says): from
// buffer_address, the top of memory's last buffer_size bytes unless the engine is given another
// page (its FRAME_BUFFER_PAGE).
struct FrameBuild {
    bool or_edges = false;    // the loops of the or rule, else those of replace
    bool attributes = false;  // the loop for entries with attributes and the attribute pages
    std::optional<std::uint8_t> buffer_page;  // the buffer's first page, when not at the top

    // The pages of each third of the screen, from its mask page.
    std::size_t third_pages() const
    {
        return attributes ? frame_tables_layout::attributed_third_pages : frame_tables_layout::third_pages;
    }
    std::size_t buffer_size() const { return 3 * 256 * third_pages(); }  // 6,912 or 7,680 bytes
    std::uint16_t buffer_address() const
    {
        return buffer_page ? std::uint16_t(256 * *buffer_page) : std::uint16_t(65536 - buffer_size());
    }
    // Under or an entry that leaves its cell open is told by a bit its mask page's number has
    // clear (frame_tables_layout::entry_closes): a buffer whose every mask page has it set.
    bool marks_open_entries() const
    {
        for (std::size_t third = 0; third < 3; ++third)
            if (((buffer_address() / 256 + third * third_pages()) & frame_tables_layout::entry_closes) == 0)
                return false;
        return true;
    }
};

// Where the renderer builds its work tables (its frame_reverse_page and frame_copy_at): the page of
// each byte with its bits reversed, and the unrolled copy of a page.
struct FrameWorkspace {
    std::uint8_t reverse_page = 0;
    std::uint16_t copy_at = 0;
};

// The work tables of a program whose renderer starts at `code` (the copy of a page takes copy_size
// bytes): right below it, above 7FFFh where a 48K does not slow them down (the copy, then the
// reversed bytes on the whole page below the copy's), when its tables, ending at `tables_end`, end
// below them; otherwise below 24000, in the printer buffer and the system variables from 5B00h,
// where only a program that never returns to BASIC nor runs the ROM's interrupt may put them.
inline FrameWorkspace frame_workspace(std::size_t tables_end, std::uint16_t code, std::size_t copy_size)
{
    const std::uint16_t copy_at = std::uint16_t(code - copy_size);
    const std::uint8_t reverse_page = std::uint8_t(copy_at / 256 - 1);
    if (tables_end <= std::size_t(reverse_page) * 256)
        return {.reverse_page = reverse_page, .copy_at = copy_at};
    return {.reverse_page = 0x5B, .copy_at = 0x5C00};
}

// The build the sources need under the edge rule: with attributes when either set carries them, its
// buffer at the top of memory.
FrameBuild frame_build(const FrameSources& sources, Edges edges);

// What the renderer reads at its label frame_tables, and the size of each part.
struct FrameTables {
    std::vector<std::uint8_t> bytes;  // to be placed at the frame_tables address
    std::size_t least_hidden = 0;     // the runs skipped: of this many cells or more
    std::size_t index_size = 0;       // the header, the index of the views and their covers' records
    std::size_t listings_size = 0;    // the entries of the listings' blocks a game draws, and merged ones
};

// The tables for frames of the sets under the edge rule and the cover, to be loaded at `address`,
// in the layout of zx/frame_tables_layout.h: the header, the pieces of frame_tables_plan
// (zx/frame_tables_plan.h) for each set, skipping runs of least_hidden cells or more, then the
// listings' blocks, the merged ones and the covers' records, each cell given as its mask byte's
// address in the build's buffer.
FrameTables frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                         std::uint16_t address, std::size_t least_hidden);
inline constexpr std::size_t no_skipped_runs = std::numeric_limits<std::size_t>::max();

// The frame_tables at `address` that skip the most (runs of 16 cells or more, or else of longer
// runs only) and still end at `end` or below (where the program that holds the renderer starts);
// when none does, the smallest, whose sizes a refusal gives. The runs a frame skips cost index
// bytes, which a set that fills the memory cannot spare.
FrameTables fitting_frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                                 std::uint16_t address, std::uint16_t end);
// The same where `fits` says which sizes fit.
FrameTables fitting_frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                                 std::uint16_t address, const std::function<bool(std::size_t size)>& fits);

}  // namespace korvel
