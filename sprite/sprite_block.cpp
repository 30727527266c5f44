#include "sprite/sprite_block.h"

#include <array>
#include <bit>
#include <cstdint>

namespace korvel {

namespace {

constexpr int columns = ViewPixels::width / 8;
constexpr int rows = ViewPixels::height / 8;
constexpr int cells_per_word = 64 / 8;

// Which character cells hold a set pixel: bit c of a row's mask is column c.
using Occupancy = std::array<std::uint32_t, rows>;

Occupancy occupancy(const ViewPixels& pixels)
{
    Occupancy occupied{};
    for (int row = 0; row < rows; ++row) {
        for (int w = 0; w < ViewPixels::words_per_row; ++w) {
            std::uint64_t lines = 0;
            for (int line = 0; line < 8; ++line)
                lines |= pixels.word(8 * row + line, w);
            for (int k = 0; k < cells_per_word; ++k)
                if ((lines >> (8 * k) & 0xFF) != 0)
                    occupied[std::size_t(row)] |= std::uint32_t(1) << (cells_per_word * w + k);
        }
    }
    return occupied;
}

bool occupied(const Occupancy& occupied, int column, int row)
{
    return (occupied[std::size_t(row)] >> column & 1) != 0;
}

// The class of an occupied cell (ListingEntry::entry_class) comes from every occupied cell of the
// view, also those that the window leaves out. A cell on the screen's border is on the outline
// whatever surrounds it; any other has its four neighbours on the screen.
std::uint8_t entry_class(const Occupancy& cells, int column, int row)
{
    if (column == 0 || column == columns - 1 || row == 0 || row == rows - 1)
        return outline_cell;
    const bool left = occupied(cells, column - 1, row);
    const bool right = occupied(cells, column + 1, row);
    const bool gap_above_or_below = !occupied(cells, column, row - 1) || !occupied(cells, column, row + 1);
    if (!left || (right && gap_above_or_below))
        return outline_cell;
    return right ? inner_cell : run_end_cell;
}

// A line of a cell as the screen holds it, bit 7 the leftmost pixel, from the byte of a row word
// whose bit 0 is the leftmost.
std::uint8_t screen_byte(std::uint64_t word, int k)
{
    static constexpr auto reversed = [] {
        std::array<std::uint8_t, 256> table{};
        for (unsigned v = 0; v < 256; ++v)
            for (unsigned i = 0; i < 8; ++i)
                if (v >> i & 1)
                    table[v] |= std::uint8_t(1 << (7 - i));
        return table;
    }();
    return reversed[word >> (8 * k) & 0xFF];
}

struct Window {
    int max_col = columns - 1;
    int max_row = rows - 1;
};

// Each box sets both limits rather than narrowing one, so they do not combine: the later test
// wins, the X box's window with both single-axis boxes ticked, and only CheckBox5 gives the
// quarter. Listings made with two boxes ticked depend on that order.
Window reduced_window(const ListingOptions& options)
{
    Window window;
    if (options.reduce_y)
        window = {15, 23};
    if (options.reduce_x)
        window = {31, 11};
    if (options.reduce_xy)
        window = {15, 11};
    return window;
}

}  // namespace

void make_sprite_block(const ViewPixels& pixels, const std::string& name, const ListingOptions& options,
                       ListingView& block)
{
    block.name = name;
    std::vector<ListingEntry>& entries = block.entries;
    entries.clear();
    const Occupancy cells = occupancy(pixels);

    // Rebasing takes its base from every occupied cell of the view, also those outside the window;
    // the window is judged on the screen position, before any rebasing.
    std::uint32_t any_row = 0;
    int base_row = rows;
    for (int row = rows - 1; row >= 0; --row) {
        any_row |= cells[std::size_t(row)];
        if (cells[std::size_t(row)] != 0)
            base_row = row;
    }
    const int base_column = std::countr_zero(any_row);
    const Window window = reduced_window(options);

    for (int row = 0; row <= window.max_row; ++row) {
        for (std::uint32_t left = cells[std::size_t(row)]; left != 0; left &= left - 1) {
            const int column = std::countr_zero(left);
            if (column > window.max_col)
                break;
            ListingEntry& entry = entries.emplace_back();
            entry.entry_class = entry_class(cells, column, row);
            entry.row = std::uint8_t(options.rebase_rows ? row - base_row : row);
            entry.column = std::uint8_t(options.rebase_columns ? column - base_column : column);
            if (options.attributes)
                entry.attribute = options.attribute;
            const int w = column / cells_per_word;
            for (int line = 0; line < 8; ++line) {
                const std::uint8_t byte = screen_byte(pixels.word(8 * row + line, w), column % cells_per_word);
                entry.data[std::size_t(line)] = options.invert ? std::uint8_t(255 - byte) : byte;
            }
        }
    }
}

}  // namespace korvel
