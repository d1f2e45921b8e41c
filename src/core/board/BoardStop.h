#pragma once

#include "core/board/TicketPages.h"
#include "core/controls/DegitValue.h"

#include <array>
#include <utility>
#include <vector>

// One stop as the board shows it, worked out by the stop display: the fares of the tickets
// from the section on, the information digits and the row they come from.
struct BoardStop {
    int row = 1;                           // the row of the stop table shown (1-based)
    bool lateNight = false;                // the fares were doubled
    int firstTicket = 1, lastTicket = 50;  // the tickets whose fares are given; the rest stay
    std::array<DegitValue, TicketPages::MaxTickets + 1> fares{}; // by ticket number; 0 unused
    // (cell, value) in the order written: the same cell on every page.
    std::vector<std::pair<int, DegitValue>> info;
};
