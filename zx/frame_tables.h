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
    bool faces = false;       // several wall faces: each piece names its face, a map square holds one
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

// The build the sources need under the edge rule: with attributes when either set carries them, its
// buffer at the top of memory.
FrameBuild frame_build(const FrameSources& sources, Edges edges);

// What the renderer reads at its label korvel_frame_tables, and the size of each part.
struct FrameTables {
    std::vector<std::uint8_t> bytes;  // to be placed at the korvel_frame_tables address
    std::size_t least_hidden = 0;     // the runs skipped: of this many cells or more
    std::size_t index_size = 0;       // the header, the index of the views and their covers' records
    std::size_t listings_size = 0;    // the entries of the listings' blocks a game draws, and merged ones
    std::size_t moved_size = 0;       // the last bytes, loaded from TablesMoving::load, addressed at runtime
    bool copy_high = false;           // they leave the page copy room at TablesMoving::load (moved or not)
};

// Where the renderer's first frame may move the tables' last bytes so that they leave its code room
// for the page copy: they are loaded from `load` (the copy's place, right below the code) and
// addressed from `runtime` (its KORVEL_FRAME_MOVED_TO, 5C00h), at most `room` of them (the copy's
// size). Only a program that never gives the printer buffer and the system variables back to BASIC
// nor to the ROM's interrupt, the walk, moves them.
struct TablesMoving {
    std::uint16_t load = 0;
    std::uint16_t runtime = 0;
    std::size_t room = 0;
};

// Where a program's renderer builds its work tables (KORVEL_FRAME_REVERSE_PAGE, KORVEL_FRAME_COPY_AT)
// and how many of its tables' bytes it moves first (korvel_frame_moved_size).
struct FrameWorkspace {
    std::uint8_t reverse_page = 0;
    std::uint16_t copy_at = 0;
    std::size_t moved_size = 0;
};

// The work tables of a program whose renderer's code starts at `code` (the copy of a page takes
// copy_size bytes), its tables ending at `tables_end`: right below the code, above 7FFFh where a 48K
// does not slow them down (the copy, then the reversed bytes on the whole page below the copy's),
// when the tables leave them room; the copy there and the reversed bytes from 5B00h when the tables
// leave room for the copy (some of their bytes moved, as frame_tables packed them); otherwise both
// below 24000, from 5B00h and 5C00h.
FrameWorkspace frame_workspace(const FrameTables& tables, std::size_t tables_end, std::uint16_t code,
                               std::size_t copy_size);

// The tables for frames of the sets under the edge rule and the cover, to be loaded at `address`,
// in the layout of zx/frame_tables_layout.h: the header, the listings' blocks, the merged ones and
// the covers' records, those the farthest squares draw lowest, where a 48K's ULA slows the reads,
// then the pieces of frame_tables_plan (zx/frame_tables_plan.h) for each set, skipping runs of
// least_hidden cells or more; each cell given as its mask byte's address in the build's buffer.
// With `moving`, when they do not end at its load address, some of the farthest squares' blocks
// and covers go last, from there, addressed where they are moved to, if that makes them end there.
FrameTables frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                         std::uint16_t address, std::size_t least_hidden,
                         std::optional<TablesMoving> moving = std::nullopt);
inline constexpr std::size_t no_skipped_runs = std::numeric_limits<std::size_t>::max();

// The frame_tables at `address` that skip the most (runs of 16 cells or more, or else of longer
// runs only) and still end at `end` or below (where the program that holds the renderer starts);
// when none does, the smallest, whose sizes a refusal gives. The runs a frame skips cost index
// bytes, which a set that fills the memory cannot spare.
FrameTables fitting_frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                                 std::uint16_t address, std::uint16_t end,
                                 std::optional<TablesMoving> moving = std::nullopt);
// The same where `fits` says which sizes fit.
FrameTables fitting_frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                                 std::uint16_t address, const std::function<bool(std::size_t size)>& fits,
                                 std::optional<TablesMoving> moving = std::nullopt);

}  // namespace korvel
