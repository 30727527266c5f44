#include "scene/cover.h"

#include <algorithm>

namespace korvel {

namespace {

// Twice the signed area of the triangle o, a, b: positive when o → a → b turns counter-clockwise
// with x to the right and y upwards.
int turn(LatticePoint o, LatticePoint a, LatticePoint b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Rounded towards minus infinity, for a positive divisor.
int floor_div(int numerator, int divisor)
{
    return numerator >= 0 ? numerator / divisor : -((-numerator + divisor - 1) / divisor);
}

// The corners of the convex hull, counter-clockwise, without points in the middle of a side
// (Andrew's monotone chain). One point gives one corner, points on one line its two ends.
std::vector<LatticePoint> hull_corners(std::vector<LatticePoint> points)
{
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    std::vector<LatticePoint> hull(2 * points.size());
    std::size_t size = 0;
    for (const LatticePoint point : points) {  // the lower chain, left to right
        while (size >= 2 && turn(hull[size - 2], hull[size - 1], point) <= 0)
            --size;
        hull[size++] = point;
    }
    const std::size_t lower = size + 1;
    for (std::size_t i = points.size() - 1; i-- > 0;) {  // the upper chain, right to left
        while (size >= lower && turn(hull[size - 2], hull[size - 1], points[i]) <= 0)
            --size;
        hull[size++] = points[i];
    }
    hull.resize(size - 1);  // the last point is the first again
    return hull;
}

}  // namespace

bool CellCover::contains(int row, int column) const
{
    const auto run = std::ranges::lower_bound(runs, row, {}, &CoverRun::row);
    return run != runs.end() && run->row == row && column >= run->first_column && column <= run->last_column;
}

CellCover lattice_hull(std::vector<LatticePoint> points)
{
    if (points.empty())
        return {};
    const auto [lowest, highest] = std::ranges::minmax(points, {}, &LatticePoint::y);
    const auto [leftmost, rightmost] = std::ranges::minmax(points, {}, &LatticePoint::x);
    const std::vector<LatticePoint> corners = hull_corners(std::move(points));

    // A point p lies inside or on the hull when it lies on the inner side of every side a → b, or
    // on it: turn(a, b, p) ≥ 0, that is rise · (p.x − a.x) ≤ (b.x − a.x) · (p.y − a.y). Along a
    // row that bounds p.x from above on a rising side and from below on a falling one; a level side
    // bounds nothing, and the bounding box closes a hull of one or two corners.
    CellCover cover;
    for (int y = lowest.y; y <= highest.y; ++y) {
        int first = leftmost.x;
        int last = rightmost.x;
        for (std::size_t i = 0; corners.size() > 1 && i < corners.size(); ++i) {
            const LatticePoint a = corners[i];
            const LatticePoint b = corners[(i + 1) % corners.size()];
            const int rise = b.y - a.y;
            const int across = (b.x - a.x) * (y - a.y);
            if (rise > 0)
                last = std::min(last, a.x + floor_div(across, rise));
            else if (rise < 0)
                first = std::max(first, a.x - floor_div(across, -rise));
        }
        if (first <= last)
            cover.runs.push_back({y, first, last});
    }
    return cover;
}

CellCover convex_cover(std::span<const ListingEntry> entries)
{
    std::vector<LatticePoint> cells;
    for (const ListingEntry& entry : entries)
        cells.push_back({entry.column, entry.row});
    return lattice_hull(std::move(cells));
}

}  // namespace korvel
