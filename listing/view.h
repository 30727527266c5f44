#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "listing/z80_bytes.h"

namespace korvel {

// One entry of a view: a character cell and what a game puts into it. The listing spells it
// "class+row,column, attribute, b1,…,b8" and it assembles to class + row, column, the attribute
// where there is one, and the eight screen bytes.
struct ListingEntry {
    // Bits 7 and 6 of the entry's first byte, beside the row. They tell a game what surrounds the
    // cell without looking at other entries: 64, a cell inside the wall with neighbours on all
    // four sides; 192, the last cell of a run along its row (a neighbour on the left, none on the
    // right); 128, a cell on the outline: the first cell of a run, a cell between two others with
    // a gap above or below it, a lone cell, any cell on the screen's border.
    std::uint8_t entry_class = 0;  // inner_cell, run_end_cell or outline_cell
    std::uint8_t row = 0;     // character row as written, 0 to 23
    std::uint8_t column = 0;  // character column as written, 0 to 31
    std::optional<std::uint8_t> attribute;
    std::array<std::uint8_t, 8> data{};  // top pixel line first; bit 7 is the leftmost pixel

    friend bool operator==(const ListingEntry&, const ListingEntry&) = default;
};

// The values of ListingEntry::entry_class.
inline constexpr std::uint8_t inner_cell = 64;
inline constexpr std::uint8_t outline_cell = 128;
inline constexpr std::uint8_t run_end_cell = 192;

// How a block's count of entries is stored: one byte, of which an assembler keeps the low byte,
// or a 16-bit word, low byte first, for a game that reads two bytes (a view has at most 768
// entries).
enum class CountWidth { byte = 1, word = 2 };

// The count a game reads from the stored one: what the width keeps of it.
std::int64_t stored_count(std::int64_t count, CountWidth width);

// One block of a listing: the view's name, then its count and its entries. The writer leaves out a
// view without entries; a listing made by hand may hold one, "DEFB 0".
struct ListingView {
    std::string name;
    std::vector<ListingEntry> entries;
    int line = 0;  // the line of the name in the file it was read from, from 1

    // The entries it holds, whatever a count of some width keeps of them.
    std::int64_t count() const { return std::int64_t(entries.size()); }
    // The entries a game draws: as many as it reads from the count of that width.
    std::span<const ListingEntry> drawn(CountWidth width = CountWidth::byte) const;
};

// The bytes an assembler makes of the view's block: the count, then every entry.
void append_assembled(Z80Bytes& bytes, const ListingView& view, CountWidth width);
// The count alone, as a block of that width starts.
void append_count(Z80Bytes& bytes, std::int64_t count, CountWidth width);
// Their number, without assembling them.
std::int64_t assembled_size(const ListingView& view, CountWidth width);

}  // namespace korvel
