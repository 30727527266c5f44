/*
 * Fills and tests rectangles of the bit grid a 64-bit word at a time. Both methods clip the box to
 * the screen, then for each word the box's columns touch they build one mask and apply it to every
 * row of the box.
 */
#include "common/view_pixels.h"

#include <algorithm>

namespace korvel {

namespace {

// The bits of columns x0 to x1 (clipped to the screen) that fall into word w of a row.
std::uint64_t columns_in_word(std::int32_t x0, std::int32_t x1, int w)
{
    const int first = std::max(x0, 64 * w) - 64 * w;
    const int last = std::min(x1, 64 * w + 63) - 64 * w;
    // With x0 = 10 and x1 = 70, word 0 gets bits 10 to 63 and word 1 gets bits 0 to 6; first and
    // last stay within 0 to 63 because the caller passes only words inside the clipped columns.
    return (~std::uint64_t(0) >> (63 - last)) & (~std::uint64_t(0) << first);
}

}  // namespace

void ViewPixels::set_box(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width - 1);
    y1 = std::min(y1, height - 1);
    // A box with nothing on the screen sets no pixel.
    if (x0 > x1 || y0 > y1)
        return;
    for (int w = x0 / 64; w <= x1 / 64; ++w) {
        const std::uint64_t bits = columns_in_word(x0, x1, w);
        for (int y = y0; y <= y1; ++y)
            words_[std::size_t(y * words_per_row + w)] |= bits;
    }
}

bool ViewPixels::covers(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) const
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width - 1);
    y1 = std::min(y1, height - 1);
    // A box with nothing on the screen counts as covered.
    if (x0 > x1 || y0 > y1)
        return true;
    for (int w = x0 / 64; w <= x1 / 64; ++w) {
        const std::uint64_t wanted = columns_in_word(x0, x1, w);
        for (int y = y0; y <= y1; ++y)
            if ((words_[std::size_t(y * words_per_row + w)] & wanted) != wanted)
                return false;
    }
    return true;
}

}  // namespace korvel
