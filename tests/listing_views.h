#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace korvel::fixture {

using Pixel = std::pair<int, int>;

// What a listing shows of each view that wrote a block: the screen pixels its entries set, by
// the cell's row and column as written and the bits of its eight bytes (bit 7 leftmost).
struct ListingViews {
    std::vector<std::string> names;  // in listing order
    std::map<std::string, std::set<Pixel>> pixels;
    std::map<std::string, long> counts;  // as the count line writes them
};

// Reads a listing as the writer spells it; a line of another form fails the test.
ListingViews listing_views(const std::string& listing);

}  // namespace korvel::fixture
