#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "face/type_point.h"

namespace korvel {

// The drawable points of a face set (kind 'p') cut into runs: within a run z is one value and x
// and y never decrease, so a stretch whose two ends land on one pixel lands on it throughout.
class FaceRuns {
public:
    // Which coordinates change along a run.
    enum class Along : std::uint8_t { none, x, y, both };

    struct Run {
        std::int32_t z = 0;
        std::uint32_t begin = 0;  // the run's points are begin to end - 1
        std::uint32_t end = 0;
        Along along = Along::none;
        // Along x or y alone: the largest step from one point to the next.
        std::int32_t gap = 0;
    };

    // How the points are cut: into runs as above, or one run for every point, in the set's order,
    // for projecting each point on its own.
    enum class Cut { runs, each_point };

    // The set's entries, copies of a face of face_points points one after another.
    FaceRuns(std::span<const type_point> entries, std::size_t face_points, Cut cut);

    std::span<const Run> runs() const { return runs_; }
    std::int32_t x(std::uint32_t point) const { return x_[point]; }
    std::int32_t y(std::uint32_t point) const { return y_[point]; }
    // Drawable points in all runs.
    std::size_t points() const { return x_.size(); }

private:
    // Appends the points of one copy, in this order, as runs.
    void add_runs(std::span<const type_point> entries, std::span<const std::uint32_t> order, Cut cut);

    std::vector<Run> runs_;
    std::vector<std::int32_t> x_;
    std::vector<std::int32_t> y_;
};

}  // namespace korvel
