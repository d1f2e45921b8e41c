// A route of more than fifty tickets on the classic board: pages of fifty turning on the
// display clock, driven through the real windows.
#include "core/platform/Host.h"
#include "core/settings/DisplaySettings.h"
#include "core/stepping/DispRules.h"
#include "core/stepping/mdlRoute.h"
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/stepping/PanelWidgets.h"
#include "ui/stepping/frmCtl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::Le16;

// Fare of ticket c at stop r: 10 * c + r, in every one of the 150 columns.
int fareOf(int row, int ticket) {
    return 10 * ticket + row;
}

QByteArray route(int count) {
    QByteArray f = Le16(count);
    for (int r = 1; r <= count; ++r) {
        const QByteArray name = QByteArray::fromHex("92E2") + QByteArray::number(r); // 停 and the row
        f += Le16(static_cast<int>(name.size())) + name + Le16(r);
        for (int c = 1; c <= 150; ++c)
            f += Le16(fareOf(r, c));
    }
    return f;
}

class Paging : public testsupport::AppWindows {
protected:
    QTemporaryDir dir;
    testsupport::MessageCapture messages;

    void SetUp() override {
        ForgetRoute();
        StartWindows();
        options().controls().Text2[0]->setText(dir.path());
    }
    void TearDown() override { CloseWindows(); }

    BoardCell* cell(int k) { return board().cell(k); }
    QString label(int k) { return board().label(k)->text(); }
    // Route n of `stops` stops; a profile giving `tickets` unless it is 0.
    void put(int n, int stops, int tickets) {
        testsupport::WriteFile(dir.filePath(QStringLiteral("%1.hy3").arg(n)), route(stops));
        if (tickets > 0)
            testsupport::WriteFile(dir.filePath(QStringLiteral("%1.route.json").arg(n)),
                                   QStringLiteral("{\"version\": 1, \"tickets\": %1}\n").arg(tickets).toUtf8());
    }
    void routeSet(int n, int section = 1) {
        QTest::mouseClick(ctl().CommandButton1[10], Qt::LeftButton, {}, QPoint(15, 13));
        for (QChar c : QString::number(n))
            QTest::mouseClick(ctl().CommandButton1[static_cast<size_t>(c.digitValue())], Qt::LeftButton, {},
                              QPoint(15, 13));
        QTest::mouseClick(ctl().CommandButton1[11], Qt::LeftButton, {}, QPoint(15, 13));
        for (QChar c : QString::number(section))
            QTest::mouseClick(ctl().CommandButton1[static_cast<size_t>(c.digitValue())], Qt::LeftButton, {},
                              QPoint(15, 13));
        QTest::mouseClick(ctl().Command1[1], Qt::LeftButton);
        testsupport::RunDisplay(3000);
    }
    void step() {
        QTest::mouseClick(ctl().Command2[1], Qt::LeftButton);
        testsupport::RunDisplay(0);
    }
    // The cells and labels show page `page` of a route of `tickets` at stop `row`.
    void expectPage(int page, int tickets, int row) {
        for (int k = 1; k <= 50; ++k) {
            const int t = 50 * page + k;
            if (t <= tickets) {
                EXPECT_EQ(cell(k)->Value(), DegitValue(fareOf(row, t))) << "page " << page << " cell " << k;
                EXPECT_EQ(board().label(k)->text(), SeirikenLabelText(t))
                    << "page " << page << " label " << k;
            } else {
                EXPECT_EQ(cell(k)->Value(), DegitValue(QString())) << "page " << page << " cell " << k;
                EXPECT_EQ(label(k), QString()) << "page " << page << " label " << k;
            }
        }
        EXPECT_TRUE(board().pageSign().isVisible());
        EXPECT_EQ(board().pageSign().text(), TicketPages::Sign(page, tickets));
    }
    static QString SeirikenLabelText(int n) {
        QString s = QString::number(n);
        for (QChar& c : s)
            c = QChar(u'０' + (c.unicode() - u'0'));
        return s;
    }
};

} // namespace

TEST_F(Paging, PagesOfFiftyTurnEveryFiveSecondsAndComeRound) {
    for (int tickets : {51, 100, 120, 150}) {
        SCOPED_TRACE(tickets);
        put(7, 4, tickets);
        routeSet(7);
        const int pages = (tickets + 49) / 50;
        ASSERT_TRUE(board().Paging());
        for (int turn = 0; turn <= pages; ++turn) {
            expectPage(turn % pages, tickets, 1);
            testsupport::RunDisplay(4999);
            EXPECT_EQ(board().pages().page(), turn % pages); // a page stands its whole five seconds
            testsupport::RunDisplay(1);
        }
    }
}

