#pragma once

#include <QImage>

#include "listing/listing.h"
#include "listing/spectrum_screen.h"

namespace korvel {

// Every view of the listing in one picture, each screen at 1:1 in a one-pixel frame with its name
// under it in the program's 8 × 8 font. A straight or diagonal set ("S90…", "S45…" names) is laid
// out as the grid it comes from: one row per depth level or row, the farthest at the top, one
// column per side position from the leftmost to the rightmost, the front position in the middle;
// a view the listing lacks leaves its place blank. Other listings go in rows of eight in listing
// order, and so does a set whose grid would be mostly blank (names from a hand-made listing).
// A sheet too large for one picture is a Failure.
QImage view_sheet(const Listing& listing, Mirror mirror);

}  // namespace korvel
