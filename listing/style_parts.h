#pragma once

// What the styles of listing_style.h share among themselves; nothing outside them uses it.

#include <charconv>
#include <cstdint>
#include <span>
#include <string>

#include "listing/listing_style.h"

namespace korvel {

// The styles of assembler_styles.cpp, c_style.cpp and bin_style.cpp.
std::span<const ListingStyle* const> assembler_styles();
const ListingStyle& c_style();
const ListingStyle& bin_style();

// Appends the value's decimal digits, after a minus when it is negative.
inline void append_number(std::string& out, std::int64_t value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// An entry's numbers as the classic listing spells them after its directive:
// "128+1,0, 0,0,16,…", with the attribute after the column where there is one. `class_joint`
// is the character between class and row.
void append_entry_numbers(std::string& out, const ListingEntry& entry, char class_joint);

// The closing line in Windows-1251 with a CR LF end, as every assembler file has it.
std::string assembler_closing_line(std::int64_t total);

}  // namespace korvel
