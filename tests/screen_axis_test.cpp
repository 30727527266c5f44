#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "projection/screen_position.h"

namespace korvel {
namespace {

struct PositionCase {
    std::int32_t coordinate;
    double shift;
    double depth;
    double offset;
    std::int32_t position;
};

// Column positions, centre 128, worked out in extended precision as the views do. The first
// depths are those of the default settings at z = 420, 340, 356 and 36, where ((0 + z) - 20) *
// 0.007 leaves a double just off a round value; the positions then lie a few 1e-17 from an
// integer, closer than a double resolves, and truncate one nearer zero than the double would.
TEST(ScreenAxis, PositionsTruncateTheExtendedValue)
{
    const PositionCase cases[] = {
        {417, -88, 2.8000000000000003, 0, 245},
        {276, 88, 2.2400000000000002, 0, 290},
        {-59, -88, 2.3519999999999999, 0, 65},
        {-31, -88, 0.112, 0, -933},
        // A diagonal view, where the sum in doubles lands just on the other side of -368.
        {-1372, -871.15555442182654, 4.4863111088436529, 3.5, -368},
        {-129, 0, 1, -0.2, 0},    // u = -1.2: -0.7 truncates to 0
        {-129, 0, 1, -0.5, -1},   // u = -1.5
        {127, 0, 1, 0.4, 255},    // u = 255.4
        {127, 0, 1, 0.5, 256},    // u = 255.5
        {0, 0, 0.01, 1e12, 2147483647},
        {0, 0, 0.01, -1e12, -2147483647 - 1},
    };
    for (const PositionCase& c : cases) {
        ScreenAxis axis(c.shift, 128, c.offset);
        EXPECT_EQ(axis.position(c.coordinate, c.depth), c.position)
            << c.coordinate << " + " << c.shift << " at depth " << c.depth << ", offset " << c.offset;
    }
}

TEST(ScreenAxis, ARunKeepsItsAnswerOnlyForTheSameCoordinateAndDepth)
{
    ScreenAxis axis(-88, 128, 0);
    EXPECT_EQ(axis.position(417, 2.8000000000000003), 245);
    EXPECT_EQ(axis.position(417, 2.8000000000000003), 245);
    EXPECT_EQ(axis.position(417, 2.8), 246);
    EXPECT_EQ(axis.position(418, 2.8), 246);
    EXPECT_EQ(axis.position(420, 2.8), 247);
}

// The position as the formula gives it, in extended precision throughout.
std::int32_t plain_position(std::int32_t coordinate, double shift, double depth, int centre, double offset)
{
    return saturate_to_int32((coordinate + Extended(shift)) / depth + centre + offset + 0.5L);
}

// Random positions almost never come near enough to an integer for the double to decide wrongly,
// so these are built to: the shift is worked back from a chosen integer, then moved by a few ulps,
// or by a distance around the margin the fast path keeps, to either side; the integers include
// some beyond +-2^30, where the fast path gives up.
TEST(ScreenAxis, TheFastPathAgreesWithTheExtendedFormulaNextToIntegers)
{
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> unit(0, 1);
    int within_a_millionth = 0;
    for (int i = 0; i < 4000; ++i) {
        const int centre = i % 2 ? 128 : 96;
        const double depth = std::exp(std::log(0.01) + unit(random) * std::log(5000 / 0.01));
        const double offset = i % 3 == 0 ? 0 : std::round(unit(random) * 800 - 400) / 4;
        const std::int32_t coordinate = std::int32_t(unit(random) * 100000) - 50000;
        const std::int64_t big = (std::int64_t(1) << 30) + std::int64_t(unit(random) * 8) - 4;
        const std::int64_t target = i % 5 == 0 ? (i % 10 == 0 ? big : -big) : std::int64_t(unit(random) * 900) - 300;
        const double shift = double((target - centre - offset - 0.5L) * depth - coordinate);
        for (const double distance : {0.0, 0x1p-50, 0x1p-45, 0x1p-30, 0x1p-20, 0x1p-15, 0x1p-12}) {
            for (const int side : {-1, 1}) {
                double moved = shift + side * distance * depth;
                for (int ulps = 0; ulps < 3; ++ulps) {
                    ScreenAxis axis(moved, centre, offset);
                    const Extended exact = (coordinate + Extended(moved)) / depth + centre + offset + 0.5L;
                    within_a_millionth += std::abs(exact - std::round(exact)) < 1e-6L ? 1 : 0;
                    ASSERT_EQ(axis.position(coordinate, depth), plain_position(coordinate, moved, depth, centre, offset))
                        << coordinate << " + " << moved << " at depth " << depth << ", centre " << centre
                        << ", offset " << offset;
                    moved = std::nextafter(moved, side * INFINITY);
                }
            }
        }
    }
    // Most cases lie where only the extended formula can tell the integer.
    EXPECT_GT(within_a_millionth, 4000 * 14 * 3 / 2);
}

}  // namespace
}  // namespace korvel
