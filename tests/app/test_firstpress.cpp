// Work held back until the user first presses something on a window.
#include "ui/app/FirstPress.h"

#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Hands over a piece of work and sends events to a shown window, checking that movement and
// repainting leave the work waiting, that the first press runs it, and that later presses do not
// run it again.
TEST(FirstPress, RunsOnceAtTheFirstPressOfAnyKindAndNotBefore) {
    struct Case {
        const char* what;
        std::function<void(QWidget&)> press;
    } cases[] = {
        {"mouse button", [](QWidget& w) { QTest::mousePress(&w, Qt::LeftButton); }},
        {"key", [](QWidget& w) { QTest::keyPress(&w, Qt::Key_PageDown); }},
    };
    for (const Case& c : cases) {
        QWidget w;
        w.resize(100, 100);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        int runs = 0;
        // Registered anew in each round, since the round before has used up its own.
        FirstPress::Run([&] { ++runs; });
        QTest::mouseMove(&w, QPoint(10, 10));
        w.update();
        QTest::qWait(30);
        EXPECT_EQ(runs, 0) << c.what << ": ran before any press";
        c.press(w);
        // Checked without waiting for events, so work merely queued by the press would fail here.
        EXPECT_EQ(runs, 1) << c.what << ": not run at the press itself";
        QTest::mouseRelease(&w, Qt::LeftButton);
        QTest::mousePress(&w, Qt::LeftButton);
        QTest::keyPress(&w, Qt::Key_A);
        QTest::qWait(30);
        EXPECT_EQ(runs, 1) << c.what << ": ran again";
    }
}

} // namespace
