// The control panel and the stop display, driven through the real windows.
#include "core/platform/Cp932.h"
#include "core/settings/IniFile.h"
#include "core/sound/mdlSndAPI.h"
#include "core/stepping/DispRules.h"
#include "core/stepping/mdlRoute.h"
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/app/mdlIniIoEx.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/companion/Call_dlg110.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/controls/Kz_Degit.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/stepping/PanelWidgets.h"
#include "ui/stepping/frmCtl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace {

using testsupport::Le16;

// A route of `count` stops named 停1, 停2 ...; fare of cell k at stop r is 100 * r + k,
// column 51 holds the step-sound value given per row, ticket number 10 + r.
QByteArray route(int count, const std::function<int(int row, int col)>& col = nullptr) {
    QByteArray f = Le16(count);
    for (int r = 1; r <= count; ++r) {
        QByteArray name =
            QByteArray::fromHex("92E2") + QByteArray::number(r); // 停 and the row in ASCII digits
        f += Le16(static_cast<int>(name.size())) + name + Le16(10 + r);
        for (int c = 1; c <= 150; ++c)
            f += Le16(col ? col(r, c) : (c <= 50 ? 100 * r + c : 0));
    }
    return f;
}

struct Played {
    QString path, channel;
    bool synchronous;
};

class Panel : public testsupport::AppWindows {
protected:
    QTemporaryDir dir;
    testsupport::MessageCapture messages;
    std::vector<Played> played;
    int ended = 0;

    void SetUp() override {
        mdlRoute::ClearStopTable(testsupport::Route());
        testsupport::Route().StopCount = testsupport::Route().CurStop = testsupport::Route().SectionNo = 0;
        testsupport::Route().RouteNo.clear();
        testsupport::Stub().playSound = [this](const QString& p, const QString& c, bool s, int) {
            played.push_back({p, c, s});
        };
        testsupport::Stub().closeSounds = [] {};
        testsupport::Stub().endApplication = [this] { ++ended; };
        StartWindows();
        options().controls().Text2[0]->setText(dir.path());
        for (int i = 0; i <= 10; ++i)
            options().controls().txtSelectSound[static_cast<size_t>(i)]->setText(
                QStringLiteral("snd%1.wav").arg(i));
    }
    void TearDown() override {
        CloseWindows();
        testsupport::Stub().endApplication = nullptr;
    }
    BoardCell* cell(int k) { return board().cell(k); }
    void put(int routeNo, const QByteArray& bytes) {
        testsupport::WriteFile(dir.filePath(QString::number(routeNo) + QStringLiteral(".hy3")), bytes);
    }
    void key(int index) {
        QTest::mouseClick(ctl().CommandButton1[static_cast<size_t>(index)], Qt::LeftButton, {},
                          QPoint(15, 13));
    }
    // Keys in a route and a section and presses the keypad's reset; the lamp test runs
    // its three seconds unless told not to.
    void routeSet(const QString& routeNo, const QString& section, bool lampTest = true) {
        key(10);
        for (QChar c : routeNo)
            key(c.digitValue());
        key(11);
        for (QChar c : section)
            key(c.digitValue());
        QTest::mouseClick(ctl().Command1[1], Qt::LeftButton);
        if (lampTest) testsupport::RunDisplay(3000);
    }
    // A step, and a synchronous sound's end where it lasts no time.
    void step(int index) {
        QTest::mouseClick(ctl().Command2[static_cast<size_t>(index)], Qt::LeftButton);
        testsupport::RunDisplay(0);
    }
    // Whether the strip shows nothing but its background.
    bool stripDark() {
        const QImage& s = board().strip()->SurfaceImage();
        const QColor back = s.pixelColor(0, 0);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixelColor(x, y) != back) return false;
        return true;
    }
    // Whether the prefix is on the strip: any dot in the prefix colour in its two cells.
    bool prefixShown() {
        const QImage& s = board().strip()->SurfaceImage();
        const QColor c(0xFF, 0xB9, 0x79);
        const int w = static_cast<int>(108 * s.devicePixelRatio());
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < std::min(w, s.width()); ++x)
                if (s.pixelColor(x, y) == c) return true;
        return false;
    }
};

} // namespace

TEST_F(Panel, KeypadEntryRules) {
    key(3); // before either key: the section entry
    EXPECT_EQ(ctl().Label2[2]->text(), QStringLiteral("3"));
    key(10);
    for (int d : {1, 2, 3, 4, 5, 6})
        key(d);
    EXPECT_EQ(ctl().Label2[0]->text(), QStringLiteral("12345"));
    key(11);
    EXPECT_EQ(ctl().Label2[2]->text(), QString());
    for (int d : {7, 8, 9, 0})
        key(d);
    EXPECT_EQ(ctl().Label2[2]->text(), QStringLiteral("789"));
    // Every key sounds the reset sound on S1, not synchronous.
    ASSERT_EQ(played.size(), 13u);
    for (const Played& p : played) {
        EXPECT_EQ(p.path, QStringLiteral("snd1.wav"));
        EXPECT_EQ(p.channel, QStringLiteral("S1"));
        EXPECT_FALSE(p.synchronous);
    }
}

