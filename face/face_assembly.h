#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/extended.h"
#include "face/face_kind.h"
#include "face/type_point.h"

namespace korvel {

// A point of the face scaled to the desired size; only x and y are ever set.
struct ScaledPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const ScaledPoint&) const = default;
};

// The box the scaled points lie in.
struct FaceBounds {
    std::int32_t min_x = 0;
    std::int32_t min_y = 0;
    std::int32_t max_x = 0;
    std::int32_t max_y = 0;
    bool operator==(const FaceBounds&) const = default;
};

// How much a face is scaled: the desired size over the size in the point file, across and down.
struct FaceScales {
    double x = 0;
    double y = 0;
    bool operator==(const FaceScales&) const = default;
};

// What scale_points answers: the box around the scaled points, and whether any of them now holds
// another point than before.
struct ScaledPoints {
    FaceBounds bounds;
    bool changed = false;
};
// Scales records 1 to n of the point file, x by scale_x and y by scale_y, each truncated toward
// zero, into the first n elements of scaled (grown to fit), which hold the points scaled before.
ScaledPoints scale_points(const PointTable& records, std::int32_t n, double scale_x, double scale_y,
                          std::vector<ScaledPoint>& scaled);

// The scaled face as the two builders take it.
struct ScaledFace {
    std::span<const ScaledPoint> points;
    FaceBounds bounds;
    double aspect = 0;  // (max_x - min_x) / (max_y - min_y): the depth of the top and bottom faces per row
};

// The angles of the diagonal set as the extended values nearest to pi/4 and 3pi/4.
inline constexpr Extended quarter_pi = 0.78539816339744830963L;
inline constexpr Extended three_quarters_pi = 2.3561944901923449289L;

// The x of the straight side face: the wall at min_x when side_select is 1, the one at max_x
// otherwise.
std::int32_t side_wall(const FaceBounds& bounds, std::uint8_t side_select);

// The straight face set: for each ticked kind in the order of face_kinds, one entry per point,
// into entries 1 onward of set (which has room for them). The side face stands on the wall
// x = min_x when side_select is 1, on x = max_x otherwise.
void build_straight_set(const ScaledFace& face, const TickedKinds& kinds, std::uint8_t side_select, PointTable& set);

// Moves the side face of a straight set built with the other side_select onto the wall that
// side_select chooses; the entries become those build_straight_set gives.
void move_side_face(const ScaledFace& face, const TickedKinds& kinds, std::uint8_t side_select, PointTable& set);

// The first `entries` entries of the diagonal face set, the same kinds turned by 45 degrees.
void build_diagonal_set(const ScaledFace& face, const TickedKinds& kinds, std::size_t entries, PointTable& set);

}  // namespace korvel
