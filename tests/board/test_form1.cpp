// The board window: its design, the start-up order, the cell double-click,
// dragging, the stored position and the clock.

// Mouse input goes through the window, which hands it to the control under the pointer.
#define QTEST_QPA_MOUSE_HANDLING

#include "core/board/BoardLayout.h"
#include "core/board/PanelArt.h"
#include "support/TestSupport.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/companion/Call_dlg100.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/settings/ColorButton.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Looks the cell up through the wiring on every call. The fixtures destroy the windows between
// tests, so a pointer kept from one test would dangle in the next.
BoardCell* cell(int k) {
    return testsupport::Wiring().Board().cell(k);
}

// The wiring and the stub are shared by all the tests, so each test starts and ends with the
// windows destroyed, and the hooks a test may have set are cleared after it. Those hooks capture
// locals of the test body or the fixture by reference, and must not be called once these are gone.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::Wiring().DestroyAll(); }
    void TearDown() override {
        testsupport::Wiring().DestroyAll();
        testsupport::Wiring().showControlPanel = nullptr;
        testsupport::Wiring().loadSettings = nullptr;
        testsupport::Stub().cellDialog = nullptr;
        testsupport::Stub().systemMove = nullptr;
    }
};

// Counts the enable/disable changes a widget goes through.
class EnableSpy : public QObject {
public:
    // The filter sees the widget's events from here on, so changes made before the spy was created
    // are not counted.
    explicit EnableSpy(QWidget* w) { w->installEventFilter(this); }
    int changes = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::EnabledChange) ++changes;
        // False passes the event on, so the widget behaves as it would unwatched.
        return false;
    }
};

// ---- Design -----------------------------------------------------------------

TEST_F(BoardTest, DesignPlacesCellsLabelsAndStrip) {
    Form1& board = testsupport::Wiring().Board();
    EXPECT_EQ(board.size(), QSize(652, 342));
    EXPECT_TRUE(board.windowFlags() & Qt::FramelessWindowHint);

    // Corners and an inner cell of the grid, in pixels of the twip positions.
    struct Place {
        int k;
        QRect cell, label;
    } places[] = {
        {1, {68, 138, 52, 20}, {68, 121, 52, 16}},    {10, {578, 138, 52, 20}, {578, 121, 52, 16}},
        {11, {68, 178, 52, 20}, {68, 161, 52, 16}},   {24, {238, 219, 52, 20}, {238, 201, 52, 16}},
        {37, {408, 257, 52, 20}, {408, 240, 52, 16}}, {50, {578, 298, 52, 20}, {578, 281, 52, 16}},
    };
    for (const Place& p : places) {
        EXPECT_EQ(cell(p.k)->geometry(), p.cell) << p.k;
        EXPECT_EQ(board.label(p.k)->geometry(), p.label) << p.k;
    }
    // Starts at 1: cell 0 and label 0 are hidden and have a place and font of their own, checked
    // after the loop.
    for (int k = 1; k <= 50; ++k) {
        EXPECT_FALSE(cell(k)->isHidden()) << k;
        EXPECT_EQ(cell(k)->Keta(), 4) << k;
        // Cells 48 and 50 differ from the rest by design, and other tests that check untouched
        // cells make the same exception.
        EXPECT_EQ(cell(k)->Shift(), (k == 48 || k == 50) ? 1 : 0) << k;
        SeirikenLabel* label = board.label(k);
        EXPECT_EQ(label->alignment(), Qt::AlignCenter) << k;
        EXPECT_EQ(label->ForeColor(), 0x00FFFFFFu) << k;
        EXPECT_EQ(label->font().family(), SeirikenLabel::DigitFace()) << k;
        EXPECT_EQ(label->font().pixelSize(), 16) << k; // 12 pt at 96 dpi
        EXPECT_TRUE(label->font().bold()) << k;
    }
    EXPECT_TRUE(cell(0)->isHidden());
    EXPECT_EQ(cell(0)->geometry(), QRect(140, 2, 52, 20));
    EXPECT_TRUE(board.label(0)->isHidden());
    EXPECT_EQ(board.label(0)->font().family(), QStringLiteral("カルネオ数字平体"));

    EXPECT_EQ(board.strip()->geometry(), QRect(136, 36, 432, 56));
    EXPECT_EQ(board.strip()->ForeColor(), 0x0080C0FFu);

    for (int i = 0; i < 2; ++i) {
        BoardCell* clock = board.clockCell(i);
        EXPECT_TRUE(clock->isHidden());
        EXPECT_EQ(clock->Keta(), 2);
        // The two clock cells are 26 pixels wide and 27 apart, which leaves one pixel between
        // them.
        EXPECT_EQ(clock->geometry(), QRect(i == 0 ? 363 : 390, 2, 26, 20));
    }
    EXPECT_EQ(board.clockTimer().interval(), 1000);
    EXPECT_FALSE(board.clockTimer().isActive());
    // The built-in picture is drawn for the screen it will show on.
    EXPECT_EQ(board.builtInPicture(0), PanelArt::DrawBuiltinPanel(qGuiApp->devicePixelRatio()));
    // Pictures 1 and 2 stay null until start-up, which gives them the same picture as 0.
    EXPECT_TRUE(board.builtInPicture(1).isNull());
    EXPECT_TRUE(board.builtInPicture(2).isNull());
}

