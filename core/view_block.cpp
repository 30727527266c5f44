#include "core/view_block.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace korvel {

namespace {

static_assert(ViewPixels::width == CellGrid::width && ViewPixels::height == CellGrid::height);

// The set pixels as a cell grid, every other pixel clear.
void fill(const ViewPixels& pixels, CellGrid& grid)
{
    // A cell line's eight elements lie together, bit 0 (the rightmost pixel) first: byte v of a
    // row's words, whose bit i is pixel 8c + i, becomes the elements of bits 7 - i.
    static constexpr auto elements = [] {
        std::array<std::uint64_t, 256> table{};
        for (unsigned v = 0; v < 256; ++v)
            for (unsigned i = 0; i < 8; ++i)
                if (v >> i & 1)
                    table[v] |= std::uint64_t(1) << (8 * (7 - i));
        return table;
    }();
    grid.clear();
    for (int y = 0; y < ViewPixels::height; ++y) {
        for (int w = 0; w < ViewPixels::words_per_row; ++w) {
            const std::uint64_t word = pixels.word(y, w);
            if (word == 0)
                continue;
            for (int k = 0; k < 8; ++k) {
                const unsigned v = unsigned(word >> (8 * k)) & 0xFF;
                if (v != 0)
                    std::memcpy(&grid.at(8 * w + k, y / 8, y % 8 + 1, 0), &elements[v], 8);
            }
        }
    }
}

}  // namespace

void make_view_block(const ViewPixels& pixels, const std::string& name, const ListingOptions& options, CellGrid& grid,
                     ListingView& block)
{
    // Most views of a pass set no pixel at all, and a block without entries writes nothing.
    if (pixels.empty()) {
        block.name = name;
        block.entries.clear();
        return;
    }
    fill(pixels, grid);
    make_sprite_block(grid, name, options, block);
}

}  // namespace korvel
