// What the control panel shows on the board: stops, the route set, the display clear.
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>

// Where the route is paged, the fares go only into Pages, and ShowPage or StartPaging brings them
// to the cells. Otherwise the cells are written directly, so lastTicket must stay within Degit's
// 51 slots.
void Form1::ShowFares(const BoardStop& stop) {
    const bool paged = Pages.paged();
    for (int i = stop.firstTicket; i <= stop.lastTicket; ++i) {
        const DegitValue& fare = stop.fares[static_cast<size_t>(i)];
        if (paged)
            Pages.setValue(i, fare);
        else
            Degit[static_cast<size_t>(i)]->setValue(fare);
    }
    // Runs after the fares, so an information digit replaces a fare in the same cell. When paged
    // it is repeated at the same position on each page: k = 3 goes to tickets 3, 53, 103 and so on
    // up to MaxTickets. Cell 0 stands for no ticket and stays out of Pages.
    for (const auto& [k, v] : stop.info) {
        Degit[static_cast<size_t>(k)]->setValue(v);
        if (paged && k > 0)
            for (int t = k; t <= TicketPages::MaxTickets; t += TicketPages::PerPage)
                Pages.setValue(t, v);
    }
    if (paged) {
        // A board already turning stays on its current page; StartPaging would send it back to the
        // first.
        if (Paging())
            ShowPage(Pages.page());
        else
            StartPaging();
    } else {
        // Reads back all fifty cells, not just this stop's range, so Pages also holds what earlier
        // stops left in the others.
        for (int k = 1; k <= TicketPages::PerPage; ++k)
            Pages.setValue(k, Degit[static_cast<size_t>(k)]->Value());
    }
    Pages.setShown(stop.row - 1, stop.lateNight);
    emit PagesWritten();
}

// Clearing comes before the early return, so an earlier stop's unfinished work is dropped even
// when nothing new is queued; a timer still running then stops itself on its next tick.
void Form1::PrepareStop(const BoardStop& stop, const QString& name) {
    preparing_.clear();
    preparingName_.clear();
    // Paged and modern boards show their pages through the page clock: not drawn ahead.
    if (style_ != Style::Classic || Pages.paged()) return;
    // Merged in ShowFares' order, information over fares, so each cell is drawn ahead once, with
    // its final value. Cells the stop does not write stay empty and are skipped.
    std::array<std::optional<DegitValue>, TicketPages::PerPage + 1> values;
    for (int i = std::max(stop.firstTicket, 1); i <= std::min(stop.lastTicket, TicketPages::PerPage); ++i)
        values[static_cast<size_t>(i)] = stop.fares[static_cast<size_t>(i)];
    for (const auto& [k, v] : stop.info)
        if (k >= 1 && k <= TicketPages::PerPage) values[static_cast<size_t>(k)] = v;
    for (int k = 1; k <= TicketPages::PerPage; ++k)
        if (values[static_cast<size_t>(k)]) preparing_.emplace_back(k, *values[static_cast<size_t>(k)]);
    preparingName_ = name;
    if (!prepareTimer_) {
        prepareTimer_ = new QTimer(this);
        prepareTimer_->setInterval(0);
        connect(prepareTimer_, &QTimer::timeout, this, &Form1::prepareSome);
    }
    prepareTimer_->start();
}

// With fifty cells queued, twelve turns draw four each; the thirteenth draws the last two, then
// the name, and stops the timer.
void Form1::prepareSome() {
    // A few cells a turn of the event loop: a click or a frame never waits long behind it.
    constexpr size_t CellsATurn = 4;
    size_t n = 0;
    while (!preparing_.empty() && n++ < CellsATurn) {
        const auto [k, value] = preparing_.back();
        preparing_.pop_back();
        Degit[static_cast<size_t>(k)]->PrepareValue(value);
    }
    if (!preparing_.empty()) return;
    if (!preparingName_.isEmpty()) ChimeiCtl->PrepareName(std::exchange(preparingName_, QString()));
    prepareTimer_->stop();
}

void Form1::ShowName(const QString& name, int16_t tsugiwaMode, bool firstStop) {
    // The mode has to be set before SetChimei for the name to be shown with it. A first stop is
    // written under mode 0, and the wanted mode is then stored for later names.
    if (firstStop) {
        ChimeiCtl->setTsugiwaMode(0);
        ChimeiCtl->SetChimei(name);
        ChimeiCtl->setTsugiwaMode(tsugiwaMode);
    } else {
        ChimeiCtl->setTsugiwaMode(tsugiwaMode);
        ChimeiCtl->SetChimei(name);
    }
}

void Form1::ShowText(const QString& text) {
    const int16_t mode = ChimeiCtl->TsugiwaMode();
    ChimeiCtl->setTsugiwaMode(0);
    ChimeiCtl->SetChimei(text);
    ChimeiCtl->setTsugiwaMode(mode);
}

void Form1::BlankName() {
    ChimeiCtl->SetChimei(QString());
}

void Form1::RedrawName(const QString& name) {
    ChimeiCtl->SetChimei(QString());
    ChimeiCtl->SetChimei(name);
}

int16_t Form1::TsugiwaMode() const {
    return ChimeiCtl->TsugiwaMode();
}

void Form1::setTsugiwaMode(int16_t mode) {
    ChimeiCtl->setTsugiwaMode(mode);
}

void Form1::setScroll(int16_t speed, int32_t startWaitMs) {
    ChimeiCtl->setSpeed(speed);
    ChimeiCtl->setScrollStartWait(startWaitMs);
}

void Form1::HoldStill() {
    ChimeiCtl->HoldStill();
}

void Form1::ReleaseStill() {
    ChimeiCtl->ReleaseStill();
}

void Form1::BeginRoute(int tickets) {
    StopPaging();
    Pages.setTickets(tickets);
}

// Pages gets one 8 per digit of cell 1, whose width stands for every cell: a Keta of 3 gives
// "888".
void Form1::LightAllCells() {
    for (int i = 1; i <= TicketPages::PerPage; ++i)
        Degit[static_cast<size_t>(i)]->ResetDegit(true);
    // Every ticket lit, on the modern face too; no stop is shown meanwhile.
    Pages.setAll(QString(std::max<int>(0, Degit[1]->Keta()), u'8'));
    Pages.setShown(-1, false);
    emit PagesWritten();
}

void Form1::ZeroCells() {
    for (int i = 1; i <= TicketPages::PerPage; ++i)
        Degit[static_cast<size_t>(i)]->setValue(0);
    Pages.setAll(0);
    emit PagesWritten();
}

// The timer stops before the clock cells are blanked, so no tick writes the time back. Paging
// stays off until a later ShowFares starts it.
void Form1::Darken() {
    ChimeiCtl->SetChimei(QString());
    for (int i = 1; i <= TicketPages::PerPage; ++i)
        Degit[static_cast<size_t>(i)]->ResetDegit(false);
    Pages.setAll(QString());
    emit PagesWritten();
    StopPaging(); // dark, and the first page's numbers over it
    Timer1->stop();
    TimeDegit[0]->setValue(QString());
    TimeDegit[1]->setValue(QString());
}

void Form1::Undarken() {
    // isVisibleTo tests whether the clock cell itself is hidden, so the answer holds even while
    // the board's window is not showing.
    if (TimeDegit[0]->isVisibleTo(this)) Timer1->start();
}