// ---- Start-up ----------------------------------------------------------------

TEST_F(BoardTest, StartUpRunsInOrder) {
    testsupport::MessageCapture messages;
    Form1& board = testsupport::Wiring().Board();
    // A value in every cell, the hidden one included, lets the checks below tell blanked cells
    // from cells that start-up left alone.
    for (int k = 0; k <= 50; ++k)
        cell(k)->setValue(7);
    // Away from the corner, so that the later check for (0, 0) proves that start-up moved the
    // board.
    board.move(200, 150);

    std::vector<QString> calls;
    auto panel = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    panel->setFixedSize(353, 173);

    // The checks inside the two hooks run in the middle of Start(), and so pin down what has and
    // has not happened by that step. The test keeps ownership of the panel and hands out a plain
    // pointer.
    testsupport::Wiring().showControlPanel = [&]() -> QWidget* {
        calls.push_back(QStringLiteral("panel"));
        // Everything before it has run: cells blank, defaults in the options window.
        EXPECT_TRUE(testsupport::Wiring().OptionsLoaded());
        frmOption& options = testsupport::Wiring().Options();
        EXPECT_TRUE(options.isHidden());
        EXPECT_TRUE(options.controls().Check1->isChecked());
        EXPECT_EQ(options.controls().Command5[0]->BackColor(), 0x00FFFFFFu);
        EXPECT_EQ(options.controls().Command5[1]->BackColor(), 0x00C0FFC0u);
        EXPECT_EQ(options.controls().Command5[2]->BackColor(), 0x00C0FFC0u);
        for (int k = 1; k <= 50; ++k) {
            // A blank cell holds the empty text, which is a different value from the number 0.
            EXPECT_EQ(cell(k)->Value(), DegitValue(QString())) << k;
            EXPECT_EQ(cell(k)->DisplayText(), QString()) << k;
        }
        EXPECT_EQ(board.label(1)->text(), QStringLiteral("１"));
        EXPECT_EQ(board.label(10)->text(), QStringLiteral("１０"));
        EXPECT_EQ(board.label(50)->text(), QStringLiteral("５０"));
        EXPECT_FALSE(board.builtInPicture(0).isNull());
        EXPECT_EQ(board.Picture(), board.builtInPicture(0));
        // All three pictures are the same after this step, whichever of them the board shows.
        EXPECT_EQ(board.builtInPicture(1), board.builtInPicture(0));
        EXPECT_EQ(board.builtInPicture(2), board.builtInPicture(0));
        EXPECT_TRUE(board.mask().isEmpty()); // the region comes after the panel
        panel->show();
        return panel.get();
    };
    testsupport::Wiring().loadSettings = [&] {
        calls.push_back(QStringLiteral("ini"));
        // The windows are placed before the settings may move them.
        EXPECT_EQ(board.pos(), QPoint(0, 0));
        const QRect screen = panel->screen()->geometry();
        // Both corners are QRect's inclusive ones, so they agree exactly when the panel, frame
        // included, touches the right and bottom edges of the screen.
        EXPECT_EQ(panel->frameGeometry().bottomRight(), screen.bottomRight());
        EXPECT_FALSE(board.mask().isEmpty());
    };

    testsupport::Wiring().Start();

    // Comparing the whole list checks the order and also that neither hook ran twice.
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("panel"), QStringLiteral("ini")}));
    EXPECT_EQ(cell(0)->Value(), DegitValue(7)); // the hidden cell is not a fare cell
    EXPECT_TRUE(testsupport::Wiring().Options().isHidden());
    EXPECT_EQ(board.mask(), QRegion(0, 0, 652, 342)); // 1 × 1 corners round nothing off
    EXPECT_TRUE(messages.messages().empty());
}

