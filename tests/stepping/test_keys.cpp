// The panel's actions on the keyboard of the board and of the control panel.
#include "core/platform/Cp932.h"
#include "core/stepping/PanelActions.h"
#include "core/stepping/mdlRoute.h"
#include "support/PanelWindows.h"
#include "support/TestSupport.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/sound/mdlKz_Tape.h"
#include "ui/stepping/PanelWidgets.h"
#include "ui/stepping/frmCtl.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace {

using namespace mdlKz_Tape;

// Writes down each request instead of speaking. It holds only a reference to the log, so the list
// must live as long as the engine is in use.
class LoggingEngine : public SpeechEngine {
public:
    explicit LoggingEngine(QStringList& log) : log_(log) {}
    void Speak(const QString& text) override { log_ << QStringLiteral("speak:") + text; }
    void Stop() override { log_ << QStringLiteral("stop"); }
    int32_t Status() override { return 0; }
    void ShowSettings(QWidget*, const QString&) override {}

private:
    QStringList& log_;
};

// Four stops; fare of cell k at stop r is 100 * r + k.
QByteArray route(int count) {
    // Stops count from 1 here: cell 2 reads 102 at the first stop and 302 at the third. A fare
    // therefore tells which row the board is showing.
    return testsupport::FareData(count, [](int r, int c) { return 100 * r + c; });
}

// Starts the board and the control panel on a route of four stops with three tape records, and
// sends keys straight to a chosen widget. What a key did is read from the route state, the logged
// speech and the played sounds.
class Keys : public testsupport::PanelWindows {
protected:
    QStringList speech;

    std::unique_ptr<SpeechEngine> NewEngine() override { return std::make_unique<LoggingEngine>(speech); }

    // The files are written before start(), so that the panel finds them when it comes up. In the
    // tape rows the second field is the StepFlag, set only for the middle record.
    void SetUp() override {
        PanelWindows::SetUp();
        testsupport::WriteFile(dir.filePath(QStringLiteral("0.hy3")), route(4));
        testsupport::WriteFile(
            dir.filePath(QStringLiteral("0tp.csv")),
            platform::EncodeCp932(QStringLiteral("一,0,0\r\n次は停2,1,0\r\n三,0,0\r\n")).value());
        start();
    }
    // Drops what was played or spoken during the start, so a test sees only the results of its own
    // keys. Also used to bring the windows up a second time within one test.
    void start() {
        StartPanel();
        played.clear();
        speech.clear();
    }
    // Text that is not a number, such as a blank cell, reads as 0.
    int fare(int k) { return board().cell(k)->Value().ToText().toInt(); }
    // The events are delivered directly and handled before sendEvent returns, so the result does
    // not depend on which window the desktop has made active. With repeat set, both events carry
    // the auto-repeat flag of a held key.
    static void press(QWidget* to, int key, Qt::KeyboardModifiers mods = {}, bool repeat = false) {
        QKeyEvent down(QEvent::KeyPress, key, mods, QString(), repeat);
        QApplication::sendEvent(to, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, QString(), repeat);
        QApplication::sendEvent(to, &up);
        testsupport::RunDisplay(3000); // a route set's lamp test, a sound's hold
    }
    // Returns the sounds since the last call as "channel:path" and empties the list. A second call
    // therefore never reports the same sound again.
    QStringList sounds() {
        QStringList s;
        for (const Played& p : std::exchange(played, {}))
            s << p.channel + u':' + p.path;
        return s;
    }
};

} // namespace

