#pragma once

#include <cstdint>

#include "face/block_point.h"
#include "face/face_assembly.h"
#include "face/face_kind.h"

namespace korvel {

// Which face set a layout belongs to.
enum class FaceSet { straight, diagonal };

// Where the picture of one face kind of a face set lies on the block, corner by corner: laid as
// the builders lay a point, without the truncation that places the point.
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
