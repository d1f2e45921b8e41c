// The keypad's keys and the panel's boxed labels, pixel for pixel against images of
// their look in every state a user can bring them into.
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "ui/stepping/PanelWidgets.h"
#include "ui/stepping/frmCtl.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace {

// Drives the real panel window into one state after another and compares grabs of its widgets with
// stored images. Each test gets freshly started windows with the keypad brought forward, and they
// are closed again afterwards. Within a test the same widgets serve every row of a table, so a
// state set for one picture carries into the next unless it is undone, and the order of steps is
// part of what the images expect.
class PanelLook : public testsupport::AppWindows {
protected:
    void SetUp() override {
        StartWindows();
        ctl().Frame1_DblClick(0); // keypad in front
    }
    void TearDown() override { CloseWindows(); }

    // A key's own look (its mask aside) and as its frame shows it (clipped by its mask).
    void expectKey(QPushButton* key, const QString& name) {
        EXPECT_TRUE(testsupport::MatchesGolden(key->grab().toImage(), QStringLiteral("panel/key_") + name));
        QWidget* pad = ctl().Frame1[1];
        // geometry() is in the coordinates of the key's parent, so the crop is right only for
        // direct children of the pad. Two pixels on each side make the picture four wider and four
        // higher than the key.
        EXPECT_TRUE(
            testsupport::MatchesGolden(pad->grab(key->geometry().adjusted(-2, -2, 2, 2)).toImage(),
                                       QStringLiteral("panel/key_") + name + QStringLiteral("_masked")));
    }
};

TEST_F(PanelLook, KeysInEveryState) {
    // A widget has focus only in the active window, so the focus pictures below depend on both
    // waits.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctl()));
    ctl().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ctl()));
    const struct {
        int index;
        const char* name;
    } keys[] = {{5, "digit"}, {0, "zero"}, {10, "route"}, {11, "section"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        QPushButton* key = ctl().CommandButton1[static_cast<size_t>(k.index)];
        const QString name = QString::fromLatin1(k.name);
        expectKey(key, name + QStringLiteral("_normal"));
        // setDown changes the look without emitting pressed or clicked, so no digit is entered.
        key->setDown(true);
        expectKey(key, name + QStringLiteral("_down"));
        key->setDown(false);
        // Focus from a click, then from the keyboard (the window marks a Tab's focus change).
        key->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(key->hasFocus());
        // The attribute is set by hand because the style reads it from the window when drawing
        // focus; the same focused key is thus pictured both ways.
        ctl().setAttribute(Qt::WA_KeyboardFocusChange, false);
        expectKey(key, name + QStringLiteral("_focus_mouse"));
        ctl().setAttribute(Qt::WA_KeyboardFocusChange, true);
        expectKey(key, name + QStringLiteral("_focus_keyboard"));
        key->setDown(true);
        expectKey(key, name + QStringLiteral("_focus_down"));
        key->setDown(false);
        ctl().setAttribute(Qt::WA_KeyboardFocusChange, false);
        // Focus moves off first, so the disabled picture shows an unfocused key and the next key
        // starts clean.
        ctl().Command1[1]->setFocus(Qt::OtherFocusReason); // the reset key: away from the keypad
        ctl().Frame1[1]->setEnabled(false);
        expectKey(key, name + QStringLiteral("_disabled"));
        ctl().Frame1[1]->setEnabled(true);
    }
}

TEST_F(PanelLook, KeypadFrameAsShown) {
    QWidget* pad = ctl().Frame1[1];
    EXPECT_TRUE(testsupport::MatchesGolden(ctl().Label9->grab().toImage(), QStringLiteral("panel/display")));
    EXPECT_TRUE(testsupport::MatchesGolden(pad->grab().toImage(), QStringLiteral("panel/keypad")));
    // 系統 1 2 区間 3: both entries filled in.
    for (int index : {10, 1, 2, 11, 3})
        QTest::mouseClick(ctl().CommandButton1[static_cast<size_t>(index)], Qt::LeftButton, {},
                          QPoint(15, 13));
    EXPECT_TRUE(testsupport::MatchesGolden(pad->grab().toImage(), QStringLiteral("panel/keypad_typed")));
    // Held down by setDown, not clicked, so the entries stay as typed in this picture and in the
    // disabled ones after it.
    ctl().CommandButton1[7]->setDown(true);
    EXPECT_TRUE(testsupport::MatchesGolden(pad->grab().toImage(), QStringLiteral("panel/keypad_down")));
    ctl().CommandButton1[7]->setDown(false);
    pad->setEnabled(false);
    EXPECT_TRUE(
        testsupport::MatchesGolden(ctl().Label9->grab().toImage(), QStringLiteral("panel/display_disabled")));
    EXPECT_TRUE(testsupport::MatchesGolden(pad->grab().toImage(), QStringLiteral("panel/keypad_disabled")));
}

TEST_F(PanelLook, ScrollValuesBoxed) {
    QWidget* frame = ctl().Label1[0]->parentWidget();
    const struct {
        int speed, wait;
        const char* name;
    } cases[] = {{1, 0, "1_0"}, {2000, 3000, "2000_3000"}, {250, 75, "250_75"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctl().HScroll1[0]->setValue(c.speed);
        ctl().HScroll1[1]->setValue(c.wait);
        const QString name = QString::fromLatin1(c.name);
        // The scroll bars clamp values to their range, so a case outside it, or a label not
        // following its bar, stops here before any image is compared.
        ASSERT_EQ(ctl().Label1[0]->text(), QString::number(c.speed));
        ASSERT_EQ(ctl().Label1[1]->text(), QString::number(c.wait));
        for (bool enabled : {true, false}) {
            // The second pass leaves the frame disabled. The next case's setValue still works, as
            // disabling stops only user input, and its first pass enables the frame again.
            frame->setEnabled(enabled);
            const QString state = enabled ? QString() : QStringLiteral("_disabled");
            EXPECT_TRUE(testsupport::MatchesGolden(ctl().Label1[0]->grab().toImage(),
                                                   QStringLiteral("panel/value_") + name + state));
            EXPECT_TRUE(testsupport::MatchesGolden(frame->grab().toImage(),
                                                   QStringLiteral("panel/scroll_") + name + state));
        }
    }
}

// No widget at start-up asks for a style sheet: the sheet style and its parser stay unbuilt.
TEST_F(PanelLook, NoStyleSheetAtStartUp) {
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    for (QWidget* w : QApplication::allWidgets()) {
        EXPECT_TRUE(w->styleSheet().isEmpty()) << w->metaObject()->className();
        // A widget without a sheet can still inherit the sheet style from its parent, so the
        // style's class is checked too, by name because that class is private to Qt.
        EXPECT_STRNE(w->style()->metaObject()->className(), "QStyleSheetStyle")
            << w->metaObject()->className();
    }
}

} // namespace
