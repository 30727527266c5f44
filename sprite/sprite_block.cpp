#include "sprite/sprite_block.h"

#include <algorithm>

namespace korvel {

namespace {

// The class of an occupied cell (ListingEntry::entry_class) comes from every occupied cell of the
// view, also those that the window leaves out. A cell on the screen's border is on the outline
// whatever surrounds it; any other has its four neighbours on the screen.
std::uint8_t entry_class(const CellGrid& grid, int column, int row)
{
    if (column == 0 || column == CellGrid::columns - 1 || row == 0 || row == CellGrid::rows - 1)
        return 128;
    const bool left = grid.occupied(column - 1, row);
    const bool right = grid.occupied(column + 1, row);
    const bool gap_above_or_below = !grid.occupied(column, row - 1) || !grid.occupied(column, row + 1);
    if (!left || (right && gap_above_or_below))
        return 128;
    return right ? 64 : 192;
}

// Every occupied cell, column by column and top to bottom within a column.
void extract_entries(const CellGrid& grid, const ListingOptions& options, std::vector<ListingEntry>& entries)
{
    for (int column = 0; column < CellGrid::columns; ++column) {
        for (int row = 0; row < CellGrid::rows; ++row) {
            if (!grid.occupied(column, row))
                continue;
            ListingEntry& entry = entries.emplace_back();
            entry.entry_class = entry_class(grid, column, row);
            entry.row = std::uint8_t(row);
            entry.column = std::uint8_t(column);
            if (options.attributes)
                entry.attribute = options.attribute;
            for (int line = 1; line <= 8; ++line) {
                const std::uint8_t byte = grid.byte(column, row, line);
                entry.data[std::size_t(line - 1)] = options.invert ? std::uint8_t(255 - byte) : byte;
            }
        }
    }
}

struct Window {
    int max_col = CellGrid::columns - 1;
    int max_row = CellGrid::rows - 1;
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
                       ListingView& block)
{
    block.name = name;
    std::vector<ListingEntry>& entries = block.entries;
    entries.clear();
    extract_entries(grid, options, entries);
    if (entries.empty())
        return;

    // Within a row the entries keep the ascending columns of the extraction.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ListingEntry& a, const ListingEntry& b) { return a.row < b.row; });

    // Rebasing takes its base from every entry of the view, also those outside the window; the
    // window is judged on the screen position, before any rebasing.
    const std::uint8_t base_column =
        std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.column < b.column; })
            ->column;
    const std::uint8_t base_row = entries.front().row;
    const Window window = reduced_window(options);
    std::erase_if(entries, [&window](const ListingEntry& entry) {
        return entry.row > window.max_row || entry.column > window.max_col;
    });
    for (ListingEntry& entry : entries) {
        if (options.rebase_columns)
            entry.column = std::uint8_t(entry.column - base_column);
        if (options.rebase_rows)
            entry.row = std::uint8_t(entry.row - base_row);
    }
}

}  // namespace korvel
