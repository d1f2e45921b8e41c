#pragma once

#include "core/board/ModernView.h"
#include "core/board/TicketPages.h"
#include "core/controls/DegitValue.h"
#include "core/stepping/RouteProfile.h"
#include "core/stepping/StopRecord.h"
#include "core/stepping/mdlRoute.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

// The modern board's view of a stop the panel has shown: from the route's rows and
// profile and the fares the board shows for each ticket (late night, information cells
// and cells below the section as the panel left them), so that the panel does nothing new.
namespace ModernFares {

// What the panel showed: the row and the board's value for each ticket.
struct Shown {
    int row = -1;           // 0-based row of the stop; -1: none (the route set, the board cleared)
    bool lateNight = false; // the late-night fares were on
    std::vector<DegitValue> values; // ticket 1 first, as many as the route has tickets
};

// The classic cells' text rules, which the modern cells follow (the cell settings' zero
// mode and fill).
struct CellRules {
    int16_t zeroMode = 0;
    int16_t fillZero = 0;
    int16_t keta = 4;
};

// The view: `rows` the route's stops (row 0 first). Where a ticket's value is its row's
// fare, the child's and IC fares are the profile's for it (its table, else its rule; IC
// from the stop's IC table, the child's IC from its own table, else the rule to the yen)
// by the same late-night rule; a cell showing anything else (an
// information cell, a cell below the section) shows that in every cash line and no IC fare.
ModernView ViewOf(std::span<const StopRecord> rows, const RouteProfile& profile, const QString& routeNo,
                  const Shown& shown, const CellRules& rules);

// The same for the loaded route and the board's fares as the panel last wrote them.
ModernView ViewOf(const RouteState& route, const TicketPages& pages, const CellRules& rules);

// A child's IC fare from an adult's: the route's child rule, to the yen (IC fares are to
// the yen; the cash rule's unit is for coins).
int32_t ChildIcFare(const RouteProfile& profile, int32_t icAdult);

} // namespace ModernFares
