#include "sprite/cell_grid.h"

#include <algorithm>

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
    const auto first = pixels_.begin() + std::ptrdiff_t(index(column, row, 1, 0));
    return std::any_of(first, first + 64, [](std::uint8_t pixel) { return pixel != 0; });
}

}  // namespace korvel
