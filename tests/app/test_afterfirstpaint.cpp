// Work held back until the windows have painted their first picture.
#include "app/AfterFirstPaint.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Window : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterFirstPaint, RunsOnceBothWindowsHavePainted) {
    Window a, b;
    int runs = 0;
    bool bothPainted = false;
    // The limit of 30 seconds lies far beyond the 5 seconds waited below, so a run seen there
    // comes from the paints and not from the limit.
    AfterFirstPaint::Run({&a, &b}, std::chrono::seconds(30), [&] {
        ++runs;
        bothPainted = a.paints > 0 && b.paints > 0;
    });
    a.show();
    QTest::qWait(50);
    EXPECT_EQ(runs, 0) << "ran before the second window painted";
    b.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
    EXPECT_TRUE(bothPainted);
    // Later paints must not start the work a second time.
    a.update();
    b.update();
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, AWindowThatNeverPaintsIsWaitedForOnlyToTheLimit) {
    Window shown, hidden;
    int runs = 0;
    QElapsedTimer clock;
    // Started before Run, so the time measured cannot come out shorter than the limit itself.
    clock.start();
    AfterFirstPaint::Run({&shown, &hidden}, std::chrono::milliseconds(200), [&] { ++runs; });
    shown.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
    EXPECT_GE(clock.elapsed(), 200);
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, AWindowGoneBeforeItPaintedIsNotWaitedFor) {
    Window shown;
    auto gone = std::make_unique<Window>();
    int runs = 0;
    AfterFirstPaint::Run({&shown, gone.get()}, std::chrono::seconds(30), [&] { ++runs; });
    shown.show();
    QTest::qWait(50);
    EXPECT_EQ(runs, 0);
    // Destroyed while still being waited for: the work must then run on the other window's paint
    // alone, well before the 30 seconds are up.
    gone.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
}

} // namespace
