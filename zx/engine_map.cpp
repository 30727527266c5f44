/*
 * Packs a MazeMap into the byte format of engine_layout.h. square_bits picks each square's width
 * from the largest face. row_bytes rounds a row up to a power-of-two number of bytes. engine_map
 * writes the header, then ORs every square into its byte, high bits first.
 */
#include "zx/engine_map.h"

#include <algorithm>

#include "zx/engine_layout.h"

namespace korvel {

namespace layout = engine_layout;

namespace {

// For width 10 at 2 bits, the row needs 20 bits: 1 byte is too few, then 2, so 4. A width of 0
// gives 1.
std::size_t row_bytes(int width, unsigned square_bits)
{
    const std::size_t bits = std::size_t(width) * square_bits;
    std::size_t bytes = 1;
    while (8 * bytes < bits)
        bytes *= 2;
    return bytes;
}

unsigned square_bits(const MazeMap& map)
{
    const int largest = map.faces.empty() ? floor_face : *std::ranges::max_element(map.faces);
    unsigned bits = 1;
    // Doubles through 1, 2, 4 and 8 bits. A largest face of 3 takes 2 bits; a largest face of 5
    // takes 4.
    while (largest >= 1 << bits)
        bits *= 2;
    return bits;
}

}  // namespace

std::vector<std::uint8_t> engine_map(const MazeMap& map)
{
    const unsigned bits = square_bits(map);
    const std::size_t row = row_bytes(map.width, bits);
    // Zero-filled, so the |= below builds each byte and the bits past the last column stay 0.
    std::vector<std::uint8_t> bytes(layout::map_squares + row * std::size_t(map.height));
    bytes[layout::map_width] = std::uint8_t(map.width);
    bytes[layout::map_height] = std::uint8_t(map.height);
    bytes[layout::map_row_bytes] = std::uint8_t(row);
    bytes[layout::map_square_bits] = std::uint8_t(bits);
    bytes[layout::map_start_x] = std::uint8_t(map.start.square.x);
    bytes[layout::map_start_y] = std::uint8_t(map.start.square.y);
    bytes[layout::map_start_facing] = std::uint8_t(map.start.facing);
    const unsigned squares_a_byte = 8 / bits;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            // With 2 bits a square and x = 5: four squares fit a byte, 5 % 4 is 1, so the shift is
            // 8 − 2×2 = 4, in byte 1 of the row.
            const unsigned shift = 8 - bits * (unsigned(x) % squares_a_byte + 1);
            bytes[layout::map_squares + row * std::size_t(y) + std::size_t(x) / squares_a_byte] |=
                std::uint8_t(unsigned(map.face({x, y})) << shift);
        }
    return bytes;
}

}  // namespace korvel
