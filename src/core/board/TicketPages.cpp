/*
 * Keeps the fares of a route's tickets and the page of fifty now showing. The count set by
 * setTickets bounds reads, writes and the page number alike, so it has to be set before values are
 * stored.
 */
#include "core/board/TicketPages.h"

#include <algorithm>

namespace {
const DegitValue& Blank() {
    static const DegitValue blank{QString()};
    return blank;
}
} // namespace

TicketPages::TicketPages() {
    values_.fill(Blank());
}

int TicketPages::PageCount(int tickets) {
    // Rounds up: 51 tickets give (51 + 49) / 50 = 2. The clamp gives 0 tickets one page.
    return std::clamp((tickets + PerPage - 1) / PerPage, 1, MaxTickets / PerPage);
}

int TicketPages::LastTicket(int page, int tickets) {
    return std::min(FirstTicket(page) + PerPage - 1, tickets);
}

QString TicketPages::Sign(int page, int tickets) {
    return QStringLiteral("整理券 %1～%2  %3/%4")
        .arg(FirstTicket(page))
        .arg(LastTicket(page, tickets))
        .arg(page + 1)
        .arg(PageCount(tickets));
}

void TicketPages::setTickets(int count) {
    tickets_ = count < 1 ? PerPage : std::min(count, MaxTickets);
    for (int t = tickets_ + 1; t <= MaxTickets; ++t)
        values_[static_cast<size_t>(t)] = Blank();
    // Turns the kept page into the new range: page 2 becomes 0 when two pages remain.
    setPage(page_);
}

void TicketPages::setPage(int page) {
    const int count = pageCount();
    // A C++ remainder keeps its sign, so the count is added: -1 of 3 pages gives 2.
    page_ = ((page % count) + count) % count;
}

int TicketPages::PageAfter(qint64 elapsedMs, int pageMs) const {
    if (pageMs <= 0 || elapsedMs < 0) return 0;
    return static_cast<int>((elapsedMs / pageMs) % pageCount());
}

const DegitValue& TicketPages::value(int ticket) const {
    if (ticket < 1 || ticket > tickets_) return Blank();
    return values_[static_cast<size_t>(ticket)];
}

void TicketPages::setValue(int ticket, const DegitValue& value) {
    if (ticket < 1 || ticket > tickets_) return;
    values_[static_cast<size_t>(ticket)] = value;
}

void TicketPages::setAll(const DegitValue& value) {
    row_ = -1;
    for (int t = 1; t <= MaxTickets; ++t)
        values_[static_cast<size_t>(t)] = t <= tickets_ ? value : Blank();
}
