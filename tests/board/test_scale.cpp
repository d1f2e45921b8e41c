// The board at 2× to 4× and full screen: drawn at the scale, on the grid of 1×, the mouse
// mapped back; and at 1× exactly the window it always was.
#define QTEST_QPA_MOUSE_HANDLING
#include "core/board/BoardLayout.h"
#include "core/board/ModernLayout.h"
#include "core/platform/Color.h"
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/board/ModernBoard.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture that gives each test a started board with the same content: fares in cells 1 to 30, zero
// in cells 31 to 50 and a short name on the strip. Tests compare renderBoard(k), which draws at a
// scale without changing the window, with a grab of the window after setView has changed it. The
// 1× image serves as the reference for positions and colours.
class Scale : public testsupport::AppWindows {
protected:
    void SetUp() override {
        // Windows left over from an earlier test go first, so that no view, style or picture set
        // there reaches this one.
        testsupport::Wiring().DestroyAll();
        StartWindows();
        // A stop as the board shows it: fares, a name that fits the strip.
        for (int k = 1; k <= BoardLayout::CellCount; ++k)
            board().cell(k)->setValue(k <= 30 ? 150 + 10 * k : 0);
        board().strip()->SetChimei(QStringLiteral("市役所前"));
        testsupport::RunDisplay(100);
    }
    void TearDown() override {
        board().setView({});
        // The mouse test's systemMove hook holds a reference to a local counter, so it must not
        // outlive that test; the stub itself is shared between tests.
        testsupport::Stub().systemMove = nullptr;
        testsupport::Stub().cellDialog = nullptr;
        CloseWindows();
    }
    static QColor at(const QImage& image, QPoint p) { return image.pixelColor(p); }
    // The K×K block of `big` over pixel p of the 1× board is that pixel, all of it.
    static bool blockIs(const QImage& big, int k, QPoint p, QColor c) {
        // Pixel (3, 4) at k = 2 covers x 6 to 7 and y 8 to 9 of the big image. One differing pixel
        // fails the block, so blended edges are caught too.
        for (int dy = 0; dy < k; ++dy)
            for (int dx = 0; dx < k; ++dx)
                if (big.pixelColor(p * k + QPoint(dx, dy)) != c) return false;
        return true;
    }
};

TEST_F(Scale, AtOneTheDrawingIsTheWindowPixelForPixel) {
    EXPECT_EQ(board().size(), QSize(652, 342));
    EXPECT_EQ(board().paintScale(), 1);
    EXPECT_EQ(board().strip()->geometry(), BoardLayout::StripRect());
    // QImage's comparison also compares formats, so the grab is brought to RGB32 before it is held
    // against renderBoard's image.
    const QImage window = board().grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(board().renderBoard(1), window);
}

TEST_F(Scale, TwoAndThreeTimesArePaintedAtTheirScale) {
    const QImage one = board().renderBoard(1);
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        const QImage big = board().renderBoard(k);
        ASSERT_EQ(big.size(), QSize(652, 342) * k);
        EXPECT_TRUE(testsupport::MatchesGolden(big, QStringLiteral("board_%1x").arg(k)));
        // Text drawn at the scale: a ticket number is not the 1× one enlarged.
        const QRect label = board().label(12)->geometry();
        // scaled() without a mode repeats pixels rather than smoothing them. If the big label
        // equalled this, the number would have been stretched instead of drawn with a larger font.
        const QImage enlarged = one.copy(label).scaled(label.size() * k);
        EXPECT_NE(big.copy(QRect(label.topLeft() * k, label.size() * k)), enlarged);
        // The window at that scale shows the same.
        board().setView({k, false, false, Qt::black});
        EXPECT_EQ(board().size(), QSize(652, 342) * k);
        // Ties the two paths together: the golden image checks renderBoard, and this equality
        // carries its result over to the window's own painting.
        EXPECT_EQ(board().grab().toImage().convertToFormat(QImage::Format_RGB32), big);
    }
}

