#include <gtest/gtest.h>

#include <limits>

#include "common/extended.h"

namespace korvel {
namespace {

// Values a step of the last extended bit away from an integer: the nearest double is that
// integer, so a truncation that went through the double alone would be one off.
TEST(Extended, TruncationTowardZeroSeesTheLastBit)
{
    const struct {
        Extended value;
        std::int32_t truncated;
    } cases[] = {
        {2.5L, 2},
        {-2.5L, -2},
        {-0.5L, 0},
        {256.0L - 0x1p-55L, 255},
        {-1.0L + 0x1p-64L, 0},
        {-192.0L + 0x1p-56L, -191},
        {2147483648.0L - 0x1p-32L, 2147483647},
        {-2147483648.0L - 0.5L, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(truncate_to_int32(c.value), c.truncated) << double(c.value);
        EXPECT_EQ(truncate_in_range(c.value), c.truncated) << double(c.value);
    }
}

TEST(Extended, OnlyValuesThatFit32BitsTruncate)
{
    EXPECT_EQ(truncate_to_int32(2147483648.0L), std::nullopt);
    EXPECT_EQ(truncate_to_int32(-2147483649.0L), std::nullopt);
    EXPECT_EQ(truncate_to_int32(std::numeric_limits<Extended>::quiet_NaN()), std::nullopt);
}

TEST(Extended, ScreenPositionsBeyond32BitsArePinned)
{
    EXPECT_EQ(saturate_to_int32(1e30L), 2147483647);
    EXPECT_EQ(saturate_to_int32(-1e30L), -2147483647 - 1);
    EXPECT_EQ(saturate_to_int32(256.0L - 0x1p-55L), 255);
    EXPECT_EQ(saturate_to_int32(-1.0L + 0x1p-64L), 0);
}

}  // namespace
}  // namespace korvel
