#pragma once

#include <cstdint>

#include "common/extended.h"
#include "face/block_point.h"
#include "projection/picture_blocks.h"
#include "common/view_pixels.h"
#include "projection/view_projection.h"

namespace korvel {

// A solid face: each point stands for the piece of the face its picture pixel covers, and a view
// sets, besides the pixel each point lands on, every pixel whose centre cross meets the
// projection of a piece.
//
// Positions are those of project_point before the + 0.5 and the truncation: the column
// (x + shift_x) / depth + 128 + offset_x and the row (y + shift_y) / depth + 96 + offset_y,
// worked out left to right in extended precision, the depth ((base depth + z) + offset_z) *
// depth_coef stored as a double. A point at position u lands on column T(u + 0.5), so column i
// is the positions [i - 1/2, i + 1/2), and the centre cross of pixel (i, k) is the segments
// [i - 1/2, i + 1/2) x {k} and {i} x [k - 1/2, k + 1/2).
//
// A piece is first cut to the part whose depth is at least 0.01 (the cut edge belongs to it); a
// piece with a corner deeper than 5000 adds nothing. Its projection is the convex polygon of its
// projected corners and cut points, joined by straight lines as a perspective keeps them. That
// polygon meets a cross as follows, half-open so that a point on the edge between two pieces
// belongs to one of them only:
//   - the line of row k crosses the polygon when top <= k < bottom (the least and greatest row of
//     its corners); its section there runs from L to R, the least and the greatest column of the
//     polygon on that line; the horizontal arm meets it when [L, R) and [i - 1/2, i + 1/2)
//     overlap: L < i + 1/2 and i - 1/2 < R;
//   - the same with rows and columns exchanged for the vertical arm: left <= i < right, and the
//     section [T, B) of column i overlapping [k - 1/2, k + 1/2).
// A piece thinner than a pixel across still crosses the lines between, so a one-pixel line of a
// picture stays connected on the screen; a piece inside one pixel's square that crosses neither
// of its lines adds nothing beyond its point.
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