TEST_F(Scale, DotsAndCellsStandOnTheGridOfOne) {
    const QImage one = board().renderBoard(1);
    for (int k : {2, 3, 4}) {
        SCOPED_TRACE(k);
        const QImage big = board().renderBoard(k);
        // Every dot of the strip, and every gap between them, is a K×K block of its 1× pixel.
        const QRect strip = BoardLayout::StripRect();
        int lit = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x) {
                const QColor c = at(one, {x, y});
                ASSERT_TRUE(blockIs(big, k, {x, y}, c)) << x << "," << y;
                // The strip's top left pixel stands for its background, and each pixel of another
                // colour counts as lit. Without the count below, a blank strip would pass the
                // block check as well.
                lit += c == at(one, strip.topLeft()) ? 0 : 1;
            }
        EXPECT_GT(lit, 100); // the name's dots are there
        // Each fare cell covers K times its 1× place, its lit segments where the 1× ones are.
        for (int n : {1, 10, 12, 30, 41, 50}) {
            // Cell 30 is the last with a fare, 150 + 10 × 30 = 450; cells 41 and 50 hold 0.
            const BoardCell* cell = board().cell(n);
            const QRect r = cell->geometry();
            const QColor back = at(one, r.topLeft());
            EXPECT_EQ(at(big, r.topLeft() * k), back) << n;
            // The corner is scaled from one past the last pixel, then stepped back. With a right
            // edge at 99 and k = 3 this gives 299, the cell's last column, where 99 × 3 = 297
            // would be only the first column of that block.
            EXPECT_EQ(at(big, (r.bottomRight() + QPoint(1, 1)) * k - QPoint(1, 1)), back) << n;
            // One pixel diagonally outside the corner must differ, so a cell painted too large or
            // too far up and left fails.
            EXPECT_NE(at(big, r.topLeft() * k - QPoint(1, 1)), back) << n;
            const QColor segment = platform::FromBgr(cell->DegitForeColor());
            // Bounding box of the pixels that have exactly the segment colour; blended edge pixels
            // are left out, which is one reason the comparison below allows a margin.
            const auto litBox = [&](const QImage& image, int scale) {
                QRect box;
                const QRect place(r.topLeft() * scale, r.size() * scale);
                for (int y = place.top(); y <= place.bottom(); ++y)
                    for (int x = place.left(); x <= place.right(); ++x)
                        if (image.pixelColor(x, y) == segment) box |= QRect(x, y, 1, 1);
                return box;
            };
            const QRect small = litBox(one, 1), large = litBox(big, k);
            if (n > 30) { // shows 0 with the zero rule: nothing, or the 1× box enlarged
                EXPECT_EQ(small.isEmpty(), large.isEmpty()) << n;
                if (small.isEmpty()) continue;
            }
            ASSERT_FALSE(small.isEmpty()) << n;
            const QRect expected(small.topLeft() * k, small.size() * k);
            // Segments are drawn afresh at the scale, so their edges need not land on exact
            // multiples. Each corner may be off by 2k device pixels, x and y added together: 4 at
            // 2×, 8 at 4×.
            EXPECT_LE((large.topLeft() - expected.topLeft()).manhattanLength(), 2 * k) << n;
            EXPECT_LE((large.bottomRight() - expected.bottomRight()).manhattanLength(), 2 * k) << n;
        }
    }
}

TEST_F(Scale, AUsersPanelPictureIsEnlargedPixelByPixel) {
    QImage picture(652, 342, QImage::Format_RGB32);
    // Neighbouring pixels always differ in this chequered pattern, so any smoothing while
    // enlarging would mix the two colours and break a block.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, (x + y) % 2 ? QColor(200, 30, 30) : QColor(20, 20, 90));
    board().setPicture(BoardPicture(picture));
    const QImage big = board().renderBoard(3);
    // The left margin holds no cell or label.
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 60; x += 5)
            ASSERT_TRUE(blockIs(big, 3, {x, y}, picture.pixelColor(x, y))) << x << "," << y;
}

TEST_F(Scale, TheMouseFindsCellsAndTheSurfaceAtTheScale) {
    board().setView({2, false, false, Qt::black});
    ASSERT_EQ(board().paintScale(), 2);
    EXPECT_EQ(board().strip()->geometry(),
              QRect(BoardLayout::StripRect().topLeft() * 2, BoardLayout::StripRect().size() * 2));
    BoardCell* cell = board().cell(12);
    QSignalSpy doubleClicked(cell, &BoardCell::DblClick);
    // The hook returns 0 at once and leaves its reference arguments as they were, so the test does
    // not wait on a dialog.
    testsupport::Stub().cellDialog = [](QWidget*, int16_t, int16_t&, int16_t&, int16_t&) -> int32_t { return 0; };
    // A cell's geometry stays in 1× coordinates whatever the view, unlike the strip's, which is
    // scaled; the point has to be multiplied before it is sent to the board.
    const QPoint onCell = cell->geometry().center() * 2;
    QTest::mouseDClick(&board(), Qt::LeftButton, {}, onCell);
    EXPECT_EQ(doubleClicked.size(), 1);
    // Where cell 12 stands at 1× lies, at 2×, cell 1's label row: no cell.
    QTest::mouseDClick(&board(), Qt::LeftButton, {}, cell->geometry().center());
    EXPECT_EQ(doubleClicked.size(), 1);

    int moves = 0;
    testsupport::Stub().systemMove = [&](QWindow*) {
        ++moves;
        return true;
    };
    // The same point that found the cell above must not start a window move; (10, 10) at 1×, sent
    // as (20, 20), lies on bare panel and must.
    QTest::mousePress(&board(), Qt::LeftButton, {}, onCell); // a cell is not the surface
    QTest::mouseRelease(&board(), Qt::LeftButton, {}, onCell);
    EXPECT_EQ(moves, 0);
    QTest::mousePress(&board(), Qt::LeftButton, {}, QPoint(10, 10) * 2);
    QTest::mouseRelease(&board(), Qt::LeftButton, {}, QPoint(10, 10) * 2);
    EXPECT_EQ(moves, 1);
}

