/*
 * Builds the modern board's view from the route's rows, its profile and the values the panel last
 * showed. The overload for a loaded route gathers these into a Shown and passes them to the main
 * ViewOf, which fills in the route number, destination and stops, then one cell per ticket. It
 * tells a fare from other cell content by working the fare out again and comparing. The route and
 * the pages are only read.
 */
#include "core/stepping/ModernFares.h"

#include "core/controls/DigitRules.h"
#include "core/stepping/ChildFare.h"
#include "core/stepping/DispRules.h"

#include <algorithm>

namespace ModernFares {
namespace {

// Japanese is not in the list because the code using it inserts Japanese separately, even when the
// text is empty.
const QStringList& OtherLanguages() {
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("zh-Hans"),
                                       QStringLiteral("zh-Hant"), QStringLiteral("ko")};
    return languages;
}

// Profile fares are 32-bit but DispRules::Fare takes 16 bits: 40000 becomes 32767 here, where a
// plain cast would wrap to -25536.
int16_t Clamped16(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767));
}

// `row` must be a valid index into `rows`. The profile may cover fewer stops than the route; a
// stop beyond it gets its Japanese name only.
ModernView::Names NamesOf(std::span<const StopRecord> rows, const RouteProfile& profile, size_t row) {
    ModernView::Names names;
    names.insert(QStringLiteral("ja"), rows[row].StopName);
    if (row < profile.stops.size()) {
        const RouteProfile::Stop& stop = profile.stops[row];
        if (!stop.reading.isEmpty()) names.insert(QStringLiteral("ja-Hrkt"), stop.reading);
        for (const QString& language : OtherLanguages())
            if (const QString name = stop.name(language); !name.isEmpty()) names.insert(language, name);
    }
    return names;
}

} // namespace

// A profile without a child rule uses the default one. If the rule gives no fare, the adult's is
// returned.
int32_t ChildIcFare(const RouteProfile& profile, int32_t icAdult) {
    ChildFare::Rule rule = profile.childFareRule().value_or(ChildFare::Rule{});
    rule.unit = 1;
    return ChildFare::Of(icAdult, rule).value_or(icAdult);
}

ModernView ViewOf(std::span<const StopRecord> rows, const RouteProfile& profile, const QString& routeNo,
                  const Shown& shown, const CellRules& rules) {
    ModernView view;
    view.routeNumber = profile.routeNumber();
    if (view.routeNumber.isEmpty()) {
        // The panel's five digits ("00012") as a board writes the number: 12.
        view.routeNumber = routeNo;
        // Keeps the last character, so 00000 becomes 0, and stops before a non-digit, so 0A stays
        // as it is.
        while (view.routeNumber.size() > 1 && view.routeNumber.front() == u'0' && view.routeNumber.at(1).isDigit())
            view.routeNumber.remove(0, 1);
    }
    view.destination.insert(QStringLiteral("ja"), profile.destination(QStringLiteral("ja")));
    for (const QString& language : OtherLanguages())
        if (const QString d = profile.destination(language); !d.isEmpty()) view.destination.insert(language, d);
    // Replaces the whole map, other languages included, so that the names of two places are not
    // mixed.
    if (view.destination.value(QStringLiteral("ja")).isEmpty() && !rows.empty())
        view.destination = NamesOf(rows, profile, rows.size() - 1); // the terminus

    // Without a row the stop and the next stops stay empty and no cell counts as a fare.
    const bool hasRow = shown.row >= 0 && size_t(shown.row) < rows.size();
    if (hasRow) {
        const auto row = size_t(shown.row);
        view.row = shown.row;
        view.stop = NamesOf(rows, profile, row);
        for (size_t next = row + 1; next < rows.size() && view.nextStops.size() < 3; ++next)
            view.nextStops.push_back(NamesOf(rows, profile, next));
    }

    const auto text = [&](const DegitValue& v) {
        return DigitRules::DisplayText(v, rules.zeroMode, rules.fillZero, 0, rules.keta).trimmed();
    };
    // A stop the profile does not cover has empty tables, so its cells get no IC fares.
    const bool profiled = hasRow && size_t(shown.row) < profile.stops.size();
    const std::vector<int32_t> ic = profiled ? profile.stops[size_t(shown.row)].icFares() : std::vector<int32_t>{};
    const std::vector<int32_t> childIc =
        profiled ? profile.stops[size_t(shown.row)].childIcFares() : std::vector<int32_t>{};
    view.cells.reserve(shown.values.size());
    for (size_t k = 0; k < shown.values.size(); ++k) {
        const int ticket = int(k) + 1;
        const DegitValue& value = shown.values[k];
        ModernView::Cell cell;
        cell.adult = text(value);
        cell.child = cell.adult;
        // Ticket 1 is values[0] but Cols[1]. The late-night flag must be the panel's own, as a
        // stored 200 was then shown as 400; keta sets how many minus signs stand for a doubled
        // fare that does not fit.
        const bool fare = hasRow && ticket <= StopRecord::ColumnCount &&
                          value == DispRules::Fare(rows[size_t(shown.row)].Cols[size_t(ticket)],
                                                   shown.lateNight, rules.keta);
        if (fare) {
            const int16_t adult = rows[size_t(shown.row)].Cols[size_t(ticket)];
            // Works from the stored adult fare, not the shown one, since Fare doubles the result
            // below: a child's 100 shows as 200 late at night and would be doubled twice
            // otherwise.
            const int32_t child = profile.childFare(size_t(shown.row), ticket, adult);
            cell.child = text(DispRules::Fare(Clamped16(child), shown.lateNight, rules.keta));
            // The IC table may be shorter than the list of tickets; cells past its end keep empty
            // IC texts. One cell with an IC fare is enough to set hasIc.
            if (k < ic.size()) {
                cell.icAdult = text(DispRules::Fare(Clamped16(ic[k]), shown.lateNight, rules.keta));
                const int32_t icChild = k < childIc.size() ? childIc[k] : ChildIcFare(profile, ic[k]);
                cell.icChild = text(DispRules::Fare(Clamped16(icChild), shown.lateNight, rules.keta));
                view.hasIc = true;
            }
        }
        view.cells.push_back(cell);
    }
    return view;
}

ModernView ViewOf(const RouteState& route, const TicketPages& pages, const CellRules& rules) {
    Shown shown;
    shown.row = pages.row();
    shown.lateNight = pages.lateNight();
    for (int t = 1; t <= pages.tickets(); ++t)
        shown.values.push_back(pages.value(t));
    // The stops begin at element 1 of StopTable, so row 0 of the view is StopTable[1]. The clamp
    // keeps a negative count from turning into a huge size_t.
    const auto count = size_t(std::clamp<int>(route.StopCount, 0, FareFile::MaxRecords));
    return ViewOf(std::span<const StopRecord>(route.StopTable).subspan(1, count), route.Profile, route.RouteNo,
                  shown, rules);
}

} // namespace ModernFares
