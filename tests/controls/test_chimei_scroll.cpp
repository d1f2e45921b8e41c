// The strip's scroll: pace, pauses, restarts, and names that arrive during a scroll.
#include "controls/ChimeiCtl_C2.h"
#include "test_chimei_harness.h"

#include <QCoreApplication>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString Long9 = QStringLiteral("一二三四五六七八九"); // 486 pixels, scrolls
const QString Long12 = QStringLiteral("あいうえおかきくけこさし");
const QString Short = QStringLiteral("駅前");

// x that elapsed time gives: Speed / 200 pixels per nominal pass, 10800 passes a
// second, so Speed * 54 / 1000 pixels a millisecond, rounded halves away from zero.
int ExpectedX(int speed, qint64 elapsedMs) {
    const long long milli = -54LL * speed * elapsedMs;
    return static_cast<int>(milli >= 0 ? (milli + 500) / 1000 : -((-milli + 500) / 1000));
}

bool IsBlank(const QImage& img, QRgb back) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != back) return false;
    return true;
}

struct Pass {
    int frames;
    qint64 now;
    int x;
};

TEST(ChimeiScroll, PositionFollowsElapsedTime) {
    struct Case {
        int16_t speed;
        int frameMs;
    } cases[] = {{1, 5}, {5, 16}, {5, 17}, {200, 5}, {37, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Speed " << c.speed << ", frame " << c.frameMs << " ms");
        ScrollHarness h;
        h.frameMs = c.frameMs;
        ChimeiCtl_C2 strip;
        strip.setSpeed(c.speed);
        strip.setScrollStartWait(0);
        std::vector<Pass> passes;
        bool ended = false;
        h.onDoEvents = [&] {
            if (h.frames == 0 || ended) return;
            passes.push_back({h.frames, h.now, strip.SurfaceX()});
            // Up to the first restart, or a second at most.
            if (h.sleeps.size() > 1 || h.now - 1000 >= 1000) {
                ended = true;
                strip.SetChimei(Short);
            }
        };
        strip.SetChimei(Long9);
        ASSERT_GT(passes.size(), 10u);
        for (const Pass& p : passes) {
            const int expected = ExpectedX(c.speed, p.now - 1000);
            if (expected + 486 <= -432) { // the restart puts the surface back at 0
                EXPECT_EQ(p.x, 0);
                break;
            }
            ASSERT_EQ(p.x, expected) << "after " << p.frames << " frames";
        }
    }
    // Speed 1 is about one 54-pixel cell a second; Speed 200 one pixel per nominal pass.
    EXPECT_EQ(ExpectedX(1, 1000), -54);
    EXPECT_EQ(ExpectedX(200, 1000), -10800);
}

TEST(ChimeiScroll, StartWaitRestartAndSpeedReadEveryPass) {
    ScrollHarness h;
    ChimeiCtl_C2 strip;
    strip.setSpeed(200); // 54 pixels per 5-ms frame
    strip.setScrollStartWait(700);
    std::vector<std::pair<std::size_t, int>> xs; // (pauses so far, x) at each event pump
    QImage atFirstWait;
    h.onSleep = [&](int) {
        if (atFirstWait.isNull()) atFirstWait = strip.SurfaceImage();
    };
    bool ended = false;
    h.onDoEvents = [&] {
        if (h.frames == 0 || ended) return;
        const int x = strip.SurfaceX();
        xs.push_back({h.sleeps.size(), x});
        if (h.sleeps.size() == 2) strip.setScrollStartWait(0);
        if (h.sleeps.size() == 3 && x == -108) strip.setSpeed(-100);
        if (h.sleeps.size() == 3 && x > 0) {
            ended = true;
            strip.SetChimei(Short);
        }
    };
    strip.SetChimei(Long9);

    // The first wait shows the name from its start.
    EXPECT_FALSE(IsBlank(atFirstWait.copy(0, 0, 54, 56), 0x808080));
    // 486 + 432 pixels must pass before a restart: 17 passes of 54, the 17th at -918.
    ASSERT_GE(xs.size(), 40u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(xs[i], std::make_pair(std::size_t{1}, -54 * (i + 1))) << i;
    EXPECT_EQ(xs[16], std::make_pair(std::size_t{1}, 0)); // back at 0, before the pause
    EXPECT_EQ(xs[17], std::make_pair(std::size_t{2}, 0));
    EXPECT_EQ(xs[18], std::make_pair(std::size_t{2}, -54));
    ASSERT_EQ(h.sleeps.size(), 3u);
    EXPECT_EQ(h.sleeps[0], 700);
    EXPECT_EQ(h.sleeps[1], 700);
    EXPECT_EQ(h.sleeps[2], 0); // the changed wait took effect at the next pause
    // Speed changed to -100 at x -108: from the next pass it moves right 27 pixels a frame.
    auto turn = std::find(xs.begin(), xs.end(), std::make_pair(std::size_t{3}, -108));
    ASSERT_NE(turn, xs.end());
    EXPECT_EQ((turn + 1)->second, -81);
    EXPECT_EQ(xs.back().second, 27);
    EXPECT_EQ(strip.SurfaceX(), 0);
    EXPECT_TRUE(strip.StopScroll());
}

TEST(ChimeiScroll, SpeedZeroBecomesOneAndWaitZeroDoesNotPause) {
    ScrollHarness h;
    ChimeiCtl_C2 strip;
    strip.setSpeed(0);
    strip.setScrollStartWait(0);
    int16_t speedInLoop = -1;
    h.onDoEvents = [&] {
        if (h.frames == 0 || h.frames > 100) return;
        speedInLoop = strip.Speed();
        if (h.frames == 100) {
            h.frames = 101;
            strip.SetChimei(Short);
        }
    };
    strip.SetChimei(Long9);
    EXPECT_EQ(speedInLoop, 1);
    EXPECT_EQ(strip.Speed(), 1);
    EXPECT_EQ(h.sleeps, std::vector<int>{0});
    EXPECT_EQ(h.now, 1000 + 100 * 5); // no time beyond the 100 frames: the interrupted pass ends at once
}

TEST(ChimeiScroll, NegativeSpeedMovesRightAndNeverRestarts) {
    ScrollHarness h;
    ChimeiCtl_C2 strip;
    strip.setSpeed(-200);
    strip.setScrollStartWait(300);
    int last = -1;
    bool rightward = true;
    bool ended = false;
    h.onDoEvents = [&] {
        if (h.frames == 0 || ended) return;
        rightward = rightward && strip.SurfaceX() > last;
        last = strip.SurfaceX();
        if (h.frames == 400) {
            ended = true;
            strip.SetChimei(Short);
        }
    };
    strip.SetChimei(Long12);
    EXPECT_TRUE(rightward);
    EXPECT_EQ(last, 54 * 400);
    EXPECT_EQ(h.sleeps, std::vector<int>{300});
    EXPECT_EQ(strip.SurfaceX(), 0);
    EXPECT_TRUE(strip.StopScroll());
}

TEST(ChimeiScroll, FittingNameEndsTheScrollWithoutAnotherFrame) {
    ScrollHarness h;
    ChimeiCtl_C2 strip;
    strip.setBackColor(0);
    strip.setSpeed(200);
    strip.setScrollStartWait(0);
    strip.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    PaintLog paints(&strip);

    std::vector<std::string> order;
    std::size_t paintsBefore = 0;
    h.onDoEvents = [&] {
        if (h.frames != 5 || !order.empty()) return;
        order.push_back("inner call");
        paintsBefore = paints.xs.size();
        strip.SetChimei(Short);
        order.push_back("inner returned");
        EXPECT_TRUE(strip.StopScroll());
        EXPECT_EQ(strip.SurfaceX(), 0);
        EXPECT_EQ(strip.SurfaceWidth(), 432);
    };
    strip.SetChimei(Long9);
    order.push_back("outer returned");

    EXPECT_EQ(order, (std::vector<std::string>{"inner call", "inner returned", "outer returned"}));
    EXPECT_EQ(h.frames, 5); // the loop ended as soon as it saw the stop, without moving again
    // The new name never showed at the old loop's position.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_GT(paints.xs.size(), paintsBefore);
    for (std::size_t i = paintsBefore; i < paints.xs.size(); ++i)
        EXPECT_EQ(paints.xs[i], 0) << i;
    EXPECT_EQ(strip.SurfaceX(), 0);
    EXPECT_TRUE(strip.StopScroll());
    // The surface holds the short name laid out at 81 and 297.
    EXPECT_FALSE(IsBlank(strip.SurfaceImage().copy(81, 0, 54, 56), 0));
    EXPECT_FALSE(IsBlank(strip.SurfaceImage().copy(297, 0, 54, 56), 0));
    EXPECT_TRUE(IsBlank(strip.SurfaceImage().copy(0, 0, 81, 56), 0));
}

TEST(ChimeiScroll, ALongNameDuringAScrollRestartsTheRunningLoop) {
    ScrollHarness h;
    ChimeiCtl_C2 strip;
    strip.setSpeed(200);
    strip.setScrollStartWait(40);
    int depth = 0, deepest = 0;
    std::vector<std::pair<int, int>> passes; // (surface width, x) at each pass
    auto call = [&](const QString& name) {
        ++depth;
        deepest = std::max(deepest, depth);
        strip.SetChimei(name);
        --depth;
    };
    // A long name at every pass, two hundred of them, then one that fits.
    int longNames = 0, lastNameFrame = -1;
    bool ended = false;
    h.onDoEvents = [&] {
        if (h.frames == 0 || ended || depth != 1) return; // the loop's own event processing
        passes.push_back({strip.SurfaceWidth(), strip.SurfaceX()});
        if (h.frames % 3 == 0 && h.frames != lastNameFrame && longNames < 200) {
            lastNameFrame = h.frames;
            ++longNames;
            call(longNames % 2 ? Long12 : Long9);
            EXPECT_TRUE(strip.Scrolling());
            EXPECT_FALSE(strip.StopScroll());
        } else if (longNames == 200) {
            ended = true;
            call(Short);
        }
    };
    call(Long9);

    EXPECT_EQ(depth, 0);
    EXPECT_EQ(deepest, 2); // the inner names returned at once: one loop, whatever came
    EXPECT_FALSE(strip.Scrolling());
    // Each long name started again from x 0 after its own start wait.
    EXPECT_EQ(h.sleeps.size(), 201u);
    auto restart = std::find(passes.begin(), passes.end(), std::make_pair(648, 0));
    ASSERT_NE(restart, passes.end());
    // The start's event processing and the first pass's, then the first move.
    EXPECT_EQ(*(restart + 1), std::make_pair(648, 0));
    EXPECT_EQ(*(restart + 2), std::make_pair(648, -54));
    EXPECT_TRUE(strip.StopScroll());
    EXPECT_EQ(strip.SurfaceX(), 0);
    EXPECT_EQ(strip.SurfaceWidth(), 432);
    EXPECT_EQ(strip.Text(), Short);
}

TEST(ChimeiScroll, EmptyNameBlanksButDoesNotEndTheScroll) {
    ScrollHarness h;
    ChimeiCtl_C2 strip;
    strip.setBackColor(0x010203);
    strip.setSpeed(200);
    strip.setScrollStartWait(25);
    int blankPasses = 0;
    bool blankEverywhere = true, blanked = false, ended = false;
    h.onDoEvents = [&] {
        if (h.frames == 0 || ended) return;
        if (h.frames == 2 && !blanked) {
            blanked = true;
            strip.SetChimei(QString());
            EXPECT_FALSE(strip.StopScroll());
            EXPECT_EQ(strip.SurfaceWidth(), 486); // the old surface goes on moving
        } else if (h.frames > 2) {
            ++blankPasses;
            blankEverywhere = blankEverywhere && IsBlank(strip.SurfaceImage(), 0x030201);
            if (h.sleeps.size() == 2) {
                ended = true;
                strip.SetChimei(Short);
            }
        }
    };
    strip.SetChimei(Long9);
    EXPECT_TRUE(blankEverywhere);
    EXPECT_GE(blankPasses, 15); // it passed the whole width and restarted with its pause
    EXPECT_EQ(h.sleeps, (std::vector<int>{25, 25}));
    EXPECT_TRUE(strip.StopScroll());
}

TEST(ChimeiScroll, PrefixMovesWithTheNameAndComesBackAtRestart) {
    ScrollHarness h;
    ChimeiCtl_C2 strip;
    strip.setBackColor(0);
    strip.setTsugiwaMode(1);
    strip.setSpeed(200);
    strip.setScrollStartWait(0);
    const QString seven = QStringLiteral("一二三四五六七");
    std::vector<int> xs;
    bool ended = false, prefixOnSurface = true;
    h.onDoEvents = [&] {
        if (h.frames == 0 || ended) return;
        xs.push_back(strip.SurfaceX());
        // The prefix lies on the surface, in its first two cells, whatever x the surface has.
        prefixOnSurface = prefixOnSurface && !IsBlank(strip.SurfaceImage().copy(0, 0, 54, 56), 0) &&
                          !IsBlank(strip.SurfaceImage().copy(54, 0, 54, 56), 0);
        if (h.sleeps.size() == 2) {
            ended = true;
            strip.SetChimei(Short);
        }
    };
    strip.SetChimei(seven);
    // 486-pixel surface, prefix included: 17 passes out (the last to -918), then back at 0.
    ASSERT_GE(xs.size(), 18u);
    EXPECT_EQ(xs[15], -864);
    EXPECT_EQ(xs[16], 0);
    EXPECT_EQ(h.sleeps.size(), 2u);
    EXPECT_TRUE(prefixOnSurface);
}

TEST(ChimeiScroll, SuspendedTimeDoesNotMoveTheStrip) {
    // A handler that blocks inside the pass's event processing (say a three-second
    // wait) must not make the strip jump when the loop goes on.
    ScrollHarness h;
    ChimeiCtl_C2 strip;
    strip.setSpeed(100);
    strip.setScrollStartWait(0);
    std::vector<int> xs;
    bool ended = false;
    h.onDoEvents = [&] {
        if (h.frames == 0 || ended) return;
        xs.push_back(strip.SurfaceX());
        if (h.frames == 4) h.now += 3000;
        if (h.frames == 6) {
            ended = true;
            strip.SetChimei(Short);
        }
    };
    strip.SetChimei(Long9);
    EXPECT_EQ(xs, (std::vector<int>{-27, -54, -81, -108, -135, -162}));
}

} // namespace
