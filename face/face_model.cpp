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
    return double(Extended(size) / Extended(file_size));
}

int ticked_count(const TickedKinds& kinds)
{
    return int(std::count(kinds.begin(), kinds.end(), true));
}

}  // namespace

void FaceModel::assemble_file(const std::filesystem::path& point_file, const Controls& settings, Projected projected)
{
    assemble(read_point_bytes(point_file, point_file_buffer_), point_file, settings, projected);
}

void FaceModel::assemble(std::string_view bytes, const std::filesystem::path& point_file, const Controls& settings,
                         Projected projected)
{
    // The records are read by nothing but the scaling, so while the file and the scales stay as
    // they were, the scaled points already hold what reading and scaling it would give. A direct
    // call, projecting both sets, reads the file every time.
    const EarlierWork::Scaled* earlier = projected == Projected::both ? nullptr : earlier_.scaled_from(bytes);
    if (earlier) {
        // A file that was scaled held more than one record, none of them faulty.
        point_count_ = earlier->records;
        has_points_ = earlier->has_points;
    } else {
        read_records(bytes, point_file);
        if (point_count_ == 1) {
            // A view of a one-record file projects entry 1 of its set, whatever it holds: the
            // record, an earlier face's entry, or zeros (kind 0, never drawn) where no set was
            // ever built.
            make_room(points_diagonal_, 1);
            return;
        }
    }

    const FaceScales scales = read_size_fields(settings);
    scales_ = scales;
    if (!earlier || earlier->scales != scales) {
        // A set may have been built over the records since they were read.
        if (earlier)
            read_records(bytes, point_file);
        scale(bytes, scales);
    }
    build_sets(scaled_face(point_file), settings, projected);
}

void FaceModel::read_records(std::string_view bytes, const std::filesystem::path& point_file)
{
    // The records go into the straight set's table, which then no longer holds a set. Room for
    // the set of every face kind is only reserved, which costs no memory until it is used, so
    // that building the set does not copy the records into a larger table first.
    straight_key_.reset();
    points_straight_.reserve(std::min<std::size_t>(face_kinds.size() * most_records(bytes), point_capacity));
    point_count_ = read_point_records(bytes, point_file, points_straight_);
    has_points_ = std::any_of(points_straight_.begin(), points_straight_.begin() + point_count_,
                              [](const type_point& record) { return record.kind == 'p'; });
}

FaceScales FaceModel::read_size_fields(const Controls& settings)
{
    face_width_ = read_integer(settings, Edit3);
    face_height_ = read_integer(settings, Edit7);
    return {face_scale(face_width_, Edit3, read_integer(settings, Edit5), Edit5),
            face_scale(face_height_, Edit7, read_integer(settings, Edit6), Edit6)};
}

void FaceModel::scale(std::string_view bytes, const FaceScales& scales)
{
    earlier_.forget_scaled();
    ScaledPoints scaled;
    try {
        scaled = scale_points(points_straight_, point_count_, scales.x, scales.y, points_scaled_);
    } catch (...) {
        // Some points may be new already, and the sets no longer fit them.
        ++scaled_points_number_;
        throw;
    }
    if (scaled.changed)
        ++scaled_points_number_;
    bounds_ = scaled.bounds;
    earlier_.note_scaled(bytes, {point_count_, has_points_, scales});
}

ScaledFace FaceModel::scaled_face(const std::filesystem::path& point_file)
{
    const std::int64_t width = std::int64_t(bounds_.max_x) - bounds_.min_x;
    const std::int64_t height = std::int64_t(bounds_.max_y) - bounds_.min_y;
    if (height == 0)
        throw Failure(Text::tr("%1: все точки грани после масштабирования лежат в одной строке%2 "
                               "(файл «%3»).")
                          .arg(width == 0 ? Text::tr("Недопустимая операция 0/0") : Text::tr("Деление на ноль"),
                               width == 0 ? Text::tr(" и одном столбце") : QString(),
                               display_name(point_file)));
    aspect_ = double(Extended(width) / Extended(height));
    return {std::span(points_scaled_).first(std::size_t(point_count_)), bounds_, aspect_};
}

void FaceModel::build_sets(const ScaledFace& face, const Controls& settings, Projected projected)
{
    const std::int32_t n = point_count_;
    const TickedKinds kinds = ticked_kinds(settings);
    const std::int64_t entries = std::int64_t(n) * ticked_count(kinds);
    if (entries > point_capacity)
        throw Failure(Text::tr("Грань из %1 точек на отмеченных видах граней даёт %2 точек — "
                               "больше предела в %3.")
                          .arg(n)
                          .arg(entries)
                          .arg(point_capacity));

    // Neither builder can fail on a face at most 2^30 wide: dx and the flat depth stay within
    // about 2^30, so no coordinate they form comes near 2^31. A wider face gets both sets in full,
    // so that a failure stops the command at the very entry where it would.
    const bool may_fail = std::int64_t(face.bounds.max_x) - face.bounds.min_x > (std::int64_t(1) << 30);
    if (projected != Projected::diagonal || may_fail)
        build_straight(face, {n, face.bounds, face.aspect, kinds, side_select_}, entries);
    // The diagonal set does not depend on side_select.
    build_diagonal(face, {n, face.bounds, face.aspect, kinds, 0}, entries,
                   projected == Projected::straight && !may_fail ? std::min<std::int64_t>(entries, 1) : entries);
    point_count_ = std::int32_t(entries);
}

void FaceModel::build_straight(const ScaledFace& face, const FaceSetInputs& inputs, std::int64_t entries)
{
    const FaceSetKey wanted{scaled_points_number_, inputs};
    if (earlier_.keeps(straight_key_, wanted))
        return;
    // The straight views move the side face from wall to wall, which changes nothing else of the
    // set; a set that built before builds again.
    const bool other_wall = earlier_.keeps_but_for_side(straight_key_, wanted);
    straight_key_.reset();
    if (other_wall) {
        move_side_face(face, inputs.kinds, inputs.side_select, points_straight_);
    } else {
        make_room(points_straight_, std::size_t(entries));
        build_straight_set(face, inputs.kinds, inputs.side_select, points_straight_);
    }
    straight_key_ = wanted;
}

void FaceModel::build_diagonal(const ScaledFace& face, const FaceSetInputs& inputs, std::int64_t entries,
                               std::int64_t built)
{
    const FaceSetKey wanted{scaled_points_number_, inputs};
    if (earlier_.keeps(diagonal_key_, wanted))
        return;
    diagonal_key_.reset();
    make_room(points_diagonal_, std::size_t(built));
    build_diagonal_set(face, inputs.kinds, std::size_t(built), points_diagonal_);
    // Only a whole set has a key.
    if (built == entries)
        diagonal_key_ = wanted;
}

}  // namespace korvel
