#include "face/face_model.h"

#include <algorithm>

#include "common/extended.h"
#include "common/failure.h"
#include "common/numbers.h"
#include "common/output_file.h"
#include "common/text.h"
#include "face/point_file.h"

namespace korvel {

namespace {

// scale := size / size in the file, as the platform divides: x/0 is a division by zero, 0/0 an
// invalid operation.
double face_scale(std::int32_t size, EditId size_field, std::int32_t file_size, EditId file_field)
{
    if (file_size == 0) {
        if (size == 0)
            throw Failure(Text::tr("Недопустимая операция 0/0: поля «%1» и «%2» равны 0.")
                              .arg(field_caption(size_field), field_caption(file_field)));
        throw Failure(Text::tr("Деление на ноль: поле «%1» равно 0.").arg(field_caption(file_field)));
    }
    return double(extended(size) / extended(file_size));
}

int ticked_count(const TickedKinds& kinds)
{
    return int(std::count(kinds.begin(), kinds.end(), true));
}

}  // namespace

std::int32_t FaceModel::read_records(std::string_view bytes, const std::filesystem::path& point_file)
{
    // The records go into the straight set's table, which then no longer holds a set. Room for
    // the set of every face kind is only reserved, which costs no memory until it is used, so
    // that building the set does not copy the records into a larger table first.
    cache_.forget_straight();
    straight_key_.reset();
    points_straight_.reserve(std::min<std::size_t>(face_kinds.size() * most_records(bytes), point_capacity));
    const std::int32_t n = read_point_records(bytes, point_file, points_straight_);
    has_points_ = std::any_of(points_straight_.begin(), points_straight_.begin() + n,
                              [](const type_point& record) { return record.kind == 'p'; });
    return n;
}

void FaceModel::scale(const point_table& records, std::int32_t n)
{
    ScaledPoints scaled;
    try {
        scaled = scale_points(records, n, scale_x_, scale_y_, points_scaled_);
    } catch (...) {
        // Some points may be new already, and the sets no longer fit them.
        cache_.forget_sets();
        ++scaled_points_number_;
        throw;
    }
    if (scaled.changed) {
        cache_.forget_sets();
        ++scaled_points_number_;
    }
    bounds_ = scaled.bounds;
}

void FaceModel::raschet_massiva(const std::filesystem::path& point_file, const Controls& settings, Projected projected)
{
    assemble(read_point_bytes(point_file, point_file_buffer_), point_file, settings, projected);
}

void FaceModel::assemble(std::string_view bytes, const std::filesystem::path& point_file, const Controls& settings,
                         Projected projected)
{
    // The records a parse would give again are read by nothing but the scaling, so while the
    // scales stay the same too, the scaled points already hold what scaling them would give. A
    // direct call, projecting both sets, parses every time.
    const std::optional<std::int32_t> known = projected == Projected::both ? std::nullopt : cache_.records_of(bytes);
    const std::int32_t n = known ? *known : read_records(bytes, point_file);
    point_count_ = n;
    if (n == 1) {
        // A view of a one-record file projects entry 1 of its set, whatever it holds: the record,
        // an earlier face's entry, or zeros (kind 0, never drawn) where no set was ever built.
        make_room(points_diagonal_, 1);
        return;
    }

    face_width_ = read_integer(settings, Edit3);
    face_height_ = read_integer(settings, Edit7);
    scale_x_ = face_scale(face_width_, Edit3, read_integer(settings, Edit5), Edit5);
    scale_y_ = face_scale(face_height_, Edit7, read_integer(settings, Edit6), Edit6);

    if (!known || !cache_.scaled_with(scale_x_, scale_y_)) {
        if (known)
            read_records(bytes, point_file);
        cache_.forget_scaled();
        scale(points_straight_, n);
        cache_.note_scaled(bytes, n, scale_x_, scale_y_);
    }

    const std::int64_t width = std::int64_t(bounds_.max_x) - bounds_.min_x;
    const std::int64_t height = std::int64_t(bounds_.max_y) - bounds_.min_y;
    if (height == 0)
        throw Failure(Text::tr("%1: все точки грани после масштабирования лежат в одной строке%2 "
                               "(файл «%3»).")
                          .arg(width == 0 ? Text::tr("Недопустимая операция 0/0") : Text::tr("Деление на ноль"),
                               width == 0 ? Text::tr(" и одном столбце") : QString(),
                               display_name(point_file)));
    aspect_ = double(extended(width) / extended(height));

    const TickedKinds kinds = ticked_kinds(settings);
    const std::int64_t entries = std::int64_t(n) * ticked_count(kinds);
    if (entries > point_capacity)
        throw Failure(Text::tr("Грань из %1 точек на отмеченных видах граней даёт %2 точек — "
                               "больше предела в %3.")
                          .arg(n)
                          .arg(entries)
                          .arg(point_capacity));

    const ScaledFace face{std::span(points_scaled_).first(std::size_t(n)), bounds_, aspect_};
    // Neither builder can fail on a face at most 2^30 wide: dx and the flat depth stay within
    // about 2^30, so no coordinate they form comes near 2^31. A wider face gets both sets in full,
    // so that a failure stops the command at the very entry where it would.
    const bool may_fail = width > (std::int64_t(1) << 30);
    const FaceSetCache::SetInputs straight{n, bounds_, aspect_, kinds, side_select_};
    if ((projected != Projected::diagonal || may_fail) && !cache_.straight_built_from(straight)) {
        // The straight views move the side face from wall to wall, which changes nothing else of
        // the set; a set that built before builds again.
        const bool other_wall = cache_.straight_built_but_side(straight);
        cache_.forget_straight();
        straight_key_.reset();
        if (other_wall) {
            move_side_face(face, kinds, side_select_, points_straight_);
        } else {
            make_room(points_straight_, std::size_t(entries));
            build_straight_set(face, kinds, side_select_, points_straight_);
        }
        cache_.note_straight(straight);
        straight_key_ = FaceSetKey{scaled_points_number_, straight};
    }
    // The diagonal set does not depend on side_select.
    const FaceSetCache::SetInputs diagonal{n, bounds_, aspect_, kinds, 0};
    if (!cache_.diagonal_built_from(diagonal)) {
        cache_.forget_diagonal();
        diagonal_key_.reset();
        const std::int64_t built =
            projected == Projected::straight && !may_fail ? std::min<std::int64_t>(entries, 1) : entries;
        make_room(points_diagonal_, std::size_t(built));
        build_diagonal_set(face, kinds, std::size_t(built), points_diagonal_);
        if (built == entries) {
            cache_.note_diagonal(diagonal);
            diagonal_key_ = FaceSetKey{scaled_points_number_, diagonal};
        }
    }
    point_count_ = std::int32_t(entries);
}

}  // namespace korvel
