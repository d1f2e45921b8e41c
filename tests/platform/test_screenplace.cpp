#include "core/platform/ScreenPlace.h"

#include <gtest/gtest.h>

TEST(ScreenPlace, AWindowIsReachableByA32PixelPieceOnAnyScreen) {
    // Two screens side by side, the right one lower and smaller.
    const QList<QRect> screens = {QRect(0, 0, 1280, 800), QRect(1280, 200, 1024, 600)};
    struct Case {
        QRect window;
        bool reachable;
    };
    const Case cases[] = {
        {QRect(100, 100, 353, 173), true},
        {QRect(1280 - 32, 800 - 32, 353, 173), true}, // a 32 x 32 corner
        {QRect(1280 - 31, 10, 353, 173), false},      // 31 wide, above the right screen
        {QRect(1500, 700, 353, 173), true},           // on the second screen only
        {QRect(1500, 780, 353, 173), false},          // below the second screen but for 20 rows
        {QRect(-353 + 32, -173 + 32, 353, 173), true},
        {QRect(1920, 0, 353, 173), false}, // above the second screen
        {QRect(-1000000, 5, 353, 173), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::Reachable(c.window, screens), c.reachable) << c.window.x() << "," << c.window.y();
    EXPECT_FALSE(platform::Reachable(QRect(0, 0, 100, 100), {}));
}
