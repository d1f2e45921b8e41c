// Announcing the display options to the board.
#include "ui/settings/frmOption.h"

// The look travels inside the signal as a complete copy, while the backlight signal carries no
// values.
void frmOption::SetProp() {
    emit lookChanged(look());
    emit backlightOptionsChanged();
}

// Builds a fresh value from the window's getters on each call, so later option changes do not
// alter a look already handed out.
BoardLook frmOption::look() const {
    BoardLook l;
    l.labelsShown = labelsShown();
    l.labelNumbering = static_cast<int16_t>(labelNumbering());
    l.labelLeadingZero = labelLeadingZero();
    for (int part = 0; part < 3; ++part) {
        l.cellColours[static_cast<size_t>(part)] = cellColour(part);
        l.stripColours[static_cast<size_t>(part)] = stripColour(part);
    }
    l.nameFontMode = static_cast<int16_t>(nameFontMode());
    l.nameBold = nameBold();
    l.tsugiwaMode = static_cast<int16_t>(tsugiwaMode());
    l.tsugiwaFontMode = static_cast<int16_t>(tsugiwaFontMode());
    l.tsugiwaBold = tsugiwaBold();
    return l;
}
