// Writes frame_tables_layout.inc, the frame tables' layout as zx/frame_renderer.asm INCLUDEs it
// (korvel_asm_layout in cmake/z80.cmake). Run by the build, not shipped.
#include "zx/asm_equs.h"
#include "zx/frame_tables_layout.h"

namespace layout = korvel::frame_tables_layout;

int main(int argc, char** argv)
{
    const korvel::AsmEqu equs[] = {
        {"FRAME_TABLES_DIAGONAL", layout::diagonal},
        {"FRAME_TABLES_STRAIGHT_SET", layout::straight_set},
        {"FRAME_TABLES_DIAGONAL_SET", layout::diagonal_set},
        {"FRAME_TABLES_HEADER_SIZE", layout::header_size},
        {"FRAME_SET_ATTRIBUTES", layout::set_attributes},
        {"FRAME_SET_PIECES", layout::set_pieces},
        {"FRAME_SET_HEADER_SIZE", layout::set_header_size},
        {"FRAME_PIECE_ALONG", layout::piece_along},
        {"FRAME_PIECE_ACROSS", layout::piece_across},
        {"FRAME_PIECE_CLOSED", layout::piece_closed},
        {"FRAME_PIECE_COUNTS", layout::piece_counts},
        {"FRAME_PIECE_HEADER_SIZE", layout::piece_header_size},
        {"FRAME_PIECE_DRAWS_MASK", layout::piece_draws_mask},
        {"FRAME_PIECE_MAX_DRAWS", layout::piece_max_draws},
        {"FRAME_PIECE_HIDERS_MASK", layout::piece_hiders_mask},
        {"FRAME_PIECE_HIDERS_SHIFT", layout::piece_hiders_shift},
        {"FRAME_PIECE_MAX_HIDERS", layout::piece_max_hiders},
        {"FRAME_PIECE_SAME_SQUARE", layout::piece_same_square},
        {"FRAME_HIDER_SIZE", layout::hider_size},
        {"FRAME_DRAW_FLAGS", layout::draw_flags},
        {"FRAME_DRAW_MIRRORED", layout::draw_mirrored},
        {"FRAME_DRAW_COVER", layout::draw_cover},
        {"FRAME_DRAW_COUNT_SHIFT", layout::draw_count_shift},
        {"FRAME_DRAW_FIRST", layout::draw_first},
        {"FRAME_DRAW_COUNT_LOW", layout::draw_count_low},
        {"FRAME_DRAW_SIZE", layout::draw_size},
        {"FRAME_DRAW_MAX_ENTRIES", layout::draw_max_entries},
        {"FRAME_ENTRY_CLOSES", layout::entry_closes},
        {"FRAME_ENTRY_LINES", layout::entry_lines},
        {"FRAME_ENTRY_SIZE", layout::entry_size},
        {"FRAME_ATTRIBUTED_ENTRY_SIZE", layout::attributed_entry_size},
        {"FRAME_RECORD_CELL", layout::record_cell},
        {"FRAME_RECORD_CELLS", layout::record_cells},
        {"FRAME_RECORD_CELLS_MASK", layout::record_cells_mask},
        {"FRAME_RECORD_THIRD_SHIFT", layout::record_third_shift},
        {"FRAME_RECORD_ATTRIBUTE", layout::record_attribute},
        {"FRAME_RECORD_SIZE", layout::record_size},
        {"FRAME_ATTRIBUTED_RECORD_SIZE", layout::attributed_record_size},
        {"FRAME_THIRD_PAGES", layout::third_pages},
        {"FRAME_ATTRIBUTED_THIRD_PAGES", layout::attributed_third_pages},
        {"FRAME_ATTRIBUTE_PAGE", layout::attribute_page},
    };
    return korvel::write_asm_equs(argc, argv, "zx/frame_tables_layout.h", equs);
}
