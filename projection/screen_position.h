#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/extended.h"

namespace korvel {

// One axis of a view's perspective: the screen column or row of a coordinate at a depth,
// (coordinate + shift) / depth + centre + offset + 0.5 in extended precision, truncated toward
// zero and pinned to 32 bits.
class ScreenAxis {
public:
    ScreenAxis(double shift, int centre, double offset)
        : shift_(shift), centre_(centre), offset_(offset), centred_(centre + 0.5 + offset),
          margin_((0x1p30 + 2 * (centre + 0.5 + std::abs(offset))) * 0x1p-45)
    {
    }

    // depth is positive. The faces come row by row, so the last answer is kept for a run of
    // points at the same coordinate and depth.
    std::int32_t position(std::int32_t coordinate, double depth)
    {
        if (coordinate != last_coordinate_ || depth != last_depth_) {
            last_coordinate_ = coordinate;
            last_depth_ = depth;
            last_position_ = work_out(coordinate, depth);
        }
        return last_position_;
    }

    // Whether every position below 2^30 in size is worked out within 1e-6 of the exact one: the
    // coordinate plus the shift stays below 2^32 and is exact to 2^-32, so the quotient at a
    // depth of 0.01 or more is exact to below 1e-7, and the sum with the centre and an offset
    // below 2^20 to a few 2^-33. Two coordinates less than (1 - 1e-5) x depth apart then land
    // less than a pixel apart.
    bool fine() const { return std::abs(shift_) <= 0x1p30 && std::abs(offset_) <= 0x1p20; }

private:
    std::int32_t work_out(std::int32_t coordinate, double depth) const
    {
        const double near = (double(coordinate) + shift_) / depth + centred_;
        if (std::abs(near) < 0x1p30) {
            const double whole = double(std::int64_t(near));
            const double fraction = std::abs(near - whole);
            if (fraction > margin_ && fraction < 1 - margin_)
                return std::int32_t(whole);
        }
        return saturate_to_int32((coordinate + Extended(shift_)) / depth + centre_ + offset_ + 0.5L);
    }

    double shift_;
    int centre_;
    double offset_;
    double centred_;
    double margin_;
    // No depth is NaN, so nothing matches before the first answer.
    std::int64_t last_coordinate_ = 0;
    double last_depth_ = std::numeric_limits<double>::quiet_NaN();
    std::int32_t last_position_ = 0;
};

}  // namespace korvel