TEST_F(Panel, RouteSetShowsTheLampTestThenTheSection) {
    put(7, route(5));
    routeSet(QStringLiteral("007"), QStringLiteral("2"), false);
    EXPECT_EQ(testsupport::Route().RouteNo, QStringLiteral("007"));
    EXPECT_EQ(testsupport::Route().SectionNo, 2);
    // Every segment lit for three seconds of display time; the handler has returned.
    EXPECT_EQ(cell(1)->DisplayText(), QStringLiteral("8888"));
    EXPECT_TRUE(ctl().Waiting());
    testsupport::RunDisplay(2999);
    EXPECT_EQ(cell(1)->Value().ToText(), QStringLiteral("8888"));
    EXPECT_FALSE(ctl().Command2[1]->isEnabled());
    testsupport::RunDisplay(1);
    EXPECT_FALSE(ctl().Waiting());
    // Row 2 from cell 2 on; cell 1 keeps the 0 of the route set.
    EXPECT_EQ(cell(1)->Value(), DegitValue(0));
    EXPECT_EQ(cell(2)->Value(), DegitValue(202));
    EXPECT_EQ(cell(50)->Value(), DegitValue(250));
    EXPECT_TRUE(ctl().Command2[0]->isEnabled());
    EXPECT_TRUE(ctl().Command2[1]->isEnabled());
    EXPECT_TRUE(ctl().Check1->isEnabled());
    // The same route again repeats the lamp test and starts at the section again.
    step(1);
    routeSet(QStringLiteral("007"), QStringLiteral("2"), false);
    EXPECT_EQ(cell(3)->Value().ToText(), QStringLiteral("8888"));
    testsupport::RunDisplay(3000);
    EXPECT_EQ(testsupport::Route().CurStop, 1);
    EXPECT_EQ(cell(3)->Value(), DegitValue(203));
    EXPECT_EQ(played.front().path, QStringLiteral("snd1.wav")); // keypad key
}

TEST_F(Panel, ClicksDuringTheLampTestTakeEffectAfterItInOrder) {
    put(7, route(5));
    routeSet(QStringLiteral("7"), QStringLiteral("1"), false);
    testsupport::RunDisplay(1000);
    // Two steps forward and one back, while the step buttons are still off.
    QTest::mouseClick(ctl().Command2[1], Qt::LeftButton);
    QTest::mouseClick(ctl().Command2[1], Qt::LeftButton);
    testsupport::RunDisplay(1000);
    QTest::mouseClick(ctl().Command2[0], Qt::LeftButton);
    EXPECT_EQ(testsupport::Route().CurStop, 0);
    EXPECT_EQ(cell(1)->Value().ToText(), QStringLiteral("8888"));
    testsupport::RunDisplay(1000);
    EXPECT_EQ(testsupport::Route().CurStop, 1);
    EXPECT_EQ(cell(1)->Value(), DegitValue(201));
    EXPECT_EQ(board().strip()->Text(), QStringLiteral("停2"));
}

TEST_F(Panel, ASynchronousStepSoundHoldsTheNextStepAndTheStrip) {
    const QString longName = QStringLiteral("中央図書館前停留所のりば");
    QByteArray f = Le16(4);
    for (int r = 1; r <= 4; ++r) {
        const QByteArray name = platform::EncodeCp932(longName + QString::number(r)).value();
        f += Le16(static_cast<int>(name.size())) + name + Le16(r);
        for (int c = 1; c <= 150; ++c)
            f += Le16(c <= 50 ? 100 * r + c : 0);
    }
    put(1, f);
    options().controls().Option6[0]->setChecked(true); // synchronous
    testsupport::Stub().soundMs = 800;
    ctl().HScroll1[0]->setValue(20);
    routeSet(QStringLiteral("1"), QStringLiteral("1"));
    testsupport::RunDisplay(100);
    ChimeiCtl_C2* strip = board().strip();
    ASSERT_TRUE(strip->Scrolling());
    const int x = strip->SurfaceXAt(testsupport::Stub().clock().Now());
    ASSERT_EQ(x, -108);

    QTest::mouseClick(ctl().Command2[1], Qt::LeftButton);
    QTest::mouseClick(ctl().Command2[1], Qt::LeftButton); // held behind the first step's sound
    ASSERT_EQ(played.size(), 4u + 1 + 1); // the keys, the route set's sound, the first step's
    EXPECT_TRUE(played.back().synchronous);
    testsupport::RunDisplay(799);
    // The board shows the old stop and the strip stands where it stood.
    EXPECT_EQ(testsupport::Route().CurStop, 1);
    EXPECT_EQ(cell(1)->Value(), DegitValue(101));
    EXPECT_EQ(strip->SurfaceX(), x);
    EXPECT_EQ(played.size(), 6u);
    testsupport::RunDisplay(1);
    // The sound has ended: the stop shows, and the held click steps on with its own sound.
    EXPECT_EQ(cell(1)->Value(), DegitValue(201));
    EXPECT_EQ(strip->Text(), longName + QStringLiteral("2"));
    EXPECT_EQ(testsupport::Route().CurStop, 2);
    EXPECT_EQ(played.size(), 7u);
    testsupport::RunDisplay(800);
    EXPECT_EQ(cell(1)->Value(), DegitValue(301));
    EXPECT_FALSE(ctl().Waiting());
}

