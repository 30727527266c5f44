#pragma once

#include <cstdint>
#include <limits>

#include "common/extended.h"
#include "face/type_point.h"
#include "projection/screen_position.h"

namespace korvel {

// What every view of a perspective pass projects with, read once at the start of the pass.
struct PassSettings {
    std::int32_t levels_deep = 0;
    std::int32_t levels_wide = 0;  // positions on each side of the centre
    double depth_coef = 0;
    double offset_z = 0;
    double offset_x = 0;
    double offset_y = 0;
    double shift_y = 0;  // -face_height / 2: the face's middle row on the horizon
};

// Where one point of a view lands. The depth is worked out first; only a positive depth gives a
// screen position, the depth being taken as at least 0.01 and at most 5000 for it.
struct PointOnScreen {
    double depth = 0;
    bool placed = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// One view's perspective: the pass's settings, the view's horizontal shift and the depth at which
// the front of its block lies, and the depth last worked out: a face comes row by row, and a run
// of points at one z shares one depth.
class ViewProjection {
public:
    ViewProjection(const PassSettings& pass, double shift_x, const Extended& base_depth)
        : across(shift_x, 128, pass.offset_x), down(pass.shift_y, 96, pass.offset_y), base_depth_(base_depth),
          offset_z_(pass.offset_z), depth_coef_(pass.depth_coef)
    {
    }

    // ((base depth + z) + offset_z) * depth_coef in extended precision, stored as a double.
    double depth(std::int32_t z)
    {
        if (z != last_z_) {
            last_z_ = z;
            last_depth_ = double(((base_depth_ + z) + offset_z_) * depth_coef_);
        }
        return last_depth_;
    }

    ScreenAxis across;
    ScreenAxis down;

private:
    const Extended base_depth_;
    const double offset_z_;
    const double depth_coef_;
    // No z lies outside 32 bits, so nothing matches before the first depth.
    std::int64_t last_z_ = std::numeric_limits<std::int64_t>::min();
    double last_depth_ = 0;
};

// The per-point step of both perspective sets.
inline PointOnScreen project_point(const type_point& point, ViewProjection& view)
{
    PointOnScreen result;
    result.depth = view.depth(point.z);
    if (!(result.depth > 0))
        return result;
    if (result.depth > 5000)
        result.depth = 5000;
    if (result.depth < 0.01)
        result.depth = 0.01;
    result.placed = true;
    result.x = view.across.position(point.x, result.depth);
    result.y = view.down.position(point.y, result.depth);
    return result;
}

}  // namespace korvel
