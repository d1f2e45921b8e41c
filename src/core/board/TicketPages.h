#pragma once

#include "core/controls/DegitValue.h"

#include <QString>
#include <array>
#include <cstdint>

// The fares of a route's tickets as the board shows them (up to 150), and which fifty the
// classic board's cells show: a route of more than fifty tickets turns through pages of
// fifty, one after another; a route of fifty or fewer has one page, the board as it always was.
class TicketPages {
public:
    static constexpr int PerPage = 50;
    static constexpr int MaxTickets = 150;
    // How long a page stands by default.
    static constexpr int DefaultPageMs = 5000;

    TicketPages(); // every ticket blank, as the board's cells start

    // Pages a route of `tickets` ticket numbers takes: 1 up to 50, 2 up to 100, 3 beyond.
    static int PageCount(int tickets);
    // The ticket whose fare cell k (1 to 50) shows on `page` (0-based).
    static int TicketAt(int page, int cell) { return page * PerPage + cell; }
    static int FirstTicket(int page) { return page * PerPage + 1; }
    // The last ticket `page` shows of a route of `tickets`.
    static int LastTicket(int page, int tickets);
    // What the board shows of the page: "整理券 51～100  2/3".
    static QString Sign(int page, int tickets);

    // Ticket numbers of the route (1 to 150; below 1 is 50, the board's own count).
    int tickets() const { return tickets_; }
    void setTickets(int count);
    int pageCount() const { return PageCount(tickets_); }
    bool paged() const { return pageCount() > 1; }

    // The shown page, 0-based; any number turns to one of the route's pages.
    int page() const { return page_; }
    void setPage(int page);
    // The page shown `elapsedMs` after the first page came, each standing `pageMs`.
    int PageAfter(qint64 elapsedMs, int pageMs) const;

    // What ticket 1 to 150 shows; outside the route's tickets the blank text. Ticket 0 and
    // numbers past 150 read blank and are never stored.
    const DegitValue& value(int ticket) const;
    void setValue(int ticket, const DegitValue& value);
    // Every ticket of the route to one value, the others blank.
    void setAll(const DegitValue& value);

    // The stop row (0-based) whose fares were written last and whether they were doubled
    // late at night; -1 where no stop's were (the route set's zeros, the display clear).
    int row() const { return row_; }
    bool lateNight() const { return lateNight_; }
    void setShown(int row, bool lateNight) {
        row_ = row;
        lateNight_ = lateNight;
    }

private:
    int tickets_ = PerPage;
    int page_ = 0;
    int row_ = -1;
    bool lateNight_ = false;
    std::array<DegitValue, MaxTickets + 1> values_; // index 0 unused
};
