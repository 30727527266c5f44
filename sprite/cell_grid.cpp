#include "sprite/cell_grid.h"

#include <cstring>

namespace korvel {

std::uint8_t CellGrid::byte(int column, int row, int line) const
{
    unsigned value = 0;
    for (int bit = 0; bit < 8; ++bit)
        value |= unsigned(at(column, row, line, bit)) << bit;
    return std::uint8_t(value);
}

bool CellGrid::occupied(int column, int row) const
{
    // The cell's 64 elements lie together; eight words at a time, without a branch for each.
    const std::uint8_t* const first = pixels_.data() + index(column, row, 1, 0);
    std::uint64_t any = 0;
    for (int i = 0; i < 8; ++i) {
        std::uint64_t word;
        std::memcpy(&word, first + 8 * i, sizeof word);
        any |= word;
    }
    return any != 0;
}

}  // namespace korvel
