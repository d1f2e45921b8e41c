// Pushing the display options onto the board.
#include "board/Form1.h"
#include "board/SeirikenLabel.h"
#include "controls/ChimeiCtl_C2.h"
#include "controls/Kz_Degit.h"
#include "settings/ColorButton.h"
#include "settings/frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

void frmOption::SetProp() {
    Form1& board = peers_.Board();

    const bool labelsOn = Check1->isChecked();
    for (int k = 1; k <= 50; ++k)
        board.lblSeiriNum[static_cast<size_t>(k)]->setVisible(labelsOn);

    IniIO::SeirikenNumSet(board, static_cast<int16_t>(Combo2->currentIndex()), Check2->isChecked() ? 1 : 0);

    const int backlight = peers_.BacklightState();
    const uint32_t labelColour = backlight >= 0 ? Command5[static_cast<size_t>(backlight)]->BackColor() : 0;
    for (int k = 1; k <= 50; ++k)
        board.lblSeiriNum[static_cast<size_t>(k)]->setForeColor(labelColour);

    auto colourCell = [this](Kz_Degit* cell) {
        cell->setBackColor(Command8[0]->BackColor());
        cell->setBaseForeColor(Command8[1]->BackColor());
        cell->setDegitForeColor(Command8[2]->BackColor());
    };
    for (int k = 1; k <= 50; ++k)
        colourCell(board.Degit[static_cast<size_t>(k)]);
    for (Kz_Degit* clock : board.TimeDegit)
        colourCell(clock);

    ChimeiCtl_C2* strip = board.ChimeiCtl;
    strip->setBackColor(Command9[0]->BackColor());
    strip->setForeColor(Command9[1]->BackColor());
    strip->setFontMode(static_cast<int16_t>(Combo3->currentIndex()));
    strip->setFontBold(Check4->isChecked());
    strip->setTsugiwaMode(static_cast<int16_t>(Combo6->currentIndex()));
    strip->setTsugiwaColor(Command9[2]->BackColor());
    strip->setTsugiwaFontMode(static_cast<int16_t>(Combo5->currentIndex()));
    strip->setTsugiwaBold(Check5->isChecked());

    peers_.ApplyBacklight(backlight >= 0 ? backlight : 2);
}
