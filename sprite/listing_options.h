#pragma once

#include <cstdint>

#include "common/controls.h"

namespace korvel {

// The check boxes that shape a view's block in the listing, read for every view written, and the
// value its attribute byte takes.
struct ListingOptions {
    bool reduce_y = false;        // CheckBox2: only columns 0 to 15
    bool reduce_x = false;        // CheckBox1: only rows 0 to 11
    bool reduce_xy = false;       // CheckBox5: only columns 0 to 15 of rows 0 to 11
    bool attributes = false;      // CheckBox4: an attribute value in every entry
    bool invert = false;          // CheckBox6: screen bytes written as 255 minus their value
    bool rebase_columns = false;  // CheckBox8: columns counted from the view's first one
    bool rebase_rows = false;     // CheckBox9: rows counted from the view's first one
    std::uint8_t attribute = 1;   // the attribute value of every entry, where there is one
    bool operator==(const ListingOptions&) const = default;
};

inline ListingOptions read_listing_options(const Controls& controls)
{
    return {controls.checked(CheckBox2), controls.checked(CheckBox1), controls.checked(CheckBox5),
            controls.checked(CheckBox4), controls.checked(CheckBox6), controls.checked(CheckBox8),
            controls.checked(CheckBox9)};
}

}  // namespace korvel