TEST_F(Panel, UntouchedDialsReadRouteZeroFromSectionOne) {
    put(0, route(3));
    QTest::mouseClick(ctl().Command1[0], Qt::LeftButton);
    testsupport::RunDisplay(3000); // the lamp test
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(testsupport::Route().RouteNo, QString());
    EXPECT_EQ(testsupport::Route().SectionNo, 1);
    EXPECT_EQ(cell(1)->Value(), DegitValue(101));
}

TEST_F(Panel, SectionLimits) {
    put(1, route(301));
    routeSet(QStringLiteral("1"), QStringLiteral("000"));
    EXPECT_EQ(testsupport::Route().SectionNo, 1);
    routeSet(QStringLiteral("1"), QStringLiteral("999")); // 300: the one section a full route accepts
    EXPECT_EQ(testsupport::Route().SectionNo, 300);
    EXPECT_EQ(testsupport::Route().CurStop, 299);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Panel, FailedLoadKeepsTheBoardAndTheStepButtons) {
    put(1, route(4));
    routeSet(QStringLiteral("1"), QStringLiteral("1"));
    step(1);
    const DegitValue shown = cell(3)->Value();
    routeSet(QStringLiteral("2"), QStringLiteral("1")); // no such file
    EXPECT_EQ(messages.texts(), QStringList{mdlRoute::MsgNoData});
    EXPECT_EQ(cell(3)->Value(), shown);
    EXPECT_TRUE(ctl().Command2[1]->isEnabled());
    EXPECT_EQ(testsupport::Route().CurStop, 1);
    step(1);
    EXPECT_EQ(cell(3)->Value(), DegitValue(303)); // still stepping through route 1
}

TEST_F(Panel, RefusedRouteSetKeepsTheRouteAndSectionStillLoaded) {
    put(1, route(8));
    put(3, route(2));
    options().controls().Check3[2]->setChecked(true); // route number in cell 10
    options().controls().Combo4[2]->setCurrentIndex(9);
    struct Refusal {
        const char* route;
        const char* section;
        QString message;
    };
    const Refusal refusals[] = {
        {"1", "999", mdlRoute::MsgSectionTooLarge}, // stored as 300
        {"3", "5", mdlRoute::MsgSectionTooLarge},
        {"4", "7", mdlRoute::MsgNoData},
    };
    routeSet(QStringLiteral("1"), QStringLiteral("2"));
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(std::string(r.route) + "-" + r.section);
        messages.clear();
        routeSet(QString::fromLatin1(r.route), QString::fromLatin1(r.section));
        EXPECT_EQ(messages.texts(), QStringList{r.message});
        EXPECT_EQ(testsupport::Route().RouteNo, QStringLiteral("1"));
        EXPECT_EQ(testsupport::Route().SectionNo, 2);
        step(1);
        const int row = testsupport::Route().CurStop + 1;
        EXPECT_EQ(cell(1)->Value(), DegitValue(0)); // below the section: as the route set left it
        EXPECT_EQ(cell(2)->Value(), DegitValue(100 * row + 2));
        EXPECT_EQ(cell(50)->Value(), DegitValue(100 * row + 50));
        EXPECT_EQ(cell(10)->Value(), DegitValue(QStringLiteral("1")));
    }
}

