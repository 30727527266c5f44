#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sprite/cell_grid.h"
#include "common/controls.h"
#include "common/output_file.h"

namespace korvel {

// One occupied character cell of a view.
struct sprite_entry {
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::int32_t attr = 0;
    std::array<std::uint8_t, 8> data{};  // line 1 (top) first; bit 7 is the leftmost pixel
    std::uint8_t edge_mark = 0;
    std::uint8_t end_mark = 0;
};

// The entries of the current view; a view has at most one entry per cell.
struct type_sprite {
    std::string name;
    std::int32_t count = 0;
    std::array<sprite_entry, CellGrid::columns * CellGrid::rows> entries;
};

// Collects the pixels of one view in the cell grid and writes the view as a block of Z80 DEFB
// lines to the open listing.
class SpriteEncoder {
public:
    explicit SpriteEncoder(const Controls& settings) : settings_(settings) {}

    CellGrid cell_grid;
    std::int32_t screen_x = 0;
    std::int32_t screen_y = 0;
    std::string sprite_name;
    type_sprite sprite;

    // The bytes the listing's DEFB lines declare so far; kept wide so that no number of views
    // can wrap it.
    std::int64_t byte_total = 0;
    OutputFile listing_file;

    // Starts a view: the sprite takes sprite_name and the whole grid is cleared.
    void put_name_sprite();
    // Sets the pixel (screen_x, screen_y); a pixel off the screen is ignored.
    void build_sprite();
    // Appends the view's block to listing_file and adds its bytes to byte_total; a view with no
    // entry inside the window writes nothing.
    void put_sprite();
    // The line that closes a listing: "; всего: N байт" in Windows-1251.
    void write_total_line();

private:
    void extract_entries();
    void mark_neighbours();
    std::string block_text(std::int32_t kept_count, std::int32_t max_col, std::int32_t max_row) const;

    const Controls& settings_;
};

}  // namespace korvel
