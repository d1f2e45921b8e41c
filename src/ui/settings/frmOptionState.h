#pragma once

// What the options window holds, whether or not its controls exist yet.

#include "core/settings/IniFile.h"
#include "ui/settings/frmOption.h"

#include <QStringList>

struct frmOption::State {
    IniFile::FolderInfo Folder;
    IniFile::PanelInfo Panel;
    IniFile::DegitInfo Digit;
    IniFile::ChimeiInfo Chimei;
    IniFile::SoundInfo Sound;
    IniFile::PreviewInfo Preview;

    // What the handlers have done to the window's own controls. Each check box's
    // handler turns its controls' enabled state over on every change, so these follow
    // the changes, not the value.
    bool labelFrameOn = true;         // Frame3, by Check1
    std::array<bool, 5> infoListOn{}; // Combo4, by Check3
    bool countFromZeroOn = false;     // Check3(4), by Check3(0)
    bool panelFramesShown = false;    // Frame6, by Option3
    bool previewFramesShown = false;  // Frame10 and Frame7, by chkUseSeiriPrev
    QStringList pluginProperties;     // List1
    QString pluginComment;            // txtPlginComment
};

namespace frmOptionLists {
// How many entries each list holds; a stored index outside chooses none, as a list does.
constexpr int Numbering = 12;   // Combo2
constexpr int Cells = 50;       // Combo4(0 to 3)
constexpr int Columns = 150;    // Combo4(4), Combo1
constexpr int NameFonts = 5;    // Combo3
constexpr int Tsugiwa = 3;      // Combo6
constexpr int TsugiwaFonts = 4; // Combo5
} // namespace frmOptionLists