TEST_F(Keys, EveryKeyRunsItsButtonOnEitherWindow) {
    // The board without a focused child, and the panel with the focus on a button, which
    // would take Space and the arrows for itself.
    for (int window = 0; window < 2; ++window) {
        SCOPED_TRACE(window == 0 ? "board" : "panel");
        if (window == 1) {
            // The route state outlives the windows, so it is cleared by hand. Otherwise the second
            // pass would begin with a route already set and the step buttons enabled.
            testsupport::Wiring().DestroyAll();
            mdlRoute::ClearStopTable(testsupport::Route());
            testsupport::Route().StopCount = testsupport::Route().CurStop = 0;
            start();
        }
        QWidget* to = window == 0 ? static_cast<QWidget*>(&board()) : ctl().Command4;

        // Before the first route set the step buttons are disabled: so are their keys.
        press(to, Qt::Key_PageDown);
        EXPECT_TRUE(sounds().isEmpty());

        press(to, Qt::Key_F5); // the keypad's "リセット": its empty entries read route 0
        EXPECT_EQ(sounds(), QStringList{QStringLiteral("S1:snd0.wav")});
        EXPECT_EQ(fare(2), 102);

        const struct {
            int key;
            int stop;
        } steps[] = {{Qt::Key_Right, 1},
                     {Qt::Key_PageDown, 2},
                     {Qt::Key_Left, 1},
                     {Qt::Key_PageUp, 0},
                     {Qt::Key_PageUp, 0}};
        // The expected stops are 1, 2, 1, 0 and 0: the last PageUp is already on the first row and
        // stays there.
        for (const auto& s : steps) {
            press(to, s.key);
            EXPECT_EQ(testsupport::Route().CurStop, s.stop) << s.key;
        }
        // Each step that moved sounded as its button does; the one on the first row did not.
        EXPECT_EQ(sounds().size(), 4);

        // The first record has no StepFlag and is only spoken. The second is spoken and also moves
        // the board from stop 0 to 1.
        press(to, Qt::Key_Space);
        press(to, Qt::Key_Space); // its StepFlag steps the board
        EXPECT_EQ(testsupport::Route().CurStop, 1);
        press(to, Qt::Key_Escape);
        press(to, Qt::Key_Backspace); // back onto a record without a StepFlag
        EXPECT_EQ(testsupport::Route().CurStop, 1);
        EXPECT_EQ(speech.filter(QStringLiteral("speak:")),
                  (QStringList{QStringLiteral("speak:一"), QStringLiteral("speak:次は停2"),
                               QStringLiteral("speak:一")}));
        EXPECT_TRUE(speech.contains(QStringLiteral("stop")));

        press(to, Qt::Key_N);
        EXPECT_TRUE(ctl().Check2->isChecked());
        press(to, Qt::Key_PageDown);
        // The step led to the third stop, whose fare of 302 is shown doubled as 604 while Check2
        // is on.
        EXPECT_EQ(fare(2), 2 * 302);
        press(to, Qt::Key_N);
        EXPECT_FALSE(ctl().Check2->isChecked());

        // Three presses run through the backlight settings and end at 0, where they began.
        for (int expected : {1, 2, 0}) {
            press(to, Qt::Key_L);
            EXPECT_EQ(ctl().backlight(), expected);
        }

        press(to, Qt::Key_B);
        EXPECT_TRUE(ctl().Check1->isChecked());
        // Only the display goes blank. The stop is kept, so once the board is lit again cell 2
        // shows 302, undoubled because N was pressed twice.
        EXPECT_EQ(board().cell(2)->DisplayText().trimmed(), QString());
        press(to, Qt::Key_Right); // the step buttons are off while the board is dark
        EXPECT_EQ(testsupport::Route().CurStop, 2);
        press(to, Qt::Key_Period);
        EXPECT_FALSE(ctl().Check1->isChecked());
        EXPECT_EQ(fare(2), 302);

        // The result is dropped on purpose: it clears the sounds of the steps above, so the next
        // check sees R alone.
        sounds();
        press(to, Qt::Key_R);
        EXPECT_EQ(sounds(), QStringList{QStringLiteral("S1:snd0.wav")}); // the route set again
    }
}

TEST_F(Keys, ARouteSetKeyPressesTheResetOfTheFrameInFront) {
    ctl().Label2[2]->setText(QStringLiteral("3")); // keypad in front: its section entry
    press(&board(), Qt::Key_F5);
    EXPECT_EQ(testsupport::Route().SectionNo, 3);
    ctl().Frame1_DblClick(1); // dials in front: untouched, section 1
    press(&board(), Qt::Key_F5);
    // The same key now takes the section from the dials and not from the 3 entered on the keypad.
    EXPECT_EQ(testsupport::Route().SectionNo, 1);
}

