// The options window's part of the settings file: blocks 1 to 6.
#include "controls/Kz_Degit.h"
#include "settings/ColorButton.h"
#include "settings/IniFile.h"
#include "settings/frmOption.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

int16_t CheckValue(const QAbstractButton* b) {
    return b->isChecked() ? 1 : 0;
}
int16_t OptionValue(const QAbstractButton* b) {
    return b->isChecked() ? -1 : 0;
}
int16_t ListValue(const QComboBox* c) {
    return static_cast<int16_t>(c->currentIndex());
}

// Setting a value runs the control's handler, and only when the value changes.
void SetCheck(QAbstractButton* b, int16_t v) {
    b->setChecked(v == 1);
}
void SetList(QComboBox* c, int16_t v) {
    c->setCurrentIndex(v);
}

// A stored 0 clears the button, the selected one of its group too, so a pair stored
// as both 0 leaves both unselected, as the file has it. Clearing runs no handler.
void SetOption(QAbstractButton* b, int16_t v) {
    if (v != 0) {
        b->setChecked(true);
        return;
    }
    if (!b->isChecked()) return;
    QButtonGroup* group = b->group();
    const bool exclusive = group && group->exclusive();
    if (group) group->setExclusive(false);
    b->setChecked(false);
    if (group) group->setExclusive(exclusive);
}

// A pair of option buttons, in the order the values are set.
void SetPair(QAbstractButton* first, int16_t v1, QAbstractButton* second, int16_t v2) {
    SetOption(first, v1);
    SetOption(second, v2);
}

} // namespace

void frmOption::GetOptionInfo(IniFile::Settings& s) const {
    for (size_t i = 0; i < 2; ++i)
        s.Folder.Text2[i] = Text2[i]->text();

    IniFile::PanelInfo& panel = s.Panel;
    panel.Check1 = CheckValue(Check1);
    for (size_t i = 0; i < 3; ++i)
        panel.Command5[i] = Command5[i]->BackColor();
    panel.Combo2 = ListValue(Combo2);
    panel.Check2 = CheckValue(Check2);
    for (size_t i = 0; i < 8; ++i)
        panel.Option3[i] = OptionValue(Option3[i]);
    for (size_t i = 0; i < 3; ++i)
        panel.txtSelectPanel[i] = txtSelectPanel[i]->text();

    IniFile::DegitInfo& degit = s.Degit;
    for (size_t i = 0; i < 3; ++i)
        degit.Command8[i] = Command8[i]->BackColor();
    for (size_t i = 0; i < 5; ++i) {
        degit.Check3[i] = CheckValue(Check3[i]);
        degit.Combo4[i] = ListValue(Combo4[i]);
    }

    IniFile::ChimeiInfo& chimei = s.Chimei;
    for (size_t i = 0; i < 3; ++i)
        chimei.Command9[i] = Command9[i]->BackColor();
    chimei.Combo3 = ListValue(Combo3);
    chimei.Check4 = CheckValue(Check4);
    chimei.Combo6 = ListValue(Combo6);
    chimei.Combo5 = ListValue(Combo5);
    chimei.Check5 = CheckValue(Check5);

    IniFile::SoundInfo& sound = s.Sound;
    for (int i : IniFile::SoundTextOrder)
        sound.txtSelectSound[static_cast<size_t>(i)] = txtSelectSound[static_cast<size_t>(i)]->text();
    for (size_t i = 0; i < 4; ++i)
        sound.Option2[i] = OptionValue(Option2[i]);
    for (size_t i = 0; i < 2; ++i) {
        sound.Option6[i] = OptionValue(Option6[i]);
        sound.Option7[i] = OptionValue(Option7[i]);
    }
    sound.Combo1 = ListValue(Combo1);

    IniFile::PreviewInfo& preview = s.Preview;
    preview.chkUseSeiriPrev = CheckValue(chkUseSeiriPrev);
    preview.txtSeiriPlgDir = txtSeiriPlgDir->text();
    for (size_t i = 0; i < 3; ++i)
        preview.Option4[i] = OptionValue(Option4[i]);
    preview.Label10 = Label10->text();
}