// Neither hook is set here, so Start() has to manage with both empty.
TEST_F(BoardTest, StartUpWithoutPanelOrSettingsStillPlacesTheBoard) {
    Form1& board = testsupport::Wiring().Board();
    board.move(40, 40);
    testsupport::Wiring().Start();
    EXPECT_EQ(board.pos(), QPoint(0, 0));
    EXPECT_EQ(board.Picture(), board.builtInPicture(0));
}

// The icon drawn ahead on another thread is the one the board's window carries, and
// drawing it twice gives the same picture.
TEST_F(BoardTest, WindowCarriesTheBoardIcon) {
    const QImage icon = PanelArt::DrawIcon(64);
    EXPECT_EQ(PanelArt::BoardIcon(), icon);
    // QImage's comparison counts images of different formats as unequal, and a pixmap may come
    // back in another format than it was drawn in, hence the conversion.
    EXPECT_EQ(testsupport::Wiring().Board().windowIcon().pixmap(64).toImage().convertToFormat(icon.format()), icon);
}

TEST_F(BoardTest, StartUpPictureIsStable) {
    Form1& board = testsupport::Wiring().Board();
    testsupport::Wiring().Start();
    EXPECT_TRUE(testsupport::MatchesGolden(board.grab().toImage(), QStringLiteral("board_startup")));
}

// ---- Cell double-click ---------------------------------------------------------

class DoubleClick : public BoardTest {
protected:
    // The panel is handed over after Start(), and the spy is put on it last, so the count begins
    // at 0 for the double-click itself.
    void SetUp() override {
        BoardTest::SetUp();
        testsupport::Wiring().Start();
        testsupport::Wiring().Board().show();
        panel = std::make_unique<QWidget>();
        testsupport::Wiring().SetPanel(panel.get());
        spy = std::make_unique<EnableSpy>(panel.get());
    }
    // The base goes first: it destroys the windows while the panel they were given still exists.
    // The spy and the panel follow.
    void TearDown() override {
        BoardTest::TearDown();
        spy.reset();
        panel.reset();
    }
    static void DoubleClickCell(int k) {
        // The click goes to the board, not to a cell widget, and the board finds the cell under
        // the point. An offset of (10, 10) is well inside a cell of 52 x 20.
        QTest::mouseDClick(&testsupport::Wiring().Board(), Qt::LeftButton, {}, cell(k)->geometry().topLeft() + QPoint(10, 10));
    }

    std::unique_ptr<QWidget> panel;
    std::unique_ptr<EnableSpy> spy;
};

TEST_F(DoubleClick, ConfirmedRulesRepaintAllFiftyCells) {
    // The values cover the cases the new rules must format: plain numbers, then a single digit,
    // zero, a blank and a number held as text.
    for (int k = 1; k <= 50; ++k)
        cell(k)->setValue(k * 10);
    cell(1)->setValue(5);
    cell(2)->setValue(0);
    cell(3)->ResetDegit(false); // blank: the empty text
    cell(49)->setValue(QStringLiteral("12"));

    int calls = 0;
    // Stands in for the dialog. The last three arguments are references: they come in with the
    // cell's present rules and carry the chosen ones back.
    testsupport::Stub().cellDialog = [&](QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                                         int16_t& fillZero) -> int32_t {
        ++calls;
        EXPECT_EQ(owner, &testsupport::Wiring().Board()); // the board draws the cell; the dialog centres on it as before
        EXPECT_EQ(keta, 4);
        EXPECT_EQ(zeroMode, 0);
        EXPECT_EQ(shift, 0);
        EXPECT_EQ(fillZero, 0);
        EXPECT_FALSE(panel->isEnabled()); // nothing steps the cells under the dialog
        zeroMode = 1;
        shift = 1;
        fillZero = 3;
        return companion::kDlgOk;
    };
    DoubleClickCell(20);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(panel->isEnabled());
    // One disable and one enable; a count of 2 also shows that the panel was not switched off and
    // on more than once.
    EXPECT_EQ(spy->changes, 2);

    for (int k = 1; k <= 50; ++k) {
        EXPECT_EQ(cell(k)->ZeroMode(), 1) << k;
        EXPECT_EQ(cell(k)->Shift(), 1) << k;
        EXPECT_EQ(cell(k)->FillZero(), 3) << k;
    }
    // Four places with a shift of 1 leave the last one blank, and filling to three digits turns 5
    // into 005, which gives "005 ". The value 500 in cell 50 has three digits already and is just
    // shifted.
    EXPECT_EQ(cell(1)->DisplayText(), QStringLiteral("005 "));
    EXPECT_EQ(cell(2)->DisplayText(), QStringLiteral("000 "));
    EXPECT_EQ(cell(3)->DisplayText(), QStringLiteral("000 ")); // blank cells too
    EXPECT_EQ(cell(49)->DisplayText(), QStringLiteral("012 "));
    EXPECT_EQ(cell(50)->DisplayText(), QStringLiteral("500 "));
    // The values themselves are kept as they were.
    EXPECT_EQ(cell(1)->Value(), DegitValue(5));
    EXPECT_EQ(cell(3)->Value(), DegitValue(QString()));
    EXPECT_EQ(cell(49)->Value(), DegitValue(QStringLiteral("12")));
}