TEST_F(Keys, AFocusedDialOrScrollBarKeepsTheKeysItMovesBy) {
    press(&board(), Qt::Key_F5);
    ctl().BuildDials();
    DialList* dial = ctl().List2[0];
    QScrollBar* bar = ctl().HScroll1[1];
    // The bar must not stand at its maximum, or Right and PageDown could not change its value.
    bar->setValue(1500);
    // The dial is a vertical list and has no use for Right, so that key goes on to step the board.
    // The horizontal bar uses both of its keys itself.
    const struct {
        QWidget* widget;
        int key;
        bool stepped; // else the widget moved
    } cases[] = {
        {dial, Qt::Key_PageDown, false}, {dial, Qt::Key_Down, false},    {dial, Qt::Key_Right, true},
        {bar, Qt::Key_Right, false},     {bar, Qt::Key_PageDown, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Back to the first stop for each case, so that one step reads as 1 whatever the earlier
        // cases did.
        testsupport::Route().CurStop = 0;
        const int row = dial->currentRow(), value = bar->value();
        press(c.widget, c.key);
        EXPECT_EQ(testsupport::Route().CurStop, c.stepped ? 1 : 0);
        // Exactly one of the two may happen: a key that moves the widget must not step the board,
        // and a key that steps must leave the widget alone.
        EXPECT_EQ(dial->currentRow() != row || bar->value() != value, !c.stepped);
    }
    // Keys the dial does not move by act as anywhere else.
    press(dial, Qt::Key_B);
    EXPECT_TRUE(ctl().Check1->isChecked());
}

TEST_F(Keys, HeldKeysRepeatOnlyTheStepsAndModifiedKeysRunNothing) {
    press(&board(), Qt::Key_F5);
    // Each repeat counts as a full step, so two of them lead from stop 0 to 2. The toggles ignore
    // repeats, as a held key would otherwise flicker between on and off.
    press(&board(), Qt::Key_Right, {}, true);
    press(&board(), Qt::Key_Right, {}, true);
    EXPECT_EQ(testsupport::Route().CurStop, 2);
    press(&board(), Qt::Key_B, {}, true);
    press(&board(), Qt::Key_L, {}, true);
    EXPECT_FALSE(ctl().Check1->isChecked());
    EXPECT_EQ(ctl().backlight(), 0);
    // Tried from stop 2, where an accepted Left would show as 1.
    for (Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
        press(&board(), Qt::Key_Left, m);
    EXPECT_EQ(testsupport::Route().CurStop, 2);
    // Shift does not block a key, nor does the keypad flag, which Qt sets for keys of the numeric
    // block.
    press(&board(), Qt::Key_Left, Qt::ShiftModifier | Qt::KeypadModifier);
    EXPECT_EQ(testsupport::Route().CurStop, 1);
}

// Needs no window, as it only walks the table of actions. Every name and every key must lead back
// to the action it is listed under.
TEST(PanelActions, NamesAndKeysAreUnique) {
    QSet<QString> names, methods;
    QSet<int> keys;
    for (const PanelActionInfo& a : PanelActions::All()) {
        names << QString::fromLatin1(a.name);
        methods << QString::fromLatin1(a.method);
        EXPECT_EQ(PanelActions::ByName(QString::fromLatin1(a.name)), a.action);
        for (Qt::Key k : a.keys) {
            // A key listed twice would run only one of its actions, so the check covers the keys
            // of all actions together.
            EXPECT_FALSE(keys.contains(k)) << a.name;
            keys << k;
            EXPECT_EQ(PanelActions::ForKey(k, Qt::NoModifier), a.action);
        }
    }
    // A set drops duplicates, so equal sizes prove that no name occurs twice; the next line does
    // the same for the methods.
    EXPECT_EQ(names.size(), static_cast<qsizetype>(PanelActions::All().size()));
    EXPECT_EQ(methods.size(), names.size());
    EXPECT_FALSE(PanelActions::ByName(QStringLiteral("DataStep")).has_value());
}

// The keys go to the board throughout, since H must be able to bring back a panel that is no
// longer visible. The step in between shows that hiding the panel does not disable its actions.
TEST_F(Keys, ThePanelHidesAndTheBoardKeepsItsKeys) {
    ASSERT_TRUE(ctl().isVisible());
    press(&board(), Qt::Key_F5);
    press(&board(), Qt::Key_H);
    EXPECT_FALSE(ctl().isVisible());
    press(&board(), Qt::Key_PageDown);
    EXPECT_EQ(testsupport::Route().CurStop, 1);
    press(&board(), Qt::Key_H);
    EXPECT_TRUE(ctl().isVisible());
}
