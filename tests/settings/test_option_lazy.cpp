// The options window holds its options before its controls exist: controls made
// after the settings are set show exactly what controls made before show, and the
// options read the same either way.
#include "core/settings/IniFile.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/controls/Kz_Degit.h"
#include "ui/settings/ColorButton.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Every control of the window as a user would see it, in the order they were made.
std::vector<std::string> Snapshot(frmOption& w) {
    // Has to come first: a window whose controls are not made yet would otherwise give an empty
    // list.
    w.controls();
    std::vector<std::string> out;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        // Being enabled is asked relative to the window, so a control inside a disabled frame
        // counts as disabled. isHidden() gives a usable answer even though the window was never
        // shown.
        QString line = QString::fromLatin1(c->metaObject()->className()) + u' ' +
                       (c->isEnabledTo(&w) ? u'E' : u'-') + (c->isHidden() ? u'H' : u'V');
        // These tests are not alternatives: a control that matches more than one type adds a part
        // to its line for each.
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            line += u' ' + b->text() + (b->isChecked() ? u'*' : u' ');
        if (auto* b = qobject_cast<ColorButton*>(c)) line += QString::number(b->BackColor(), 16);
        if (auto* e = qobject_cast<QLineEdit*>(c)) line += u' ' + e->text();
        // An index of -1 stays visible in the line, so a list with no choice differs from one at
        // its first entry.
        if (auto* l = qobject_cast<QComboBox*>(c)) line += u' ' + QString::number(l->currentIndex());
        if (auto* l = qobject_cast<QLabel*>(c)) line += u' ' + l->text();
        if (auto* l = qobject_cast<QListWidget*>(c))
            for (int i = 0; i < l->count(); ++i)
                line += u'|' + l->item(i)->text();
        if (auto* t = qobject_cast<QPlainTextEdit*>(c)) line += u' ' + t->toPlainText();
        if (auto* d = qobject_cast<Kz_Degit*>(c))
            line += QStringLiteral(" %1 %2 %3")
                        .arg(d->BackColor())
                        .arg(d->BaseForeColor())
                        .arg(d->DegitForeColor());
        out.push_back(line.toStdString());
    }
    return out;
}

// Fills the folder, panel, digit, strip, sound and preview settings, including indexes out of
// range and flags other than 0 and -1. On such values the two ways of making the controls could
// most easily come apart.
IniFile::Settings Everything() {
    IniFile::Settings s;
    s.Folder.folders = {QStringLiteral("/運賃"), QStringLiteral("/放送")};
    s.Panel.labelsShown = 0;
    s.Panel.labelColours = {0x010203, 0x040506, 0x070809};
    s.Panel.numberingStyle = 11;
    s.Panel.leadingZero = 1;
    // In each of the pairs 0/1, 2/3, 4/5 and 6/7 one entry is -1, for the selected button, and the
    // other is 0.
    s.Panel.panelChoice = {0, -1, -1, 0, 0, -1, -1, 0};
    s.Panel.userPanelFiles = {QStringLiteral("off.bmp"), QStringLiteral("on1.bmp"),
                              QStringLiteral("on2.bmp")};
    s.Digit.cellColours = {0x0A0B0C, 0x0D0E0F, 0x101112};
    s.Digit.infoDigitOn = {1, 1, 0, 1, 1};
    s.Digit.infoDigitCell = {49, 60, -5, 2, 149}; // two outside their lists: none chosen
    s.Chimei.stripColours = {0x111111, 0x222222, 0x333333};
    s.Chimei.nameFont = 4;
    s.Chimei.nameBold = 1;
    s.Chimei.tsugiwaMode = 2;
    s.Chimei.tsugiwaFont = 9;
    s.Chimei.tsugiwaBold = -1; // not 1: off
    // The names run from 音0.wav to 音10.wav, so two files in swapped places would show.
    for (size_t i = 0; i < 11; ++i)
        s.Sound.soundFiles[i] = QStringLiteral("音%1.wav").arg(i);
    s.Sound.soundChoice = {0, -1, 0, 0}; // the tape's pair stored with neither selected
    s.Sound.stepSoundTiming = {-1, 0};
    s.Sound.announceSoundTiming = {5, -1}; // any non-zero selects
    s.Sound.stepSoundColumn = 7;
    s.Preview.previewOn = 1;
    s.Preview.pluginPath = QStringLiteral(FARAVEL_SOURCE_DIR "/samples/classic.4SP");
    s.Preview.dateMode = {0, 0, -1};
    s.Preview.fixedDate = QStringLiteral("2001/02/03");
    return s;
}

} // namespace

