#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/controls.h"
#include "face/type_point.h"

namespace korvel {

// A point of the face scaled to the desired size; only x and y are ever set.
struct scaled_point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The face model: the point file read into the point tables and turned into the straight and
// the diagonal face set of one block, each holding a copy of the face on every ticked face kind
// (front, side, top, bottom, in that order).
class FaceModel {
public:
    explicit FaceModel(const Controls& settings) : settings_(settings) {}

    // Where "original.txt" and the listings lie; empty means the current working directory.
    std::filesystem::path work_dir;

    point_table points_straight;
    // Written by the assembly alone, which keeps track of what it holds.
    point_table points_diagonal;
    std::vector<scaled_point> points_scaled;
    std::int32_t point_count = 0;

    std::int32_t face_width = 0;
    std::int32_t face_height = 0;
    double scale_x = 0;
    double scale_y = 0;
    std::int32_t min_x = 0;
    std::int32_t min_y = 0;
    std::int32_t max_x = 0;
    std::int32_t max_y = 0;
    double aspect = 0;

    // 1 puts the straight side face on the wall x = min_x; any other value on x = max_x.
    std::uint8_t side_select = 0;

    // The face sets a caller goes on to project.
    enum class Projected { both, straight, diagonal };

    // Reads "original.txt" and the face settings and builds both face sets into entries 1 to
    // point_count of points_straight and points_diagonal. A file of one record stops right after
    // the read. A failure leaves what was set before it, as a Failure naming the field or file.
    //
    // A command that projects one set only says which, and the other set is then built only as
    // far as anything can ever see it. The straight set is projected only right after an
    // assembly for a straight command, which builds it unless it is there already. Of a diagonal
    // set that a straight command leaves, a later diagonal view projects entry 1 when its file
    // holds a single record, so that entry is still built.
    void raschet_massiva(Projected projected = Projected::both);

    std::filesystem::path point_file_path() const;

private:
    void scale_points(std::int32_t n);
    void build_straight_set(std::int32_t n);
    void build_diagonal_set(std::int32_t n, std::size_t entries);
    int ticked_kind_count() const;

    // What a face set was built from, when all of it was built from what points_scaled holds now.
    // Nothing but the assembly writes the tables, so a set built from the same face is still
    // there, and a command, which assembles the same face for every view, builds its set once
    // (the straight one again when side_select changes). Any change to points_scaled forgets
    // both, and so does a read of records over the straight set.
    struct SetSource {
        std::int32_t n;
        std::int32_t min_x;
        std::int32_t max_x;
        std::int32_t min_y;
        std::int32_t max_y;
        double aspect;
        std::array<bool, 4> kinds;
        std::uint8_t side_select;
        bool operator==(const SetSource&) const = default;
    };
    SetSource set_source(std::int32_t n, std::uint8_t side) const;
    std::int32_t read_records(std::string_view bytes, const std::filesystem::path& path);
    std::optional<SetSource> straight_built_from_;
    std::optional<SetSource> diagonal_built_from_;

    // The point file that points_scaled and the bounds were last worked out from, with the scales;
    // not valid while they are being worked out.
    struct ScaledFile {
        bool valid = false;
        std::string bytes;
        std::int32_t n = 0;
        double scale_x = 0;
        double scale_y = 0;
    };
    ScaledFile scaled_file_;

    const Controls& settings_;
    // The point file's bytes, kept from one read to the next so that a read allocates nothing.
    std::string point_file_buffer_;
};

}  // namespace korvel
