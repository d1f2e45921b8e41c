// The control panel's part of the settings file: block 7.
#include "core/platform/ScreenPlace.h"
#include "core/platform/Twips.h"
#include "core/settings/IniFile.h"
#include "ui/stepping/frmCtl.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>

IniFile::CtrlDataInfo frmCtl::GetCtrlDataInfo() const {
    IniFile::CtrlDataInfo info;
    info.HiddenFrame = HiddenFrame;
    info.stripScroll = {HScroll1[0]->value(), HScroll1[1]->value()};
    info.lateNight = Check2->isChecked() ? 1 : 0;
    info.previewPaneOpen = Check4->isChecked() ? 1 : 0;
    info.Left = platform::Twips(x());
    info.Top = platform::Twips(y());
    return info;
}

void frmCtl::SetCtrlDataInfo(const IniFile::CtrlDataInfo& info) {
    // Restored as stored while some of the panel can be grabbed, since it is the only
    // way to quit; a place no screen reaches any more gives the start-up's corner.
    const QPoint stored(platform::Px(info.Left), platform::Px(info.Top));
    if (platform::Reachable(QRect(stored, frameGeometry().size()), platform::ScreenRects()))
        platform::MoveFrameTo(*this, stored);
    else
        move(platform::BottomRightPlace(*this));
    // Each change shows the value beside its bar and passes both to the strip.
    HScroll1[0]->setValue(info.stripScroll[0]);
    HScroll1[1]->setValue(info.stripScroll[1]);
    HiddenFrame = info.HiddenFrame;
    Check4->setChecked(info.previewPaneOpen == 1); // opens or closes the preview pane
    Check2->setChecked(info.lateNight == 1);
    // 0 or 1 sends that frame behind the other; another value changes nothing.
    Frame1_DblClick(HiddenFrame);
}
