// Putting one stop of the loaded route onto the board.
#include "core/platform/At.h"
#include "core/stepping/DispRules.h"
#include "core/stepping/mdlRoute.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/settings/frmOption.h"
#include "ui/stepping/frmCtl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

using platform::At;

bool frmCtl::lateNight() const {
    return Check2->isChecked();
}

BoardStop frmCtl::StopFor(int16_t stopNo) {
    Form1& board = peers_.Board();
    frmOption& options = peers_.Options();
    const int rowNo = std::clamp<int>(stopNo, 1, FareFile::MaxRecords);
    const StopRecord& row = At(route_.StopTable, rowNo);
    // One of fifty tickets or fewer writes the cells, as the board always did; one of more
    // writes its tickets' fares, and the page shown takes them into the cells.
    BoardStop stop;
    stop.row = rowNo;
    stop.lateNight = lateNight();
    stop.firstTicket = std::max<int>(route_.SectionNo, 1);
    stop.lastTicket = board.pages().paged() ? board.pages().tickets() : 50;
    for (int i = stop.firstTicket; i <= stop.lastTicket; ++i) {
        const int k = (i - 1) % TicketPages::PerPage + 1;
        At(stop.fares, i) = DispRules::Fare(At(row.Cols, i), stop.lateNight, board.cell(k)->Keta());
    }
    auto info = [&](int listIndex, const DegitValue& v) { stop.info.emplace_back(DispRules::CellOf(listIndex), v); };
    if (options.infoDigitShown(0))
        info(options.infoDigitCellIndex(0), DispRules::StopNumber(stopNo, options.stopsCountFromZero()));
    if (options.infoDigitShown(1)) info(options.infoDigitCellIndex(1), row.TicketNo);
    if (options.infoDigitShown(2)) info(options.infoDigitCellIndex(2), route_.RouteNo);
    if (options.infoDigitShown(3))
        info(options.infoDigitCellIndex(3), DispRules::DataColumn(row, options.infoDataColumnIndex()));
    return stop;
}

void frmCtl::DispData(int16_t stopNo) {
    Form1& board = peers_.Board();
    frmOption& options = peers_.Options();
    const StopRecord& row = At(route_.StopTable, std::clamp<int>(stopNo, 1, FareFile::MaxRecords));
    board.ShowFares(StopFor(stopNo));

    DrawTicketPreview(stopNo);
    if (stopNo != shownStop_ || route_.RouteNo != shownRoute_) {
        shownStop_ = stopNo;
        shownRoute_ = route_.RouteNo;
        emit StopShown(stopNo, row.StopName);
    }

    board.ShowName(row.StopName, static_cast<int16_t>(options.tsugiwaMode()), stopNo < 2);
    PrepareNextStop(stopNo);
}

void frmCtl::PrepareNextStop(int16_t stopNo) {
    // Once this stop is on the screen, the next one is drawn ahead while the panel idles.
    const quint64 shown = ++prepared_;
    QTimer::singleShot(PrepareDelayMs, this, [this, shown, stopNo] {
        if (shown != prepared_ || stopNo >= route_.StopCount) return;
        const auto next = static_cast<int16_t>(stopNo + 1);
        peers_.Board().PrepareStop(StopFor(next), At(route_.StopTable, next).StopName);
    });
}
