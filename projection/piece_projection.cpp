#include "projection/piece_projection.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvel {

namespace {

using Place = PieceProjection::Place;

// The four corners of a piece or of a rectangle of pieces, in order around it, and their depths.
struct Quad {
    std::array<BlockPoint, 4> corners;
    std::array<double, 4> depths{};

    Quad(const PictureLayout& layout, const PieceProjection& view, const PictureBlocks::Block& block)
        : corners{layout.at(block.first_x, block.first_y), layout.at(std::int64_t(block.last_x) + 1, block.first_y),
                  layout.at(std::int64_t(block.last_x) + 1, std::int64_t(block.last_y) + 1),
                  layout.at(block.first_x, std::int64_t(block.last_y) + 1)}
    {
        for (std::size_t j = 0; j < corners.size(); ++j)
            depths[j] = view.depth(corners[j]);
    }

    bool all(bool (*test)(double)) const { return std::all_of(depths.begin(), depths.end(), test); }
};

bool in_front(double depth)
{
    return depth >= PieceProjection::nearest;
}
bool not_in_front(double depth)
{
    return !in_front(depth);
}
bool beyond(double depth)
{
    return depth > PieceProjection::deepest;
}
bool not_beyond(double depth)
{
    return depth <= PieceProjection::deepest;
}
bool within(double depth)
{
    return depth >= PieceProjection::nearest && depth <= PieceProjection::deepest;
}

// The projection of a piece: a parallelogram cut by one plane has five corners at most.
struct Polygon {
    std::array<Place, 5> corners;
    std::size_t size = 0;

    void add(const Place& place) { corners[size++] = place; }
};

// A whole value, no NaN, as an int pinned to [least, most].
int pinned(Extended value, int least, int most)
{
    return int(std::clamp(value, Extended(least), Extended(most)));
}

// Where the line `along` = line crosses the closed polygon: the least and greatest `across` on it.
// An edge's crossing is worked out from its end with the smaller `along`, so that two pieces
// sharing the edge find the very same crossing.
struct Section {
    Extended from = 0;
    Extended to = 0;
};
Section section(const Polygon& polygon, Extended line, Extended Place::*along, Extended Place::*across)
{
    Section result{INFINITY, -INFINITY};
    const auto include = [&](Extended value) {
        result.from = std::min(result.from, value);
        result.to = std::max(result.to, value);
    };
    for (std::size_t j = 0; j < polygon.size; ++j) {
        const Place* p = &polygon.corners[j];
        const Place* q = &polygon.corners[(j + 1) % polygon.size];
        if (p->*along == q->*along) {
            if (p->*along == line) {
                include(p->*across);
                include(q->*across);
            }
            continue;
        }
        if (p->*along > q->*along)
            std::swap(p, q);
        if (line < p->*along || line > q->*along)
            continue;
        const Extended crossing = p->*across + (line - p->*along) * (q->*across - p->*across) / (q->*along - p->*along);
        include(std::clamp(crossing, std::min(p->*across, q->*across), std::max(p->*across, q->*across)));
    }
    return result;
}

// The first pixel m whose arm [m - 1/2, m + 1/2) reaches past `from` (from < m + 1/2), and the last
// one that starts before `to` (m - 1/2 < to). floor and ceil of from - 1/2 and to + 1/2 may be one
// off, as the sum rounds; the comparisons with m +- 1/2, which are exact, settle it.
Extended first_meeting(Extended from)
{
    Extended m = std::floor(from - 0.5L) + 1;
    if (!(from < m + 0.5L))
        ++m;
    else if (from < m - 0.5L)
        --m;
    return m;
}
Extended last_meeting(Extended to)
{
    Extended m = std::ceil(to + 0.5L) - 1;
    if (!(m - 0.5L < to))
        --m;
    else if (m + 0.5L < to)
        ++m;
    return m;
}

// Sets the pixels whose arm along `along` meets the polygon: for every line `along` = n of the
// screen with least <= n < greatest, the pixels m of the section [from, to) with
// from < m + 1/2 and m - 1/2 < to.
template <typename SetPixel>
void fill_lines(const Polygon& polygon, Extended Place::*along, Extended Place::*across, int lines, int pixels,
                SetPixel set_pixels)
{
    Extended least = INFINITY;
    Extended greatest = -INFINITY;
    for (std::size_t j = 0; j < polygon.size; ++j) {
        least = std::min(least, polygon.corners[j].*along);
        greatest = std::max(greatest, polygon.corners[j].*along);
    }
    const int first = pinned(std::ceil(least), 0, lines);
    const int last = pinned(std::ceil(greatest) - 1, -1, lines - 1);
    for (int n = first; n <= last; ++n) {
        const Section s = section(polygon, n, along, across);
        const int from = pinned(first_meeting(s.from), -1, pixels);
        const int to = pinned(last_meeting(s.to), -1, pixels);
        if (from <= to)
            set_pixels(n, from, to);
    }
}

void fill(const Polygon& polygon, ViewPixels& pixels)
{
    fill_lines(polygon, &Place::v, &Place::u, ViewPixels::height, ViewPixels::width,
               [&](int row, int from, int to) { pixels.set_box(from, row, to, row); });
    fill_lines(polygon, &Place::u, &Place::v, ViewPixels::width, ViewPixels::height,
               [&](int column, int from, int to) { pixels.set_box(column, from, column, to); });
}

// The piece's corners as they are, cut to the part at depth 0.01 or more.
void project_quad(const Quad& piece, const PieceProjection& view, ViewPixels& pixels)
{
    if (!piece.all(not_beyond))
        return;
    Polygon polygon;
    for (std::size_t a = 0; a < 4; ++a) {
        const std::size_t b = (a + 1) % 4;
        if (in_front(piece.depths[a]))
            polygon.add(view.place(piece.corners[a], piece.depths[a]));
        if (in_front(piece.depths[a]) != in_front(piece.depths[b])) {
            // The cut point, worked out from the corner in front, whichever way round the edge runs.
            const std::size_t kept = in_front(piece.depths[a]) ? a : b;
            const std::size_t cut = kept == a ? b : a;
            const BlockPoint& from = piece.corners[kept];
            const BlockPoint& to = piece.corners[cut];
            const Extended t = (Extended(piece.depths[kept]) - PieceProjection::nearest) /
                               (Extended(piece.depths[kept]) - Extended(piece.depths[cut]));
            const BlockPoint at{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y),
                                from.z + t * (to.z - from.z)};
            polygon.add(view.place(at, PieceProjection::nearest));
        }
    }
    if (polygon.size >= 3)
        fill(polygon, pixels);
}

