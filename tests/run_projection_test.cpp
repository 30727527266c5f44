#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "projection/face_runs.h"
#include "projection/run_projection.h"
#include "common/view_pixels.h"
#include "projection/view_projection.h"

namespace korvel {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet pixels_of(const ViewPixels& pixels)
{
    PixelSet set;
    pixels.for_each([&set](int x, int y) { set.insert({x, y}); });
    return set;
}

// The pixels as the per-point step gives them, one point after another.
PixelSet point_by_point(const PointTable& set, const PassSettings& pass, double shift_x, const Extended& base)
{
    ViewProjection view(pass, shift_x, base);
    PixelSet pixels;
    for (const type_point& point : set) {
        const PointOnScreen on_screen = project_point(point, view);
        if (on_screen.placed && point.kind == 'p' && on_screen.x >= 0 && on_screen.x < 256 && on_screen.y >= 0
            && on_screen.y < 192)
            pixels.insert({on_screen.x, on_screen.y});
    }
    return pixels;
}

TEST(ViewPixels, ABoxIsCoveredWhenEveryPixelOfItOnTheScreenIsSet)
{
    ViewPixels pixels;
    for (int x = 60; x <= 70; ++x)
        for (int y = 0; y <= 2; ++y)
            pixels.set(x, y);
    pixels.set(-1, 0);   // off the screen: ignored
    pixels.set(256, 5);  // likewise
    EXPECT_TRUE(pixels.covers(60, 0, 70, 2));    // across the first two words of a row
    EXPECT_TRUE(pixels.covers(63, 1, 64, 1));
    EXPECT_TRUE(pixels.covers(60, -5, 70, 2));   // the rows above the screen do not count
    EXPECT_FALSE(pixels.covers(59, 0, 70, 2));
    EXPECT_FALSE(pixels.covers(60, 0, 71, 2));
    EXPECT_FALSE(pixels.covers(60, 0, 70, 3));
    EXPECT_TRUE(pixels.covers(-10, -10, -1, 100));  // wholly off the screen
    EXPECT_TRUE(pixels.covers(300, 0, 400, 10));
    EXPECT_EQ(pixels_of(pixels).size(), 33u);
}

// Faces in many shapes, projected in views of many kinds: runs must give the pixels that
// projecting every point on its own gives. The faces mix the import's rows, the columns and
// slants of the perspective sets' copies, repeated points, points of other kinds and points far
// off; the views include depths that are negative for part of a face, tiny, clamped at either
// end, and coefficients below zero, so that the depth falls as z grows.
TEST(RunProjection, RunsGiveThePixelsOfEveryPoint)
{
    std::mt19937 random(20261218);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double depth_coefs[] = {0.007, 0.02, 1, 1e-5, 3000, -0.01};
    const double offsets_z[] = {-20, 0, 5, -400, 13.5};
    int drawn = 0;
    for (int trial = 0; trial < 400; ++trial) {
        PointTable set;
        const int copies = pick(1, 4);
        const int width = pick(2, 120);
        const int height = pick(2, 90);
        const int points = width * height / pick(1, 4);
        for (int copy = 0; copy < copies; ++copy) {
            const int shape = pick(0, 4);
            for (int i = 0; i < points; ++i) {
                const int x = i % width;
                const int y = i / width % height;
                type_point p{pick(0, 30) == 0 ? 'q' : 'p', x, y, 0};
                switch (shape) {
                case 0: break;                                     // flat, row by row
                case 1: p = {p.kind, width, y, x}; break;          // a side wall going back
                case 2: p = {p.kind, x, 0, (y * 5 + 2) / 4}; break; // lying flat
                case 3: p = {p.kind, (x * 7 - y * 7) / 10, y, (x * 7 + y * 7) / 10}; break;  // turned
                default: p = {p.kind, pick(-3000, 3000), pick(-3000, 3000), pick(-40, 400)}; break;
                }
                set.push_back(p);
            }
        }
        PassSettings pass;
        pass.depth_coef = depth_coefs[pick(0, 5)];
        pass.offset_z = offsets_z[pick(0, 4)];
        pass.offset_x = pick(0, 2) ? 0 : pick(-400, 400) / 8.0;
        pass.offset_y = pick(0, 2) ? 0 : pick(-400, 400) / 8.0;
        pass.shift_y = -height / 2.0;
        const double shift_x = pick(-8, 8) * width - width / 2.0;
        const Extended base = Extended(pick(0, 6) * width) * (pick(0, 1) ? 1 : 0.70710678118654752440L);

        const FaceRuns runs(set, std::size_t(points), FaceRuns::Cut::runs);
        ViewProjection view(pass, shift_x, base);
        ViewPixels pixels;
        project_runs(runs, view, pixels);
        const PixelSet expected = point_by_point(set, pass, shift_x, base);
        ASSERT_EQ(pixels_of(pixels), expected) << "trial " << trial;
        drawn += expected.empty() ? 0 : 1;

        // Each point its own run, in the set's order: the same again.
        const FaceRuns each(set, std::size_t(points), FaceRuns::Cut::each_point);
        ViewProjection again(pass, shift_x, base);
        ViewPixels one_by_one;
        project_runs(each, again, one_by_one);
        ASSERT_EQ(pixels_of(one_by_one), expected) << "trial " << trial;
    }
    EXPECT_GT(drawn, 200);
}

// A row and a column of neighbouring points crossing the whole screen, at depths about one: at
// one or more every pixel of the row and the column is set, 256 + 192 - 1 of them; below one the
// points drift apart, so that one pixel in about 1 / (1 - depth) is skipped, which only
// projecting the points finds.
TEST(RunProjection, NeighboursAboutAPixelApart)
{
    PointTable set;
    for (int i = -3000; i < 3000; ++i)
        set.push_back({'p', i, 7, 0});
    for (int i = -3000; i < 3000; ++i)
        set.push_back({'p', 9, i, 0});
    for (const double depth : {1.0, 1.00002, 1.000001, 0.999999, 0.99998, 0.99, 0.9, 1.5, 2.5}) {
        PassSettings pass;
        pass.depth_coef = depth;
        pass.offset_z = 1;
        pass.offset_x = 0.25;
        const FaceRuns runs(set, set.size() / 2, FaceRuns::Cut::runs);
        ASSERT_EQ(runs.runs().size(), 2u);
        ViewProjection view(pass, -10, 0);
        ViewPixels pixels;
        project_runs(runs, view, pixels);
        const PixelSet expected = point_by_point(set, pass, -10, 0);
        EXPECT_EQ(pixels_of(pixels), expected) << "depth " << depth;
        EXPECT_EQ(expected.size() < 256 + 192 - 1, depth <= 0.99) << "depth " << depth;
    }
}

}  // namespace
}  // namespace korvel