TEST_F(Panel, ABurstOfStepsDuringScrollsShowsEachStopWithinAFrame) {
    // 150 presses, one every 16-ms frame: in groups of one back and four forward, so the
    // last press reaches a row no press reached before. Fares are 100 * row + cell.
    std::vector<int> presses;
    presses.reserve(150);
    for (int i = 0; i < 150; ++i)
        presses.push_back(i % 5 == 0 ? 0 : 1);
    int expected = 0;
    for (int d : presses)
        expected = d == 0 ? std::max(0, expected - 1) : expected + 1;
    ASSERT_EQ(expected, 91);
    // Every name scrolls but the last press's, whose name fits and ends the scroll.
    const int count = 120, last = expected + 1;
    const QString longName = QStringLiteral("中央図書館前停留所のりば");
    auto nameOf = [&](int r) { return r == last ? QStringLiteral("終点") : longName + QString::number(r); };
    QByteArray f = Le16(count);
    for (int r = 1; r <= count; ++r) {
        const QByteArray name = platform::EncodeCp932(nameOf(r)).value();
        f += Le16(static_cast<int>(name.size())) + name + Le16(r);
        for (int c = 1; c <= 150; ++c)
            f += Le16(c <= 50 ? 100 * r + c : 0);
    }
    put(1, f);
    ctl().HScroll1[0]->setValue(400);
    routeSet(QStringLiteral("1"), QStringLiteral("1"));

    int depth = 0, deepest = 0;
    for (QPushButton* b : ctl().Command2)
        QObject::connect(b, &QPushButton::pressed, b, [&] { deepest = std::max(deepest, ++depth); });
    for (QPushButton* b : ctl().Command2)
        QObject::connect(b, &QPushButton::clicked, b, [&] { --depth; });
    std::vector<std::string> stale; // what a frame showed that was not the current stop
    for (int d : presses) {
        QTest::mouseClick(ctl().Command2[static_cast<size_t>(d)], Qt::LeftButton);
        testsupport::RunDisplay(16);
        const int row = testsupport::Route().CurStop + 1;
        if (cell(1)->Value() != DegitValue(100 * row + 1) || board().strip()->Text() != nameOf(row) ||
            board().strip()->Scrolling() != (row != last))
            stale.push_back("row " + std::to_string(row));
    }
    EXPECT_EQ(deepest, 1) << "presses handled inside one another";
    EXPECT_TRUE(stale.empty()) << stale.front();
    EXPECT_EQ(testsupport::Route().CurStop, expected);
    EXPECT_EQ(board().strip()->Text(), QStringLiteral("終点"));
    EXPECT_FALSE(board().strip()->Scrolling());
    for (int k : {1, 25, 50})
        EXPECT_EQ(cell(k)->Value(), DegitValue(100 * last + k)) << k;

    // With a start wait, a press during it steps when the wait has ended.
    ctl().HScroll1[1]->setValue(1000);
    step(0);
    ASSERT_TRUE(board().strip()->StartWaiting());
    QTest::mouseClick(ctl().Command2[1], Qt::LeftButton);
    EXPECT_EQ(testsupport::Route().CurStop, expected - 1);
    testsupport::RunDisplay(1000);
    EXPECT_EQ(testsupport::Route().CurStop, expected);
}

TEST_F(Panel, AStepRepaintsOnlyTheCellsThatChange) {
    // Cells 1 to 25 hold the same fare at every stop, cells 26 to 50 change.
    put(1, route(3, [](int r, int c) { return c <= 25 ? 200 : (c <= 50 ? 100 * r + c : 0); }));
    routeSet(QStringLiteral("1"), QStringLiteral("1"));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // The board draws its cells: what it repaints is what the step touched.
    struct PaintedRegion : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } counter;
    board().installEventFilter(&counter);
    std::vector<qint64> faces;
    for (int k = 1; k <= 50; ++k)
        faces.push_back(cell(k)->FaceImage().cacheKey());
    step(1);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    for (int k = 1; k <= 50; ++k) {
        const bool changes = k > 25;
        EXPECT_EQ(counter.painted.intersects(cell(k)->geometry()), changes) << k;
        EXPECT_EQ(cell(k)->FaceImage().cacheKey() != faces[static_cast<size_t>(k - 1)], changes) << k;
    }
    EXPECT_EQ(cell(26)->Value(), DegitValue(226));
}

TEST_F(Panel, TheNextStopDrawnAheadLeavesTheBoardAsItIsShown) {
    // Every stop has fares and a name no stop before it had.
    put(1, route(3, [](int r, int c) { return c <= 50 ? 1000 * r + 7 * c : 0; }));
    routeSet(QStringLiteral("1"), QStringLiteral("1"));
    QTest::qWait(10);
    const QImage shown = board().grab().toImage();
    const QImage strip = board().strip()->SurfaceImage();
    QTest::qWait(200); // the panel idles: the next stop is drawn ahead
    EXPECT_EQ(board().grab().toImage(), shown);
    EXPECT_EQ(board().strip()->SurfaceImage(), strip);
    step(1);
    EXPECT_EQ(cell(50)->Value(), DegitValue(2350));
    EXPECT_EQ(board().strip()->Text(), QStringLiteral("停2"));
    EXPECT_NE(board().grab().toImage(), shown);
}

TEST_F(Panel, StepsStopAtBothEndsWithoutASound) {
    put(1, route(3));
    routeSet(QStringLiteral("1"), QStringLiteral("1"));
    played.clear();
    step(0); // back on the first row
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(testsupport::Route().CurStop, 0);
    step(1);
    step(1);
    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].path, QStringLiteral("snd7.wav"));
    EXPECT_EQ(played[0].channel, QStringLiteral("S2"));
    step(1); // forward on the last row
    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(testsupport::Route().CurStop, 2);
    EXPECT_EQ(cell(1)->Value(), DegitValue(301));
}

