// The strip's scroll on the display clock: pace, pauses, restarts, names that arrive
// during a scroll, and the strip drawn at any display time.
#include "core/platform/Color.h"
#include "test_chimei_harness.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>
#include <QTest>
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

TEST(ChimeiScroll, PositionFollowsDisplayTimeWhateverTheFrameRate) {
    struct Case {
        int16_t speed;
        int frameMs;
    } cases[] = {{1, 5}, {5, 16}, {5, 17}, {200, 5}, {37, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Speed " << c.speed << ", frame " << c.frameMs << " ms");
        ScrollHarness h(c.frameMs);
        ChimeiCtl_C2 strip{testsupport::Stub()};
        strip.setSpeed(c.speed);
        strip.setScrollStartWait(0);
        h.runTo((h.now() / c.frameMs + 1) * c.frameMs); // frames fall on multiples of frameMs
        const qint64 start = h.now();
        strip.SetChimei(Long9);
        int frames = 0;
        while (h.now() - start < 1000) {
            h.run(c.frameMs);
            ++frames;
            const int expected = ExpectedX(c.speed, h.now() - start);
            if (expected + 486 <= -432) break; // the first pass has ended
            ASSERT_EQ(strip.SurfaceX(), expected) << "at " << h.now() - start << " ms";
        }
        EXPECT_GT(frames, 10);
    }
    // Speed 1 is one 54-pixel cell a second; Speed 200 one pixel per nominal pass.
    EXPECT_EQ(ExpectedX(1, 1000), -54);
    EXPECT_EQ(ExpectedX(200, 1000), -10800);
}

TEST(ChimeiScroll, TheStripCanBeDrawnAtAnyLaterTime) {
    ScrollHarness h(16);
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setBackColor(0);
    strip.setSpeed(200);
    strip.setScrollStartWait(300);
    strip.SetChimei(Long12); // 648 pixels: a pass moves 1080 pixels in 100 ms, then waits 300
    const qint64 start = h.now();
    EXPECT_EQ(strip.SurfaceXAt(start + 304), ExpectedX(200, 4));
    // Asked ahead of time, the frame is what the strip shows when that time comes (frames
    // fall on multiples of 16 ms, and the ends of the waits).
    for (qint64 at : {0, 160, 288, 300, 304, 400, 416, 496, 704, 1232, 2000}) {
        SCOPED_TRACE(at);
        const int ahead = strip.SurfaceXAt(start + at);
        const QImage frame = strip.FrameAt(start + at);
        h.runTo(start + at);
        EXPECT_EQ(strip.SurfaceX(), ahead);
        EXPECT_EQ(frame.convertToFormat(QImage::Format_RGB32),
                  strip.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    // Passes of 400 ms: the wait at x 0, then 10.8 pixels a millisecond.
    EXPECT_EQ(strip.SurfaceXAt(start + 2000 + 350), ExpectedX(200, 50));
    EXPECT_EQ(strip.SurfaceXAt(start + 2000 + 299), 0);
    EXPECT_FALSE(IsBlank(strip.FrameAt(start + 2000 + 299), 0));
    EXPECT_TRUE(IsBlank(strip.FrameAt(start + 2000 + 399), 0)); // the name and a blank frame have passed
}

// A scrolling frame is copied from columns painted ahead of time: every frame of a pass of a
// long name, two colours on it, is the name's surface laid at its place, as a plain copy.
TEST(ChimeiScroll, EveryFrameOfAPassIsTheSurfaceAtItsPlace) {
    ScrollHarness h(16);
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setBackColor(0x202020);
    strip.setSpeed(37);
    strip.setScrollStartWait(0);
    strip.SetChimei(Long12 + Long9 + Long12); // three frames' width and more
    const QImage surface = strip.SurfaceImage().convertToFormat(QImage::Format_RGB32);
    const qint64 start = h.now();
    int frames = 0;
    for (qint64 at = 0; at < 6000; at += 7) {
        const int x = strip.SurfaceXAt(start + at);
        if (x + surface.width() <= 0) break;
        QImage expected(ChimeiCtl_C::FrameWidth, ChimeiCtl_C::SurfaceHeight, QImage::Format_RGB32);
        expected.fill(platform::FromBgr(0x202020));
        {
            QPainter p(&expected);
            p.drawImage(QPoint(x, -1), surface);
        }
        const QImage got = strip.FrameAt(start + at).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(got.size(), expected.size());
        for (int py = 0; py < got.height(); ++py)
            for (int px = 0; px < got.width(); ++px)
                ASSERT_EQ(got.pixel(px, py), expected.pixel(px, py))
                    << "at " << at << " ms, x " << x << ": pixel " << px << "," << py;
        ++frames;
    }
    EXPECT_GT(frames, 100); // a pass of about a second, a frame every 7 ms
}

TEST(ChimeiScroll, StartWaitRestartAndSpeedReadEveryFrame) {
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setBackColor(0x808080);
    strip.setSpeed(200); // 54 pixels per 5-ms frame
    strip.setScrollStartWait(700);
    const qint64 start = h.now();
    strip.SetChimei(Long9);

    // The wait shows the name from its start and holds the user's input.
    EXPECT_TRUE(strip.StartWaiting());
    EXPECT_TRUE(h.clock.InputHeld());
    EXPECT_FALSE(IsBlank(strip.SurfaceImage().copy(0, 0, 54, 56), 0x808080));
    h.run(695);
    EXPECT_EQ(strip.SurfaceX(), 0);
    EXPECT_TRUE(h.clock.InputHeld());
    h.run(5);
    EXPECT_FALSE(strip.StartWaiting());
    EXPECT_FALSE(h.clock.InputHeld());
    // 486 + 432 pixels must pass before a restart: at 54 a frame, 17 frames, until 785 ms.
    for (int i = 1; i <= 16; ++i) {
        h.run(5);
        EXPECT_EQ(strip.SurfaceX(), -54 * i) << i;
    }
    h.run(5);
    EXPECT_EQ(strip.SurfaceX(), 0);
    EXPECT_TRUE(strip.StartWaiting()); // the second pass's wait
    EXPECT_TRUE(h.clock.InputHeld());
    strip.setScrollStartWait(0); // from the next pause on
    h.runTo(start + 785 + 695);
    EXPECT_TRUE(strip.StartWaiting());
    h.runTo(start + 785 + 700 + 10);
    EXPECT_EQ(strip.SurfaceX(), -108);
    strip.setSpeed(-100); // from here on 27 pixels a frame to the right
    h.run(5);
    EXPECT_EQ(strip.SurfaceX(), -81);
    h.run(20);
    EXPECT_EQ(strip.SurfaceX(), 27);
    strip.SetChimei(Short);
    EXPECT_EQ(strip.SurfaceX(), 0);
    EXPECT_TRUE(strip.StopScroll());

    // A wait of 0 begins each pass without a pause and holds nothing.
    strip.setSpeed(200);
    strip.SetChimei(Long9);
    EXPECT_FALSE(h.clock.InputHeld());
    h.run(85 + 5);
    EXPECT_EQ(strip.SurfaceX(), -54); // a new pass, 5 ms into its move
}

TEST(ChimeiScroll, SpeedZeroBecomesOneWhenTheMoveBegins) {
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setSpeed(0);
    strip.setScrollStartWait(100);
    strip.SetChimei(Long9);
    h.run(50);
    EXPECT_EQ(strip.Speed(), 0);
    h.run(50);
    EXPECT_EQ(strip.Speed(), 1);
    h.run(1000);
    EXPECT_EQ(strip.SurfaceX(), -54);
}

TEST(ChimeiScroll, NegativeSpeedMovesRightAndNeverRestarts) {
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setSpeed(-200);
    strip.setScrollStartWait(300);
    strip.SetChimei(Long12);
    h.run(300);
    int last = strip.SurfaceX();
    bool rightward = true;
    for (int i = 0; i < 400; ++i) {
        h.run(5);
        rightward = rightward && strip.SurfaceX() > last && !strip.StartWaiting();
        last = strip.SurfaceX();
    }
    EXPECT_TRUE(rightward);
    EXPECT_EQ(last, 54 * 400);
    strip.SetChimei(Short);
    EXPECT_EQ(strip.SurfaceX(), 0);
    EXPECT_TRUE(strip.StopScroll());
}

TEST(ChimeiScroll, FittingNameEndsTheScrollWithoutAnotherFrame) {
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setBackColor(0);
    strip.setSpeed(200);
    strip.setScrollStartWait(0);
    strip.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    strip.SetChimei(Long9);
    h.run(25);
    ASSERT_EQ(strip.SurfaceX(), -270);
    PaintLog paints(&strip);
    strip.SetChimei(Short); // returns at once: nothing ran on the clock meanwhile
    EXPECT_TRUE(strip.StopScroll());
    EXPECT_EQ(strip.SurfaceX(), 0);
    EXPECT_EQ(strip.SurfaceWidth(), 432);
    EXPECT_FALSE(h.clock.WantsFrames());
    EXPECT_FALSE(h.clock.NextCall().has_value());
    h.run(100);
    // The new name never showed at the old scroll's position.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_FALSE(paints.xs.empty());
    for (std::size_t i = 0; i < paints.xs.size(); ++i)
        EXPECT_EQ(paints.xs[i], 0) << i;
    // The surface holds the short name laid out at 81 and 297.
    EXPECT_FALSE(IsBlank(strip.SurfaceImage().copy(81, 0, 54, 56), 0));
    EXPECT_FALSE(IsBlank(strip.SurfaceImage().copy(297, 0, 54, 56), 0));
    EXPECT_TRUE(IsBlank(strip.SurfaceImage().copy(0, 0, 81, 56), 0));
}

TEST(ChimeiScroll, ALongNameDuringAScrollStartsAgainFromItsBeginning) {
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setSpeed(200);
    strip.setScrollStartWait(40);
    strip.SetChimei(Long9);
    // A long name at every third frame, two hundred of them: each starts its own pass
    // with its own wait, and the one before simply ends. The input stays held throughout.
    for (int i = 0; i < 200; ++i) {
        h.run(15);
        const QString& name = i % 2 ? Long12 : Long9;
        strip.SetChimei(name);
        ASSERT_TRUE(strip.StartWaiting()) << i;
        ASSERT_EQ(strip.SurfaceX(), 0) << i;
        ASSERT_EQ(strip.SurfaceWidth(), i % 2 ? 648 : 486) << i;
        ASSERT_TRUE(h.clock.InputHeld()) << i;
    }
    h.run(40);
    EXPECT_FALSE(h.clock.InputHeld());
    h.run(5);
    EXPECT_EQ(strip.SurfaceX(), -54);
    strip.SetChimei(Short);
    EXPECT_TRUE(strip.StopScroll());
    EXPECT_EQ(strip.SurfaceWidth(), 432);
    EXPECT_EQ(strip.Text(), Short);
    EXPECT_FALSE(h.clock.InputHeld());
}

TEST(ChimeiScroll, EmptyNameBlanksButDoesNotEndTheScroll) {
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setBackColor(0x010203);
    strip.setSpeed(200);
    strip.setScrollStartWait(25);
    strip.SetChimei(Long9);
    h.run(35);
    strip.SetChimei(QString());
    EXPECT_FALSE(strip.StopScroll());
    EXPECT_EQ(strip.SurfaceWidth(), 486); // the old surface goes on moving
    bool blankEverywhere = true, restarted = false;
    for (int i = 0; i < 40; ++i) {
        h.run(5);
        blankEverywhere = blankEverywhere && IsBlank(strip.SurfaceImage(), 0x030201);
        restarted = restarted || strip.StartWaiting();
    }
    EXPECT_TRUE(blankEverywhere);
    EXPECT_TRUE(restarted); // it passed the whole width and paused again
    strip.SetChimei(Short);
    EXPECT_TRUE(strip.StopScroll());
}

TEST(ChimeiScroll, PrefixMovesWithTheNameAndComesBackAtRestart) {
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setBackColor(0);
    strip.setTsugiwaMode(1);
    strip.setSpeed(200);
    strip.setScrollStartWait(0);
    strip.SetChimei(QStringLiteral("一二三四五六七"));
    // 486-pixel surface, prefix included: 16 frames out to -864, then back at 0.
    std::vector<int> xs;
    bool prefixOnSurface = true;
    for (int i = 0; i < 17; ++i) {
        h.run(5);
        xs.push_back(strip.SurfaceX());
        prefixOnSurface = prefixOnSurface && !IsBlank(strip.SurfaceImage().copy(0, 0, 54, 56), 0) &&
                          !IsBlank(strip.SurfaceImage().copy(54, 0, 54, 56), 0);
    }
    EXPECT_EQ(xs[15], -864);
    EXPECT_EQ(xs[16], 0);
    EXPECT_TRUE(prefixOnSurface);
}

TEST(ChimeiScroll, HeldStillTheStripStandsAndGoesOnFromThere) {
    // As while a synchronous sound plays: no jump afterwards, and a wait still held.
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setSpeed(100);
    strip.setScrollStartWait(0);
    strip.SetChimei(Long9);
    h.run(20);
    ASSERT_EQ(strip.SurfaceX(), -108);
    strip.HoldStill();
    h.run(3000);
    EXPECT_EQ(strip.SurfaceX(), -108);
    EXPECT_EQ(strip.SurfaceXAt(h.now() + 1000), -108);
    EXPECT_FALSE(h.clock.WantsFrames());
    strip.ReleaseStill();
    h.run(5);
    EXPECT_EQ(strip.SurfaceX(), -135);

    // Held still in a start wait, the wait's rest comes after the hold.
    strip.setScrollStartWait(100);
    strip.SetChimei(Long9);
    h.run(60);
    strip.HoldStill();
    h.run(500);
    EXPECT_TRUE(strip.StartWaiting());
    strip.ReleaseStill();
    h.run(35);
    EXPECT_TRUE(strip.StartWaiting());
    h.run(10);
    EXPECT_FALSE(strip.StartWaiting());
}

TEST(ChimeiScroll, AClickDuringTheStartWaitTakesEffectAfterIt) {
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setSpeed(200);
    strip.setScrollStartWait(500);
    QPushButton button;
    button.resize(80, 30);
    button.show();
    std::vector<qint64> clicks;
    QObject::connect(&button, &QPushButton::clicked, [&] { clicks.push_back(h.now()); });
    const qint64 start = h.now();
    strip.SetChimei(Long9);
    QTest::mouseClick(&button, Qt::LeftButton);
    h.run(100);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(clicks.empty());
    h.run(400);
    ASSERT_EQ(clicks.size(), 2u); // both, in order, when the wait ended
    EXPECT_EQ(clicks[0], start + 500);
    // While the name moves a click is handled at once.
    h.run(20);
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[2], start + 520);
}

} // namespace
