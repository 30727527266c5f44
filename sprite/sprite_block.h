#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sprite/cell_grid.h"
#include "sprite/listing_options.h"

namespace korvel {

// One occupied character cell of a view, with the marks its neighbours give it.
struct sprite_entry {
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::int32_t attr = 0;
    std::array<std::uint8_t, 8> data{};  // line 1 (top) first; bit 7 is the leftmost pixel
    std::uint8_t edge_mark = 0;
    std::uint8_t end_mark = 0;
};

// The entries of a view; a view has at most one entry per cell.
struct type_sprite {
    std::string name;
    std::int32_t count = 0;
    std::array<sprite_entry, CellGrid::columns * CellGrid::rows> entries;
};

// An entry line of a block, with every number as the listing writes it.
struct BlockEntry {
    // The class goes into bits 7 and 6 of the entry's first byte, beside the row. It tells a
    // game what surrounds the cell without looking at other entries: 64, a cell inside the wall
    // with neighbours on all four sides; 192, the last cell of a run along its row (a neighbour
    // on the left, none on the right); 128, a cell on the outline: the first cell of a run, a
    // cell between two others with a gap above or below it, a lone cell, any cell on the
    // screen's border.
    std::uint8_t cell_class = 0;
    std::int32_t row = 0;  // after rebasing
    std::int32_t col = 0;  // after rebasing
    std::int32_t attr = 0;
    std::array<std::uint8_t, 8> bytes{};  // inverted where the listing asks for it
};

// A view's block in the listing: its name, the count of entries and an entry line for each. A
// block without entries is not written at all.
struct SpriteBlock {
    std::string name;
    bool with_attributes = false;
    std::vector<BlockEntry> entries;

    // The bytes the block assembles to: the count, one byte or a word, then row, column, the
    // attribute where there is one, and eight screen bytes per entry.
    std::int64_t byte_count(bool wide_counts = false) const
    {
        return entries.empty() ? 0
                               : (wide_counts ? 2 : 1) + std::int64_t(entries.size()) * (with_attributes ? 11 : 10);
    }
};

// The cells of the grid as a view's block: extracted column by column, marked by their
// neighbours, sorted by row, kept inside the window the options reduce the screen to and
// rebased. The block's storage is reused, so a caller that keeps one block allocates nothing
// per view.
void make_sprite_block(const CellGrid& grid, const std::string& name, const ListingOptions& options,
                       SpriteBlock& block);

}  // namespace korvel
