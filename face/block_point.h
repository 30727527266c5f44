#pragma once

#include <cstdint>

#include "common/extended.h"

namespace korvel {

// A place on the block in extended precision, x to the right, y downward, z away from the viewer:
// where a corner of a picture pixel lies once the face is laid on the block, before the
// truncation that places a point.
struct BlockPoint {
    Extended x = 0;
    Extended y = 0;
    Extended z = 0;
};

// How a face's picture lies on the block: at(px, py) is where the corner (px, py) of the picture
// lands, the corner at the top left of picture pixel (px, py). The picture pixel (px, py) is the
// square [px, px + 1) x [py, py + 1), so its corners are (px, py), (px + 1, py), (px + 1, py + 1)
// and (px, py + 1), and two neighbouring pixels share the two corners of their common edge.
class PictureLayout {
public:
    virtual ~PictureLayout() = default;
    virtual BlockPoint at(std::int64_t px, std::int64_t py) const = 0;
};

}  // namespace korvel
