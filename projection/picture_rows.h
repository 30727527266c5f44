#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "face/type_point.h"

namespace korvel {

// The picture pixels of a face's records, (x, y) each, as stretches of neighbouring pixels along a
// picture row: a view takes a stretch's pieces together, and only where they might add a pixel
// does it go down to the pieces one by one. Every record of the point file becomes a point of the
// face sets, whatever its kind; a pixel that several records name is one piece.
class PictureRows {
public:
    struct Stretch {
        std::int32_t y = 0;
        std::int32_t first_x = 0;
        std::int32_t last_x = 0;  // inclusive
        bool operator==(const Stretch&) const = default;
    };

    explicit PictureRows(std::span<const type_point> records);

    std::span<const Stretch> stretches() const { return stretches_; }

private:
    std::vector<Stretch> stretches_;
};

}  // namespace korvel
