// The modern board's grid and the lines its cells show.
#include "core/board/ModernLayout.h"
#include "core/board/ModernView.h"

#include <gtest/gtest.h>

namespace {

TEST(ModernGrid, TenToARowOrAMultipleOfFiveAsTheTicketsAsk) {
    struct Case {
        int tickets, lines, columns, rows;
    } cases[] = {
        {1, 1, 1, 1},     {7, 1, 7, 1},   {10, 2, 10, 1},  {50, 1, 10, 5},   {50, 2, 10, 5},
        {60, 1, 10, 6},   {100, 2, 15, 7}, {150, 1, 15, 10}, {150, 2, 20, 8}, {150, 4, 25, 6},
        {0, 1, 1, 1},     {151, 1, 15, 10}, // clamped to 1 and 150
    };
    for (const Case& c : cases) {
        const ModernLayout::Grid g = ModernLayout::GridFor(c.tickets, c.lines);
        EXPECT_EQ(g.columns, c.columns) << c.tickets << " tickets, " << c.lines << " lines";
        EXPECT_EQ(g.rows, c.rows) << c.tickets << " tickets, " << c.lines << " lines";
    }
}

// Every count and line count the board can be asked for lays its cells inside the grid's
// room, apart, in ticket order, each line of fares at least as tall as its text.
TEST(ModernGrid, EveryCellFitsTheRoomAndNoneOverlaps) {
    const QRect room = ModernLayout::GridRect();
    for (int lines = 1; lines <= 4; ++lines)
        for (int tickets = 1; tickets <= ModernLayout::MaxTickets; ++tickets) {
            const ModernLayout::Grid g = ModernLayout::GridFor(tickets, lines);
            ASSERT_GE(g.columns * g.rows, tickets);
            ASSERT_LT(g.columns * (g.rows - 1), tickets) << "an empty row";
            ASSERT_GE(g.fontPixels, 9) << tickets << " tickets, " << lines << " lines";
            for (int k = 1; k <= tickets; ++k) {
                const QRect cell = g.cell(k);
                ASSERT_TRUE(room.contains(cell)) << tickets << "/" << lines << " cell " << k;
                if (k > 1) {
                    ASSERT_FALSE(cell.intersects(g.cell(k - 1)));
                    if (k > g.columns) {
                        ASSERT_FALSE(cell.intersects(g.cell(k - g.columns)));
                    }
                }
                ASSERT_GE(g.line(k, lines - 1).height(), g.fontPixels) << tickets << "/" << lines;
                ASSERT_LE(g.line(k, lines - 1).bottom(), cell.bottom());
            }
        }
}

TEST(ModernTiers, AdultsFirstThenInTurnOrBothWithTheIcLineUnderEach) {
    using Child = ModernOptions::Child;
    const ModernTier adult{false, false}, adultIc{false, true}, child{true, false}, childIc{true, true};
    struct Case {
        Child mode;
        bool ic, routeHasIc;
        qint64 since;
        std::vector<ModernTier> lines;
    } cases[] = {
        {Child::Off, false, true, 0, {adult}},
        {Child::Off, true, true, 7000, {adult, adultIc}},
        {Child::Off, true, false, 0, {adult}}, // no IC fares: no IC line
        {Child::Alternate, false, false, 0, {adult}},
        {Child::Alternate, false, false, 4999, {adult}},
        {Child::Alternate, false, false, 5000, {child}},
        {Child::Alternate, false, false, 9999, {child}},
        {Child::Alternate, false, false, 10000, {adult}},
        {Child::Alternate, true, true, 5000, {child, childIc}},
        {Child::Alternate, true, true, -1, {adult, adultIc}}, // before the stop: the adults'
        {Child::Both, false, false, 5000, {adult, child}},
        {Child::Both, true, true, 0, {adult, adultIc, child, childIc}},
    };
    for (const Case& c : cases) {
        ModernOptions o;
        o.child = c.mode;
        o.ic = c.ic;
        o.tierMs = 5000;
        EXPECT_EQ(ModernTier::Shown(o, c.routeHasIc, c.since), c.lines)
            << int(c.mode) << " ic " << c.ic << "/" << c.routeHasIc << " at " << c.since;
    }
    ModernOptions fast;
    fast.tierMs = 0; // taken as a millisecond, never a division by zero
    EXPECT_TRUE(ModernTier::ChildTurn(fast, 1));
}

TEST(ModernOptions, LanguagesInTheirOrderEachOnceOthersLeftOut) {
    const struct {
        const char* list;
        QStringList languages;
    } cases[] = {
        {"ja,en", {"ja", "en"}},
        {" EN , ja-hrkt,ko,en", {"en", "ja-Hrkt", "ko"}},
        {"zh-Hant,zh-Hans", {"zh-Hant", "zh-Hans"}},
        {"fr, de", {"ja"}}, // none known: the Japanese, never a board without names
        {"", {"ja"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModernOptions::Languages(QString::fromLatin1(c.list)), c.languages) << c.list;
}

} // namespace