// Takes two windows through the same loads and setters, one with its controls made beforehand and
// one without. The options are compared first, because Snapshot makes the late window's controls
// and would end the difference under test.
TEST(OptionLazy, ControlsMadeAfterTheSettingsShowWhatControlsMadeBeforeShow) {
    IniFile::Settings off = Everything();
    off.Panel.labelsShown = 1;
    // The reverse of the choice in Everything(), entry by entry, so the second load has to move
    // each of these pairs.
    off.Panel.panelChoice = {-1, 0, 0, -1, -1, 0, 0, -1};
    off.Digit.infoDigitOn = {0, 0, 1, 0, 0};
    off.Preview.previewOn = 0;
    off.Preview.pluginPath.clear();
    struct Case {
        const char* name;
        std::vector<IniFile::Settings> loads; // in order, each over the one before
        std::function<void(frmOption&)> also; // set from code after the loads
    } cases[] = {
        {"defaults", {}, nullptr},
        {"everything", {Everything()}, nullptr},
        // The handlers turn their controls over: a second load turns them back.
        {"everything, then turned back", {Everything(), off}, nullptr},
        {"the start-up's values",
         {},
         [](frmOption& o) {
             o.setLabelsShown(false);
             o.setLabelColour(2, 0xABCDEF);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets two new windows, so nothing carries over from the case before.
        frmOption early(testsupport::Stub(), testsupport::Settings().CustomColors);
        testsupport::Wiring().ListenTo(early);
        frmOption late(testsupport::Stub(), testsupport::Settings().CustomColors);
        testsupport::Wiring().ListenTo(late);
        early.controls();
        for (frmOption* w : {&early, &late}) {
            for (const IniFile::Settings& s : c.loads)
                w->SetOptionInfo(s);
            if (c.also) c.also(*w);
        }
        // If a load or setter had made the controls, late would be no different from early and the
        // comparisons below would prove nothing.
        EXPECT_FALSE(late.ControlsBuilt());
        IniFile::Settings fromEarly, fromLate;
        early.GetOptionInfo(fromEarly);
        late.GetOptionInfo(fromLate);
        EXPECT_EQ(fromEarly, fromLate);
        EXPECT_EQ(Snapshot(early), Snapshot(late));
        // By now both windows have their controls. Reading the options again shows that making
        // them late did not change these values.
        EXPECT_EQ(early.ticketDateMode(), late.ticketDateMode());
        EXPECT_EQ(early.infoDigitCellIndex(1), late.infoDigitCellIndex(1));
    }
    testsupport::Wiring().DestroyAll();
}

// The opposite direction: values are changed on the controls and read back through the window's
// own accessors, with no OK and no load in between.
TEST(OptionLazy, ControlsHandEveryChangeToTheOptions) {
    frmOption w(testsupport::Stub(), testsupport::Settings().CustomColors);
    testsupport::Wiring().ListenTo(w);
    frmOptionControls& c = w.controls();
    c.Text2[0]->setText(QStringLiteral("/路線"));
    c.Option6[0]->setChecked(true);
    // Button 3 clears button 2 of its pair, which is why tapeSoundAlways() is expected to be false
    // below.
    c.Option2[3]->setChecked(true);
    c.Combo1->setCurrentIndex(4);
    c.Combo6->setCurrentIndex(2);
    c.Check3[1]->setChecked(true);
    c.Combo4[1]->setCurrentIndex(9);
    c.Command9[2]->setBackColor(0x123456);
    c.Option4[1]->setChecked(true);
    c.txtSelectSound[7]->setText(QStringLiteral("step.wav"));
    EXPECT_EQ(w.fareFolder(), QStringLiteral("/路線"));
    EXPECT_TRUE(w.stepSoundSynchronous());
    EXPECT_FALSE(w.tapeSoundAlways());
    EXPECT_EQ(w.stepSoundColumnIndex(), 4);
    EXPECT_EQ(w.tsugiwaMode(), 2);
    EXPECT_TRUE(w.infoDigitShown(1));
    EXPECT_EQ(w.infoDigitCellIndex(1), 9);
    EXPECT_EQ(w.stripColour(2), 0x123456u);
    EXPECT_EQ(w.ticketDateMode(), 1);
    EXPECT_EQ(w.soundFile(7), QStringLiteral("step.wav"));
}

// Uses the options window owned by the wiring. The first check must run before a call to
// controls(), since that call would make them.
TEST(OptionLazy, TheStartUpLeavesTheControlsUnmadeAndShowingMakesThem) {
    frmOption& w = testsupport::Wiring().Options();
    EXPECT_FALSE(w.ControlsBuilt());
    // Set while there are no controls. The cleared Check1 and the disabled Frame3 after show()
    // prove that the stored value reached them when they were made.
    w.setLabelsShown(false);
    w.show();
    EXPECT_TRUE(w.ControlsBuilt());
    EXPECT_FALSE(w.controls().Check1->isChecked());
    EXPECT_FALSE(w.controls().Frame3->isEnabledTo(&w));
    w.hide();
    testsupport::Wiring().DestroyAll();
}
