/*
 * Sums a code block's part sizes and throws a Failure worded by too_big when the sum exceeds
 * code_block_room.
 */
#include "zx/code_block.h"

#include <numeric>

#include "common/failure.h"

namespace korvel {

std::size_t fitting_block_size(std::initializer_list<std::size_t> parts,
                               const std::function<QString(std::size_t total)>& too_big)
{
    const std::size_t total = std::accumulate(parts.begin(), parts.end(), std::size_t(0));
    if (total > code_block_room)
        throw Failure(too_big(total));
    return total;
}

}  // namespace korvel
