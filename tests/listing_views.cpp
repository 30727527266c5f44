/*
 * Turns a listing's text into ListingViews one line at a time. A line that is not blank, not a ";
 * " comment and not DEFB names the current view. A DEFB line without "+" records that view's
 * count, and a DEFB line with "+" adds the pixels its eight bytes set.
 */
#include "tests/listing_views.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvel::fixture {

ListingViews listing_views(const std::string& listing)
{
    ListingViews views;
    std::istringstream lines(listing);
    std::string line;
    std::string name;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.rfind("; ", 0) == 0)
            continue;
        if (line.rfind("DEFB ", 0) != 0) {
            name = line;
            views.names.push_back(name);
            // Creates an empty pixel set, so a view with no entries still shows up in pixels.
            views.pixels[name];
            continue;
        }
        const auto plus = line.find('+');
        if (plus == std::string::npos) {
            // The count is read from just after the five characters of "DEFB ".
            views.counts[name] = std::stol(line.substr(5));
            continue;
        }
        std::vector<int> values;
        std::istringstream numbers(line.substr(plus + 1));
        for (std::string value; std::getline(numbers, value, ',');)
            values.push_back(std::stoi(value));
        EXPECT_TRUE(values.size() == 10 || values.size() == 11) << line;
        if (values.size() < 10)
            continue;
        const int row = values[0];
        const int column = values[1];
        // The bytes are always the last eight values: 10 values start them at index 2, and 11
        // values at index 3, with one extra value after the column.
        const std::size_t first_byte = values.size() - 8;
        for (int k = 0; k < 8; ++k)
            for (int bit = 0; bit < 8; ++bit)
                if (values[first_byte + std::size_t(k)] >> bit & 1)
                    views.pixels[name].insert({8 * column + 7 - bit, 8 * row + k});
    }
    return views;
}

}  // namespace korvel::fixture
