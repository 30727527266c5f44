#include "face/face_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/extended.h"
#include "common/failure.h"
#include "common/numbers.h"
#include "common/output_file.h"
#include "face/point_file.h"

namespace korvel {

namespace {

// The angles as the extended values nearest to pi/4 and 3pi/4.
constexpr extended quarter_pi = 0.78539816339744830963L;
constexpr extended three_quarters_pi = 2.3561944901923449289L;

[[noreturn, gnu::cold]] void face_too_large()
{
    throw Failure(QStringLiteral("Грань слишком велика: координаты её точек не помещаются в 32-битное "
                                 "целое. Проверьте поля «%1», «%2», «%3» и «%4».")
                      .arg(field_caption(Edit3), field_caption(Edit7), field_caption(Edit5),
                           field_caption(Edit6))
                      .toStdString());
}

// T(v) of the formulas: truncation toward zero. Inline, as an extended passed by value to a call
// costs an 80-bit store and reload, and the builders truncate millions of values per command.
inline std::int32_t T(extended value)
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

// scale := size / size in the file, as the platform divides: x/0 is a division by zero, 0/0 an
// invalid operation.
double face_scale(std::int32_t size, EditId size_field, std::int32_t file_size, EditId file_field)
{
    if (file_size == 0) {
        if (size == 0)
            throw Failure(QStringLiteral("Недопустимая операция 0/0: поля «%1» и «%2» равны 0.")
                              .arg(field_caption(size_field), field_caption(file_field))
                              .toStdString());
        throw Failure(QStringLiteral("Деление на ноль: поле «%1» равно 0.")
                          .arg(field_caption(file_field))
                          .toStdString());
    }
    return double(extended(size) / extended(file_size));
}

constexpr CheckBoxId face_kind_boxes[] = {CheckBox10, CheckBox7, CheckBox11, CheckBox12};
enum FaceKind { front, side, top, bottom };

}  // namespace

std::filesystem::path FaceModel::point_file_path() const
{
    return work_dir / point_file_name;
}

int FaceModel::ticked_kind_count() const
{
    int count = 0;
    for (const CheckBoxId box : face_kind_boxes)
        count += settings_.checked(box) ? 1 : 0;
    return count;
}

FaceModel::SetSource FaceModel::set_source(std::int32_t n, std::uint8_t side) const
{
    SetSource source{n, min_x, max_x, min_y, max_y, aspect, {}, side};
    for (std::size_t kind = 0; kind < source.kinds.size(); ++kind)
        source.kinds[kind] = settings_.checked(face_kind_boxes[kind]);
    return source;
}

std::int32_t FaceModel::read_records(std::string_view bytes, const std::filesystem::path& path)
{
    straight_built_from_.reset();
    return read_point_records(bytes, path, points_straight);
}

void FaceModel::raschet_massiva(Projected projected)
{
    const std::filesystem::path path = point_file_path();
    const std::string_view bytes = read_point_bytes(path, point_file_buffer_);
    // A command's views read the same file over and over. Bytes that were parsed and scaled before
    // give the same records again, so while the scales are the same too, points_scaled and the
    // bounds already hold what scaling them would give, and the parse is skipped. The records it
    // would put in points_straight are read by nothing but the scaling, which always follows a
    // parse. A direct call still parses every time.
    const bool same_file = projected != Projected::both && scaled_file_.valid && bytes == scaled_file_.bytes;
    const std::int32_t n = same_file ? scaled_file_.n : read_records(bytes, path);
    point_count = n;
    if (n == 1)
        return;

    face_width = read_integer(settings_, Edit3);
    face_height = read_integer(settings_, Edit7);
    scale_x = face_scale(face_width, Edit3, read_integer(settings_, Edit5), Edit5);
    scale_y = face_scale(face_height, Edit7, read_integer(settings_, Edit6), Edit6);

    if (!same_file || scale_x != scaled_file_.scale_x || scale_y != scaled_file_.scale_y) {
        if (same_file)
            read_records(bytes, path);
        scaled_file_.valid = false;
        scale_points(n);
        scaled_file_.bytes.assign(bytes);
        scaled_file_.n = n;
        scaled_file_.scale_x = scale_x;
        scaled_file_.scale_y = scale_y;
        scaled_file_.valid = true;
    }

    const std::int64_t width = std::int64_t(max_x) - min_x;
    const std::int64_t height = std::int64_t(max_y) - min_y;
    if (height == 0)
        throw Failure(QStringLiteral("%1: все точки грани после масштабирования лежат в одной строке%2 "
                                     "(файл «%3»).")
                          .arg(width == 0 ? QStringLiteral("Недопустимая операция 0/0")
                                          : QStringLiteral("Деление на ноль"),
                               width == 0 ? QStringLiteral(" и одном столбце") : QString(),
                               display_name(point_file_path()))
                          .toStdString());
    aspect = double(extended(width) / extended(height));

    const std::int64_t entries = std::int64_t(n) * ticked_kind_count();
    if (entries > point_capacity)
        throw Failure(QStringLiteral("Грань из %1 точек на отмеченных видах граней даёт %2 точек — "
                                     "больше предела в %3.")
                          .arg(n)
                          .arg(entries)
                          .arg(point_capacity)
                          .toStdString());
    // Neither builder can fail on a face at most 2^30 wide: dx and e stay within about 2^30, so
    // no coordinate they form comes near 2^31. A wider face gets both sets in full, so that a
    // failure stops the command at the very entry where it would.
    const bool may_fail = width > (std::int64_t(1) << 30);
    const SetSource straight = set_source(n, side_select);
    if ((projected != Projected::diagonal || may_fail) && straight_built_from_ != straight) {
        straight_built_from_.reset();
        make_room(points_straight, std::size_t(entries));
        build_straight_set(n);
        straight_built_from_ = straight;
    }
    // The diagonal set does not depend on side_select.
    const SetSource diagonal = set_source(n, 0);
    if (diagonal_built_from_ != diagonal) {
        diagonal_built_from_.reset();
        const std::int64_t built =
            projected == Projected::straight && !may_fail ? std::min<std::int64_t>(entries, 1) : entries;
        make_room(points_diagonal, std::size_t(built));
        build_diagonal_set(n, std::size_t(built));
        if (built == entries)
            diagonal_built_from_ = diagonal;
    }
    point_count = std::int32_t(entries);
}

void FaceModel::scale_points(std::int32_t n)
{
    if (points_scaled.size() < std::size_t(n))
        points_scaled.resize(std::size_t(n));
    min_x = 32000;
    min_y = 32000;
    max_x = -32000;
    max_y = -32000;
    for (std::int32_t i = 0; i < n; ++i) {
        const type_point& read = points_straight[std::size_t(i)];
        const std::int32_t sx = T(extended(read.x) * extended(scale_x));
        const std::int32_t sy = T(extended(read.y) * extended(scale_y));
        scaled_point& scaled = points_scaled[std::size_t(i)];
        if (scaled.x != sx || scaled.y != sy) {
            straight_built_from_.reset();
            diagonal_built_from_.reset();
        }
        scaled = {sx, sy};
        if (sx < min_x)
            min_x = sx;
        if (sy < min_y)
            min_y = sy;
        if (sx > max_x)
            max_x = sx;
        if (sy > max_y)
            max_y = sy;
    }
}

void FaceModel::build_straight_set(std::int32_t n)
{
    std::size_t c = 0;
    for (const FaceKind kind : {front, side, top, bottom}) {
        if (!settings_.checked(face_kind_boxes[kind]))
            continue;
        const std::int32_t wall_x = side_select == 1 ? min_x : max_x;
        for (std::int32_t j = 0; j < n; ++j) {
            const scaled_point s = points_scaled[std::size_t(j)];
            type_point& out = points_straight[c + std::size_t(j)];
            out.kind = 'p';
            switch (kind) {
            case front:
                out.x = s.x;
                out.y = s.y;
                out.z = 0;
                break;
            case side:
                out.x = wall_x;
                out.y = s.y;
                out.z = narrow(std::int64_t(s.x) - min_x);
                break;
            case top:
            case bottom: {
                const extended e = extended(std::int64_t(s.y) - min_y) * extended(aspect);
                out.x = s.x;
                out.y = kind == top ? min_y : max_y;
                out.z = T(e + 0.5L);
                break;
            }
            }
        }
        c += std::size_t(n);
    }
}

// The first `entries` entries of the diagonal set, the kinds in their order.
void FaceModel::build_diagonal_set(std::int32_t n, std::size_t entries)
{
    const extended c45 = std::cos(quarter_pi);
    const extended s45 = std::sin(quarter_pi);
    const extended c135 = std::cos(three_quarters_pi);
    const extended s135 = std::sin(three_quarters_pi);
    std::size_t c = 0;
    for (const FaceKind kind : {front, side, top, bottom}) {
        if (c >= entries)
            break;
        if (!settings_.checked(face_kind_boxes[kind]))
            continue;
        const std::int32_t count = std::int32_t(std::min(std::size_t(n), entries - c));
        for (std::int32_t j = 0; j < count; ++j) {
            const scaled_point s = points_scaled[std::size_t(j)];
            const extended dx = extended(std::int64_t(s.x) - min_x);
            type_point& out = points_diagonal[c + std::size_t(j)];
            out.kind = 'p';
            switch (kind) {
            case front:
                out.x = T(c45 * dx + 0.5L);
                out.y = s.y;
                out.z = T(s45 * dx + 0.5L);
                break;
            case side:
                out.x = T(c135 * dx + 0.5L);
                out.y = s.y;
                out.z = T(s135 * dx + 0.5L);
                break;
            case top:
            case bottom: {
                const extended e = extended(std::int64_t(s.y) - min_y) * extended(aspect);
                out.x = T(c45 * dx - s45 * e + 0.5L);
                out.y = kind == top ? min_y : max_y;
                out.z = T(s45 * dx + c45 * e + 0.5L);
                break;
            }
            }
        }
        c += std::size_t(n);
    }
}

}  // namespace korvel
