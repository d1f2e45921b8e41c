// The one twip-to-pixel conversion every stored position goes through.
#include "core/platform/Twips.h"

#include <climits>
#include <gtest/gtest.h>

TEST(Twips, EveryStoredValueConvertsWithoutOverflow) {
    const struct {
        int twips;
        int px;
    } toPx[] = {
        {0, 0},
        {7, 0},
        {8, 1},
        {-7, 0},
        {-8, -1},
        {9780, 652},
        {INT_MAX, 143165576},  // was INT_MAX + 7 before the division
        {INT_MIN, -143165577}, // stays on its own side of 0
        {INT_MIN + 1, -143165576},
    };
    for (const auto& c : toPx)
        EXPECT_EQ(platform::Px(c.twips), c.px) << c.twips;

    const struct {
        int64_t px;
        int32_t twips;
    } toTwips[] = {
        {0, 0},
        {-1, -15},
        {652, 9780},
        {143165576, 2147483640},
        {143165577, INT32_MAX},
        {-143165578, INT32_MIN},
        {INT_MAX, INT32_MAX},
    };
    for (const auto& c : toTwips)
        EXPECT_EQ(platform::Twips(c.px), c.twips) << c.px;
}
