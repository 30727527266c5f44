#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "face/type_point.h"

namespace korvel {

// The picture pixels of a face's records, (x, y) each, as rectangles of neighbouring pixels: a
// stretch along a picture row, and the same stretch in the rows below it for as long as they hold
// it. A view takes a rectangle's pieces together, and only where they might add a pixel does it
// go down to the pieces one by one. Every record of the point file becomes a point of the face
// sets, whatever its kind; a pixel that several records name is one piece.
class PictureBlocks {
public:
    struct Block {
        std::int32_t first_x = 0;
        std::int32_t last_x = 0;  // inclusive
        std::int32_t first_y = 0;
        std::int32_t last_y = 0;  // inclusive
        bool operator==(const Block&) const = default;
    };

    explicit PictureBlocks(std::span<const type_point> records);

    std::span<const Block> blocks() const { return blocks_; }

private:
    std::vector<Block> blocks_;
};

}  // namespace korvel
