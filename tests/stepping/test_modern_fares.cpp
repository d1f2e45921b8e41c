// What the modern board shows of a stop: names, the stops after it, and each ticket's
// fares in every tier, from what the panel put on the board.
#include "core/controls/DigitRules.h"
#include "core/stepping/DispRules.h"
#include "core/stepping/ModernFares.h"

#include <gtest/gtest.h>

namespace {

std::vector<StopRecord> Rows() {
    std::vector<StopRecord> rows(5);
    const char16_t* names[] = {u"駅前", u"市役所", u"県立病院", u"中央公園", u"港町"};
    for (size_t r = 0; r < rows.size(); ++r) {
        rows[r].StopName = QString::fromUtf16(names[r]);
        rows[r].TicketNo = int16_t(r + 1);
    }
    // At the third stop: ticket 1 pays 250, 2 pays 210, 3 pays 170 (-1 and 0 further on).
    rows[2].Cols[1] = 250;
    rows[2].Cols[2] = 210;
    rows[2].Cols[3] = 170;
    rows[2].Cols[4] = -1;
    rows[2].Cols[5] = 0;
    return rows;
}

RouteProfile Profile() {
    RouteProfile p;
    p.stops.resize(5);
    p.stops[2].reading = QStringLiteral("けんりつびょういん");
    p.stops[2].setName(QStringLiteral("en"), QStringLiteral("Prefectural Hospital"));
    p.stops[3].setName(QStringLiteral("ko"), QStringLiteral("중앙공원"));
    p.stops[2].setChildFares({130}); // ticket 1's own; the others by the rule
    p.stops[2].setIcFares({247, 206, 168});
    p.setChildFareRule(ChildFare::Rule{ChildFare::Rounding::Up, 10});
    p.setRouteNumber(QStringLiteral("急行12"));
    p.setDestination(QStringLiteral("ja"), QStringLiteral("港町"));
    p.setDestination(QStringLiteral("en"), QStringLiteral("Minatomachi"));
    return p;
}

ModernFares::Shown ShownAt(int row, bool night, const std::vector<StopRecord>& rows, int tickets = 6) {
    ModernFares::Shown s;
    s.row = row;
    s.lateNight = night;
    for (int t = 1; t <= tickets; ++t)
        s.values.push_back(DispRules::Fare(rows[size_t(row)].Cols[size_t(t)], night, 4));
    return s;
}

TEST(ModernFares, ChildAndIcFaresFromTheProfileByTheSameLateNightRule) {
    const std::vector<StopRecord> rows = Rows();
    struct Case {
        bool night;
        int ticket;
        const char *adult, *child, *icAdult, *icChild;
    } cases[] = {
        {false, 1, "250", "130", "247", "124"}, // the stop's own child fare; IC child to the yen
        {false, 2, "210", "110", "206", "103"}, // the rule: half, up to 10 yen
        {false, 3, "170", "90", "168", "84"},
        {false, 4, "-1", "-1", "", ""}, // -1 stays, as the cell shows it; no IC fare past the table
        {false, 5, "", "", "", ""},     // 0 blank under the cells' zero rule
        {true, 1, "500", "260", "494", "248"},  // late at night every tier doubles
        {true, 2, "420", "220", "412", "206"},
    };
    for (const Case& c : cases) {
        const ModernView v = ModernFares::ViewOf(rows, Profile(), QStringLiteral("12"), ShownAt(2, c.night, rows), {});
        ASSERT_EQ(v.cells.size(), 6u);
        const ModernView::Cell& cell = v.cells[size_t(c.ticket - 1)];
        EXPECT_EQ(cell.adult, QLatin1String(c.adult)) << c.ticket << " night " << c.night;
        EXPECT_EQ(cell.child, QLatin1String(c.child)) << c.ticket << " night " << c.night;
        EXPECT_EQ(cell.icAdult, QLatin1String(c.icAdult)) << c.ticket << " night " << c.night;
        EXPECT_EQ(cell.icChild, QLatin1String(c.icChild)) << c.ticket << " night " << c.night;
        EXPECT_TRUE(v.hasIc);
    }
}

// A child's IC fares of the stop's own (as a feed's child IC products give them) win over
// the rule, ticket by ticket; past that table the rule to the yen applies again.
TEST(ModernFares, ChildIcFaresOfTheStopsOwnBeforeTheRule) {
    const std::vector<StopRecord> rows = Rows();
    RouteProfile profile = Profile();
    profile.stops[2].setChildIcFares({120, 100});
    const struct {
        bool night;
        int ticket;
        const char* icChild;
    } cases[] = {{false, 1, "120"}, {false, 2, "100"}, {false, 3, "84"}, {true, 1, "240"}, {true, 3, "168"}};
    for (const auto& c : cases) {
        const ModernView v = ModernFares::ViewOf(rows, profile, QStringLiteral("12"), ShownAt(2, c.night, rows), {});
        EXPECT_EQ(v.cells[size_t(c.ticket - 1)].icChild, QLatin1String(c.icChild)) << c.ticket << " night " << c.night;
    }
}

// A cell that shows something other than its row's fare (an information cell, a cell
// below the section left as it was) shows it on every cash line and no IC fare.
TEST(ModernFares, ACellShowingNoFareShowsTheSameOnEveryLine) {
    const std::vector<StopRecord> rows = Rows();
    ModernFares::Shown s = ShownAt(2, false, rows);
    s.values[0] = DegitValue(3);  // the stop number in cell 1
    s.values[1] = DegitValue(QStringLiteral("12"));
    ModernFares::CellRules zeroBlank;
    zeroBlank.zeroMode = 1;
    const ModernView v = ModernFares::ViewOf(rows, Profile(), QStringLiteral("12"), s, zeroBlank);
    for (size_t k : {0u, 1u}) {
        EXPECT_EQ(v.cells[k].child, v.cells[k].adult) << k;
        EXPECT_TRUE(v.cells[k].icAdult.isEmpty()) << k;
    }
    EXPECT_EQ(v.cells[0].adult, QStringLiteral("3"));
    EXPECT_EQ(v.cells[2].child, QStringLiteral("90"));
    // The cells' own zero rule: 0 blank under this mode, its child's too.
    EXPECT_EQ(DigitRules::DisplayText(DegitValue(0), 1, 0, 0, 4).trimmed(), v.cells[4].adult);
    EXPECT_EQ(v.cells[4].child, v.cells[4].adult);
}

TEST(ModernFares, NamesTheStopTheStopsAfterItAndTheRoute) {
    const std::vector<StopRecord> rows = Rows();
    ModernView v = ModernFares::ViewOf(rows, Profile(), QStringLiteral("12"), ShownAt(2, false, rows), {});
    EXPECT_EQ(v.row, 2);
    EXPECT_EQ(v.routeNumber, QStringLiteral("急行12"));
    EXPECT_EQ(ModernView::In(v.destination, QStringLiteral("en")), QStringLiteral("Minatomachi"));
    EXPECT_EQ(ModernView::In(v.destination, QStringLiteral("ko")), QStringLiteral("港町")); // none: the Japanese
    EXPECT_EQ(ModernView::In(v.stop, QStringLiteral("ja-Hrkt")), QStringLiteral("けんりつびょういん"));
    EXPECT_EQ(ModernView::In(v.stop, QStringLiteral("en")), QStringLiteral("Prefectural Hospital"));
    ASSERT_EQ(v.nextStops.size(), 2u); // to the terminus only
    EXPECT_EQ(ModernView::In(v.nextStops[0], QStringLiteral("ko")), QStringLiteral("중앙공원"));
    EXPECT_EQ(ModernView::In(v.nextStops[1], QStringLiteral("ko")), QStringLiteral("港町"));

    v = ModernFares::ViewOf(rows, Profile(), QStringLiteral("12"), ShownAt(0, false, rows), {});
    EXPECT_EQ(v.nextStops.size(), 3u); // at most three

    // A route without a profile: the route set's number, the terminus for a destination,
    // the rule's child fares (half, up to 10 yen) and no IC line.
    v = ModernFares::ViewOf(rows, RouteProfile(), QStringLiteral("12"), ShownAt(2, false, rows), {});
    EXPECT_EQ(v.routeNumber, QStringLiteral("12"));
    EXPECT_EQ(ModernView::In(v.destination, QStringLiteral("ja")), QStringLiteral("港町"));
    EXPECT_EQ(v.cells[0].child, QStringLiteral("130"));
    EXPECT_FALSE(v.hasIc);
    // The panel's number as a board writes it, without the dial's leading zeros.
    for (const auto& [dialled, shownAs] : {std::pair{"00012", "12"}, {"00000", "0"}, {"01200", "1200"}})
        EXPECT_EQ(ModernFares::ViewOf(rows, RouteProfile(), QString::fromLatin1(dialled), ShownAt(2, false, rows), {})
                      .routeNumber,
                  QString::fromLatin1(shownAs))
            << dialled;

    // Nothing shown (the route set's lamp test, the board cleared): no stop, the route still.
    ModernFares::Shown none;
    none.values.assign(3, DegitValue(QString()));
    v = ModernFares::ViewOf(rows, Profile(), QStringLiteral("12"), none, {});
    EXPECT_EQ(v.row, -1);
    EXPECT_TRUE(v.stop.isEmpty());
    EXPECT_TRUE(v.nextStops.empty());
    EXPECT_EQ(v.cells.size(), 3u);
}

} // namespace
