// The options window's part of the settings file: blocks 1 to 6.
#include "core/platform/At.h"
#include "core/settings/IniFile.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionState.h"

using platform::At;

void frmOption::GetOptionInfo(IniFile::Settings& s) const {
    const State& o = *state_;
    s.Folder = o.Folder;
    s.Panel = o.Panel;
    s.Degit = o.Degit;
    s.Chimei = o.Chimei;
    // Sound 2 is not one of the window's: the blocks keep theirs.
    for (int i : IniFile::SoundTextOrder)
        At(s.Sound.txtSelectSound, i) = At(o.Sound.txtSelectSound, i);
    s.Sound.Option2 = o.Sound.Option2;
    s.Sound.Option6 = o.Sound.Option6;
    s.Sound.Option7 = o.Sound.Option7;
    s.Sound.Combo1 = o.Sound.Combo1;
    s.Preview = o.Preview;
}

// The order is part of the behaviour: each value set runs its handler, which may
// read the values set before it.
void frmOption::SetOptionInfo(const IniFile::Settings& s) {
    State& o = *state_;
    for (size_t i = 0; i < 2; ++i)
        SetText(o.Folder.Text2[i], s.Folder.Text2[i]);

    const IniFile::PanelInfo& panel = s.Panel;
    setLabelsShown(panel.Check1 == 1);
    for (size_t i = 0; i < 3; ++i)
        SetColour(o.Panel.Command5[i], panel.Command5[i]);
    SetList(o.Panel.Combo2, panel.Combo2, frmOptionLists::Numbering);
    SetCheck(o.Panel.Check2, panel.Check2);
    // Each selection shows or hides the three panel-image frames.
    for (auto [a, b] : {std::pair{0, 1}, {7, 6}, {3, 2}, {4, 5}})
        for (int i : {a, b})
            SetOption(o.Panel.Option3.data(), i & ~1, 2, i, At(panel.Option3, i),
                      [this, i] { Option3_Click(i); });
    for (size_t i = 0; i < 3; ++i)
        SetText(o.Panel.txtSelectPanel[i], panel.txtSelectPanel[i]);

    // The board shows the panel and label colour of the selected backlight under the panel options just set.
    emit backlightOptionsChanged();

    const IniFile::DegitInfo& degit = s.Degit;
    for (size_t i = 0; i < 3; ++i)
        SetColour(o.Degit.Command8[i], degit.Command8[i]);
    // Each check box turns the enabled state of its lists over.
    auto check = [&](size_t i) {
        SetCheck(o.Degit.Check3[i], degit.Check3[i], [this, i] { Check3_Click(static_cast<int>(i)); });
    };
    auto list = [&](size_t i) {
        SetList(o.Degit.Combo4[i], degit.Combo4[i], i == 4 ? frmOptionLists::Columns : frmOptionLists::Cells);
    };
    check(0);
    list(0);
    check(4);
    check(1);
    list(1);
    check(2);
    list(2);
    check(3);
    list(4);
    list(3);

    const IniFile::ChimeiInfo& chimei = s.Chimei;
    SetColour(o.Chimei.Command9[0], chimei.Command9[0]);
    SetColour(o.Chimei.Command9[1], chimei.Command9[1]);
    SetList(o.Chimei.Combo3, chimei.Combo3, frmOptionLists::NameFonts);
    SetCheck(o.Chimei.Check4, chimei.Check4);
    SetList(o.Chimei.Combo6, chimei.Combo6, frmOptionLists::Tsugiwa);
    SetColour(o.Chimei.Command9[2], chimei.Command9[2]);
    SetList(o.Chimei.Combo5, chimei.Combo5, frmOptionLists::TsugiwaFonts);
    SetCheck(o.Chimei.Check5, chimei.Check5);

    const IniFile::SoundInfo& sound = s.Sound;
    auto text = [&](size_t i) { SetText(o.Sound.txtSelectSound[i], sound.txtSelectSound[i]); };
    auto pair = [this](std::array<int16_t, 2>& values, const std::array<int16_t, 2>& stored) {
        for (int i = 0; i < 2; ++i)
            SetOption(values.data(), 0, 2, i, At(stored, i));
    };
    auto step = [&](int first) {
        for (int i = first; i < first + 2; ++i)
            SetOption(o.Sound.Option2.data(), first, 2, i, At(sound.Option2, i));
    };
    text(0);
    text(1);
    pair(o.Sound.Option6, sound.Option6);
    step(0);
    text(7);
    SetList(o.Sound.Combo1, sound.Combo1, frmOptionLists::Columns);
    for (size_t i : {8, 9, 10})
        text(i);
    pair(o.Sound.Option7, sound.Option7);
    step(2);
    for (size_t i : {3, 4, 5, 6})
        text(i);

    const IniFile::PreviewInfo& preview = s.Preview;
    // Shows or hides the plug-in and date frames.
    SetCheck(o.Preview.chkUseSeiriPrev, preview.chkUseSeiriPrev, [this] { chkUseSeiriPrev_Click(); });
    SetText(o.Preview.txtSeiriPlgDir, preview.txtSeiriPlgDir);
    for (int i = 0; i < 3; ++i)
        SetOption(o.Preview.Option4.data(), 0, 3, i, At(preview.Option4, i));
    SetText(o.Preview.Label10, preview.Label10);

    // Its result is not used here: a stored plug-in that no longer loads is ignored.
    SetPlgin(o.Preview.txtSeiriPlgDir);
}
