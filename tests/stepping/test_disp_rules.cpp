// The stepping rules as plain functions: no window is built here.
#include "core/stepping/DispRules.h"

#include <gtest/gtest.h>

namespace {

TEST(StepRules, StepSoundByOptionAndColumn) {
    StopRecord row;
    row.Cols[1] = 1;
    row.Cols[2] = 3;
    row.Cols[3] = 4;  // beyond the three sounds
    row.Cols[4] = -1; // no sound either
    row.Cols[150] = 2;
    struct Case {
        bool always;
        int listIndex;
        int sound;
    };
    const Case cases[] = {
        {true, 0, 7},    {true, -1, 7},    // sound 7 whatever the row holds
        {false, 0, 8},   {false, 1, 10},   // column values 1 and 3
        {false, 2, -1},  {false, 3, -1},   // 4 and -1 play nothing
        {false, 4, -1},                    // a 0 column
        {false, 149, 9},                   // the last column
        {false, -1, -1}, {false, 150, -1}, // no column chosen, a column past 150
    };
    for (const Case& c : cases)
        EXPECT_EQ(DispRules::StepSound(c.always, row, c.listIndex), c.sound)
            << c.always << " " << c.listIndex;
}

TEST(StepRules, TicketDateByMode) {
    const QDateTime lateNight(QDate(2024, 2, 29), QTime(23, 59, 59));
    const QDateTime newYear(QDate(2025, 1, 1), QTime(0, 0, 0));
    using Mode = DispRules::TicketDateMode;
    EXPECT_EQ(DispRules::TicketDate(Mode::Today, lateNight, "01-02-2020", "R6.3.3"), "02-29-2024");
    EXPECT_EQ(DispRules::TicketDate(Mode::Today, newYear, "01-02-2020", "R6.3.3"), "01-01-2025");
    // The route set's day stays whatever day it is now, also after midnight.
    EXPECT_EQ(DispRules::TicketDate(Mode::RouteSetDay, newYear, "12-31-2024", "R6.3.3"), "12-31-2024");
    EXPECT_EQ(DispRules::TicketDate(Mode::RouteSetDay, newYear, QString(), "R6.3.3"), QString());
    EXPECT_EQ(DispRules::TicketDate(Mode::Fixed, newYear, "12-31-2024", "R6.3.3"), "R6.3.3");
}

TEST(StepRules, InformationStopNumber) {
    const struct {
        int16_t stopNo;
        bool fromZero;
        int shown;
    } cases[] = {{1, false, 1}, {1, true, 0}, {301, false, 301}, {301, true, 300}};
    for (const auto& c : cases)
        EXPECT_EQ(DispRules::StopNumber(c.stopNo, c.fromZero), c.shown) << c.stopNo << " " << c.fromZero;
}

TEST(StepRules, LateNightFareDoublesWhileItStaysHonest) {
    const struct {
        int16_t fare;
        bool lateNight;
        int keta;
        DegitValue shown;
    } cases[] = {
        {230, false, 4, DegitValue(230)},
        {230, true, 4, DegitValue(460)},
        {0, true, 4, DegitValue(0)},
        {-1, true, 4, DegitValue(-1)}, // "no fare" is never doubled
        {-2, true, 4, DegitValue(-4)},
        {16383, true, 4, DegitValue(32766)},
        {16384, true, 3, DegitValue(QStringLiteral("---"))}, // too large for 16 bits
        {-16384, true, 4, DegitValue(-32768)},
        {-16385, true, 1, DegitValue(QStringLiteral("-"))},
        {16384, true, 0, DegitValue(QStringLiteral("-"))}, // at least one position
    };
    for (const auto& c : cases)
        EXPECT_EQ(DispRules::Fare(c.fare, c.lateNight, c.keta), c.shown) << c.fare << " " << c.lateNight;
}

} // namespace
