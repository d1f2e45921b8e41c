/*
 * Checks the label plans PlanFor builds from a numbering style, a leading-zero flag and, for later
 * pages, a page and a ticket count. A plan holds an optional text for labels 1 to 50, and for
 * label 1 also an optional fixed text and a digit-font flag. The first test covers styles 0 to 11
 * without a page, the second styles outside that range, and the last the later pages, with page 0
 * compared to the plan without a page.
 */
#include "core/board/SeirikenNumbers.h"

#include <gtest/gtest.h>

using SeirikenNumbers::PlanFor;

namespace {
// Gives a label without a text a marker of its own, so that it cannot pass for a label set to an
// empty string, as those past the last ticket are. k is the label number itself, so index 50 must
// exist.
QString text(const SeirikenNumbers::Plan& p, int k) {
    return p.texts[static_cast<size_t>(k)].value_or(QStringLiteral("<kept>"));
}
} // namespace

TEST(SeirikenNumbers, EveryStyleWithAndWithoutLeadingZero) {
    struct Case {
        int style, zero;
        bool digitFont;
        const char16_t* label1; // fixed text, or the number written into label 1
        const char16_t* l2;
        const char16_t* l9;
        const char16_t* l10;
        const char16_t* l50;
    } cases[] = {
        {0, 0, true, u"１", u"２", u"９", u"１０", u"５０"},
        {0, 1, true, u"０１", u"０２", u"０９", u"１０", u"５０"},
        {1, 0, true, u"０", u"１", u"８", u"９", u"４９"},
        {1, 1, true, u"００", u"０１", u"０８", u"０９", u"４９"},
        {2, 0, false, u"な し", u"１", u"８", u"９", u"４９"},
        {3, 0, false, u"な し", u"２", u"９", u"１０", u"５０"},
        {4, 1, false, u"無 券", u"０１", u"０８", u"０９", u"４９"},
        {5, 0, false, u"無 券", u"２", u"９", u"１０", u"５０"},
        {6, 0, false, u"券なし", u"１", u"８", u"９", u"４９"},
        {7, 1, false, u"券なし", u"０２", u"０９", u"１０", u"５０"},
        {8, 0, false, u"券無し", u"１", u"８", u"９", u"４９"},
        {9, 0, false, u"券無し", u"２", u"９", u"１０", u"５０"},
        {10, 0, false, u"", u"１", u"８", u"９", u"４９"},
        {11, 0, false, u"", u"２", u"９", u"１０", u"５０"},
    };
    for (const Case& c : cases) {
        const auto plan = PlanFor(c.style, c.zero);
        EXPECT_EQ(plan.label1DigitFont, c.digitFont) << c.style;
        // Styles 0 and 1 write a number into texts[1]. From style 2 on the word goes into
        // label1Fixed and texts[1] stays unset. Styles 10 and 11 have a fixed text that is present
        // but empty.
        if (c.style < 2) {
            EXPECT_FALSE(plan.label1Fixed.has_value());
            EXPECT_EQ(text(plan, 1), QString::fromUtf16(c.label1)) << c.style;
        } else {
            EXPECT_EQ(plan.label1Fixed.value_or(QStringLiteral("<none>")), QString::fromUtf16(c.label1))
                << c.style;
            EXPECT_FALSE(plan.texts[1].has_value()) << c.style;
        }
        EXPECT_EQ(text(plan, 2), QString::fromUtf16(c.l2)) << c.style;
        EXPECT_EQ(text(plan, 9), QString::fromUtf16(c.l9)) << c.style;
        EXPECT_EQ(text(plan, 10), QString::fromUtf16(c.l10)) << c.style;
        EXPECT_EQ(text(plan, 50), QString::fromUtf16(c.l50)) << c.style;
    }
}

TEST(SeirikenNumbers, StylesOutsideTheListTouchOnlyLabelOne) {
    const auto none = PlanFor(-1, 0);
    EXPECT_TRUE(none.label1DigitFont);
    EXPECT_FALSE(none.label1Fixed.has_value());
    const auto twelve = PlanFor(12, 1);
    EXPECT_FALSE(twelve.label1DigitFont);
    // Needs a value to be present: an unset optional does not equal an empty QString, so this
    // tells style 12 from style -1.
    EXPECT_EQ(twelve.label1Fixed, QString());
    for (int k = 1; k <= 50; ++k) {
        EXPECT_FALSE(none.texts[static_cast<size_t>(k)].has_value());
        EXPECT_FALSE(twelve.texts[static_cast<size_t>(k)].has_value());
    }
}

// A later page numbers its labels by the places they stand for; the first page is the
// classic plan whatever the route's tickets.
TEST(SeirikenNumbers, LaterPagesOfARouteOfManyTickets) {
    struct Case {
        int style, zero, page, tickets;
        const char16_t* l1;
        const char16_t* l20;
        const char16_t* l21; // past the tickets on a short last page
        const char16_t* l50;
    } cases[] = {
        {0, 0, 1, 120, u"５１", u"７０", u"７１", u"１００"},
        {0, 0, 2, 120, u"１０１", u"１２０", u"", u""},
        {0, 1, 2, 150, u"１０１", u"１２０", u"１２１", u"１５０"},
        {1, 0, 1, 100, u"５０", u"６９", u"７０", u"９９"},
        {6, 0, 1, 51, u"５０", u"", u"", u""},
        {7, 1, 1, 100, u"５１", u"７０", u"７１", u"１００"},
        {10, 0, 2, 101, u"１００", u"", u"", u""},
    };
    for (const Case& c : cases) {
        // Pages count from 0 and hold 50 places, so label 20 on page 1 is place 70. Styles 1, 6
        // and 10 print one less, 69 for style 1.
        const auto plan = PlanFor(c.style, c.zero, c.page, c.tickets);
        SCOPED_TRACE(testing::Message() << "style " << c.style << " page " << c.page << " of " << c.tickets);
        EXPECT_TRUE(plan.label1DigitFont);
        EXPECT_FALSE(plan.label1Fixed);
        EXPECT_EQ(text(plan, 1), QString::fromUtf16(c.l1));
        EXPECT_EQ(text(plan, 20), QString::fromUtf16(c.l20));
        EXPECT_EQ(text(plan, 21), QString::fromUtf16(c.l21));
        EXPECT_EQ(text(plan, 50), QString::fromUtf16(c.l50));
    }
    for (int style : {0, 3, 6, 11, 12, -1}) {
        const auto classic = PlanFor(style, 1);
        const auto first = PlanFor(style, 1, 0, 150);
        EXPECT_EQ(first.label1DigitFont, classic.label1DigitFont) << style;
        EXPECT_EQ(first.label1Fixed, classic.label1Fixed) << style;
        EXPECT_EQ(first.texts, classic.texts) << style;
    }
    // A style that numbers nothing turns nothing.
    EXPECT_EQ(PlanFor(12, 0, 1, 120).texts, PlanFor(12, 0).texts);
}
