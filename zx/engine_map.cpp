#include "zx/engine_map.h"

#include "zx/engine_layout.h"

namespace korvel {

namespace layout = engine_layout;

namespace {

std::size_t row_bytes(int width)
{
    const std::size_t bits = std::size_t(width) * layout::square_bits;
    std::size_t bytes = 1;
    while (8 * bytes < bits)
        bytes *= 2;
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> engine_map(const MazeMap& map)
{
    const std::size_t row = row_bytes(map.width);
    std::vector<std::uint8_t> bytes(layout::map_squares + row * std::size_t(map.height));
    bytes[layout::map_width] = std::uint8_t(map.width);
    bytes[layout::map_height] = std::uint8_t(map.height);
    bytes[layout::map_row_bytes] = std::uint8_t(row);
    bytes[layout::map_square_bits] = std::uint8_t(layout::square_bits);
    bytes[layout::map_start_x] = std::uint8_t(map.start.square.x);
    bytes[layout::map_start_y] = std::uint8_t(map.start.square.y);
    bytes[layout::map_start_facing] = std::uint8_t(map.start.facing);
    constexpr unsigned squares_a_byte = 8 / layout::square_bits;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            if (!map.wall({x, y}))
                continue;
            const unsigned shift = 8 - layout::square_bits * (unsigned(x) % squares_a_byte + 1);
            bytes[layout::map_squares + row * std::size_t(y) + std::size_t(x) / squares_a_byte] |=
                std::uint8_t(1u << shift);
        }
    return bytes;
}

}  // namespace korvel