TEST_F(Paging, AStepKeepsThePageAndShowsTheNewStopsFares) {
    put(7, 4, 120);
    routeSet(7);
    testsupport::RunDisplay(5000);
    step();
    expectPage(1, 120, 2);
    testsupport::RunDisplay(5000); // the turns keep their beat
    expectPage(2, 120, 2);
    EXPECT_EQ(board().PageAt(testsupport::Stub().Clock().Now() + 5000), 0);
}

TEST_F(Paging, ARouteOfFiftyTicketsOrFewerNeverTurns) {
    for (int tickets : {0, 30, 50}) {
        SCOPED_TRACE(tickets);
        put(3, 2, tickets);
        routeSet(3);
        testsupport::RunDisplay(20000);
        EXPECT_FALSE(board().Paging());
        EXPECT_FALSE(board().pageSign().isVisible());
        EXPECT_EQ(label(1), QStringLiteral("１"));
        EXPECT_EQ(label(50), QStringLiteral("５０"));
        EXPECT_EQ(cell(50)->Value(), DegitValue(fareOf(1, 50))); // the cells as ever: 50 columns
        EXPECT_EQ(board().pages().value(20), DegitValue(fareOf(1, 20))); // as the board shows them
    }
}

TEST_F(Paging, AShorterRouteAfterALongOneOnItsLastPageShowsTheFirstNumbersAgain) {
    put(7, 4, 120);
    put(3, 2, 0);
    routeSet(7);
    testsupport::RunDisplay(10000);
    ASSERT_EQ(board().pages().page(), 2);
    routeSet(3);
    EXPECT_FALSE(board().Paging());
    EXPECT_FALSE(board().pageSign().isVisible());
    for (int k : {1, 21, 50})
        EXPECT_EQ(label(k), SeirikenLabelText(k));
    EXPECT_EQ(cell(21)->Value(), DegitValue(fareOf(1, 21)));
}

// The section's untouched tickets, an information digit and the late-night fare, on a later page.
TEST_F(Paging, CellsBelowTheSectionAndInformationDigitsOnEveryPage) {
    put(7, 70, 120);
    options().controls().Check3[2]->setChecked(true); // the route number in cell 10
    options().controls().Combo4[2]->setCurrentIndex(9);
    ctl().Check2->setChecked(true); // late night
    int written = 0;
    QObject::connect(&board(), &Form1::PagesWritten, &board(), [&written] { ++written; });
    routeSet(7, 60);
    EXPECT_EQ(written, 3); // the lamp test's eights, the route set's zeros, then the stop
    EXPECT_EQ(board().pages().row(), 59);
    EXPECT_TRUE(board().pages().lateNight());
    testsupport::RunDisplay(5000);
    ASSERT_EQ(board().pages().page(), 1);
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(cell(k)->Value(), DegitValue(0)) << k; // tickets 51 to 59: as the route set left them
    EXPECT_EQ(cell(10)->Value(), DegitValue(QStringLiteral("7")));
    EXPECT_EQ(cell(11)->Value(), DegitValue(2 * fareOf(60, 61)));
    testsupport::RunDisplay(5000);
    EXPECT_EQ(cell(10)->Value(), DegitValue(QStringLiteral("7")));
    EXPECT_EQ(cell(20)->Value(), DegitValue(2 * fareOf(60, 120)));
    EXPECT_EQ(cell(21)->DisplayText(), QString());
}

TEST_F(Paging, DisplayClearStopsTheTurnsAndItsReleaseStartsThemFromTheFirstPage) {
    put(7, 4, 120);
    routeSet(7);
    testsupport::RunDisplay(5000);
    ctl().Check1->click();
    EXPECT_FALSE(board().Paging());
    EXPECT_FALSE(board().pageSign().isVisible());
    EXPECT_EQ(label(1), QStringLiteral("１"));
    testsupport::RunDisplay(10000);
    for (int k : {1, 50})
        EXPECT_EQ(cell(k)->DisplayText(), QString());
    ctl().Check1->click();
    expectPage(0, 120, 1);
    testsupport::RunDisplay(5000);
    expectPage(1, 120, 1);
}

