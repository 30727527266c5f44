#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/controls.h"
#include "face/earlier_work.h"
#include "face/face_assembly.h"
#include "face/face_set_key.h"
#include "face/type_point.h"

namespace korvel {

// The face model: the point file read into the point tables and turned into the straight and the
// diagonal face set of one block, each holding a copy of the face on every ticked face kind. The
// tables and sizes carry over from one command to the next.
class FaceModel {
public:
    // The face sets a caller goes on to project.
    enum class Projected { both, straight, diagonal };

    // Reads the point file and the face settings and builds both face sets into entries 1 to
    // point_count(). A file of one record stops right after the read, leaving that record as
    // entry 1 of the straight set. A failure leaves what was set before it, as a Failure naming
    // the field or file.
    //
    // A command that projects one set only says which, and the other set is then built only as
    // far as anything can ever see it: a straight command's views project the straight set right
    // after assembling it, and of the diagonal set it leaves, a later diagonal view of a
    // one-record file projects entry 1 alone.
    void assemble_file(const std::filesystem::path& point_file, const Controls& settings,
                       Projected projected = Projected::both);
    // The same on the point file's bytes as read, which the path only names in messages.
    void assemble(std::string_view bytes, const std::filesystem::path& point_file, const Controls& settings,
                  Projected projected = Projected::both);

    const PointTable& points_straight() const { return points_straight_; }
    const PointTable& points_diagonal() const { return points_diagonal_; }
    std::int32_t point_count() const { return point_count_; }
    std::int32_t face_width() const { return face_width_; }
    std::int32_t face_height() const { return face_height_; }
    const FaceBounds& bounds() const { return bounds_; }
    // Whether the point file last read holds a record of kind 'p', the only kind ever drawn.
    bool has_points() const { return has_points_; }
    double aspect() const { return aspect_; }
    // The scales of the last assembly that read the size fields.
    const FaceScales& scales() const { return scales_; }

    // What entries 1 to point_count() of each set were built from, when the last assembly built
    // or kept the whole set; empty when they hold something else (the file's records, the start of
    // a set, a build that failed).
    const std::optional<FaceSetKey>& straight_key() const { return straight_key_; }
    const std::optional<FaceSetKey>& diagonal_key() const { return diagonal_key_; }

    // 1 puts the straight side face on the wall x = min_x; any other value on x = max_x.
    std::uint8_t side_select() const { return side_select_; }
    void set_side_select(std::uint8_t side) { side_select_ = side; }

    // Whether an assembly may reuse what an earlier one parsed, scaled and built; on by default.
    // Off, every assembly works from the file alone: slower, with the same tables.
    void keep_earlier_work(bool keep) { earlier_.keep(keep); }

private:
    // The steps of an assembly, in the order its data flows: the bytes into records, the records
    // into the scaled face, the scaled face into the sets.
    void read_records(std::string_view bytes, const std::filesystem::path& point_file);
    // The four size fields: the face's width and height, and the scales they give.
    FaceScales read_size_fields(const Controls& settings);
    // Scales the records just read and notes these bytes and scales as what the points came from.
    void scale(std::string_view bytes, const FaceScales& scales);
    // The scaled face as the builders take it; a face whose points all lie in one row has none.
    ScaledFace scaled_face(const std::filesystem::path& point_file);
    void build_sets(const ScaledFace& face, const Controls& settings, Projected projected);
    // Each set stays as it is while its key is the one wanted; otherwise it is built anew. Of the
    // diagonal set's entries only the first `built` are built.
    void build_straight(const ScaledFace& face, const FaceSetInputs& inputs, std::int64_t entries);
    void build_diagonal(const ScaledFace& face, const FaceSetInputs& inputs, std::int64_t entries,
                        std::int64_t built);

    PointTable points_straight_;
    PointTable points_diagonal_;
    std::vector<ScaledPoint> points_scaled_;
    std::int32_t point_count_ = 0;
    std::int32_t face_width_ = 0;
    std::int32_t face_height_ = 0;
    FaceBounds bounds_;
    double aspect_ = 0;
    FaceScales scales_;
    std::uint8_t side_select_ = 0;
    bool has_points_ = false;

    // Counts the changes of the scaled points: the first part of every set's key.
    std::uint64_t scaled_points_number_ = 0;
    std::optional<FaceSetKey> straight_key_;
    std::optional<FaceSetKey> diagonal_key_;

    EarlierWork earlier_;
    // The point file's bytes, kept from one read to the next so that a read allocates nothing.
    std::string point_file_buffer_;
};

}  // namespace korvel
