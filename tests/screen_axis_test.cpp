#include <gtest/gtest.h>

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

}  // namespace
}  // namespace korvel
