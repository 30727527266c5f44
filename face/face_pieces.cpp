/*
 * Maps a picture corner onto the block in extended precision, by the same formulas as
 * build_straight_set and build_diagonal_set but keeping the fraction they truncate away. The
 * constructor fixes the set, kind, bounds, scales, aspect and side wall once. The method at then
 * scales the corner and branches on set and kind.
 */
#include "face/face_pieces.h"

#include <cmath>

namespace korvel {

FacePieceLayout::FacePieceLayout(FaceSet set, FaceKind kind, const FaceBounds& bounds, const FaceScales& scales,
                                 double aspect, std::uint8_t side_select)
    : set_(set), kind_(kind), bounds_(bounds), scale_x_(scales.x), scale_y_(scales.y), aspect_(aspect),
      wall_x_(side_wall(bounds, side_select)), c45_(std::cos(quarter_pi)), s45_(std::sin(quarter_pi)),
      c135_(std::cos(three_quarters_pi)), s135_(std::sin(three_quarters_pi))
{
}

BlockPoint FacePieceLayout::at(std::int64_t px, std::int64_t py) const
{
    // The corner on the face, as scale_points forms a point before it truncates.
    const Extended x = Extended(px) * scale_x_;
    const Extended y = Extended(py) * scale_y_;
    // This is the bottom row for every kind but top; only the flat kinds use it.
    const Extended top = kind_ == FaceKind::top ? bounds_.min_y : bounds_.max_y;
    // As flat_depth: the row counted from the top, stretched by the aspect.
    const auto flat_depth = [&] { return (y - Extended(bounds_.min_y)) * aspect_; };
    if (set_ == FaceSet::straight) {
        switch (kind_) {
        case FaceKind::front:
            return {x, y, 0};
        case FaceKind::side:
            return {wall_x_, y, x - Extended(bounds_.min_x)};
        case FaceKind::top:
        case FaceKind::bottom:
            return {x, top, flat_depth()};
        }
    }
    // A diagonal point turns dx about x = min_x; for example dx = 10 gives x = z ≈ 7.07 on the
    // front.
    const Extended dx = x - Extended(bounds_.min_x);
    switch (kind_) {
    case FaceKind::front:
        return {c45_ * dx, y, s45_ * dx};
    case FaceKind::side:
        return {c135_ * dx, y, s135_ * dx};
    case FaceKind::top:
    case FaceKind::bottom:
        break;
    }
    // The depth pulls x back and pushes z deeper.
    const Extended depth = flat_depth();
    return {c45_ * dx - s45_ * depth, top, s45_ * dx + c45_ * depth};
}

}  // namespace korvel
