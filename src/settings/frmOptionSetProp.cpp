// Pushing the display options onto the board.
#include "board/Form1.h"
#include "board/SeirikenLabel.h"
#include "controls/ChimeiCtl_C2.h"
#include "board/BoardCell.h"
#include "platform/At.h"
#include "settings/frmOption.h"

using platform::At;

void frmOption::SetProp() {
    Form1& board = peers_.Board();

    const bool labelsOn = labelsShown();
    // The board's label and cell arrays are used from 1 to 50 here, so the loops do not start at
    // 0.
    for (int k = 1; k <= 50; ++k)
        At(board.lblSeiriNum, k)->setVisible(labelsOn);

    IniIO::SeirikenNumSet(board, static_cast<int16_t>(labelNumbering()), labelLeadingZero() ? 1 : 0);

    const int backlight = peers_.BacklightState();
    // With no backlight chosen the state is -1, which must not be used as a colour index, so the
    // colour falls back to 0 (black). The local variable hides the member function of the same
    // name, hence this->.
    const uint32_t labelColour = backlight >= 0 ? this->labelColour(backlight) : 0;
    for (int k = 1; k <= 50; ++k)
        At(board.lblSeiriNum, k)->setForeColor(labelColour);
    board.lblPage->setForeColor(labelColour);

    auto colourCell = [this](DegitCell* cell) {
        cell->setBackColor(cellColour(0));
        cell->setBaseForeColor(cellColour(1));
        cell->setDegitForeColor(cellColour(2));
    };
    for (int k = 1; k <= 50; ++k)
        colourCell(At(board.Degit, k));
    for (DegitCell* clock : board.TimeDegit)
        colourCell(clock);

    ChimeiCtl_C2* strip = board.ChimeiCtl;
    strip->setBackColor(stripColour(0));
    strip->setForeColor(stripColour(1));
    strip->setFontMode(static_cast<int16_t>(nameFontMode()));
    strip->setFontBold(nameBold());
    strip->setTsugiwaMode(static_cast<int16_t>(tsugiwaMode()));
    strip->setTsugiwaColor(stripColour(2));
    strip->setTsugiwaFontMode(static_cast<int16_t>(tsugiwaFontMode()));
    strip->setTsugiwaBold(tsugiwaBold());

    // Runs after the label colour is set above, since the handler puts a label colour on the board
    // too. A state of -1 is passed as 2 (ON2), as in SetOptionInfo.
    peers_.ApplyBacklight(backlight >= 0 ? backlight : 2);
}