// Every pixel the pieces of a rectangle might set lies in the box of its corners widened by half
// a pixel, so a box that is set already or off the screen needs no more. The box is widened by a
// little more than that, as the corners of the pieces within are worked out apart from the
// rectangle's own and may stray from its edges by a rounding.
bool adds_nothing(const Quad& block, const PieceProjection& view, const ViewPixels& pixels)
{
    Extended u0 = INFINITY, u1 = -INFINITY, v0 = INFINITY, v1 = -INFINITY;
    for (std::size_t j = 0; j < 4; ++j) {
        const Place place = view.place(block.corners[j], block.depths[j]);
        u0 = std::min(u0, place.u);
        u1 = std::max(u1, place.u);
        v0 = std::min(v0, place.v);
        v1 = std::max(v1, place.v);
    }
    const auto slack = [](Extended a, Extended b) { return 1e-6L * (1 + std::max(std::abs(a), std::abs(b))); };
    const Extended du = slack(u0, u1);
    const Extended dv = slack(v0, v1);
    const int x0 = pinned(std::floor(u0 - 0.5L - du) + 1, -1, ViewPixels::width);
    const int x1 = pinned(std::ceil(u1 + 0.5L + du) - 1, -1, ViewPixels::width);
    const int y0 = pinned(std::floor(v0 - 0.5L - dv) + 1, -1, ViewPixels::height);
    const int y1 = pinned(std::ceil(v1 + 0.5L + dv) - 1, -1, ViewPixels::height);
    return x0 > x1 || y0 > y1 || pixels.covers(x0, y0, x1, y1);
}

// A rectangle of pieces: the layout is affine, so they make one parallelogram on the block.
void project_block(const PictureBlocks::Block& block, const PictureLayout& layout, const PieceProjection& view,
                   ViewPixels& pixels)
{
    const Quad quad(layout, view, block);
    // The depth along the parallelogram is linear, so its corners hold its least and greatest.
    if (quad.all(not_in_front) || quad.all(beyond))
        return;
    if (quad.all(within) && adds_nothing(quad, view, pixels))
        return;
    const std::int64_t wide = std::int64_t(block.last_x) - block.first_x;
    const std::int64_t high = std::int64_t(block.last_y) - block.first_y;
    if (wide == 0 && high == 0) {
        project_quad(quad, view, pixels);
        return;
    }
    // Halved across its longer side, so that the halves stay near square and the outline of a
    // face is reached in few steps.
    PictureBlocks::Block first = block;
    PictureBlocks::Block second = block;
    if (wide >= high) {
        first.last_x = std::int32_t(block.first_x + wide / 2);
        second.first_x = first.last_x + 1;
    } else {
        first.last_y = std::int32_t(block.first_y + high / 2);
        second.first_y = first.last_y + 1;
    }
    project_block(first, layout, view, pixels);
    project_block(second, layout, view, pixels);
}

}  // namespace

PieceProjection::PieceProjection(const PassSettings& pass, double shift_x, const Extended& base_depth)
    : base_depth_(base_depth), offset_z_(pass.offset_z), depth_coef_(pass.depth_coef), shift_x_(shift_x),
      shift_y_(pass.shift_y), offset_x_(pass.offset_x), offset_y_(pass.offset_y)
{
}

PieceProjection PieceProjection::flat(double shift_x, double shift_y)
{
    PieceProjection view;
    view.flat_ = true;
    view.shift_x_ = shift_x;
    view.shift_y_ = shift_y;
    return view;
}

double PieceProjection::depth(const BlockPoint& point) const
{
    if (flat_)
        return 1;
    return double(((base_depth_ + point.z) + offset_z_) * depth_coef_);
}

PieceProjection::Place PieceProjection::place(const BlockPoint& point, double depth) const
{
    if (flat_)
        return {depth, (point.x + Extended(shift_x_)) - 0.5L, (point.y + Extended(shift_y_)) - 0.5L};
    return {depth, (point.x + Extended(shift_x_)) / depth + 128 + offset_x_,
            (point.y + Extended(shift_y_)) / depth + 96 + offset_y_};
}

void project_piece(std::int32_t px, std::int32_t py, const PictureLayout& layout, const PieceProjection& view,
                   ViewPixels& pixels)
{
    const auto x = std::int32_t(px);
    const auto y = std::int32_t(py);
    project_quad(Quad(layout, view, {x, x, y, y}), view, pixels);
}

void project_pieces(const PictureBlocks& picture, const PictureLayout& layout, const PieceProjection& view,
                    ViewPixels& pixels)
{
    for (const PictureBlocks::Block& block : picture.blocks())
        project_block(block, layout, view, pixels);
}

}  // namespace korvel
