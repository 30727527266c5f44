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
    // The cell's 64 elements lie together: read as eight words, without a branch for each.
    std::uint64_t words[8];
    std::memcpy(words, pixels_.data() + index(column, row, 1, 0), sizeof words);
    return (words[0] | words[1] | words[2] | words[3] | words[4] | words[5] | words[6] | words[7]) != 0;
}

}  // namespace korvel
