/*
 * Pins the digit display rules as tables of inputs and expected results: how a setting outside its
 * range is corrected, how a value becomes the text shown, and how a size index becomes pixels and
 * font points. Each test calls the rule functions directly, without a control or a window, and
 * most rows put their input into the failure message. The tests share no state and can run in any
 * order.
 */
#include "core/controls/DigitRules.h"

#include <gtest/gtest.h>

using namespace DigitRules;

namespace {

TEST(DigitRules, AssignmentRules) {
    // The edges put the accepted range at 1 to 15. Outside it the result is 4, whether the input
    // is too small (0, -3) or too large (16, 32767).
    for (auto [in, out] : {std::pair{0, 4}, {-3, 4}, {16, 4}, {15, 15}, {1, 1}, {4, 4}, {32767, 4}})
        EXPECT_EQ(RuleKeta(int16_t(in)), out) << in;
    // Only the upper side is corrected: 4 and 100 become 0, while -1 passes unchanged. Negative
    // modes therefore reach DisplayText, whose table has rows for them.
    for (auto [in, out] : {std::pair{4, 0}, {100, 0}, {3, 3}, {0, 0}, {-1, -1}})
        EXPECT_EQ(RuleZeroMode(int16_t(in)), out) << in;
    // Unlike the zero mode, a negative size falls back to 0 as well.
    for (auto [in, out] : {std::pair{1, 1}, {2, 2}, {3, 3}, {0, 0}, {4, 0}, {-1, 0}})
        EXPECT_EQ(RuleDegitSize(int16_t(in)), out) << in;
    // value, keta, expected
    for (auto [in, keta, out] : {std::tuple{9, 4, 4}, {4, 4, 4}, {3, 4, 3}, {-2, 4, -2}, {3, 2, 2}})
        EXPECT_EQ(RuleFillZero(int16_t(in), int16_t(keta)), out) << in << " keta " << keta;
    // The fill count above may equal keta and keeps a negative. The shift instead ends at keta - 1
    // and never falls below 0: 7 with keta 4 gives 3, and 5 with keta 0 gives 0, not -1.
    for (auto [in, keta, out] : {std::tuple{7, 4, 3}, {3, 4, 3}, {1, 4, 1}, {-2, 4, 0}, {1, 1, 0}, {5, 0, 0}})
        EXPECT_EQ(RuleShift(int16_t(in), int16_t(keta)), out) << in << " keta " << keta;
}

struct TextCase {
    // Rows build this from an int, a double or a string, so numbers and text go through the same
    // rules.
    DegitValue value;
    int zeroMode, fillZero, shift, keta;
    const char* expected;
};

TEST(DigitRules, DisplayText) {
    // The rows also fix the order of the steps. The zero rule comes before the fill: -1 in mode 3
    // becomes 0, and fill 2 makes it "00". The shift comes before the cut: 1234 with shift 1
    // becomes "1234 ", and its last 4 characters are "234 ".
    const TextCase cases[] = {
        {120, 0, 0, 0, 4, "120"},       {5, 0, 3, 0, 4, "005"},     {5, 0, 0, 1, 4, "5 "},
        {5, 0, 3, 1, 4, "005 "},        {0, 0, 0, 0, 4, ""},        {0, 1, 0, 0, 4, "0"},
        {0, 1, 3, 0, 4, "000"},         {0, 2, 0, 0, 4, ""},        {0, 3, 0, 0, 4, "0"},
        {0, -1, 0, 0, 4, "0"}, // a negative mode applies no zero rule
        {-1, 0, 0, 0, 4, "-1"},         {-1, 1, 0, 0, 4, "-1"},     {-1, 2, 0, 0, 4, "0"},
        {-1, 3, 0, 0, 4, "0"},          {-1, 3, 2, 0, 4, "00"},     {-1, -2, 0, 0, 4, "-1"},
        {"0", 0, 0, 0, 4, ""}, // a text reading as 0 is 0
        {"-1", 2, 0, 0, 4, "0"},        {123, 0, 0, 0, 2, "23"},    {1234, 0, 0, 1, 4, "234 "},
        {-12, 0, 4, 0, 4, "0012"}, // the cut keeps the last Keta characters
        {5, 0, -1, 0, 4, "5"},     // a negative fill count pads nothing
        {2.5, 0, 0, 0, 4, "2.5"},       {12.5, 0, 0, 0, 3, "2.5"},  {"00123", 0, 5, 0, 5, "00123"},
        {"00123", 0, 0, 0, 5, "00123"}, {"abc", 3, 3, 0, 4, "abc"}, {120, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            DisplayText(c.value, int16_t(c.zeroMode), int16_t(c.fillZero), int16_t(c.shift), int16_t(c.keta)),
            QString::fromUtf8(c.expected))
            << c.value.ToText().toStdString() << " mode " << c.zeroMode << " fill " << c.fillZero << " shift "
            << c.shift << " keta " << c.keta;
}

TEST(DigitRules, BlankAndEmptyTextUnderEveryZeroMode) {
    for (int16_t mode = 0; mode < 4; ++mode) {
        // A blank is not empty text and does not read as 0, so even modes 1 and 3 leave it alone.
        EXPECT_EQ(DisplayText(QString(" "), mode, 0, 0, 4), " ") << mode;
        EXPECT_EQ(DisplayText(QString(), mode, 0, 0, 4), mode == 1 || mode == 3 ? "0" : "") << mode;
    }
}

TEST(DigitRules, ZeroModeGivesNumbersOrEmptyText) {
    EXPECT_EQ(ApplyZeroMode(0, 0), DegitValue(QString()));
    EXPECT_EQ(ApplyZeroMode(QString(), 1), DegitValue(0));
    EXPECT_EQ(ApplyZeroMode("-1", 3), DegitValue(0));
    EXPECT_EQ(ApplyZeroMode(7, 3), DegitValue(7));
}

TEST(DigitRules, SizesFollowTheTwipTable) {
    // size, per-digit px, height px, font points
    for (auto [size, w, h, pt] :
         {std::tuple{0, 13, 20, 18}, {1, 17, 26, 24}, {2, 19, 29, 27}, {3, 11, 15, 14}}) {
        EXPECT_EQ(PositionPx(int16_t(size)), QSize(w, h)) << size;
        // Only the width grows with the digit count: size 1 with 4 digits is 68 x 26.
        EXPECT_EQ(CellPx(int16_t(size), 4), QSize(4 * w, h)) << size;
        EXPECT_EQ(SizeOf(int16_t(size)).fontPoints, pt) << size;
    }
    EXPECT_EQ(CellPx(0, 15), QSize(195, 20));
    // At 15 twips to the pixel, 390 x 300 gives 26 x 20.
    EXPECT_EQ(CellPx(0, 2), QSize(26, 20)); // the clock cells' 390 x 300 twips
    // An index outside the table takes the row of size 0.
    EXPECT_EQ(PositionPx(7), PositionPx(0));
}

TEST(DigitRules, FaceByStyle) {
    // Only styles 1 and 2 choose another face; 3, -1 and 255 fall back to face 0.
    for (auto [style, face] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {255, 0}})
        EXPECT_EQ(FaceIndex(int16_t(style)), face) << style;
}

} // namespace
