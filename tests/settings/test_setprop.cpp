// The options' OK: the display options pushed onto the board.
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "ui/app/Forms.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/controls/Kz_Degit.h"
#include "ui/settings/ColorButton.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/stepping/frmCtl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens the application's windows for each test and closes them afterwards. The tests set controls
// of the options window, press OK through ok(), and read the result from the board. Nothing is
// called on the board to apply the options, so what changes there comes from the button's handler.
class SetProp : public testsupport::AppWindows {
protected:
    QTemporaryDir dir;
    testsupport::MessageCapture messages;

    void SetUp() override { StartWindows(); }
    void TearDown() override { CloseWindows(); }
    SeirikenLabel* label(int k) { return board().label(k); }
    BoardCell* cell(int k) { return board().cell(k); }
    ChimeiCtl_C2* strip() { return board().strip(); }
    // The click is delivered before this returns, so a test can read the board on the next line.
    void ok() { QTest::mouseClick(options().controls().Command4, Qt::LeftButton); }

    ::testing::AssertionResult labelsAre(uint32_t colour, bool visible) {
        // Covers labels 1 to 50 and stops at the first mismatch, which it names. Label 0 is left
        // out, as the tests treat it separately. isVisible() also depends on the parents, so
        // expecting true requires the board itself to be shown.
        for (int k = 1; k <= 50; ++k) {
            if (label(k)->ForeColor() != colour)
                return ::testing::AssertionFailure()
                       << "label " << k << " colour " << std::hex << label(k)->ForeColor();
            if (label(k)->isVisible() != visible)
                return ::testing::AssertionFailure() << "label " << k << " visibility";
        }
        return ::testing::AssertionSuccess();
    }
};

