#include "projection/face_runs.h"

#include <algorithm>
#include <cstdint>

namespace korvel {

namespace {

// Orders the entries stably by z and then by x: one counting sort over both where their spans
// multiplied stay within a few times the number of entries (every face the import writes), a
// comparison sort otherwise.
void sort_by_depth_and_x(std::span<const type_point> entries, std::vector<std::uint32_t>& order,
                         std::vector<std::uint32_t>& scratch, std::vector<std::uint32_t>& counts)
{
    if (order.size() < 2)
        return;
    std::int64_t least_x = entries[order.front()].x;
    std::int64_t greatest_x = least_x;
    std::int64_t least_z = entries[order.front()].z;
    std::int64_t greatest_z = least_z;
    for (const std::uint32_t i : order) {
        least_x = std::min<std::int64_t>(least_x, entries[i].x);
        greatest_x = std::max<std::int64_t>(greatest_x, entries[i].x);
        least_z = std::min<std::int64_t>(least_z, entries[i].z);
        greatest_z = std::max<std::int64_t>(greatest_z, entries[i].z);
    }
    const std::int64_t span_x = greatest_x - least_x + 1;
    const std::int64_t span_z = greatest_z - least_z + 1;
    const std::int64_t most_keys = 4 * std::int64_t(order.size()) + 4096;
    if (span_x > most_keys || span_z > most_keys / span_x) {
        std::stable_sort(order.begin(), order.end(), [entries](std::uint32_t a, std::uint32_t b) {
            return entries[a].z != entries[b].z ? entries[a].z < entries[b].z : entries[a].x < entries[b].x;
        });
        return;
    }
    const auto key = [&](std::uint32_t i) {
        return std::size_t((entries[i].z - least_z) * span_x + (entries[i].x - least_x));
    };
    counts.assign(std::size_t(span_x * span_z) + 1, 0);
    for (const std::uint32_t i : order)
        ++counts[key(i) + 1];
    for (std::size_t k = 1; k < counts.size(); ++k)
        counts[k] += counts[k - 1];
    scratch.resize(order.size());
    for (const std::uint32_t i : order)
        scratch[counts[key(i)]++] = i;
    order.swap(scratch);
}

}  // namespace

FaceRuns::FaceRuns(std::span<const type_point> entries, std::size_t face_points, Cut cut)
{
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> scratch;
    std::vector<std::uint32_t> counts;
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
        // Within one z and x the order stays the set's, which is the file's, row by row, for
        // every face the import writes.
        if (cut == Cut::runs)
            sort_by_depth_and_x(entries, order, scratch, counts);
        add_runs(entries, order, cut);
    }
}

void FaceRuns::add_runs(std::span<const type_point> entries, std::span<const std::uint32_t> order, Cut cut)
{
    const std::size_t first = x_.size();
    const std::size_t count = order.size();
    x_.resize(first + count);
    y_.resize(first + count);
    std::int32_t* const xs = x_.data() + first;
    std::int32_t* const ys = y_.data() + first;
    for (std::size_t k = 0; k < count; ++k) {
        xs[k] = entries[order[k]].x;
        ys[k] = entries[order[k]].y;
    }

    // The run from start to k - 1, at depth z, with the largest steps in x and y along it.
    std::size_t start = 0;
    std::int32_t z = count > 0 ? entries[order[0]].z : 0;
    std::int64_t gap_x = 0;
    std::int64_t gap_y = 0;
    const auto close = [&](std::size_t end) {
        runs_.push_back({
            .z = z,
            .begin = std::uint32_t(first + start),
            .end = std::uint32_t(first + end),
            .along = gap_x == 0 ? (gap_y == 0 ? Along::none : Along::y) : (gap_y == 0 ? Along::x : Along::both),
            .gap = std::int32_t(std::min<std::int64_t>(std::max(gap_x, gap_y), INT32_MAX)),
        });
    };
    for (std::size_t k = 1; k < count; ++k) {
        const std::int32_t next_z = entries[order[k]].z;
        const std::int64_t step_x = std::int64_t(xs[k]) - xs[k - 1];
        const std::int64_t step_y = std::int64_t(ys[k]) - ys[k - 1];
        if (cut == Cut::each_point || next_z != z || step_x < 0 || step_y < 0) {
            close(k);
            start = k;
            z = next_z;
            gap_x = 0;
            gap_y = 0;
        } else {
            gap_x = std::max(gap_x, step_x);
            gap_y = std::max(gap_y, step_y);
        }
    }
    if (count > 0)
        close(count);
}

}  // namespace korvel
