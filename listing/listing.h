#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/warning.h"

namespace korvel {

// One entry line of a listing: a character cell of a view and what a game puts into it.
struct ListingEntry {
    std::uint8_t entry_class = 0;  // 64, 128 or 192: bits 7 and 6 of the entry's first byte
    std::uint8_t row = 0;          // character row as written, 0 to 23
    std::uint8_t column = 0;       // character column as written, 0 to 31
    std::optional<std::uint8_t> attribute;
    std::array<std::uint8_t, 8> data{};  // top pixel line first; bit 7 is the leftmost pixel

    friend bool operator==(const ListingEntry&, const ListingEntry&) = default;
};

// One block of a listing: the view's name, its count line and its entry lines.
struct ListingView {
    std::string name;
    std::int64_t count = 0;  // as the count line writes it; the block has exactly this many entries
    std::vector<ListingEntry> entries;
    int line = 0;  // the line of the name in the file, from 1

    // A game reads the count as one byte: it draws only the first count mod 256 entries.
    std::span<const ListingEntry> drawn() const;
};

struct Listing {
    std::vector<ListingView> views;
    std::int64_t declared_total = 0;  // the number in the closing line "; всего: N байт"
    bool has_attributes = false;      // every entry has an attribute value (a listing has all or none)
};

// Reads a listing as the view commands write it: Windows-1251 text, CR LF or LF line ends, each
// view a block of its name alone on a line, "DEFB N", N entry lines "DEFB 128+r,c, b1,…,b8" (64+,
// 128+ or 192+; an attribute value after the column when the listing has them) and an empty line,
// the file closed by "; всего: N байт". Empty lines between blocks are allowed. Anything else is a
// Failure naming the file, the line and what was expected there.
Listing read_listing(const std::filesystem::path& path);
// The same for text already read; path is only named in messages.
Listing parse_listing(std::string_view text, const std::filesystem::path& path);

// The bytes an assembler makes of a view's block: the count's low byte, then for each entry
// class + row, column, the attribute if the entry has one, and the eight screen bytes.
std::vector<std::uint8_t> assembled_bytes(const ListingView& view);
// All blocks one after another: the bytes of the whole listing.
std::vector<std::uint8_t> assembled_bytes(const Listing& listing);

// A warning for each view whose count does not fit the byte a game reads, in listing order.
std::vector<Warning> count_warnings(const Listing& listing);

}  // namespace korvel