TEST_F(Panel, ColumnChosenStepSound) {
    const int values[] = {0, 1, 2, 3, 4, 0};
    put(1, route(6, [&](int r, int c) { return c == 60 ? values[r - 1] : 0; }));
    options().controls().Option2[1]->setChecked(true);
    ASSERT_FALSE(options().controls().Option2[0]->isChecked()); // the pair is one choice
    options().controls().Combo1->setCurrentIndex(59);           // column 60
    options().controls().Option6[0]->setChecked(true);          // synchronous
    routeSet(QStringLiteral("1"), QStringLiteral("1"));
    played.clear();
    for (int i = 0; i < 5; ++i)
        step(1);
    ASSERT_EQ(played.size(), 3u); // rows 2, 3 and 4 hold 1, 2, 3; 4 and 0 step silently
    EXPECT_EQ(played[0].path, QStringLiteral("snd8.wav"));
    EXPECT_EQ(played[1].path, QStringLiteral("snd9.wav"));
    EXPECT_EQ(played[2].path, QStringLiteral("snd10.wav"));
    EXPECT_TRUE(played[0].synchronous);
}

TEST_F(Panel, NextStopPrefixFromTheSecondRowAndAfterDisplayClear) {
    put(1, route(3));
    options().controls().Combo6->setCurrentIndex(1);
    routeSet(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_FALSE(prefixShown());
    EXPECT_EQ(board().strip()->TsugiwaMode(), 1);
    step(1);
    EXPECT_TRUE(prefixShown());
    step(0);
    EXPECT_FALSE(prefixShown());
    // Display clear and back shows the same first row, still without the prefix.
    ctl().Check1->click();
    EXPECT_EQ(cell(1)->DisplayText(), QString());
    EXPECT_FALSE(ctl().Command2[1]->isEnabled());
    EXPECT_FALSE(ctl().Frame6->isEnabled());
    ctl().Check1->click();
    EXPECT_TRUE(ctl().Command2[1]->isEnabled());
    EXPECT_EQ(cell(1)->Value(), DegitValue(101));
    EXPECT_FALSE(prefixShown());
}

TEST_F(Panel, SectionFiveLeavesTheFirstCellsAsTheRouteSetLeftThem) {
    put(1, route(8));
    routeSet(QStringLiteral("1"), QStringLiteral("5"));
    for (int i = 0; i < 2; ++i)
        step(1);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(cell(k)->Value(), DegitValue(0)) << k;
    EXPECT_EQ(cell(5)->Value(), DegitValue(705));
    // After display clear the first cells stay blank.
    ctl().Check1->click();
    ctl().Check1->click();
    EXPECT_EQ(cell(4)->Value(), DegitValue(QString()));
    EXPECT_EQ(cell(5)->Value(), DegitValue(705));
}

TEST_F(Panel, InformationDigitsOverFaresInTheirOrder) {
    put(42, route(4));
    options().controls().Check3[0]->setChecked(true); // stop order in cell 3
    options().controls().Combo4[0]->setCurrentIndex(2);
    options().controls().Check3[4]->setChecked(true); // counted from 0
    options().controls().Check3[1]->setChecked(true); // ticket number in cell 3 too: it comes later and wins
    options().controls().Combo4[1]->setCurrentIndex(2);
    options().controls().Check3[2]->setChecked(true); // route number as typed in cell 10
    options().controls().Combo4[2]->setCurrentIndex(9);
    options().controls().Check3[3]->setChecked(true); // data column 7 into a cell below the section
    options().controls().Combo4[4]->setCurrentIndex(6);
    options().controls().Combo4[3]->setCurrentIndex(0);
    routeSet(QStringLiteral("00042"), QStringLiteral("2"));
    EXPECT_EQ(cell(3)->Value(), DegitValue(12)); // TicketNo of row 2 (10 + 2)
    EXPECT_EQ(cell(10)->Value(), DegitValue(QStringLiteral("00042")));
    EXPECT_EQ(cell(1)->Value(), DegitValue(207)); // row 2, column 7
    options().controls().Check3[1]->setChecked(false);
    step(1);
    EXPECT_EQ(cell(3)->Value(), DegitValue(2)); // stop 3 counted from 0
    // No cell chosen: the hidden cell 0 takes the value, nothing shows.
    options().controls().Combo4[2]->setCurrentIndex(-1);
    step(1);
    EXPECT_EQ(board().cell(0)->Value(), DegitValue(QStringLiteral("00042")));
    EXPECT_FALSE(board().cell(0)->isVisible());
}

TEST_F(Panel, LateNightDoublesFares) {
    put(1, route(2, [](int r, int c) {
            if (c == 1) return -1;
            if (c == 2) return 120;
            if (c == 3) return 0;
            if (c == 4) return 16384;
            return r;
        }));
    ctl().Check2->setChecked(true);
    routeSet(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(cell(1)->Value(), DegitValue(-1));
    EXPECT_EQ(cell(2)->Value(), DegitValue(240));
    EXPECT_EQ(cell(3)->Value(), DegitValue(0));
    EXPECT_EQ(cell(4)->Value(), DegitValue(QStringLiteral("----"))); // beyond 16 bits: shown as over range
    EXPECT_EQ(cell(4)->DisplayText(), QStringLiteral("----"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Panel, ScrollBarsSetTheStrip) {
    ctl().HScroll1[0]->setValue(200);
    ctl().HScroll1[1]->setValue(2500);
    EXPECT_EQ(ctl().Label1[0]->text(), QStringLiteral("200"));
    EXPECT_EQ(ctl().Label1[1]->text(), QStringLiteral("2500"));
    EXPECT_EQ(board().strip()->Speed(), 200);
    EXPECT_EQ(board().strip()->ScrollStartWait(), 2500);
    EXPECT_TRUE(ctl().HScroll1[0]->invertedAppearance()); // 2000 at the left end
    // Arrows and trough step the way they point: towards 1 on the right, towards 2000 on the left.
    QScrollBar* bar = ctl().HScroll1[0];
    bar->setValue(1000);
    const int y = bar->height() / 2;
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, y));
    EXPECT_EQ(bar->value(), 999);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, y));
    EXPECT_EQ(bar->value(), 1000);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(bar->value(), 999);
    EXPECT_EQ(ctl().HScroll1[0]->maximum(), 2000);
    EXPECT_EQ(ctl().HScroll1[1]->maximum(), 3000);
}