TEST_F(Scale, FullScreenCentresTheBoardInItsColourAndGoesBack) {
    board().move(30, 20);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    board().setView({1, true, true, QColor(0, 255, 0)});
    EXPECT_TRUE(board().windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(board().size(), screen.size());
    const int k = Form1::FitScale(screen.size());
    EXPECT_EQ(board().paintScale(), k);
    const QPoint origin = board().boardOrigin();
    // The margins are split evenly: a 1920 × 1080 screen takes k = 2 and puts the origin at (308,
    // 198).
    EXPECT_EQ(origin, QPoint((screen.width() - 652 * k) / 2, (screen.height() - 342 * k) / 2));
    const QImage shown = board().grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.copy(QRect(origin, Form1::BoardSize(k))), board().renderBoard(k));
    // A screen that the board fills exactly in one direction has no margin there to sample.
    if (origin.x() > 0) EXPECT_EQ(shown.pixelColor(0, shown.height() / 2), QColor(0, 255, 0));
    if (origin.y() > 0) EXPECT_EQ(shown.pixelColor(shown.width() / 2, 0), QColor(0, 255, 0));
    // Only the colour changes: the board paints again.
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    // Paints still pending from the first setView are delivered before the filter goes in, so that
    // they are not counted. Size and scale stay the same in the next call, so no resize can cause
    // the repaint.
    QCoreApplication::processEvents();
    board().installEventFilter(&paints);
    board().setView({1, true, true, QColor(0, 0, 255)});
    QCoreApplication::processEvents();
    EXPECT_GE(paints.count, 1);
    board().removeEventFilter(&paints);
    // The settings keep where it goes back to; back, it is there at its own size.
    EXPECT_EQ(board().GetFormInfo().Left, 30 * 15);
    board().setView({});
    EXPECT_FALSE(board().windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(board().size(), QSize(652, 342));
    EXPECT_EQ(board().pos(), QPoint(30, 20));
    EXPECT_EQ(board().paintScale(), 1);
}

TEST_F(Scale, TheModernFaceIsShownAtTheScaleToo) {
    board().setStyle(Form1::Style::Modern);
    board().setView({2, false, false, Qt::black});
    const QSize face = ModernBoard::Size();
    EXPECT_EQ(board().size(), face * 2);
    EXPECT_EQ(board().strip()->geometry(),
              QRect(ModernLayout::StripRect().topLeft() * 2, ModernLayout::StripRect().size() * 2));
    const QImage big = board().renderBoard(2);
    EXPECT_EQ(big.size(), face * 2);
    EXPECT_EQ(board().grab().toImage().convertToFormat(QImage::Format_RGB32), big);
    // Resetting the view drops the scale but keeps the style: the size returns to the modern
    // face's, and only setStyle brings back 652 × 342.
    board().setView({});
    EXPECT_EQ(board().size(), face);
    board().setStyle(Form1::Style::Classic);
    EXPECT_EQ(board().size(), QSize(652, 342));
}

TEST_F(Scale, FittedToItsWindowTheBoardFollowsTheWindowsSize) {
    // Fitted but not full screen: the scale of 1 passed here does not decide the size, the
    // available screen area does.
    board().setView({1, true, false, QColor(0, 0, 255)});
    const QSize avail = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(board().size(), Form1::BoardSize(Form1::FitScale(avail)));
    const struct {
        QSize window;
        int scale;
        QPoint origin;
    } cases[] = {{{1400, 800}, 2, {48, 58}}, {{2000, 700}, 2, {348, 8}}, {{700, 400}, 1, {24, 29}}};
    // The tighter direction decides. 2000 × 700 has room for three boards across but only two
    // down, so the scale is 2 and the origin ((2000 - 1304) / 2, (700 - 684) / 2) = (348, 8).
    for (const auto& c : cases) {
        board().resize(c.window);
        EXPECT_EQ(board().paintScale(), c.scale) << c.window.width();
        EXPECT_EQ(board().boardOrigin(), c.origin) << c.window.width();
        EXPECT_EQ(board().strip()->geometry().topLeft(),
                  c.origin + BoardLayout::StripRect().topLeft() * c.scale);
    }
    const QImage shown = board().grab().toImage();
    // The last case left the origin at (24, 29), so (5, 5) lies in the margin and shows the view's
    // colour.
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 0, 255));
    board().resize(100, 100); // never smaller than the board
    EXPECT_EQ(board().size(), QSize(652, 342));
    board().setView({3, false, false, Qt::black});
    EXPECT_EQ(board().size(), QSize(652, 342) * 3);
}

TEST(ScaleFit, TheLargestWholeMultipleThatFits) {
    // 1304 × 684 is exactly twice the board and one pixel less in width drops to 1. An area
    // smaller than the board still gives 1, and a huge one stops at MaxScale.
    const struct {
        QSize area;
        int scale;
    } cases[] = {
        {{1920, 1080}, 2}, {{1280, 720}, 1}, {{1304, 684}, 2}, {{1303, 684}, 1},
        {{3840, 2160}, 5}, {{500, 300}, 1},  {{40000, 40000}, Form1::MaxScale},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Form1::FitScale(c.area), c.scale) << c.area.width() << "x" << c.area.height();
}

} // namespace
