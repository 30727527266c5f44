#include "projection/picture_blocks.h"

#include <algorithm>
#include <map>
#include <utility>

namespace korvel {

PictureBlocks::PictureBlocks(std::span<const type_point> records)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> pixels;
    pixels.reserve(records.size());
    for (const type_point& record : records)
        pixels.emplace_back(record.y, record.x);
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());

    // The stretches of one row after another; a stretch that the row above held too grows the
    // block that holds it there.
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> open;  // first and last x: block
    const auto add_stretch = [&](std::int32_t y, std::int32_t first_x, std::int32_t last_x) {
        const auto found = open.find({first_x, last_x});
        if (found != open.end() && std::int64_t(blocks_[found->second].last_y) + 1 == y) {
            blocks_[found->second].last_y = y;
            return;
        }
        open[{first_x, last_x}] = blocks_.size();
        blocks_.push_back({.first_x = first_x, .last_x = last_x, .first_y = y, .last_y = y});
    };
    for (std::size_t start = 0; start < pixels.size();) {
        std::size_t end = start + 1;
        while (end < pixels.size() && pixels[end].first == pixels[start].first &&
               std::int64_t(pixels[end - 1].second) + 1 == pixels[end].second)
            ++end;
        add_stretch(pixels[start].first, pixels[start].second, pixels[end - 1].second);
        start = end;
    }
}

}  // namespace korvel
