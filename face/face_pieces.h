#pragma once

#include <cstdint>

#include "face/block_point.h"
#include "face/face_assembly.h"
#include "face/face_kind.h"

namespace korvel {

// Which face set a layout belongs to.
enum class FaceSet { straight, diagonal };

// Where the picture of one face kind of a face set lies on the block, corner by corner: a point of
// the set stands for its picture pixel, and this says where the whole pixel lies. The corner
// (px, py) is scaled to (px * scale_x, py * scale_y) in extended precision without the truncation
// that places the point, so that the pieces of neighbouring pixels meet exactly, and laid as the
// builders lay a point: on the front face as it is; on the side face with the picture's columns
// running into depth; on the top and bottom faces with its rows running into depth, stretched by
// the aspect; in the diagonal set turned with the block. The + 0.5 the builders add before they
// truncate rounds a point to the nearest integer and is no part of where the piece lies.
class FacePieceLayout final : public PictureLayout {
public:
    // side_select chooses the wall of the straight side face, as for build_straight_set.
    FacePieceLayout(FaceSet set, FaceKind kind, const FaceBounds& bounds, const FaceScales& scales, double aspect,
                    std::uint8_t side_select);

    BlockPoint at(std::int64_t px, std::int64_t py) const override;

private:
    FaceSet set_;
    FaceKind kind_;
    FaceBounds bounds_;
    Extended scale_x_;
    Extended scale_y_;
    Extended aspect_;
    Extended wall_x_;
    // The turn of the diagonal set: cos and sin of 45 degrees, and of 135 degrees for its side.
    Extended c45_;
    Extended s45_;
    Extended c135_;
    Extended s135_;
};

}  // namespace korvel