TEST_F(Panel, SpeedBarStepsReadablyAndShowsItsThumb) {
    // From start-up the strip runs at what the bars show.
    EXPECT_EQ(board().strip()->Speed(), ctl().HScroll1[0]->value());
    EXPECT_EQ(board().strip()->ScrollStartWait(), ctl().HScroll1[1]->value());
    EXPECT_EQ(ctl().Label1[0]->text(), QString::number(ctl().HScroll1[0]->value()));

    QScrollBar* bar = ctl().HScroll1[0];
    bar->setValue(1);
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    const QRect thumb =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    const QRect groove =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, bar);
    ASSERT_TRUE(thumb.isValid());
    // A click in the trough left of the thumb: one step towards 2000.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint((groove.left() + thumb.left()) / 2, bar->height() / 2));
    EXPECT_LE(bar->value(), 6);
    EXPECT_GT(bar->value(), 1);
    // The thumb stands out from the black panel.
    const QImage img = bar->grab().toImage();
    int light = 0;
    const QRect inner = thumb.adjusted(2, 2, -2, -2);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            light += img.pixelColor(x, y).lightness() > 128;
    EXPECT_GT(light, inner.width() * inner.height() / 2);
}

TEST_F(Panel, RestoredPositionsNeedAPieceOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize panelSize = ctl().frameGeometry().size();
    const QSize boardSize = board().frameGeometry().size();
    const QPoint panelCorner(screen.width() - panelSize.width(), screen.height() - panelSize.height());
    struct Case {
        const char* what;
        QPoint panel, board; // stored, pixels
        bool panelKept, boardKept;
    };
    const Case cases[] = {
        {"on the screen", {40, 60}, {10, 20}, true, true},
        {"a 32-pixel piece left",
         {screen.right() - 31, screen.bottom() - 31},
         {-boardSize.width() + 32, 100},
         true,
         true},
        {"31 pixels only", {screen.right() - 30, 10}, {10, -boardSize.height() + 31}, false, false},
        {"past the right edge", {screen.right() + 640, 0}, {screen.right() + 640, 0}, false, false},
        {"far off", {-100000, -100000}, {100000, 100000}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile::CtrlDataInfo info = ctl().GetCtrlDataInfo();
        info.Left = c.panel.x() * 15;
        info.Top = c.panel.y() * 15;
        ctl().SetCtrlDataInfo(info);
        EXPECT_EQ(ctl().pos(), c.panelKept ? c.panel : panelCorner);
        board().SetFormInfo({c.board.x() * 15, c.board.y() * 15});
        EXPECT_EQ(board().pos(), c.boardKept ? c.board : QPoint(0, 0));
    }
}

TEST_F(Panel, InputFramesSwitchOnDoubleClick) {
    ctl().Frame1_DblClick(1);
    EXPECT_EQ(ctl().HiddenFrame, 1);
    EXPECT_EQ(ctl().childAt(ctl().Frame1[0]->geometry().center())->window(), &ctl());
    ctl().Frame1_DblClick(5);
    EXPECT_EQ(ctl().HiddenFrame, 1);
}

TEST_F(Panel, InputFramesSwitchOnlyOnTheFramesOwnBackground) {
    auto doubleClick = [](QWidget* w, QPoint at) { QTest::mouseDClick(w, Qt::LeftButton, {}, at); };
    ctl().Frame1_DblClick(0); // keypad in front
    // The entry display and the entries pass a double-click on to the frame: not a switch.
    for (QWidget* child : {static_cast<QWidget*>(ctl().Label9), static_cast<QWidget*>(ctl().Label2[1]),
                           static_cast<QWidget*>(ctl().Label2[2])}) {
        doubleClick(child, child->rect().center());
        EXPECT_EQ(ctl().HiddenFrame, 0) << child->metaObject()->className();
    }
    QWidget* keypad = ctl().Frame1[1];
    doubleClick(keypad, QPoint(4, keypad->height() - 4)); // an empty corner of the frame
    EXPECT_EQ(ctl().HiddenFrame, 1);
    QWidget* dials = ctl().Frame1[0];
    doubleClick(ctl().Label5, ctl().Label5->rect().center()); // "系統設定"
    doubleClick(ctl().Picture1, ctl().Picture1->rect().center());
    EXPECT_EQ(ctl().HiddenFrame, 1);
    doubleClick(dials, QPoint(4, dials->height() - 4));
    EXPECT_EQ(ctl().HiddenFrame, 0);
}

// Behind the keypad the dials are not made; made late they look, stack and take the
// keyboard as if they had been there from the start.
TEST_F(Panel, DialsAreMadeWhenFirstNeeded) {
    const auto focusOrder = [this] {
        std::vector<QWidget*> order;
        for (QWidget* w = ctl().nextInFocusChain(); w != &ctl(); w = w->nextInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus) order.push_back(w);
        return order;
    };
    EXPECT_EQ(ctl().List2[0], nullptr);
    const std::vector<QWidget*> before = focusOrder();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.front(), ctl().Command1[0]);

    ctl().Frame1_DblClick(1); // the dials come to the front
    ASSERT_NE(ctl().List2[0], nullptr);
    std::vector<QWidget*> dials(ctl().List2.begin(), ctl().List2.end());
    dials.insert(dials.end(), ctl().List3.begin(), ctl().List3.end());
    std::vector<QWidget*> expected = dials;
    expected.insert(expected.end(), before.begin(), before.end());
    EXPECT_EQ(focusOrder(), expected);
    // Each dial is drawn over the one before it, under the bar and "リセット".
    const QObjectList& stack = ctl().Frame1[0]->children();
    const auto level = [&](QObject* w) { return stack.indexOf(w); };
    for (size_t i = 1; i < dials.size(); ++i)
        EXPECT_LT(level(dials[i - 1]), level(dials[i]));
    EXPECT_LT(level(dials.back()), level(ctl().Picture1));
    EXPECT_LT(level(ctl().Picture1), level(ctl().Command1[0]));
    for (QWidget* d : dials)
        EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(ctl().childAt(ctl().Frame1[0]->mapTo(&ctl(), ctl().List2[4]->geometry().center())),
              ctl().Picture1);

    // They turn and choose as before; the same dials stay when the frame comes back.
    DialList* first = ctl().List2[0];
    QTest::keyClick(first, Qt::Key_Down);
    EXPECT_EQ(first->SelectedText(), QStringLiteral("1"));
    EXPECT_EQ(played.back().path, QStringLiteral("snd1.wav"));
    ctl().Frame1_DblClick(0);
    ctl().Frame1_DblClick(1);
    EXPECT_EQ(ctl().List2[0], first);
}