TEST_F(DoubleClick, CancelledLeavesTheOtherCellsAlone) {
    for (int k = 1; k <= 50; ++k)
        cell(k)->setValue(k);
    // Taken before the dialog opens, to compare the other cells with afterwards.
    std::vector<QString> before;
    for (int k = 1; k <= 50; ++k)
        before.push_back(cell(k)->DisplayText());

    testsupport::Stub().cellDialog = [&](QWidget*, int16_t, int16_t& zeroMode, int16_t& shift,
                                         int16_t& fillZero) -> int32_t {
        EXPECT_FALSE(panel->isEnabled());
        // Three different values, none of them a cell's default, so that any one reaching another
        // cell would show in the loop below.
        zeroMode = 3; // what the dialog left behind stays in the cell it belongs to
        shift = 2;
        fillZero = 4;
        return companion::kDlgCancel;
    };
    DoubleClickCell(5);
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(cell(5)->ZeroMode(), 3);
    EXPECT_EQ(cell(5)->Shift(), 2);
    EXPECT_EQ(cell(5)->FillZero(), 4);
    for (int k = 1; k <= 50; ++k) {
        if (k == 5) continue;
        EXPECT_EQ(cell(k)->ZeroMode(), 0) << k;
        EXPECT_EQ(cell(k)->Shift(), (k == 48 || k == 50) ? 1 : 0) << k;
        EXPECT_EQ(cell(k)->FillZero(), 0) << k;
        // The list starts at 0 and the cells at 1, so cell k is found at k - 1.
        EXPECT_EQ(cell(k)->DisplayText(), before[static_cast<size_t>(k - 1)]) << k;
    }
}

TEST_F(DoubleClick, CellWithoutUserSetDoesNothing) {
    int calls = 0;
    testsupport::Stub().cellDialog = [&](QWidget*, int16_t, int16_t&, int16_t&, int16_t&) -> int32_t {
        ++calls;
        return companion::kDlgOk;
    };
    cell(7)->setUserSet(false);
    DoubleClickCell(7);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(spy->changes, 0); // not even a disable and enable
    EXPECT_TRUE(panel->isEnabled());

    // Shows that the double-click in this test does reach cells, so the zero count above comes
    // from the setting on cell 7.
    DoubleClickCell(8); // its neighbour still opens the dialog
    EXPECT_EQ(calls, 1);
}

// ---- Dragging -------------------------------------------------------------------

class Dragging : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        testsupport::Wiring().Start();
        testsupport::Wiring().Board().show();
        // Records the window the board asks the platform to move and answers with platformMoves:
        // true means that the platform has taken over the drag, false leaves it to the board. It
        // captures the fixture, which clears the hook in TearDown.
        testsupport::Stub().systemMove = [this](QWindow* w) {
            moves.push_back(w);
            return platformMoves;
        };
    }
    std::vector<QWindow*> moves;
    bool platformMoves = true;
};

