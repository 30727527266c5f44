#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace korvel {

// The pixels of the 256 by 192 screen one view sets, a bit each, a screen row in four 64-bit
// words: quick to clear for every view, and quick to ask whether a stretch is set already. The
// projection of a view sets them and the view's block is made from them; nothing here needs Qt.
class ViewPixels {
public:
    static constexpr int width = 256;
    static constexpr int height = 192;
    static constexpr int words_per_row = width / 64;

    void clear() { words_.fill(0); }
    bool empty() const
    {
        return std::all_of(words_.begin(), words_.end(), [](std::uint64_t word) { return word == 0; });
    }
    bool operator==(const ViewPixels&) const = default;

    // Whether pixel (x, y) lies on the screen.
    static constexpr bool on_screen(std::int32_t x, std::int32_t y)
    {
        return x >= 0 && x < width && y >= 0 && y < height;
    }

    // Sets pixel (x, y) when it lies on the screen.
    void set(std::int32_t x, std::int32_t y)
    {
        if (on_screen(x, y))
            words_[index(x, y)] |= bit(x);
    }
    // Whether pixel (x, y), which lies on the screen, is set.
    bool test(std::int32_t x, std::int32_t y) const { return (words_[index(x, y)] & bit(x)) != 0; }

    // Sets the pixels from (x0, y0) to (x1, y1) inclusive that lie on the screen.
    void set_box(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

    // Whether every pixel of the box from (x0, y0) to (x1, y1) that lies on the screen is set
    // (x0 <= x1, y0 <= y1); a box wholly off the screen is.
    bool covers(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) const;

    // Calls visit(x, y) for every set pixel, row by row.
    template <typename Visit>
    void for_each(Visit visit) const
    {
        for (int y = 0; y < height; ++y) {
            for (int w = 0; w < words_per_row; ++w) {
                for (std::uint64_t word = words_[std::size_t(y * words_per_row + w)]; word != 0; word &= word - 1)
                    visit(64 * w + std::countr_zero(word), y);
            }
        }
    }

    // Calls visit(x_first, x_last, y) for every stretch of set pixels along a row, row by row.
    template <typename Visit>
    void for_each_stretch(Visit visit) const
    {
        for (int y = 0; y < height; ++y) {
            for (int x = next(y, 0, true); x < width;) {
                const int end = next(y, x, false);
                visit(x, end - 1, y);
                x = next(y, end, true);
            }
        }
    }

    // Word w of row y: bit i is pixel 64 w + i of the row.
    std::uint64_t word(int y, int w) const { return words_[std::size_t(y * words_per_row + w)]; }

private:
    // The first pixel from x on along row y that is set (or clear); width when there is none.
    int next(int y, int x, bool set) const
    {
        for (int w = x / 64; w < words_per_row; ++w) {
            std::uint64_t word = words_[std::size_t(y * words_per_row + w)];
            if (!set)
                word = ~word;
            if (w == x / 64)
                word &= ~std::uint64_t(0) << (x % 64);
            if (word != 0)
                return 64 * w + std::countr_zero(word);
        }
        return width;
    }

    static std::size_t index(std::int32_t x, std::int32_t y) { return std::size_t(y * words_per_row + x / 64); }
    static std::uint64_t bit(std::int32_t x) { return std::uint64_t(1) << (x % 64); }

    std::array<std::uint64_t, std::size_t(words_per_row * height)> words_{};
};

}  // namespace korvel
