// Writes engine_layout.inc, the engine's table and map format as its Z80 source INCLUDEs them
// (korvel_asm_layout in cmake/z80.cmake). Run by the build, not shipped.
#include "zx/asm_equs.h"
#include "zx/engine_layout.h"

namespace layout = korvel::engine_layout;

int main(int argc, char** argv)
{
    const korvel::AsmEqu equs[] = {
        {"ENGINE_ENTRY_SIZE", layout::entry_size},
        {"ENGINE_USE_MAP", layout::use_map},
        {"ENGINE_RENDER", layout::render},
        {"ENGINE_WALL", layout::wall},
        {"ENGINE_SET_WALL", layout::set_wall},
        {"ENGINE_MAP_IN_USE", layout::map_in_use},
        {"ENGINE_X", layout::x},
        {"ENGINE_Y", layout::y},
        {"ENGINE_FACING", layout::facing},
        {"ENGINE_TABLE_SIZE", layout::table_size},
        {"MAP_WIDTH", layout::map_width},
        {"MAP_HEIGHT", layout::map_height},
        {"MAP_ROW_BYTES", layout::map_row_bytes},
        {"MAP_SQUARE_BITS", layout::map_square_bits},
        {"MAP_START_X", layout::map_start_x},
        {"MAP_START_Y", layout::map_start_y},
        {"MAP_START_FACING", layout::map_start_facing},
        {"MAP_SQUARES", layout::map_squares},
        {"MAP_OUTSIDE_VALUE", layout::outside_value},
    };
    return korvel::write_asm_equs(argc, argv, "zx/engine_layout.h", equs);
}
