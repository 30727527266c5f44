/*
 * Builds the row stretches from a face's records: pixels become (y, x) pairs, sorted row by row,
 * duplicates dropped, and each pixel extends the last stretch when it sits directly right of it.
 */
#include "projection/picture_rows.h"

#include <algorithm>
#include <utility>

namespace korvel {

PictureRows::PictureRows(std::span<const type_point> records)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> pixels;
    pixels.reserve(records.size());
    for (const type_point& record : records)
        pixels.emplace_back(record.y, record.x);
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    for (const auto& [y, x] : pixels) {
        // The widening to 64 bits keeps last_x + 1 from overflowing when last_x is the largest
        // int32.
        if (!stretches_.empty() && stretches_.back().y == y && std::int64_t(stretches_.back().last_x) + 1 == x)
            stretches_.back().last_x = x;
        else
            stretches_.push_back({y, x, x});
    }
}

}  // namespace korvel
