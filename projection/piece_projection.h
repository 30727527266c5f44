#pragma once

#include <cstdint>

#include "common/extended.h"
#include "face/block_point.h"
#include "projection/picture_blocks.h"
#include "common/view_pixels.h"
#include "projection/view_projection.h"

namespace korvel {

// A solid face in one view: each point stands for the piece of the face its picture pixel covers,
// and sets every pixel whose centre cross meets the piece's projection, besides its own pixel.
class PieceProjection {
public:
    // A perspective view, as ViewProjection.
    PieceProjection(const PassSettings& pass, double shift_x, const Extended& base_depth);
    // The source view: the face flat, a point at x + shift_x landing on column T(x + shift_x),
    // so column i is the places [i, i + 1) and its centre lies at i + 1/2.
    static PieceProjection flat(double shift_x, double shift_y);

    // Where a place of the block lands.
    struct Place {
        double depth = 0;
        Extended u = 0;  // column
        Extended v = 0;  // row
    };
    double depth(const BlockPoint& point) const;
    // The place at a depth that depth() gave or that a cut set.
    Place place(const BlockPoint& point, double depth) const;

    static constexpr double nearest = 0.01;
    static constexpr double deepest = 5000;

private:
    PieceProjection() = default;

    bool flat_ = false;
    Extended base_depth_ = 0;
    double offset_z_ = 0;
    double depth_coef_ = 0;
    double shift_x_ = 0;
    double shift_y_ = 0;
    double offset_x_ = 0;
    double offset_y_ = 0;
};

// Sets the pixels of the piece of picture pixel (px, py).
void project_piece(std::int32_t px, std::int32_t py, const PictureLayout& layout, const PieceProjection& view,
                   ViewPixels& pixels);

// Sets the pixels of every piece of the picture: the pixels project_piece sets for each. A
// rectangle of pieces makes one parallelogram on the block, whose projection holds theirs; where
// every pixel it might set is set already or off the screen, its pieces are skipped, and
// otherwise it is halved until it is one piece.
void project_pieces(const PictureBlocks& picture, const PictureLayout& layout, const PieceProjection& view,
                    ViewPixels& pixels);

}  // namespace korvel
