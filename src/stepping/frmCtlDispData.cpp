// Putting one stop of the loaded route onto the board.
#include "board/Form1.h"
#include "controls/ChimeiCtl_C2.h"
#include "board/BoardCell.h"
#include "platform/At.h"
#include "settings/frmOption.h"
#include "stepping/DispRules.h"
#include "stepping/frmCtl.h"
#include "stepping/mdlRoute.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using platform::At;

bool frmCtl::lateNight() const {
    return Check2->isChecked();
}

void frmCtl::DispData(int16_t stopNo) {
    Form1& board = peers_.Board();
    frmOption& options = peers_.Options();
    const StopRecord& row = At(route_.StopTable, std::clamp<int>(stopNo, 1, mdlRoute::MaxRows));
    auto cell = [&](int listIndex) { return At(board.Degit, DispRules::CellOf(listIndex)); };

    const bool night = lateNight();
    for (int i = route_.SectionNo; i <= 50; ++i) {
        if (i < 1) continue;
        At(board.Degit, i)->setValue(DispRules::Fare(At(row.Cols, i), night, At(board.Degit, i)->Keta()));
    }
    if (options.infoDigitShown(0))
        cell(options.infoDigitCellIndex(0))
            ->setValue(DispRules::StopNumber(stopNo, options.stopsCountFromZero()));
    if (options.infoDigitShown(1)) cell(options.infoDigitCellIndex(1))->setValue(row.TicketNo);
    if (options.infoDigitShown(2)) cell(options.infoDigitCellIndex(2))->setValue(route_.RouteNo);
    if (options.infoDigitShown(3))
        cell(options.infoDigitCellIndex(3))
            ->setValue(DispRules::DataColumn(row, options.infoDataColumnIndex()));

    DrawTicketPreview(stopNo);
    if (stopNo != shownStop_ || route_.RouteNo != shownRoute_) {
        shownStop_ = stopNo;
        shownRoute_ = route_.RouteNo;
        emit StopShown(stopNo, row.StopName);
    }

    const int16_t mode = static_cast<int16_t>(options.tsugiwaMode());
    ChimeiCtl_C2* strip = board.ChimeiCtl;
    if (stopNo < 2) {
        strip->setTsugiwaMode(0);
        strip->SetChimei(row.StopName);
        strip->setTsugiwaMode(mode);
    } else {
        strip->setTsugiwaMode(mode);
        strip->SetChimei(row.StopName);
    }
}
