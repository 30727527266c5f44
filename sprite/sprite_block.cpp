#include "sprite/sprite_block.h"

#include <algorithm>

namespace korvel {

namespace {

// Every occupied cell, column by column and top to bottom within a column.
void extract_entries(const CellGrid& grid, type_sprite& sprite)
{
    sprite.count = 0;
    for (int column = 0; column < CellGrid::columns; ++column) {
        for (int row = 0; row < CellGrid::rows; ++row) {
            if (!grid.occupied(column, row))
                continue;
            sprite_entry& entry = sprite.entries[std::size_t(sprite.count++)];
            entry.row = row;
            entry.col = column;
            entry.attr = 1;
            for (int line = 1; line <= 8; ++line)
                entry.data[std::size_t(line - 1)] = grid.byte(column, row, line);
            entry.edge_mark = 0;
            entry.end_mark = 0;
        }
    }
}

// The marks come from every occupied cell of the view, also those that the window leaves out.
void mark_neighbours(const CellGrid& grid, type_sprite& sprite)
{
    const auto is_entry = [&grid](int column, int row) {
        return column >= 0 && column < CellGrid::columns && row >= 0 && row < CellGrid::rows
            && grid.occupied(column, row);
    };
    for (std::int32_t i = 0; i < sprite.count; ++i) {
        sprite_entry& entry = sprite.entries[std::size_t(i)];
        const bool below = is_entry(entry.col, entry.row + 1);
        const bool above = is_entry(entry.col, entry.row - 1);
        const bool right = is_entry(entry.col + 1, entry.row);
        const bool left = is_entry(entry.col - 1, entry.row);
        entry.edge_mark = 0;
        entry.end_mark = 0;
        if (!above && right && left)
            entry.edge_mark = 1;
        if (!below && right && left)
            entry.edge_mark = 1;
        if (!left)
            entry.edge_mark = 1;
        if (!right)
            entry.end_mark = 1;
        if (entry.col == 0 || entry.col == CellGrid::columns - 1 || entry.row == 0
            || entry.row == CellGrid::rows - 1) {
            entry.edge_mark = 1;
            entry.end_mark = 1;
        }
    }
}

std::uint8_t cell_class(const sprite_entry& entry)
{
    if (entry.edge_mark == 1)
        return 128;
    return entry.end_mark == 1 ? 192 : 64;
}

struct Window {
    std::int32_t max_col = CellGrid::columns - 1;
    std::int32_t max_row = CellGrid::rows - 1;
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

void make_sprite_block(const CellGrid& grid, const std::string& name, const ListingOptions& options,
                       SpriteBlock& block)
{
    block.name = name;
    block.with_attributes = options.attributes;
    block.entries.clear();

    type_sprite sprite;
    sprite.name = name;
    extract_entries(grid, sprite);
    if (sprite.count == 0)
        return;
    mark_neighbours(grid, sprite);

    // A bubble sort that exchanges only on a strictly smaller row is stable: within a row the
    // entries keep the ascending columns of the extraction.
    const auto first = sprite.entries.begin();
    const auto last = first + sprite.count;
    std::stable_sort(first, last, [](const sprite_entry& a, const sprite_entry& b) { return a.row < b.row; });

    // The window is judged on the screen position, before any rebasing; the entries inside it are
    // flagged in entry order so that rebasing changes only the numbers written.
    const Window window = reduced_window(options);
    std::array<bool, CellGrid::columns * CellGrid::rows> inside{};
    for (std::int32_t i = 0; i < sprite.count; ++i) {
        const sprite_entry& entry = sprite.entries[std::size_t(i)];
        inside[std::size_t(i)] = entry.row <= window.max_row && entry.col <= window.max_col;
    }

    // Rebasing takes its base from every entry of the view, also those outside the window.
    if (options.rebase_columns) {
        const std::int32_t base_col =
            std::min_element(first, last, [](const auto& a, const auto& b) { return a.col < b.col; })->col;
        for (auto it = first; it != last; ++it)
            it->col -= base_col;
    }
    if (options.rebase_rows) {
        const std::int32_t base_row = first->row;
        for (auto it = first; it != last; ++it)
            it->row -= base_row;
    }

    for (std::int32_t i = 0; i < sprite.count; ++i) {
        if (!inside[std::size_t(i)])
            continue;
        const sprite_entry& entry = sprite.entries[std::size_t(i)];
        BlockEntry& line = block.entries.emplace_back();
        line.cell_class = cell_class(entry);
        line.row = entry.row;
        line.col = entry.col;
        line.attr = entry.attr;
        for (std::size_t k = 0; k < entry.data.size(); ++k)
            line.bytes[k] = options.invert ? std::uint8_t(255 - entry.data[k]) : entry.data[k];
    }
}

}  // namespace korvel
