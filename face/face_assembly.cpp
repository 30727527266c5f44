#include "face/face_assembly.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/extended.h"
#include "common/failure.h"
#include "common/text.h"

namespace korvel {

namespace {

[[noreturn, gnu::cold]] void face_too_large()
{
    throw Failure(Text::tr("Грань слишком велика: координаты её точек не помещаются в 32-битное целое. "
                           "Проверьте поля «%1», «%2», «%3» и «%4».")
                      .arg(field_caption(Edit3), field_caption(Edit7), field_caption(Edit5),
                           field_caption(Edit6)));
}

// T(v) of the formulas: truncation toward zero. Inline, as an extended passed by value to a call
// costs an 80-bit store and reload, and the builders truncate millions of values per command.
inline std::int32_t T(Extended value)
{
    if (auto result = truncate_to_int32(value))
        return *result;
    face_too_large();
}

std::int32_t narrow(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        face_too_large();
    return std::int32_t(value);
}

// How far into the block a top or bottom face point lies: its row counted from the top, stretched
// by the face's aspect so that the face, lying flat, is as deep as the block is wide.
inline Extended flat_depth(const ScaledFace& face, const ScaledPoint& point)
{
    return Extended(std::int64_t(point.y) - face.bounds.min_y) * Extended(face.aspect);
}

}  // namespace

std::int32_t side_wall(const FaceBounds& bounds, std::uint8_t side_select)
{
    return side_select == 1 ? bounds.min_x : bounds.max_x;
}

ScaledPoints scale_points(const PointTable& records, std::int32_t n, double scale_x, double scale_y,
                          std::vector<ScaledPoint>& scaled)
{
    if (scaled.size() < std::size_t(n))
        scaled.resize(std::size_t(n));
    // The search starts from ±32000, not from the first point: bounds meant for faces within the
    // range of a 16-bit integer, which no imported picture leaves (500 pixels across at most).
    // A face wholly beyond them keeps the bound 32000, which moves where its blocks stand, and the
    // listings made so far depend on that.
    ScaledPoints result{.bounds = {.min_x = 32000, .min_y = 32000, .max_x = -32000, .max_y = -32000}};
    FaceBounds& box = result.bounds;
    for (std::int32_t i = 0; i < n; ++i) {
        const type_point& record = records[std::size_t(i)];
        const ScaledPoint point{T(Extended(record.x) * Extended(scale_x)), T(Extended(record.y) * Extended(scale_y))};
        ScaledPoint& kept = scaled[std::size_t(i)];
        result.changed = result.changed || kept != point;
        kept = point;
        if (point.x < box.min_x)
            box.min_x = point.x;
        if (point.y < box.min_y)
            box.min_y = point.y;
        if (point.x > box.max_x)
            box.max_x = point.x;
        if (point.y > box.max_y)
            box.max_y = point.y;
    }
    return result;
}

void build_straight_set(const ScaledFace& face, const TickedKinds& kinds, std::uint8_t side_select, PointTable& set)
{
    const std::int32_t wall_x = side_wall(face.bounds, side_select);
    std::size_t offset = 0;
    for (std::size_t k = 0; k < face_kinds.size(); ++k) {
        if (!kinds[k])
            continue;
        const FaceKind kind = face_kinds[k].kind;
        for (std::size_t i = 0; i < face.points.size(); ++i) {
            const ScaledPoint point = face.points[i];
            type_point& out = set[offset + i];
            out.kind = 'p';
            switch (kind) {
            case FaceKind::front:
                out.x = point.x;
                out.y = point.y;
                out.z = 0;
                break;
            case FaceKind::side:
                out.x = wall_x;
                out.y = point.y;
                out.z = narrow(std::int64_t(point.x) - face.bounds.min_x);
                break;
            case FaceKind::top:
            case FaceKind::bottom:
                out.x = point.x;
                out.y = kind == FaceKind::top ? face.bounds.min_y : face.bounds.max_y;
                out.z = T(flat_depth(face, point) + 0.5L);
                break;
            }
        }
        offset += face.points.size();
    }
}

void move_side_face(const ScaledFace& face, const TickedKinds& kinds, std::uint8_t side_select, PointTable& set)
{
    std::size_t offset = 0;
    for (std::size_t k = 0; k < face_kinds.size(); ++k) {
        if (!kinds[k])
            continue;
        if (face_kinds[k].kind == FaceKind::side) {
            const std::int32_t wall_x = side_wall(face.bounds, side_select);
            for (std::size_t i = 0; i < face.points.size(); ++i)
                set[offset + i].x = wall_x;
            return;
        }
        offset += face.points.size();
    }
}

void build_diagonal_set(const ScaledFace& face, const TickedKinds& kinds, std::size_t entries, PointTable& set)
{
    const Extended c45 = std::cos(quarter_pi);
    const Extended s45 = std::sin(quarter_pi);
    const Extended c135 = std::cos(three_quarters_pi);
    const Extended s135 = std::sin(three_quarters_pi);
    std::size_t offset = 0;
    for (std::size_t k = 0; k < face_kinds.size() && offset < entries; ++k) {
        if (!kinds[k])
            continue;
        const FaceKind kind = face_kinds[k].kind;
        const std::size_t count = std::min(face.points.size(), entries - offset);
        for (std::size_t i = 0; i < count; ++i) {
            const ScaledPoint point = face.points[i];
            const Extended dx = Extended(std::int64_t(point.x) - face.bounds.min_x);
            type_point& out = set[offset + i];
            out.kind = 'p';
            switch (kind) {
            case FaceKind::front:
                out.x = T(c45 * dx + 0.5L);
                out.y = point.y;
                out.z = T(s45 * dx + 0.5L);
                break;
            case FaceKind::side:
                out.x = T(c135 * dx + 0.5L);
                out.y = point.y;
                out.z = T(s135 * dx + 0.5L);
                break;
            case FaceKind::top:
            case FaceKind::bottom: {
                const Extended depth = flat_depth(face, point);
                out.x = T(c45 * dx - s45 * depth + 0.5L);
                out.y = kind == FaceKind::top ? face.bounds.min_y : face.bounds.max_y;
                out.z = T(s45 * dx + c45 * depth + 0.5L);
                break;
            }
            }
        }
        offset += face.points.size();
    }
}

}  // namespace korvel
