#include "projection/face_runs.h"

#include <algorithm>
#include <cstdint>

namespace korvel {

namespace {

// Orders the entries stably by one coordinate: a counting sort where the values span no more than
// a few times as many numbers as there are entries (every face the import writes), a comparison
// sort otherwise.
template <typename Coordinate>
void sort_stably(std::vector<std::uint32_t>& order, std::vector<std::uint32_t>& scratch,
                 std::span<const type_point> entries, Coordinate coordinate)
{
    if (order.empty())
        return;
    std::int64_t least = coordinate(entries[order.front()]);
    std::int64_t greatest = least;
    for (const std::uint32_t i : order) {
        least = std::min<std::int64_t>(least, coordinate(entries[i]));
        greatest = std::max<std::int64_t>(greatest, coordinate(entries[i]));
    }
    const std::int64_t span = greatest - least + 1;
    if (span > 4 * std::int64_t(order.size()) + 4096) {
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return coordinate(entries[a]) < coordinate(entries[b]);
        });
        return;
    }
    std::vector<std::uint32_t> starts(std::size_t(span) + 1, 0);
    for (const std::uint32_t i : order)
        ++starts[std::size_t(coordinate(entries[i]) - least) + 1];
    for (std::size_t k = 1; k < starts.size(); ++k)
        starts[k] += starts[k - 1];
    scratch.resize(order.size());
    for (const std::uint32_t i : order)
        scratch[starts[std::size_t(coordinate(entries[i]) - least)]++] = i;
    order.swap(scratch);
}

}  // namespace

FaceRuns::FaceRuns(std::span<const type_point> entries, std::size_t face_points, Cut cut)
{
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> scratch;
    face_points = std::max<std::size_t>(face_points, 1);
    order.reserve(std::min(face_points, entries.size()));
    x_.reserve(entries.size());
    y_.reserve(entries.size());
    for (std::size_t copy = 0; copy < entries.size(); copy += face_points) {
        // The copies lie on different faces of the block; a run that went from one to another
        // would rarely keep going in one direction.
        order.clear();
        for (std::size_t i = copy; i < std::min(copy + face_points, entries.size()); ++i)
            if (entries[i].kind == 'p')
                order.push_back(std::uint32_t(i));
        if (cut == Cut::runs) {
            // By x, then by z keeping that order: by z and x, and within one z and x in the
            // set's order, which is the file's, row by row, for every face the import writes.
            sort_stably(order, scratch, entries, [](const type_point& p) { return p.x; });
            sort_stably(order, scratch, entries, [](const type_point& p) { return p.z; });
        }
        add_runs(entries, order, cut);
    }
}

void FaceRuns::add_runs(std::span<const type_point> entries, std::span<const std::uint32_t> order, Cut cut)
{
    const std::size_t first = x_.size();
    x_.resize(first + order.size());
    y_.resize(first + order.size());
    // The largest steps in x and in y along the last run.
    std::int64_t gap_x = 0;
    std::int64_t gap_y = 0;
    for (std::size_t k = first; k < x_.size(); ++k) {
        const type_point& point = entries[order[k - first]];
        x_[k] = point.x;
        y_[k] = point.y;
        const bool continues = cut == Cut::runs && k > first && runs_.back().z == point.z && x_[k - 1] <= point.x
            && y_[k - 1] <= point.y;
        if (!continues) {
            runs_.push_back({point.z, std::uint32_t(k), std::uint32_t(k + 1)});
            gap_x = gap_y = 0;
            continue;
        }
        Run& run = runs_.back();
        run.end = std::uint32_t(k + 1);
        gap_x = std::max(gap_x, std::int64_t(point.x) - x_[k - 1]);
        gap_y = std::max(gap_y, std::int64_t(point.y) - y_[k - 1]);
        run.along = gap_x == 0 ? (gap_y == 0 ? Along::none : Along::y) : (gap_y == 0 ? Along::x : Along::both);
        run.gap = std::int32_t(std::min<std::int64_t>(std::max(gap_x, gap_y), INT32_MAX));
    }
}

}  // namespace korvel
