// The modern board as the panel drives it, in golden images: a route with a profile
// (route number, destination and names in four languages, child and IC fares), set and
// stepped through the real windows; and a click during its strip's waits. Regenerate on
// purpose only:
// FARAVEL_REGENERATE_GOLDEN=1 test_board --gtest_filter='ModernGolden*'
#include "core/platform/Host.h"
#include "core/stepping/RouteProfile.h"
#include "core/stepping/mdlRoute.h"
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "ui/board/Form1.h"
#include "ui/board/ModernBoard.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/stepping/PanelWidgets.h"
#include "ui/stepping/frmCtl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::Le16;

struct Stop {
    const char* cp932; // the fare file's name, code page 932 bytes in hex
    const char16_t *reading, *en, *zh, *ko;
};
// 駅前, 市役所前, 県立病院, 中央公園, 港町
const Stop Stops[] = {
    {"8977914F", u"えきまえ", u"Station", u"站前", u"역앞"},
    {"8E7396F08F8A914F", u"しやくしょまえ", u"City Hall", u"市政府", u"시청앞"},
    {"8CA797A795618940", u"けんりつびょういん", u"Prefectural Hospital", u"县立医院", u"현립병원"},
    {"9286899B8CF68980", u"ちゅうおうこうえん", u"Central Park", u"中央公园", u"중앙공원"},
    {"8D6092AC", u"みなとまち", u"Minatomachi", u"港町", u"미나토마치"},
};
constexpr int StopCount = 5;

// A fare for every ticket at every stop, 160 to 380 yen; IC 4 yen less.
int FareOf(int row, int ticket) {
    return 160 + 10 * ((ticket * 7 + row * 3) % 23);
}

QByteArray FareFile(int tickets) {
    QByteArray f = Le16(StopCount);
    for (int r = 1; r <= StopCount; ++r) {
        const QByteArray name = QByteArray::fromHex(Stops[r - 1].cp932);
        f += Le16(int(name.size())) + name + Le16(std::min(r, tickets));
        for (int c = 1; c <= 150; ++c)
            f += Le16(c <= tickets ? FareOf(r, c) : 0);
    }
    return f;
}

QByteArray ProfileFile(int tickets) {
    RouteProfile p;
    p.setRouteNumber(QStringLiteral("急行12"));
    p.setDestination(QStringLiteral("ja"), QStringLiteral("港町"));
    p.setDestination(QStringLiteral("en"), QStringLiteral("Minatomachi"));
    p.setDestination(QStringLiteral("zh-Hans"), QStringLiteral("港町"));
    p.setDestination(QStringLiteral("ko"), QStringLiteral("미나토마치"));
    p.setChildFareRule(ChildFare::Rule{ChildFare::Rounding::Up, 10});
    p.setTickets(tickets);
    for (int r = 1; r <= StopCount; ++r) {
        RouteProfile::Stop s;
        s.reading = QString::fromUtf16(Stops[r - 1].reading);
        s.setName(QStringLiteral("en"), QString::fromUtf16(Stops[r - 1].en));
        s.setName(QStringLiteral("zh-Hans"), QString::fromUtf16(Stops[r - 1].zh));
        s.setName(QStringLiteral("ko"), QString::fromUtf16(Stops[r - 1].ko));
        std::vector<int32_t> ic;
        for (int t = 1; t <= tickets; ++t)
            ic.push_back(std::max(0, FareOf(r, t) - 4));
        s.setIcFares(ic);
        p.stops.push_back(s);
    }
    return p.Write();
}

class ModernGolden : public testsupport::AppWindows {
protected:
    QTemporaryDir dir;
    testsupport::MessageCapture messages;

    void SetUp() override {
        ForgetRoute();
        testsupport::Stub().now = [] { return QDateTime(QDate(2027, 1, 2), QTime(8, 5, 30)); };
        StartWindows();
        options().controls().Text2[0]->setText(dir.path());
        set(u"board/style", "modern");
        board().strip()->setBackColor(0x000000); // an LED strip, as the demo's
    }
    void TearDown() override {
        testsupport::Wiring().Display().resetAll();
        CloseWindows();
    }

    void set(QStringView id, const char* value) {
        ASSERT_TRUE(testsupport::Wiring().Display().set(id, QString::fromUtf8(value))) << id.toString().toStdString();
    }

    ModernBoard& modern() { return board().Modern(); }
    void routeSet(int n, int tickets) {
        testsupport::WriteFile(dir.filePath(QStringLiteral("%1.hy3").arg(n)), FareFile(tickets));
        testsupport::WriteFile(dir.filePath(QStringLiteral("%1.route.json").arg(n)), ProfileFile(tickets));
        QTest::mouseClick(ctl().CommandButton1[10], Qt::LeftButton, {}, QPoint(15, 13));
        for (QChar c : QString::number(n))
            QTest::mouseClick(ctl().CommandButton1[size_t(c.digitValue())], Qt::LeftButton, {}, QPoint(15, 13));
        QTest::mouseClick(ctl().Command1[1], Qt::LeftButton);
        testsupport::RunDisplay(3000);
    }
    void step(int times) {
        for (int i = 0; i < times; ++i) {
            QTest::mouseClick(ctl().Command2[1], Qt::LeftButton);
            testsupport::RunDisplay(0);
        }
    }
    void show(const char* child, bool ic) {
        set(u"modern/child", child);
        set(u"modern/ic", ic ? "true" : "false");
    }
    QImage shot() { return board().grab().toImage(); }
};

