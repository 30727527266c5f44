#pragma once

#include <cstddef>

// The layout of the tables zx/frame_tables.cpp packs and zx/frame_renderer.asm reads at its label
// frame_tables, and of the frame buffer their entries point into. It is written here only: the
// build writes these constants into frame_tables_layout.inc (zx/frame_tables_layout_equs.cpp),
// which the renderer INCLUDEs.
//
// The tables, from korvel_frame_tables: the header, the blocks and the covers (those of the
// farthest squares first), then each set: what every frame reads lies highest. The map is not
// among them: the renderer reads the one korvel_frame_use_map gave it (zx/engine_layout.h).
//   a set       its header, then each piece, the nearest square's first
//   a piece     some of the draws of one square: its header, then k DEFW, the closed bytes of
//               nearer pieces each of which closes every cell of this piece (when one of them is
//               0FFh the piece is left out), then its draws
//   a draw      one run of a block's entries, or of a cover's records
//   a block     the entries of a view a game draws (those a count leaves unread are left out, as
//               are views no square shows)
//   an entry    the address of its cell's mask byte in the buffer (low byte (row mod 8) × 32 +
//               column first, high byte the third's mask page, under or with entry_closes clear
//               when the entry leaves its cell open), the attribute when the set has them, the
//               eight bytes top line first
//   a cover     the records of the cells a square's cover clears (those inside its outline that no
//               entry of its own draws), row by row
//   a record    a run of such cells along one row: the low byte of its first cell's mask byte
//               address, the third of the screen and the number of cells, and the attribute they
//               are cleared in when the set has them
namespace korvel::frame_tables_layout {

// The header: offsets from frame_tables.
inline constexpr std::size_t diagonal = 0;      // DEFB 1 when a diagonal set is given, else 0
inline constexpr std::size_t straight_set = 1;  // DEFW the straight set
inline constexpr std::size_t diagonal_set = 3;  // DEFW the diagonal set, 0 without one (a diagonal
                                                // facing then shows an empty frame)
inline constexpr std::size_t header_size = 5;   // the sets follow the header

// A set's header.
inline constexpr std::size_t set_attributes = 0;  // DEFB 1 when its entries carry an attribute byte
inline constexpr std::size_t set_pieces = 1;      // DEFW the number of pieces
inline constexpr std::size_t set_header_size = 3;

// A piece's header. Its square is P + along·U + across·V (see scene/frame_plan.h).
inline constexpr std::size_t piece_along = 0;   // DEFB along (signed)
inline constexpr std::size_t piece_across = 1;  // DEFB across (signed)
inline constexpr std::size_t piece_closed = 2;  // DEFB 0, overwritten while a frame is composed: 0FFh
                                                // when the piece's cells are closed to farther entries
                                                // (its square is a wall, or nearer pieces hide it)
inline constexpr std::size_t piece_counts = 3;  // DEFB the bit fields below
inline constexpr std::size_t piece_header_size = 4;
inline constexpr std::size_t piece_face = 4;    // in the tables of several wall faces only: DEFB the
                                                // face a square must hold for the piece to be drawn
                                                // (1 "#", 2 "A" … 27 "Z"), after the header
inline constexpr std::size_t faced_piece_header_size = 5;
inline constexpr unsigned piece_draws_mask = 0x1F;    // the number of draws, 1 to piece_max_draws
inline constexpr std::size_t piece_max_draws = 31;
inline constexpr unsigned piece_hiders_mask = 0x60;   // k, the closed bytes named, 0 to piece_max_hiders
inline constexpr unsigned piece_hiders_shift = 5;
inline constexpr std::size_t piece_max_hiders = 3;
inline constexpr unsigned piece_same_square = 0x80;   // the square is the piece before's
inline constexpr std::size_t hider_size = 2;          // each closed byte's DEFW

// A draw.
inline constexpr std::size_t draw_flags = 0;      // DEFB the flags below, and in the bits from
                                                  // draw_count_shift the high byte of how many
inline constexpr unsigned draw_mirrored = 1;      // the entries' mirror images (column c at 31 − c,
                                                  // bits reversed)
inline constexpr unsigned draw_cover = 2;         // a run of a cover's records (with draw_mirrored: the
                                                  // records' mirror images, each run leftwards from
                                                  // column 31 − c)
inline constexpr unsigned draw_count_shift = 2;
inline constexpr std::size_t draw_first = 1;      // DEFW the first entry
inline constexpr std::size_t draw_count_low = 3;  // DEFB the low byte of how many
inline constexpr std::size_t draw_size = 4;
inline constexpr std::size_t draw_max_entries = 16383;  // how many in 14 bits

// An entry.
inline constexpr unsigned entry_closes = 0x20;  // in the high byte: set in every mask page's number
                                                // (under or a buffer must lie so: FrameBuild::
                                                // marks_open_entries), cleared under or for an entry
                                                // that leaves its cell open (class 128 or 192 with a
                                                // neighbour outside its square's cover)
inline constexpr std::size_t entry_lines = 8;
inline constexpr std::size_t entry_size = 2 + entry_lines;                 // without an attribute
inline constexpr std::size_t attributed_entry_size = 2 + 1 + entry_lines;  // with one

// A cover's record.
inline constexpr std::size_t record_cell = 0;       // DEFB the low byte of the first cell's mask byte address
inline constexpr std::size_t record_cells = 1;      // DEFB the bit fields below
inline constexpr unsigned record_cells_mask = 0x1F; // how many cells, less one (0 to 31)
inline constexpr unsigned record_third_shift = 5;   // the third of the screen (0 to 2) in bits 5 and 6
inline constexpr std::size_t record_attribute = 2;  // DEFB the attribute, in a set with attributes
inline constexpr std::size_t record_size = 2;
inline constexpr std::size_t attributed_record_size = 3;

// The frame buffer, from its address to 65535: for each third of the screen a mask page, the
// third's eight pixel line pages (as on the screen) and, in the builds for sets with attribute
// bytes, its attribute page.
inline constexpr std::size_t third_pages = 1 + entry_lines;
inline constexpr std::size_t attributed_third_pages = third_pages + 1;
inline constexpr std::size_t attribute_page = third_pages;  // pages on from the mask page

}  // namespace korvel::frame_tables_layout