TEST_F(Dragging, OnlyTheBoardsOwnSurfaceDrags) {
    Form1& board = testsupport::Wiring().Board();
    // The point (30, 100) is bare background: the cells and labels start at x = 68 and the strip
    // at x = 136. Hidden cells count as background too, so a press there drags the board.
    struct Press {
        const char* where;
        QPoint at;
        Qt::MouseButton button;
        bool drags;
    } presses[] = {
        {"background", {30, 100}, Qt::LeftButton, true},
        {"hidden Degit(0)", board.cell(0)->geometry().center(), Qt::LeftButton, true},
        {"hidden clock", board.clockCell(0)->geometry().center(), Qt::LeftButton, true},
        {"right button", {30, 100}, Qt::RightButton, false},
        {"fare cell", cell(23)->geometry().center(), Qt::LeftButton, false},
        {"label", board.label(23)->geometry().center(), Qt::LeftButton, false},
        {"strip", board.strip()->geometry().center(), Qt::LeftButton, false},
    };
    for (const Press& p : presses) {
        moves.clear();
        QTest::mousePress(&board, p.button, {}, p.at);
        // Released each time, so that the next press does not begin with a button still down.
        QTest::mouseRelease(&board, p.button, {}, p.at);
        if (p.drags) {
            ASSERT_EQ(moves.size(), 1u) << p.where;
            EXPECT_EQ(moves[0], board.windowHandle()) << p.where;
        } else {
            EXPECT_TRUE(moves.empty()) << p.where;
        }
    }
    // An emptied label is still a label.
    IniIO::SeirikenNumSet(testsupport::Wiring().Board(), 10, 0);
    moves.clear();
    // Label 1 has lost its text by now but still covers its place, so the press is not the
    // background's.
    QTest::mousePress(&board, Qt::LeftButton, {}, board.label(1)->geometry().center());
    EXPECT_TRUE(moves.empty());
}

TEST_F(Dragging, WithoutAPlatformMoveTheBoardFollowsTheMouse) {
    platformMoves = false;
    Form1& board = testsupport::Wiring().Board();
    // Sends the event straight to the board, with the global position worked out from where the
    // board is at that moment. A move has no button of its own, just the ones held down, hence
    // NoButton for it.
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        const QPointF global = board.mapToGlobal(QPointF(local));
        QMouseEvent e(type, QPointF(local), global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&board, &e);
    };
    send(QEvent::MouseButtonPress, {30, 100}, Qt::LeftButton);
    // The platform is asked first; the board follows the mouse itself after the refusal.
    ASSERT_EQ(moves.size(), 1u);
    // Off the left and top of the screen as well.
    send(QEvent::MouseMove, {30 - 80, 100 - 120}, Qt::LeftButton);
    EXPECT_EQ(board.pos(), QPoint(-80, -120));
    send(QEvent::MouseButtonRelease, {0, 0}, Qt::NoButton);
    // With the drag over and no button held, a move must leave the board where it is.
    send(QEvent::MouseMove, {50, 50}, Qt::NoButton);
    EXPECT_EQ(board.pos(), QPoint(-80, -120));
}

// ---- Stored position and clock ---------------------------------------------------

TEST_F(BoardTest, FormInfoIsInTwips) {
    Form1& board = testsupport::Wiring().Board();
    board.move(10, 20);
    // A pixel is 15 twips: 10 and 20 pixels read as 150 and 300, and the way back turns -1500 and
    // 4500 into -100 and 300 pixels.
    EXPECT_EQ(board.GetFormInfo().Left, 150);
    EXPECT_EQ(board.GetFormInfo().Top, 300);

    board.SetFormInfo({-1500, 4500}); // partly off the screen is allowed
    EXPECT_EQ(board.pos(), QPoint(-100, 300));
    EXPECT_EQ(board.GetFormInfo().Left, -1500);
    EXPECT_EQ(board.GetFormInfo().Top, 4500);
}

TEST_F(BoardTest, ClockShowsHoursAndMinutes) {
    Form1& board = testsupport::Wiring().Board();
    QDateTime now(QDate(2024, 3, 31), QTime(23, 59, 58));
    // The lambda refers to the local now, so assigning to it below moves the clock on. exchange
    // returns the former function, which has to be put back before the local goes, as the fixture
    // does not do it.
    const testsupport::StubHost::NowFn previous = std::exchange(testsupport::Stub().now, [&] { return now; });
    // The timer's handler is called directly, so the test needs neither a running timer nor a
    // wait.
    board.Timer1_Timer();
    EXPECT_EQ(board.clockCell(0)->Value(), DegitValue(23));
    EXPECT_EQ(board.clockCell(1)->Value(), DegitValue(59));

    now = QDateTime(QDate(2024, 4, 1), QTime(0, 5, 1)); // past midnight
    board.Timer1_Timer();
    // Midnight is the number 0, not a blank cell.
    EXPECT_EQ(board.clockCell(0)->Value(), DegitValue(0));
    EXPECT_EQ(board.clockCell(1)->Value(), DegitValue(5));
    testsupport::Stub().now = previous;

    testsupport::Wiring().Start(); // start-up leaves the clock dark
    EXPECT_FALSE(board.clockTimer().isActive());
    EXPECT_TRUE(board.clockCell(0)->isHidden());
}

} // namespace