// The labels' own style on later pages: 券なし stands for the first place only.
TEST_F(Paging, LaterPagesNumberByTheLabelStyle) {
    put(7, 4, 120);
    options().controls().Combo2->setCurrentIndex(6); // 「券なし」、1,2...
    options().SetProp();
    routeSet(7);
    EXPECT_EQ(label(1), QStringLiteral("券なし"));
    testsupport::RunDisplay(5000);
    EXPECT_EQ(label(1), QStringLiteral("５０"));
    EXPECT_EQ(board().label(1)->font().family(), SeirikenLabel::DigitFace());
    EXPECT_EQ(label(50), QStringLiteral("９９"));
    // Options applied on a later page keep it.
    options().SetProp();
    EXPECT_EQ(label(1), QStringLiteral("５０"));
    testsupport::RunDisplay(10000);
    EXPECT_EQ(label(1), QStringLiteral("券なし"));
    EXPECT_NE(board().label(1)->font().family(), SeirikenLabel::DigitFace());
}

TEST_F(Paging, ThePageIntervalChangesFromTheNextTurn) {
    put(7, 4, 120);
    routeSet(7);
    testsupport::RunDisplay(2000);
    testsupport::Wiring().Display().set(u"board/pageSeconds", QStringLiteral("8")); // the display settings' window
    EXPECT_EQ(board().PageMs(), 8000);
    testsupport::RunDisplay(7999);
    EXPECT_EQ(board().pages().page(), 0);
    testsupport::RunDisplay(1);
    EXPECT_EQ(board().pages().page(), 1);
    testsupport::Wiring().Display().set(u"board/pageSeconds", QStringLiteral("5"));
}

TEST_F(Paging, PageTwoPicture) {
    put(7, 4, 120);
    routeSet(7);
    testsupport::RunDisplay(5000);
    EXPECT_TRUE(testsupport::MatchesGolden(board().grab().toImage(), QStringLiteral("board_page2")));
}

// ---- The step-sound column among the fares -------------------------------------------

TEST_F(Paging, AStepSoundColumnAmongTheProfilesFaresIsWarnedOnceARun) {
    put(7, 4, 120);
    options().controls().Option2[1]->setChecked(true); // by the column
    options().controls().Combo1->setCurrentIndex(50); // column 51
    routeSet(7);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0], DispRules::StepSoundAmongFaresText(120, 51));
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("121～150列目")));
    EXPECT_TRUE(board().Paging()); // the route is set all the same
    routeSet(7);
    EXPECT_EQ(messages.texts().size(), 1);
    messages.clear();
    // Past the fares, or a sound that does not read the column: nothing to say.
    options().controls().Combo1->setCurrentIndex(149);
    put(8, 4, 120);
    routeSet(8);
    options().controls().Combo1->setCurrentIndex(50);
    options().controls().Option2[0]->setChecked(true);
    routeSet(8);
    // A route without a profile keeps its classic fifty: column 51 is free.
    options().controls().Option2[1]->setChecked(true);
    put(9, 4, 0);
    routeSet(9);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST(StepSoundAmongFares, TheLastColumnsAndAFullRoute) {
    EXPECT_TRUE(DispRules::StepSoundAmongFares(120, 51));
    EXPECT_TRUE(DispRules::StepSoundAmongFares(120, 120));
    EXPECT_FALSE(DispRules::StepSoundAmongFares(120, 121));
    EXPECT_FALSE(DispRules::StepSoundAmongFares(50, 51));
    EXPECT_TRUE(DispRules::StepSoundAmongFaresText(150, 150).contains(QStringLiteral("常に右記のサウンドを鳴らす")));
}

TEST_F(Paging, AnUnreadableProfileIsSaidAndTheRouteLoadsWithFiftyTickets) {
    put(7, 4, 0);
    testsupport::WriteFile(dir.filePath(QStringLiteral("7.route.json")), "{\"version\": 1, \"tickets\": 900}");
    routeSet(7);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("この系統のプロファイル 7.route.json を読めない")));
    EXPECT_EQ(testsupport::Route().Tickets(), 50);
    EXPECT_FALSE(board().Paging());
    EXPECT_EQ(cell(1)->Value(), DegitValue(fareOf(1, 1)));
}
