// The display clock: calls at their times, frames, and the user's input held and let go.
#include "core/platform/DisplayClock.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(DisplayClock, CallsRunAtTheirTimesInOrderAndNeverInsideTheAsking) {
    platform::ManualClock clock(10);
    std::vector<std::string> ran;
    // The text is copied into the returned call, since the string passed in is a temporary that is
    // gone by the time the call runs.
    auto record = [&](const std::string& what) { return [&ran, what] { ran.push_back(what); }; };
    clock.CallAt(30, nullptr, record("30a"));
    clock.CallAt(15, nullptr, record("15"));
    clock.CallAt(30, nullptr, record("30b"));
    const auto cancelled = clock.CallAt(20, nullptr, record("cancelled"));
    clock.Cancel(cancelled);
    // Cancelling 0 must leave the waiting calls alone.
    clock.Cancel(0);
    auto context = std::make_unique<QObject>();
    clock.CallAt(25, context.get(), record("gone"));
    // The context dies before time 25, so its call must be dropped rather than run.
    context.reset();
    // A call asked for from a call, due at once, runs in the same step, after it.
    clock.CallAt(40, nullptr, [&] {
        ran.push_back("40");
        clock.CallAt(clock.Now(), nullptr, record("40 then"));
    });
    // Already due when asked for, yet it waits for the next Advance, as the empty list below
    // shows.
    clock.CallAt(0, nullptr, record("0"));
    EXPECT_TRUE(ran.empty());
    // Stops one short of 30, so both calls for that time still wait. Equal times then run in the
    // order asked: 30a, 30b.
    clock.Advance(29);
    EXPECT_EQ(ran, (std::vector<std::string>{"0", "15"}));
    clock.Advance(100);
    EXPECT_EQ(ran, (std::vector<std::string>{"0", "15", "30a", "30b", "40", "40 then"}));
    EXPECT_FALSE(clock.NextCall().has_value());
}

TEST(DisplayClock, FramesFallOnTheGridAndCallsBetweenThemAtTheirOwnTime) {
    platform::ManualClock clock(16);
    std::vector<qint64> frames, calls;
    const auto id = clock.EveryFrame(nullptr, [&](qint64 now) { frames.push_back(now); });
    // Falls between the frames at 16 and 32, and Now must read 20 inside the call, not a frame's
    // time or the end of the Advance.
    clock.CallAt(20, nullptr, [&] { calls.push_back(clock.Now()); });
    clock.Advance(50);
    EXPECT_EQ(frames, (std::vector<qint64>{16, 32, 48}));
    EXPECT_EQ(calls, std::vector<qint64>{20});
    // Frame requests are cancelled through the same Cancel as single calls. Time still moves on
    // without them, from 50 to 100.
    clock.Cancel(id);
    EXPECT_FALSE(clock.WantsFrames());
    clock.Advance(50);
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(clock.Now(), 100);
}

TEST(DisplayClock, HeldInputComesAfterTheHoldInOrderAndWaitsAgainBehindANewHold) {
    platform::ManualClock clock;
    QPushButton a, b;
    a.show();
    b.show();
    std::vector<std::string> clicks;
    QObject::connect(&a, &QPushButton::clicked, [&] {
        clicks.push_back("a");
        clock.HoldInput(); // a click that starts a wait of its own
        clock.CallAt(clock.Now() + 100, nullptr, [&] { clock.ReleaseInput(); });
    });
    QObject::connect(&b, &QPushButton::clicked, [&] { clicks.push_back("b"); });

    clock.HoldInput();
    clock.HoldInput(); // counted
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseClick(&a, Qt::LeftButton);
    QTest::mouseClick(&b, Qt::LeftButton);
    clock.ReleaseInput();
    // Moves no time but runs whatever is due. One of the two holds still stands, so nothing is let
    // through.
    clock.Advance(0);
    EXPECT_TRUE(clicks.empty());
    clock.ReleaseInput();
    EXPECT_TRUE(clicks.empty()) << "let go from the clock's dispatch, not inside the release";
    clock.Advance(0);
    // b, then a, whose own wait holds the last b back.
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "a"}));
    QTest::mouseClick(&b, Qt::LeftButton); // after the held one
    // The hold taken in a's click at time 0 ends at 100, so at 99 both clicks on b still wait.
    clock.Advance(99);
    EXPECT_EQ(clicks.size(), 2u);
    clock.Advance(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "a", "b", "b"}));
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 5u) << "nothing held: at once";
}

} // namespace
