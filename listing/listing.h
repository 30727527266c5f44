#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/warning.h"
#include "listing/view.h"

namespace korvel {

struct Listing {
    std::vector<ListingView> views;
    std::int64_t declared_total = 0;  // the number in the closing line "; всего: N байт"
    bool has_attributes = false;      // every entry has an attribute value (a listing has all or none)
    CountWidth counts = CountWidth::byte;  // "DEFB N" count lines or "DEFW N" ones, the same in every block
};

// Reads a listing as the view commands write it: Windows-1251 text, CR LF or LF line ends, each
// view a block of its name alone on a line, "DEFB N" (or "DEFW N" in every block), N entry lines "DEFB 128+r,c, b1,…,b8" (64+,
// 128+ or 192+; an attribute value after the column when the listing has them) and an empty line,
// the file closed by "; всего: N байт". Empty lines between blocks are allowed. Anything else is a
// Failure naming the file, the line and what was expected there.
Listing read_listing(const std::filesystem::path& path);
// The same for text already read; path is only named in messages.
Listing parse_listing(std::string_view text, const std::filesystem::path& path);

// The bytes an assembler makes of a view's block (append_assembled).
std::vector<std::uint8_t> assembled_bytes(const ListingView& view, CountWidth counts = CountWidth::byte);
// All blocks one after another: the bytes of the whole listing.
std::vector<std::uint8_t> assembled_bytes(const Listing& listing);

// A warning for each view whose count does not fit the byte a game reads, in listing order.
std::vector<Warning> count_warnings(const Listing& listing);

}  // namespace korvel
