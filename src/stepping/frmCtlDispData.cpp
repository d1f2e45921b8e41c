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
    // The row number is clamped, so stop 0 reads row 1, while stopNo itself goes on unclamped to
    // the stop number cell and the name strip.
    const StopRecord& row = At(route_.StopTable, std::clamp<int>(stopNo, 1, mdlRoute::MaxRows));
    TicketPages& pages = board.Pages;
    const bool paged = pages.paged();
    // One of fifty tickets or fewer writes the cells, as the board always did; one of more
    // writes its tickets' fares, and the page shown takes them into the cells.
    auto info = [&](int listIndex, const DegitValue& v) {
        // A list with no choice lands on the hidden cell 0, which is written like any other but
        // never copied to the pages.
        const int k = DispRules::CellOf(listIndex);
        At(board.Degit, k)->setValue(v);
        // A place on the board: the same cell on every page.
        if (paged && k > 0)
            for (int t = k; t <= TicketPages::MaxTickets; t += TicketPages::PerPage)
                pages.setValue(t, v);
    };

    const bool night = lateNight();
    const int last = paged ? pages.tickets() : 50;
    // Starts at the current section, so fares below it keep the values they already had.
    for (int i = route_.SectionNo; i <= last; ++i) {
        if (i < 1) continue;
        // The cell a ticket occupies on its page: with 50 per page, ticket 51 is cell 1 and ticket
        // 100 is cell 50.
        const int k = (i - 1) % TicketPages::PerPage + 1;
        const DegitValue fare = DispRules::Fare(At(row.Cols, i), night, At(board.Degit, k)->Keta());
        if (paged)
            pages.setValue(i, fare);
        else
            At(board.Degit, i)->setValue(fare);
    }
    // The information digits come after the fares, so a cell chosen for both shows the
    // information.
    if (options.infoDigitShown(0))
        info(options.infoDigitCellIndex(0), DispRules::StopNumber(stopNo, options.stopsCountFromZero()));
    if (options.infoDigitShown(1)) info(options.infoDigitCellIndex(1), row.TicketNo);
    if (options.infoDigitShown(2)) info(options.infoDigitCellIndex(2), route_.RouteNo);
    if (options.infoDigitShown(3))
        info(options.infoDigitCellIndex(3), DispRules::DataColumn(row, options.infoDataColumnIndex()));
    if (paged) {
        if (board.Paging())
            board.ShowPage(board.Pages.page());
        else
            board.StartPaging();
    } else {
        // Without paging the cells are the source: copying all of them, those below the section
        // included, keeps the first page equal to the board.
        for (int k = 1; k <= TicketPages::PerPage; ++k)
            pages.setValue(k, At(board.Degit, k)->Value());
    }
    pages.setShown(std::clamp<int>(stopNo, 1, mdlRoute::MaxRows) - 1, night);
    emit board.PagesWritten();

    DrawTicketPreview(stopNo);
    // Drawing the same stop of the same route again does not emit StopShown a second time.
    if (stopNo != shownStop_ || route_.RouteNo != shownRoute_) {
        shownStop_ = stopNo;
        shownRoute_ = route_.RouteNo;
        emit StopShown(stopNo, row.StopName);
    }

    const int16_t mode = static_cast<int16_t>(options.tsugiwaMode());
    ChimeiCtl_C2* strip = board.ChimeiCtl;
    // For the first stop the name is set under mode 0 and the chosen mode restored afterwards;
    // later stops need the mode in place before the name.
    if (stopNo < 2) {
        strip->setTsugiwaMode(0);
        strip->SetChimei(row.StopName);
        strip->setTsugiwaMode(mode);
    } else {
        strip->setTsugiwaMode(mode);
        strip->SetChimei(row.StopName);
    }
}