// A turn of the modern strip whose name scrolls begins with the strip's start wait, but
// that wait holds no input: a data step clicked in it steps at once. The classic strip's
// wait holds the same click until its end, as the original's frozen window did.
TEST_F(ModernGolden, AClickInTheModernStripsStartWaitIsTakenAtOnce) {
    show("off", false);
    set(u"board/languages", "en, ja");
    board().strip()->setScrollStartWait(1500);
    routeSet(7, 30);
    step(2); // "Prefectural Hospital" first: it scrolls
    const auto clickStep = [this] {
        QTest::mouseClick(ctl().Command2[1], Qt::LeftButton);
        testsupport::RunDisplay(0);
    };
    testsupport::RunDisplay(500); // in the English turn's start wait
    EXPECT_EQ(board().strip()->SurfaceXAt(testsupport::Stub().Clock().Now()), 0);
    EXPECT_FALSE(testsupport::Stub().Clock().InputHeld());
    clickStep();
    EXPECT_EQ(board().pages().row(), 3);

    set(u"board/style", "classic");
    board().strip()->SetChimei(QStringLiteral("ご乗車ありがとうございました。終点です。")); // scrolls
    testsupport::RunDisplay(500);
    EXPECT_TRUE(testsupport::Stub().Clock().InputHeld());
    clickStep();
    EXPECT_EQ(board().pages().row(), 3); // held
    testsupport::RunDisplay(1000);
    EXPECT_EQ(board().pages().row(), 4); // at the wait's end
}

// Each name in turn, the header and the stops after it in the same language.
TEST_F(ModernGolden, NamesInTurnInFourLanguages) {
    show("off", false);
    set(u"board/languages", "ja, en, zh-Hans, ko, fr");
    set(u"board/nameSeconds", "3");
    routeSet(7, 30);
    step(2);
    for (const char* language : {"ja", "en", "zh", "ko"}) {
        EXPECT_TRUE(testsupport::MatchesGolden(shot(), QStringLiteral("modern_") + QLatin1String(language)));
        testsupport::RunDisplay(3000);
    }
    EXPECT_EQ(modern().LanguageAt(testsupport::Stub().Clock().Now()), QStringLiteral("ja")); // round again
}

TEST_F(ModernGolden, TheBoardAsThePanelShowsAStop) {
    show("alternate", false);
    routeSet(7, 30);
    step(2); // 県立病院: the stops after it, 30 tickets
    EXPECT_EQ(board().size(), ModernBoard::Size());
    EXPECT_FALSE(board().Paging());
    EXPECT_TRUE(testsupport::MatchesGolden(shot(), QStringLiteral("modern_adult")));

    // The children's turn: their fares, their sign lit.
    testsupport::RunDisplay(modern().options().tierMs);
    EXPECT_TRUE(modern().TiersAt(testsupport::Stub().Clock().Now()).front().child);
    EXPECT_TRUE(testsupport::MatchesGolden(shot(), QStringLiteral("modern_child")));
}

TEST_F(ModernGolden, CashAndIcInTwoLinesAndBothRidersAtOnce) {
    show("alternate", true);
    routeSet(7, 30);
    step(2);
    EXPECT_TRUE(testsupport::MatchesGolden(shot(), QStringLiteral("modern_ic")));
    show("both", true);
    EXPECT_TRUE(testsupport::MatchesGolden(shot(), QStringLiteral("modern_both")));
}

// The route set's lamp test lights every cell of the route being set, then its first stop.
TEST_F(ModernGolden, TheLampTestLightsEveryCell) {
    routeSet(7, 30);
    testsupport::WriteFile(dir.filePath(QStringLiteral("8.hy3")), FareFile(40));
    testsupport::WriteFile(dir.filePath(QStringLiteral("8.route.json")), ProfileFile(40));
    QTest::mouseClick(ctl().CommandButton1[10], Qt::LeftButton, {}, QPoint(15, 13));
    QTest::mouseClick(ctl().CommandButton1[8], Qt::LeftButton, {}, QPoint(15, 13));
    QTest::mouseClick(ctl().Command1[1], Qt::LeftButton);
    testsupport::RunDisplay(1000);
    ASSERT_EQ(modern().view().cells.size(), 40u);
    for (const ModernView::Cell& c : modern().view().cells)
        EXPECT_EQ(c.adult, QStringLiteral("8888"));
    EXPECT_EQ(modern().view().row, -1);
    EXPECT_TRUE(modern().view().nextStops.empty());
    testsupport::RunDisplay(2000);
    EXPECT_EQ(modern().view().row, 0);
    EXPECT_EQ(modern().view().cells[0].adult, QString::number(FareOf(1, 1)));
}

// All 150 tickets at once, never paged.
TEST_F(ModernGolden, AHundredAndFiftyTicketsAtOnce) {
    show("alternate", true);
    routeSet(7, 150);
    step(1);
    EXPECT_EQ(modern().view().cells.size(), 150u);
    EXPECT_FALSE(board().Paging());
    testsupport::RunDisplay(20000);
    EXPECT_EQ(board().pages().page(), 0);
    EXPECT_TRUE(testsupport::MatchesGolden(shot(), QStringLiteral("modern_150")));
}

} // namespace
