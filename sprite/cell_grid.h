#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace korvel {

// The Spectrum screen held as it divides itself: 32 columns by 24 rows of character cells, each
// 8 lines of 8 pixels. Element [column][row][line][bit] is 1 for a set pixel; bit 7 is the
// leftmost pixel of a line, so the eight bits of one line are one screen byte. Lines count
// 1 (top) to 8.
class CellGrid {
public:
    static constexpr int columns = 32;
    static constexpr int rows = 24;
    static constexpr int width = 8 * columns;
    static constexpr int height = 8 * rows;

    // Whether pixel (x, y) lies on the 256 by 192 screen.
    static constexpr bool on_screen(std::int32_t x, std::int32_t y)
    {
        return x >= 0 && x < width && y >= 0 && y < height;
    }

    std::uint8_t& at(int column, int row, int line, int bit)
    {
        return pixels_[index(column, row, line, bit)];
    }
    std::uint8_t at(int column, int row, int line, int bit) const
    {
        return pixels_[index(column, row, line, bit)];
    }

    // The element of screen pixel (x, y), 0 <= x <= 255 and 0 <= y <= 191.
    std::uint8_t& pixel(int x, int y) { return at(x / 8, y / 8, y % 8 + 1, 7 - x % 8); }
    std::uint8_t pixel(int x, int y) const { return at(x / 8, y / 8, y % 8 + 1, 7 - x % 8); }

    // One memset: std::array::fill goes byte by byte here.
    void clear() { std::memset(pixels_.data(), 0, pixels_.size()); }

    // The screen byte of one line of a cell: the sum of element[bit] * 2^bit.
    std::uint8_t byte(int column, int row, int line) const;
    bool occupied(int column, int row) const;

private:
    static constexpr std::size_t index(int column, int row, int line, int bit)
    {
        return ((std::size_t(column) * rows + std::size_t(row)) * 8 + std::size_t(line - 1)) * 8
            + std::size_t(bit);
    }

    std::array<std::uint8_t, columns * rows * 8 * 8> pixels_{};
};

}  // namespace korvel
