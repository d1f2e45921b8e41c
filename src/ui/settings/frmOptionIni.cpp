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
    s.Digit = o.Digit;
    s.Chimei = o.Chimei;
    // Sound 2 is not one of the window's: the blocks keep theirs.
    for (int i : IniFile::SoundTextOrder)
        At(s.Sound.soundFiles, i) = At(o.Sound.soundFiles, i);
    s.Sound.soundChoice = o.Sound.soundChoice;
    s.Sound.stepSoundTiming = o.Sound.stepSoundTiming;
    s.Sound.announceSoundTiming = o.Sound.announceSoundTiming;
    s.Sound.stepSoundColumn = o.Sound.stepSoundColumn;
    s.Preview = o.Preview;
}

// The order is part of the behaviour: each value set runs its handler, which may
// read the values set before it.
void frmOption::SetOptionInfo(const IniFile::Settings& s) {
    State& o = *state_;
    for (size_t i = 0; i < 2; ++i)
        SetText(o.Folder.folders[i], s.Folder.folders[i]);

    const IniFile::PanelInfo& panel = s.Panel;
    setLabelsShown(panel.labelsShown == 1);
    for (size_t i = 0; i < 3; ++i)
        SetColour(o.Panel.labelColours[i], panel.labelColours[i]);
    SetList(o.Panel.numberingStyle, panel.numberingStyle, frmOptionLists::Numbering);
    SetCheck(o.Panel.leadingZero, panel.leadingZero);
    // Each selection shows or hides the three panel-image frames.
    for (auto [a, b] : {std::pair{0, 1}, {7, 6}, {3, 2}, {4, 5}})
        for (int i : {a, b})
            SetOption(o.Panel.panelChoice.data(), i & ~1, 2, i, At(panel.panelChoice, i),
                      [this, i] { Option3_Click(i); });
    for (size_t i = 0; i < 3; ++i)
        SetText(o.Panel.userPanelFiles[i], panel.userPanelFiles[i]);

    // The board shows the panel and label colour of the selected backlight under the panel options just set.
    emit backlightOptionsChanged();

    const IniFile::DegitInfo& digit = s.Digit;
    for (size_t i = 0; i < 3; ++i)
        SetColour(o.Digit.cellColours[i], digit.cellColours[i]);
    // Each check box turns the enabled state of its lists over.
    auto check = [&](size_t i) {
        SetCheck(o.Digit.infoDigitOn[i], digit.infoDigitOn[i],
                 [this, i] { Check3_Click(static_cast<int>(i)); });
    };
    auto list = [&](size_t i) {
        SetList(o.Digit.infoDigitCell[i], digit.infoDigitCell[i],
                i == 4 ? frmOptionLists::Columns : frmOptionLists::Cells);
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
    SetColour(o.Chimei.stripColours[0], chimei.stripColours[0]);
    SetColour(o.Chimei.stripColours[1], chimei.stripColours[1]);
    SetList(o.Chimei.nameFont, chimei.nameFont, frmOptionLists::NameFonts);
    SetCheck(o.Chimei.nameBold, chimei.nameBold);
    SetList(o.Chimei.tsugiwaMode, chimei.tsugiwaMode, frmOptionLists::Tsugiwa);
    SetColour(o.Chimei.stripColours[2], chimei.stripColours[2]);
    SetList(o.Chimei.tsugiwaFont, chimei.tsugiwaFont, frmOptionLists::TsugiwaFonts);
    SetCheck(o.Chimei.tsugiwaBold, chimei.tsugiwaBold);

    const IniFile::SoundInfo& sound = s.Sound;
    auto text = [&](size_t i) { SetText(o.Sound.soundFiles[i], sound.soundFiles[i]); };
    auto pair = [this](std::array<int16_t, 2>& values, const std::array<int16_t, 2>& stored) {
        for (int i = 0; i < 2; ++i)
            SetOption(values.data(), 0, 2, i, At(stored, i));
    };
    auto step = [&](int first) {
        for (int i = first; i < first + 2; ++i)
            SetOption(o.Sound.soundChoice.data(), first, 2, i, At(sound.soundChoice, i));
    };
    text(0);
    text(1);
    pair(o.Sound.stepSoundTiming, sound.stepSoundTiming);
    step(0);
    text(7);
    SetList(o.Sound.stepSoundColumn, sound.stepSoundColumn, frmOptionLists::Columns);
    for (size_t i : {8, 9, 10})
        text(i);
    pair(o.Sound.announceSoundTiming, sound.announceSoundTiming);
    step(2);
    for (size_t i : {3, 4, 5, 6})
        text(i);

    const IniFile::PreviewInfo& preview = s.Preview;
    // Shows or hides the plug-in and date frames.
    SetCheck(o.Preview.previewOn, preview.previewOn, [this] { chkUseSeiriPrev_Click(); });
    SetText(o.Preview.pluginPath, preview.pluginPath);
    for (int i = 0; i < 3; ++i)
        SetOption(o.Preview.dateMode.data(), 0, 3, i, At(preview.dateMode, i));
    SetText(o.Preview.fixedDate, preview.fixedDate);

    // Its result is not used here: a stored plug-in that no longer loads is ignored.
    SetPlgin(o.Preview.pluginPath);
}