// The order is part of the behaviour: each value set runs its handler, which may
// read the values set before it.
void frmOption::SetOptionInfo(const IniFile::Settings& s) {
    for (size_t i = 0; i < 2; ++i)
        Text2[i]->setText(s.Folder.Text2[i]);

    const IniFile::PanelInfo& panel = s.Panel;
    SetCheck(Check1, panel.Check1); // turns Frame3 over
    for (size_t i = 0; i < 3; ++i)
        Command5[i]->setBackColor(panel.Command5[i]);
    SetList(Combo2, panel.Combo2);
    SetCheck(Check2, panel.Check2);
    // Each selection shows or hides the three panel-image frames.
    for (auto [a, b] : {std::pair{0, 1}, {7, 6}, {3, 2}, {4, 5}})
        SetPair(Option3[static_cast<size_t>(a)], panel.Option3[static_cast<size_t>(a)],
                Option3[static_cast<size_t>(b)], panel.Option3[static_cast<size_t>(b)]);
    for (size_t i = 0; i < 3; ++i)
        txtSelectPanel[i]->setText(panel.txtSelectPanel[i]);

    // The board shows the panel and label colour of the selected backlight under the panel options just set.
    const int backlight = peers_.BacklightState();
    peers_.ApplyBacklight(backlight >= 0 ? backlight : 2);

    const IniFile::DegitInfo& degit = s.Degit;
    for (size_t i = 0; i < 3; ++i)
        Command8[i]->setBackColor(degit.Command8[i]);
    // Each check box turns the enabled state of its lists over.
    SetCheck(Check3[0], degit.Check3[0]);
    SetList(Combo4[0], degit.Combo4[0]);
    SetCheck(Check3[4], degit.Check3[4]);
    SetCheck(Check3[1], degit.Check3[1]);
    SetList(Combo4[1], degit.Combo4[1]);
    SetCheck(Check3[2], degit.Check3[2]);
    SetList(Combo4[2], degit.Combo4[2]);
    SetCheck(Check3[3], degit.Check3[3]);
    SetList(Combo4[4], degit.Combo4[4]);
    SetList(Combo4[3], degit.Combo4[3]);

    Kz_Degit1->setBackColor(Command8[0]->BackColor());
    Kz_Degit1->setBaseForeColor(Command8[1]->BackColor());
    Kz_Degit1->setDegitForeColor(Command8[2]->BackColor());

    const IniFile::ChimeiInfo& chimei = s.Chimei;
    Command9[0]->setBackColor(chimei.Command9[0]);
    Command9[1]->setBackColor(chimei.Command9[1]);
    SetList(Combo3, chimei.Combo3);
    SetCheck(Check4, chimei.Check4);
    SetList(Combo6, chimei.Combo6);
    Command9[2]->setBackColor(chimei.Command9[2]);
    SetList(Combo5, chimei.Combo5);
    SetCheck(Check5, chimei.Check5);

    const IniFile::SoundInfo& sound = s.Sound;
    auto text = [&](size_t i) { txtSelectSound[i]->setText(sound.txtSelectSound[i]); };
    text(0);
    text(1);
    SetPair(Option6[0], sound.Option6[0], Option6[1], sound.Option6[1]);
    SetPair(Option2[0], sound.Option2[0], Option2[1], sound.Option2[1]);
    text(7);
    SetList(Combo1, sound.Combo1);
    for (size_t i : {8, 9, 10})
        text(i);
    SetPair(Option7[0], sound.Option7[0], Option7[1], sound.Option7[1]);
    SetPair(Option2[2], sound.Option2[2], Option2[3], sound.Option2[3]);
    for (size_t i : {3, 4, 5, 6})
        text(i);

    const IniFile::PreviewInfo& preview = s.Preview;
    SetCheck(chkUseSeiriPrev, preview.chkUseSeiriPrev); // shows or hides the plug-in and date frames
    txtSeiriPlgDir->setText(preview.txtSeiriPlgDir);
    for (size_t i = 0; i < 3; ++i)
        SetOption(Option4[i], preview.Option4[i]);
    Label10->setText(preview.Label10);

    // Its result is not used here: a stored plug-in that no longer loads is ignored.
    SetPlgin(txtSeiriPlgDir->text());
}
