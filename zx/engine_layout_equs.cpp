// Writes engine_layout.inc, the engine's table and map format as its Z80 source INCLUDEs them
// (korvel_asm_layout in cmake/z80.cmake). Run by the build, not shipped.
#include "zx/asm_equs.h"
#include "zx/engine_layout.h"

namespace layout = korvel::engine_layout;

// Each name is an equate the engine's Z80 source uses, and each value is read from
// engine_layout.h. A changed layout constant reaches engine_layout.inc at the next build with no
// edit here, but a new constant needs its own line.
int main(int argc, char** argv)
{
    const korvel::AsmEqu equs[] = {
        {"KORVEL_ENGINE_ENTRY_SIZE", layout::entry_size},
        {"KORVEL_ENGINE_USE_MAP", layout::use_map},
        {"KORVEL_ENGINE_RENDER", layout::render},
        {"KORVEL_ENGINE_WALL", layout::wall},
        {"KORVEL_ENGINE_SET_WALL", layout::set_wall},
        {"KORVEL_ENGINE_MAP_IN_USE", layout::map_in_use},
        {"KORVEL_ENGINE_X", layout::x},
        {"KORVEL_ENGINE_Y", layout::y},
        {"KORVEL_ENGINE_FACING", layout::facing},
        {"KORVEL_ENGINE_TABLE_SIZE", layout::table_size},
        {"KORVEL_MAP_WIDTH", layout::map_width},
        {"KORVEL_MAP_HEIGHT", layout::map_height},
        {"KORVEL_MAP_ROW_BYTES", layout::map_row_bytes},
        {"KORVEL_MAP_SQUARE_BITS", layout::map_square_bits},
        {"KORVEL_MAP_START_X", layout::map_start_x},
        {"KORVEL_MAP_START_Y", layout::map_start_y},
        {"KORVEL_MAP_START_FACING", layout::map_start_facing},
        {"KORVEL_MAP_SQUARES", layout::map_squares},
        {"KORVEL_MAP_OUTSIDE_VALUE", layout::outside_value},
    };
    // Passes the program's arguments, the header's name and the list to write_asm_equs. Its result
    // becomes the exit status, which the build sees.
    return korvel::write_asm_equs(argc, argv, "zx/engine_layout.h", equs);
}
