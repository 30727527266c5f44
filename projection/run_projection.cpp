#include "projection/run_projection.h"

#include <algorithm>

namespace korvel {

namespace {

// One run of a view: every point at one depth, coordinates never decreasing, so the pixel of any
// point lies in the box of the pixels of any two points around it.
class RunProjector {
public:
    RunProjector(const FaceRuns& face, ViewProjection& view, ViewPixels& pixels, std::int32_t z)
        : face_(face), view_(view), pixels_(pixels), z_(z)
    {
    }

    PointOnScreen at(std::uint32_t point) { return project_point({'p', face_.x(point), face_.y(point), z_}, view_); }

    // Sets the pixels of points first to last, given the pixels a and b of those two points.
    void stretch(std::uint32_t first, std::uint32_t last, const PointOnScreen& a, const PointOnScreen& b)
    {
        const std::int32_t x0 = std::min(a.x, b.x);
        const std::int32_t x1 = std::max(a.x, b.x);
        const std::int32_t y0 = std::min(a.y, b.y);
        const std::int32_t y1 = std::max(a.y, b.y);
        if (x1 < 0 || x0 >= ViewPixels::width || y1 < 0 || y0 >= ViewPixels::height)
            return;
        if (x0 == x1 && y0 == y1) {
            pixels_.set(x0, y0);
            return;
        }
        if (last - first == 1) {
            pixels_.set(a.x, a.y);
            pixels_.set(b.x, b.y);
            return;
        }
        if (pixels_.covers(x0, y0, x1, y1))
            return;
        // On the screen with the points a pixel or more apart on average, as a face drawn larger
        // than it is: little to deduce, so each point is projected in turn.
        const bool on_screen = x0 >= 0 && x1 < ViewPixels::width && y0 >= 0 && y1 < ViewPixels::height;
        if (on_screen && std::max(x1 - x0, y1 - y0) >= std::int32_t(last - first)) {
            pixels_.set(a.x, a.y);
            pixels_.set(b.x, b.y);
            for (std::uint32_t point = first + 1; point < last; ++point) {
                const PointOnScreen p = at(point);
                pixels_.set(p.x, p.y);
            }
            return;
        }
        const std::uint32_t middle = first + (last - first) / 2;
        const PointOnScreen m = at(middle);
        stretch(first, middle, a, m);
        stretch(middle, last, m, b);
    }

private:
    const FaceRuns& face_;
    ViewProjection& view_;
    ViewPixels& pixels_;
    const std::int32_t z_;
};

// Whether the run sets every pixel between its ends: it goes along one axis, so its pixels lie on
// one screen row or column, and its points lie so close together against the depth that the
// positions of two neighbours differ by at most one (see ScreenAxis::fine) and none between the
// ends is skipped. Positions this far from 2^30 are all worked out that finely.
bool fills_between(const FaceRuns::Run& run, const PointOnScreen& first, const PointOnScreen& last, bool fine)
{
    if (!fine || (run.along != FaceRuns::Along::x && run.along != FaceRuns::Along::y))
        return false;
    constexpr std::int32_t far = 1 << 30;
    for (const std::int32_t position : {first.x, first.y, last.x, last.y})
        if (position <= -far || position >= far)
            return false;
    return double(run.gap) < first.depth * (1 - 1e-5);
}

}  // namespace

void project_runs(const FaceRuns& face, ViewProjection& view, ViewPixels& pixels)
{
    const bool fine = view.across.fine() && view.down.fine();
    for (const FaceRuns::Run& run : face.runs()) {
        RunProjector projector(face, view, pixels, run.z);
        const PointOnScreen first = projector.at(run.begin);
        // The depth is the run's: one point placed, all placed.
        if (!first.placed)
            continue;
        if (run.along == FaceRuns::Along::none) {
            pixels.set(first.x, first.y);
            continue;
        }
        const PointOnScreen last = projector.at(run.end - 1);
        if (fills_between(run, first, last, fine)) {
            pixels.set_box(first.x, first.y, last.x, last.y);
            continue;
        }
        projector.stretch(run.begin, run.end - 1, first, last);
    }
}

}  // namespace korvel