// OK repeats the switch of the selected backlight state: its colour and its panel show at once.
TEST_F(SetProp, OkRepeatsTheBacklightSwitch) {
    for (int state : {1, 2, 0}) {
        SCOPED_TRACE(state);
        // The backlight is switched before the options change, so the new colour and panel can
        // come to the board only through OK.
        QTest::mouseClick(ctl().Option4[static_cast<size_t>(state)], Qt::LeftButton);
        // Gives 0x102031, 0x102032 and 0x102030 in turn, so a colour left over from the previous
        // pass does not count as a match.
        const uint32_t colour = 0x00102030u + static_cast<uint32_t>(state);
        options().controls().Command5[static_cast<size_t>(state)]->setBackColor(colour);
        // A user panel for this state, chosen in the options after the switch.
        QImage panel(100 + state, 40, QImage::Format_RGB32);
        // The width of 100 plus the state tells the panels apart: for state 1 the board must hold
        // a picture of 101 by 40.
        panel.fill(Qt::red);
        const QString path = dir.filePath(QStringLiteral("p%1.bmp").arg(state));
        ASSERT_TRUE(panel.save(path, "BMP"));
        // Maps the state to its button in Option3: 0 to button 6, 1 to button 2, 2 to button 5.
        // Each belongs to a different pair, so selecting one leaves the others' choices alone.
        static constexpr int UserButton[3] = {6, 2, 5};
        options().controls().Option3[1]->setChecked(true);
        options().controls().Option3[static_cast<size_t>(UserButton[state])]->setChecked(true);
        options().controls().txtSelectPanel[static_cast<size_t>(state)]->setText(path);
        // Before OK the label must still have another colour. This also keeps the check after OK
        // from passing by accident.
        EXPECT_NE(label(1)->ForeColor(), colour);
        ok();
        EXPECT_TRUE(labelsAre(colour, true));
        EXPECT_EQ(board().Picture().size(), panel.size());
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SetProp, ClearedLabelSwitchHidesTheLabelsButWritesThem) {
    // Kept to show that the numbering leaves label 0 alone.
    const QString placeholder = board().label(0)->text();
    options().controls().Check1->setChecked(false);
    options().controls().Combo2->setCurrentIndex(4); // 「無券」、1,2...
    options().controls().Check2->setChecked(true);
    options().controls().Command5[0]->setBackColor(0x00445566);
    ok();
    EXPECT_TRUE(labelsAre(0x00445566, false));
    // The first label takes the text without a number, so label k shows k - 1: label 2 shows 1,
    // with a leading zero from Check2, and label 50 shows 49.
    EXPECT_EQ(label(1)->text(), QStringLiteral("無 券"));
    EXPECT_EQ(label(2)->text(), QStringLiteral("０１"));
    EXPECT_EQ(label(50)->text(), QStringLiteral("４９"));
    EXPECT_EQ(board().label(0)->text(), placeholder);
    EXPECT_TRUE(board().label(0)->isHidden());

    // Turning the three controls back must undo the effect: label k shows k again without a zero.
    // The colour was not touched, so it stays.
    options().controls().Check1->setChecked(true);
    options().controls().Combo2->setCurrentIndex(0);
    options().controls().Check2->setChecked(false);
    ok();
    EXPECT_TRUE(labelsAre(0x00445566, true));
    EXPECT_EQ(label(1)->text(), QStringLiteral("１"));
    EXPECT_EQ(label(50)->text(), QStringLiteral("５０"));
    // Label 0 stays hidden even when the switch shows the others.
    EXPECT_TRUE(board().label(0)->isHidden());
}

TEST_F(SetProp, FontListsGoToTheStrip) {
    // Values the strip would keep if OK did not hand the lists over.
    strip()->setFontMode(3);
    strip()->setTsugiwaMode(2);
    strip()->setTsugiwaFontMode(2);
    // The rest of the test depends on nothing being chosen in the three lists, since -1 is the
    // value OK has to hand over.
    ASSERT_EQ(options().controls().Combo3->currentIndex(), -1);
    ASSERT_EQ(options().controls().Combo6->currentIndex(), -1);
    ASSERT_EQ(options().controls().Combo5->currentIndex(), -1);
    ok();
    EXPECT_EQ(strip()->FontMode(), -1);
    EXPECT_EQ(strip()->TsugiwaMode(), 0); // the strip stores -1 as 0
    EXPECT_EQ(strip()->TsugiwaFontMode(), -1);

    // The three indexes differ, so a list handed to the wrong property of the strip would show.
    options().controls().Combo3->setCurrentIndex(4);
    options().controls().Combo6->setCurrentIndex(1);
    options().controls().Combo5->setCurrentIndex(3);
    ok();
    EXPECT_EQ(strip()->FontMode(), 4);
    EXPECT_EQ(strip()->TsugiwaMode(), 1);
    EXPECT_EQ(strip()->TsugiwaFontMode(), 3);
}

TEST_F(SetProp, ColoursOfCellsClockAndStrip) {
    // Noted before the first OK, in the order background, base, digit, to be compared after the
    // last one.
    const uint32_t hidden[3] = {cell(0)->BackColor(), cell(0)->BaseForeColor(), cell(0)->DegitForeColor()};
    struct Case {
        uint32_t cells[3], strip[3];
        bool bold, tsugiwaBold;
    };
    // The second case changes each colour and reverses both bold flags, so OK must replace what it
    // set before and turn a flag off as well as on. The flags are opposite within a case, which
    // exposes a mix-up of the two.
    const Case cases[] = {
        {{0x00010203, 0x00040506, 0x00070809}, {0x00111213, 0x00141516, 0x00171819}, true, false},
        {{0x00212223, 0x00242526, 0x00272829}, {0x00313233, 0x00343536, 0x00373839}, false, true},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            options().controls().Command8[static_cast<size_t>(i)]->setBackColor(c.cells[i]);
            options().controls().Command9[static_cast<size_t>(i)]->setBackColor(c.strip[i]);
        }
        options().controls().Check4->setChecked(c.bold);
        options().controls().Check5->setChecked(c.tsugiwaBold);
        ok();
        // Two clock cells and fare cells 1 to 50 share the same three colours, 52 cells in all.
        std::vector<DigitCell*> coloured{board().clockCell(0), board().clockCell(1)};
        for (int k = 1; k <= 50; ++k)
            coloured.push_back(cell(k));
        for (DigitCell* d : coloured) {
            EXPECT_EQ(d->BackColor(), c.cells[0]);
            EXPECT_EQ(d->BaseForeColor(), c.cells[1]);
            EXPECT_EQ(d->DegitForeColor(), c.cells[2]);
        }
        EXPECT_EQ(strip()->BackColor(), c.strip[0]);
        EXPECT_EQ(strip()->ForeColor(), c.strip[1]);
        EXPECT_EQ(strip()->TsugiwaColor(), c.strip[2]);
        EXPECT_EQ(strip()->FontBold(), c.bold);
        EXPECT_EQ(strip()->TsugiwaBold(), c.tsugiwaBold);
    }
    // The hidden cell 0 is no fare cell.
    EXPECT_EQ(cell(0)->BackColor(), hidden[0]);
    EXPECT_EQ(cell(0)->BaseForeColor(), hidden[1]);
    EXPECT_EQ(cell(0)->DegitForeColor(), hidden[2]);
}

TEST_F(SetProp, PerCellOptionsAndValuesStay) {
    // Shift, zero fill and zero mode get different numbers, so that a value lost or put in the
    // wrong property is noticed.
    cell(7)->setShift(2);
    cell(7)->setFillZero(3);
    cell(7)->setZeroMode(1);
    cell(7)->setValue(DegitValue(120));
    struct Options {
        int16_t shift, fillZero, zeroMode;
        DegitValue value;
    };
    std::vector<Options> before;
    for (int k = 1; k <= 50; ++k)
        before.push_back({cell(k)->Shift(), cell(k)->FillZero(), cell(k)->ZeroMode(), cell(k)->Value()});
    // The list starts at cell 1, so index 47 is cell 48. Its shift of 1 gives the test a second
    // cell with a setting that a reset to 0 would destroy.
    ASSERT_EQ(before[47].shift, 1); // cell 48 of the design
    // A colour change gives OK something to apply to the cells; the other properties must come
    // through it unchanged.
    options().controls().Command8[2]->setBackColor(0x000000FF);
    ok();
    for (int k = 1; k <= 50; ++k) {
        SCOPED_TRACE(k);
        const Options& b = before[static_cast<size_t>(k - 1)];
        EXPECT_EQ(cell(k)->Shift(), b.shift);
        EXPECT_EQ(cell(k)->FillZero(), b.fillZero);
        EXPECT_EQ(cell(k)->ZeroMode(), b.zeroMode);
        EXPECT_EQ(cell(k)->Value(), b.value);
    }
}

} // namespace
