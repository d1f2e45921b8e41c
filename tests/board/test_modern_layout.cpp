// The modern board's grid, the lines its cells show and what a screen reader reads of it.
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

// A cell reads every line it shows over a whole turn, each named where there are more; the
// header's parts read in each chosen language that has its own text.
TEST(ModernReading, EveryLineOfACellAndEveryLanguageAtOnce) {
    ModernView v;
    v.routeNumber = QStringLiteral("急行12");
    v.destination = {{QStringLiteral("ja"), QStringLiteral("港町")}, {QStringLiteral("en"), QStringLiteral("Minatomachi")}};
    v.nextStops = {{{QStringLiteral("ja"), QStringLiteral("市役所前")}, {QStringLiteral("en"), QStringLiteral("City Hall")}},
                   {{QStringLiteral("ja"), QStringLiteral("港町")}}};
    v.cells = {{QStringLiteral("340"), QStringLiteral("170"), QStringLiteral("336"), QStringLiteral("168")},
               {QStringLiteral("210"), QStringLiteral("110"), QString(), QString()}, // past the IC table
               {QStringLiteral("12"), QStringLiteral("12"), QString(), QString()},   // an information digit
               {QString(), QString(), QString(), QString()}};                        // below the section
    v.hasIc = true;
    using Child = ModernOptions::Child;
    struct Case {
        Child child;
        bool ic;
        int ticket;
        const char* reads;
    } const cases[] = {
        {Child::Alternate, true, 1, "整理券 1 番 大人 現金 340 円 IC 336 円 こども 現金 170 円 IC 168 円"},
        {Child::Both, true, 1, "整理券 1 番 大人 現金 340 円 IC 336 円 こども 現金 170 円 IC 168 円"},
        {Child::Alternate, false, 1, "整理券 1 番 大人 340 円 こども 170 円"},
        {Child::Off, true, 1, "整理券 1 番 現金 340 円 IC 336 円"},
        {Child::Off, false, 1, "整理券 1 番 340 円"},
        {Child::Alternate, true, 2, "整理券 2 番 大人 210 円 こども 110 円"},
        {Child::Alternate, true, 3, "整理券 3 番 12 円"},
        {Child::Alternate, true, 4, "整理券 4 番"},
        {Child::Alternate, true, 5, "整理券 5 番"}, // past the cells
    };
    for (const Case& c : cases) {
        ModernOptions o;
        o.child = c.child;
        o.ic = c.ic;
        EXPECT_EQ(ModernReading::Cell(v, o, c.ticket), QString::fromUtf8(c.reads))
            << int(c.child) << " " << c.ic << " ticket " << c.ticket;
    }

    ModernOptions o;
    o.languages = {QStringLiteral("ja"), QStringLiteral("en"), QStringLiteral("ko")}; // no Korean names
    EXPECT_EQ(ModernReading::Route(v), QStringLiteral("系統 急行12"));
    EXPECT_EQ(ModernReading::Destination(v, o), QStringLiteral("港町 行 / for Minatomachi"));
    EXPECT_EQ(ModernReading::NextStops(v, o), QStringLiteral("この先 市役所前、港町 / Then City Hall, 港町"));
    o.languages = {QStringLiteral("ko"), QStringLiteral("en")};
    EXPECT_EQ(ModernReading::NextStops(v, o), QStringLiteral("Then City Hall, 港町"));
    o.languages = {QStringLiteral("ko")}; // as the board shows it: its words, the Japanese names
    EXPECT_EQ(ModernReading::Destination(v, o), QStringLiteral("港町 행"));
    v.nextStops.clear();
    v.routeNumber.clear();
    EXPECT_EQ(ModernReading::NextStops(v, o), QString());
    EXPECT_EQ(ModernReading::Route(v), QString());

    // The signs: which fares the cells show at that time.
    o = ModernOptions();
    o.tierMs = 5000;
    EXPECT_EQ(ModernReading::Signs(o, true, 0), QStringLiteral("運賃 大人（現金・IC）"));
    EXPECT_EQ(ModernReading::Signs(o, true, 5000), QStringLiteral("運賃 こども（現金・IC）"));
    EXPECT_EQ(ModernReading::Signs(o, false, 5000), QStringLiteral("運賃 こども"));
    o.child = Child::Both;
    EXPECT_EQ(ModernReading::Signs(o, false, 0), QStringLiteral("運賃 大人・こども"));
}

} // namespace
