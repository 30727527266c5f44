#pragma once

#include <string>
#include <vector>

#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/frame.h"

namespace korvel::fixture {

// Frames worked out by hand that show what a wall's cover hides, for the composer and the Z80
// renderer alike. Each is drawn from a straight listing for the start of cover_map (one square, so
// that every square the views show lies outside it and is a wall), facing north.
struct CoverFrame {
    Edges edges;
    Cover cover;
    SpectrumScreen expected;
};

struct CoverCase {
    std::string name;
    Listing listing;
    bool mirror_y = false;
    std::vector<CoverFrame> frames{};
};

const MazeMap& cover_map();

// A blank cell inside a near view hides a farther entry.
CoverCase blank_cell_hides();
// A cell reached only through the hull's slanted side.
CoverCase slanted_side();
// A mirrored centre view and its image make one cover.
CoverCase mirrored_centre();
// Only the entries a count draws make the cover: a byte count and a word count.
std::vector<CoverCase> drawn_entries_only();
// Under or, outline entries among covered neighbours close their cells.
CoverCase closed_among_neighbours();
// The cover clears in the attribute of its square's first entry.
CoverCase first_attribute();

// All of them.
std::vector<CoverCase> cover_cases();

}  // namespace korvel::fixture
