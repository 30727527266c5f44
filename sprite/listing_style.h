#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace korvel {

// How a listing spells its views for the tool that takes it. Every style carries the same views
// in the same order with the same bytes; classic is the listing the window writes.
enum class ListingStyle { classic, sjasmplus, z80asm, gas, sdcc, c, bin };

struct ListingFormat {
    ListingStyle style = ListingStyle::classic;
    // Every count as a 16-bit word, low byte first, for games that read two bytes: a view may
    // have up to 768 entries, and a one-byte count keeps only the low byte of that.
    bool wide_counts = false;
};

struct ListingStyleName {
    ListingStyle style;
    const char* word;         // as korvel-cli's --syntax takes it
    const char* description;  // for the help, through Text::tr: what the style writes and for which tool
};

extern const std::array<ListingStyleName, 7> listing_styles;

std::optional<ListingStyle> find_listing_style(std::string_view word);

// The files that a listing of the style writes in place of the classic listing `listing`
// ("sprites90.txt"): the assembler styles write that very file; c writes STEM.c and STEM.h, bin
// STEM.bin and STEM.inc beside it, STEM being the listing's stem ("sprites90").
std::vector<std::filesystem::path> listing_files(const std::filesystem::path& listing, ListingStyle style);

}  // namespace korvel
