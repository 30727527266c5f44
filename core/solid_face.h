#pragma once

#include <filesystem>

#include "face/face_model.h"
#include "face/face_pieces.h"
#include "projection/picture_blocks.h"
#include "projection/piece_projection.h"
#include "common/view_pixels.h"

namespace korvel {

// The pieces of the face that --solid draws besides its points: the picture pixels of the point
// file's records, read once for a command, laid on each face kind of the set a view projects.
class SolidFace {
public:
    explicit SolidFace(const std::filesystem::path& point_file);

    // Sets the pixels of the pieces of every face kind of the set as the face model last built
    // it. A set that was not built from the face whole, as for a point file of one record, has
    // no pieces: its points alone are drawn.
    void project(const FaceModel& face, FaceSet set, const PieceProjection& view, ViewPixels& pixels) const;

private:
    PictureBlocks picture_;
};

}  // namespace korvel
