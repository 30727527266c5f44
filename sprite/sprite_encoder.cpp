#include "sprite/sprite_encoder.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace korvel {

namespace {

void append_number(std::string& out, std::int64_t value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

constexpr std::string_view line_end = "\r\n";

// The class of a cell goes into bits 7 and 6 of its first byte, beside the row.
std::string_view class_prefix(const sprite_entry& entry)
{
    if (entry.edge_mark == 1)
        return "DEFB 128+";
    return entry.end_mark == 1 ? "DEFB 192+" : "DEFB 64+";
}

}  // namespace

void SpriteEncoder::put_name_sprite()
{
    sprite.name = sprite_name;
    cell_grid.clear();
}

void SpriteEncoder::build_sprite()
{
    if (screen_x < 0 || screen_x > 255 || screen_y < 0 || screen_y > 191)
        return;
    cell_grid.pixel(screen_x, screen_y) = 1;
}

void SpriteEncoder::extract_entries()
{
    sprite.count = 0;
    for (int column = 0; column < CellGrid::columns; ++column) {
        for (int row = 0; row < CellGrid::rows; ++row) {
            if (!cell_grid.occupied(column, row))
                continue;
            sprite_entry& entry = sprite.entries[std::size_t(sprite.count++)];
            entry.row = row;
            entry.col = column;
            entry.attr = 1;
            for (int line = 1; line <= 8; ++line)
                entry.data[std::size_t(line - 1)] = cell_grid.byte(column, row, line);
            entry.edge_mark = 0;
            entry.end_mark = 0;
        }
    }
}

void SpriteEncoder::mark_neighbours()
{
    const auto is_entry = [this](int column, int row) {
        return column >= 0 && column < CellGrid::columns && row >= 0 && row < CellGrid::rows
            && cell_grid.occupied(column, row);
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

void SpriteEncoder::put_sprite()
{
    sprite.name = sprite_name;
    extract_entries();
    if (sprite.count == 0)
        return;
    mark_neighbours();

    // A bubble sort that exchanges only on a strictly smaller row is stable: within a row the
    // entries keep the ascending columns of the extraction.
    const auto first = sprite.entries.begin();
    const auto last = first + sprite.count;
    std::stable_sort(first, last,
                     [](const sprite_entry& a, const sprite_entry& b) { return a.row < b.row; });

    std::int32_t max_col = 31;
    std::int32_t max_row = 23;
    if (settings_.checked(CheckBox2)) {
        max_col = 15;
        max_row = 23;
    }
    if (settings_.checked(CheckBox1)) {
        max_col = 31;
        max_row = 11;
    }
    if (settings_.checked(CheckBox5)) {
        max_col = 15;
        max_row = 11;
    }

    // The window is judged on the screen position, before any rebasing; the entries inside it are
    // flagged in entry order so that rebasing changes only the numbers written.
    std::array<bool, CellGrid::columns * CellGrid::rows> inside{};
    std::int32_t kept_count = 0;
    for (std::int32_t i = 0; i < sprite.count; ++i) {
        const sprite_entry& entry = sprite.entries[std::size_t(i)];
        inside[std::size_t(i)] = entry.row <= max_row && entry.col <= max_col;
        kept_count += inside[std::size_t(i)] ? 1 : 0;
    }

    if (settings_.checked(CheckBox8)) {
        const std::int32_t base_col =
            std::min_element(first, last, [](const auto& a, const auto& b) { return a.col < b.col; })->col;
        for (auto it = first; it != last; ++it)
            it->col -= base_col;
    }
    if (settings_.checked(CheckBox9)) {
        const std::int32_t base_row = first->row;
        for (auto it = first; it != last; ++it)
            it->row -= base_row;
    }
    if (kept_count < 1)
        return;

    const bool with_attributes = settings_.checked(CheckBox4);
    const bool inverted = settings_.checked(CheckBox6);
    std::string block;
    block.reserve(std::size_t(64 + kept_count * 48));
    block += sprite.name;
    block += line_end;
    block += "DEFB ";
    append_number(block, kept_count);
    block += line_end;
    for (std::int32_t i = 0; i < sprite.count; ++i) {
        if (!inside[std::size_t(i)])
            continue;
        const sprite_entry& entry = sprite.entries[std::size_t(i)];
        block += class_prefix(entry);
        append_number(block, entry.row);
        block += ',';
        append_number(block, entry.col);
        block += ',';
        if (with_attributes) {
            append_number(block, entry.attr);
            block += ',';
        }
        block += ' ';
        for (std::size_t k = 0; k < entry.data.size(); ++k) {
            if (k > 0)
                block += ',';
            append_number(block, inverted ? 255 - entry.data[k] : entry.data[k]);
        }
        block += line_end;
    }
    block += line_end;
    listing_file.write(block);
    byte_total += 1 + std::int64_t(kept_count) * (with_attributes ? 11 : 10);
}

void SpriteEncoder::write_total_line()
{
    // "; всего: " and " байт" in Windows-1251.
    std::string line = "; \xE2\xF1\xE5\xE3\xEE: ";
    append_number(line, byte_total);
    line += " \xE1\xE0\xE9\xF2";
    line += line_end;
    listing_file.write(line);
}

}  // namespace korvel
