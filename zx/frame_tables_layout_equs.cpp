// Writes frame_tables_layout.inc, the frame tables' layout as zx/frame_renderer.asm INCLUDEs it
// (korvel_asm_layout in cmake/z80.cmake). Run by the build, not shipped.
#include "zx/asm_equs.h"
#include "zx/frame_tables_layout.h"

namespace layout = korvel::frame_tables_layout;

// Hands its whole command line to write_asm_equs unchanged, so any arguments the build passes are
// read there and not here.
int main(int argc, char** argv)
{
    // Each pair gives the symbol name the assembly uses and the value it stands for. Values are
    // read from the layout namespace rather than written here, so a layout change in the header
    // reaches the generated include when this program runs again. A constant added to the header
    // needs its own line here before the assembly can name it. The names run from the tables'
    // header through sets, pieces, hiders, draws, entries and records to pages.
    const korvel::AsmEqu equs[] = {
        {"KORVEL_FRAME_TABLES_DIAGONAL", layout::diagonal},
        {"KORVEL_FRAME_TABLES_STRAIGHT_SET", layout::straight_set},
        {"KORVEL_FRAME_TABLES_DIAGONAL_SET", layout::diagonal_set},
        {"KORVEL_FRAME_TABLES_HEADER_SIZE", layout::header_size},
        {"KORVEL_FRAME_SET_ATTRIBUTES", layout::set_attributes},
        {"KORVEL_FRAME_SET_PIECES", layout::set_pieces},
        {"KORVEL_FRAME_SET_HEADER_SIZE", layout::set_header_size},
        {"KORVEL_FRAME_PIECE_ALONG", layout::piece_along},
        {"KORVEL_FRAME_PIECE_ACROSS", layout::piece_across},
        {"KORVEL_FRAME_PIECE_CLOSED", layout::piece_closed},
        {"KORVEL_FRAME_PIECE_COUNTS", layout::piece_counts},
        {"KORVEL_FRAME_PIECE_HEADER_SIZE", layout::piece_header_size},
        {"KORVEL_FRAME_PIECE_FACE", layout::piece_face},
        {"KORVEL_FRAME_FACED_PIECE_HEADER_SIZE", layout::faced_piece_header_size},
        {"KORVEL_FRAME_PIECE_DRAWS_MASK", layout::piece_draws_mask},
        {"KORVEL_FRAME_PIECE_MAX_DRAWS", layout::piece_max_draws},
        {"KORVEL_FRAME_PIECE_HIDERS_MASK", layout::piece_hiders_mask},
        {"KORVEL_FRAME_PIECE_HIDERS_SHIFT", layout::piece_hiders_shift},
        {"KORVEL_FRAME_PIECE_MAX_HIDERS", layout::piece_max_hiders},
        {"KORVEL_FRAME_PIECE_SAME_SQUARE", layout::piece_same_square},
        {"KORVEL_FRAME_HIDER_SIZE", layout::hider_size},
        {"KORVEL_FRAME_DRAW_FLAGS", layout::draw_flags},
        {"KORVEL_FRAME_DRAW_MIRRORED", layout::draw_mirrored},
        {"KORVEL_FRAME_DRAW_COVER", layout::draw_cover},
        {"KORVEL_FRAME_DRAW_COUNT_SHIFT", layout::draw_count_shift},
        {"KORVEL_FRAME_DRAW_FIRST", layout::draw_first},
        {"KORVEL_FRAME_DRAW_COUNT_LOW", layout::draw_count_low},
        {"KORVEL_FRAME_DRAW_SIZE", layout::draw_size},
        {"KORVEL_FRAME_DRAW_MAX_ENTRIES", layout::draw_max_entries},
        {"KORVEL_FRAME_ENTRY_CLOSES", layout::entry_closes},
        {"KORVEL_FRAME_ENTRY_LINES", layout::entry_lines},
        {"KORVEL_FRAME_ENTRY_SIZE", layout::entry_size},
        {"KORVEL_FRAME_ATTRIBUTED_ENTRY_SIZE", layout::attributed_entry_size},
        {"KORVEL_FRAME_RECORD_CELL", layout::record_cell},
        {"KORVEL_FRAME_RECORD_CELLS", layout::record_cells},
        {"KORVEL_FRAME_RECORD_CELLS_MASK", layout::record_cells_mask},
        {"KORVEL_FRAME_RECORD_THIRD_SHIFT", layout::record_third_shift},
        {"KORVEL_FRAME_RECORD_ATTRIBUTE", layout::record_attribute},
        {"KORVEL_FRAME_RECORD_SIZE", layout::record_size},
        {"KORVEL_FRAME_ATTRIBUTED_RECORD_SIZE", layout::attributed_record_size},
        {"KORVEL_FRAME_THIRD_PAGES", layout::third_pages},
        {"KORVEL_FRAME_ATTRIBUTED_THIRD_PAGES", layout::attributed_third_pages},
        {"KORVEL_FRAME_ATTRIBUTE_PAGE", layout::attribute_page},
    };
    // The process's exit status is whatever write_asm_equs returns. The path passed with the table
    // is the header these values are defined in.
    return korvel::write_asm_equs(argc, argv, "zx/frame_tables_layout.h", equs);
}
