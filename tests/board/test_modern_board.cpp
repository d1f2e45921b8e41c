// The modern board: its turns between adults' and children's fares and its clock on the
// display clock, and its pictures.
#include "core/board/ModernLayout.h"
#include "support/TestSupport.h"
#include "ui/board/ModernBoard.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

ModernView ViewAt(int row, int tickets = 50) {
    ModernView v;
    v.row = row;
    v.routeNumber = QStringLiteral("12");
    v.stop.insert(QStringLiteral("ja"), QStringLiteral("市役所前"));
    for (int t = 1; t <= tickets; ++t)
        v.cells.push_back({QString::number(100 + t * 10), QString::number(50 + t * 5), {}, {}});
    return v;
}

ModernOptions Alternating(int tierMs) {
    ModernOptions o;
    o.child = ModernOptions::Child::Alternate;
    o.clock = false;
    o.tierMs = tierMs;
    return o;
}

class ModernBoardTest : public ::testing::Test {
protected:
    platform::ManualClock& clock() { return testsupport::Stub().clock(); }
};

TEST_F(ModernBoardTest, TurnsBetweenAdultsAndChildrenOnTheDisplayClockAndAgainFromAdultsAtANewStop) {
    ModernBoard board{testsupport::Stub()};
    board.setOptions(Alternating(4000));
    board.setActive(true);
    board.setView(ViewAt(2));
    QSignalSpy repaints(&board, &ModernBoard::changed);
    const auto childTurn = [&] { return board.TiersAt(clock().Now()).front().child; };

    EXPECT_FALSE(childTurn());
    testsupport::RunDisplay(3999);
    EXPECT_FALSE(childTurn());
    EXPECT_EQ(repaints.count(), 0); // nothing to paint between turns
    testsupport::RunDisplay(1);
    EXPECT_TRUE(childTurn());
    EXPECT_EQ(repaints.count(), 1);
    testsupport::RunDisplay(4000);
    EXPECT_FALSE(childTurn());
    EXPECT_EQ(repaints.count(), 2);

    // The same stop shown again (late-night fares, a data step back and forth to it) keeps
    // the turn; another stop starts with the adults' fares.
    testsupport::RunDisplay(4500);
    ModernView night = ViewAt(2);
    night.cells[0].adult = QStringLiteral("240");
    board.setView(night);
    EXPECT_TRUE(childTurn());
    board.setView(ViewAt(3));
    EXPECT_FALSE(childTurn());
    testsupport::RunDisplay(3999);
    EXPECT_FALSE(childTurn());
    testsupport::RunDisplay(1);
    EXPECT_TRUE(childTurn());
}

// While the classic face shows, the modern board asks the clock for nothing: an idle board
// wakes no one.
TEST_F(ModernBoardTest, AsksTheClockForNothingWhileInactive) {
    ModernBoard board{testsupport::Stub()};
    ModernOptions o = Alternating(4000);
    o.clock = true;
    board.setOptions(o);
    board.setView(ViewAt(2));
    EXPECT_FALSE(clock().NextCall());
    board.setActive(true);
    ASSERT_TRUE(clock().NextCall());
    board.setActive(false);
    EXPECT_FALSE(clock().NextCall());
}

// The clock in the header is the local time, repainted as each minute begins.
TEST_F(ModernBoardTest, TheClockRepaintsAtTheMinute) {
    QDateTime now(QDate(2027, 1, 2), QTime(8, 5, 40));
    testsupport::Stub().now = [&] { return now; };
    ModernBoard board{testsupport::Stub()};
    ModernOptions o;
    o.child = ModernOptions::Child::Off;
    board.setOptions(o);
    board.setActive(true);
    board.setView(ViewAt(2));
    const QImage before = board.FrameAt(clock().Now());
    QSignalSpy repaints(&board, &ModernBoard::changed);
    now = now.addMSecs(19999);
    testsupport::RunDisplay(19999);
    EXPECT_EQ(repaints.count(), 0);
    now = now.addMSecs(1);
    testsupport::RunDisplay(1);
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_NE(board.FrameAt(clock().Now()), before); // 8:05 became 8:06
    o.clock = false;
    board.setOptions(o);
    EXPECT_FALSE(clock().NextCall());
}

// An IC line is named "IC" where the ticket has an IC fare only: the cells of tickets not
// handed out yet, or past the route's IC table, stay dark there.
TEST_F(ModernBoardTest, OnlyACellWithAnIcFareNamesItsIcLine) {
    ModernBoard board{testsupport::Stub()};
    ModernOptions o;
    o.child = ModernOptions::Child::Off;
    o.clock = false;
    board.setOptions(o);
    ModernView v = ViewAt(2, 50);
    v.hasIc = true;
    v.cells[0].icAdult = QStringLiteral("336");
    board.setView(v);
    const QImage frame = board.FrameAt(clock().Now());
    const ModernLayout::Grid grid = board.GridAt(clock().Now());
    ASSERT_EQ(grid.lines, 2);
    const auto lit = [&](int ticket) {
        const QRect tag = grid.line(ticket, 1).adjusted(0, 0, -grid.cellWidth / 2, 0); // the left half: the tag
        int n = 0;
        for (int y = tag.top(); y <= tag.bottom(); ++y)
            for (int x = tag.left(); x <= tag.right(); ++x)
                n += qGray(frame.pixel(x, y)) > 40;
        return n;
    };
    EXPECT_GT(lit(1), 10);
    for (int ticket = 2; ticket <= 50; ++ticket)
        EXPECT_EQ(lit(ticket), 0) << ticket;
}

} // namespace
