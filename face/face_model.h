#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "controls.h"
#include "type_point.h"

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

    // Reads "original.txt" and the face settings and builds both face sets into entries 1 to
    // point_count of points_straight and points_diagonal. A file of one record stops right after
    // the read. A failure leaves what was set before it, as a Failure naming the field or file.
    void raschet_massiva();

    std::filesystem::path point_file_path() const;

private:
    void scale_points(std::int32_t n);
    void build_straight_set(std::int32_t n);
    void build_diagonal_set(std::int32_t n);
    int ticked_kind_count() const;

    const Controls& settings_;
    // The point file's bytes, kept from one read to the next so that a read allocates nothing.
    std::string point_file_buffer_;
};

}  // namespace korvel