TEST_F(Panel, ActivationGivesTheKeyboardToTheFirstDial) {
    ASSERT_EQ(ctl().List2[0], nullptr);
    QApplication::setActiveWindow(&ctl());
    ASSERT_NE(ctl().List2[0], nullptr);
    EXPECT_EQ(QApplication::focusWidget(), ctl().List2[0]);
}

TEST_F(Panel, QuitAsksAndNoKeepsEverythingRunning) {
    messages.answer = platform::MsgResult::No;
    EXPECT_FALSE(ctl().close());
    ASSERT_EQ(messages.messages().size(), 1u);
    const platform::MsgRequest& q = messages.messages()[0];
    EXPECT_EQ(q.text, QStringLiteral("Faravelを終了しますか？"));
    EXPECT_EQ(q.title, QStringLiteral("Faravelの終了確認"));
    EXPECT_EQ(q.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(q.icon, platform::MsgIcon::Question);
    EXPECT_TRUE(ctl().isVisible());
    EXPECT_EQ(ended, 0);
    int saved = 0;
    testsupport::Wiring().saveSettings = [&] { ++saved; };
    messages.answer = platform::MsgResult::Yes;
    ctl().close();
    testsupport::Wiring().saveSettings = nullptr;
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(Panel, OnlyThePanelsQuestionEndsTheRun) {
    messages.answer = platform::MsgResult::No;
    // A window manager's close of the board asks the panel's question; the board stays.
    EXPECT_FALSE(board().close());
    EXPECT_TRUE(board().isVisible());
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Faravelを終了しますか？")});
    EXPECT_TRUE(ctl().isVisible());
    EXPECT_EQ(ended, 0);
    // Esc has no role on the panel.
    messages.clear();
    QTest::keyClick(&ctl(), Qt::Key_Escape);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(ctl().isVisible());
    // Yes to the board's close runs the quit sequence once.
    messages.answer = platform::MsgResult::Yes;
    board().close();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(board().isVisible());
}

TEST_F(Panel, DisplayClearKeepsTheStripDarkThroughTheSettings) {
    put(1, route(3));
    routeSet(QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_FALSE(stripDark());
    ctl().Check1->click();
    ASSERT_TRUE(stripDark());
    QTimer::singleShot(0, &options(), [this] { options().controls().Command4->click(); }); // OK
    ctl().Command4_Click();
    EXPECT_FALSE(options().isVisible());
    EXPECT_TRUE(stripDark());
    ctl().Check1->click(); // the release shows the stop again
    EXPECT_FALSE(stripDark());
}

TEST_F(Panel, ControlsDisabledByTheDisplayClearLookDisabled) {
    put(1, route(3));
    routeSet(QStringLiteral("1"), QStringLiteral("1"));
    ctl().Frame1_DblClick(0); // keypad in front
    // The enabled look's own colours: the keys' faces, the late-night switch's navy.
    auto countOf = [](QWidget* w, const QColor& c) {
        const QImage img = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == c;
        return n;
    };
    struct Look {
        QWidget* widget;
        QColor enabledColour;
    };
    const Look looks[] = {{ctl().CommandButton1[5], QColor(0xE0, 0xE0, 0xE0)},
                          {ctl().CommandButton1[10], QColor(0xFF, 0xFF, 0x00)},
                          {ctl().Check2, QColor(0x00, 0x00, 0x80)}};
    for (const Look& l : looks)
        ASSERT_GT(countOf(l.widget, l.enabledColour), 20) << l.widget->metaObject()->className();
    ctl().Check1->click();
    for (const Look& l : looks) {
        EXPECT_FALSE(l.widget->isEnabled());
        EXPECT_EQ(countOf(l.widget, l.enabledColour), 0) << l.widget->metaObject()->className();
    }
}

TEST_F(Panel, VersionBoxText) {
    QString shown;
    auto previous = std::exchange(
        testsupport::Stub().aboutBox, [&](QWidget*, int32_t kind, const QString& text, const QImage& icon) {
            EXPECT_EQ(kind, 1);
            EXPECT_EQ(icon.size(), QSize(48, 48)); // the panel's own icon, from the caller
            shown = text;
            return 1;
        });
    QTest::mouseClick(ctl().Command8, Qt::LeftButton);
    testsupport::Stub().aboutBox = previous;
    const QStringList lines = shown.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("機種：")));
    EXPECT_EQ(lines[1], QStringLiteral("バージョン：" FARAVEL_VERSION "  ServiceRelease 1"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_TRUE(lines[4].endsWith(QString::number(QDate::currentDate().year())));
    EXPECT_EQ(lines[5], QString());
    EXPECT_EQ(lines[6],
              QStringLiteral("設定ファイル：") + QDir::toNativeSeparators(mdlIniIoEx::IniFilePath(testsupport::Settings())));
    EXPECT_EQ(lines[7], QString()); // the text ends with CR LF
    EXPECT_TRUE(board().isEnabled());
}

TEST(VersionText, YearsOfDevelopment) {
    const struct {
        int year;
        const char* line;
    } cases[] = {
        {2026, "開発：Faravel 開発チーム 2026"},
        {2025, "開発：Faravel 開発チーム 2026"}, // a clock set back
        {2027, "開発：Faravel 開発チーム 2026-2027"},
        {2031, "開発：Faravel 開発チーム 2026-2031"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmCtl::VersionText(QStringLiteral("faravel"), c.year, QStringLiteral("/tmp/faravel.in4"))
                      .split(QStringLiteral("\r\n"))[4],
                  QString::fromUtf8(c.line))
            << c.year;
}

TEST(DispRules, FareAndColumnRules) {
    EXPECT_EQ(DispRules::Fare(-1, true, 4), DegitValue(-1));
    EXPECT_EQ(DispRules::Fare(120, true, 4), DegitValue(240));
    EXPECT_EQ(DispRules::Fare(16383, true, 4), DegitValue(32766));
    EXPECT_EQ(DispRules::Fare(-16385, true, 4), DegitValue(QStringLiteral("----")));
    EXPECT_EQ(DispRules::Fare(16384, false, 4), DegitValue(16384));
    EXPECT_EQ(DispRules::CellOf(-1), 0);
    EXPECT_EQ(DispRules::CellOf(49), 50);
    StopRecord row;
    row.Cols[150] = 9;
    EXPECT_EQ(DispRules::DataColumn(row, 149), DegitValue(9));
    EXPECT_EQ(DispRules::DataColumn(row, -1), DegitValue(QString()));
    EXPECT_EQ(DispRules::DataColumn(row, 150), DegitValue(QString()));
}
