#include "core/controls/DegitValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(DegitValue, ConvertsImplicitlyFromNumbersAndTexts) {
    auto kind = [](const DegitValue& v) { return v.kind(); };
    EXPECT_EQ(kind(120), DegitValue::Kind::Whole);
    EXPECT_EQ(kind(int16_t{-1}), DegitValue::Kind::Whole);
    EXPECT_EQ(kind(2.5), DegitValue::Kind::Real);
    EXPECT_EQ(kind(QString()), DegitValue::Kind::Text);
    // A text of digits stays text; it is read as a number only when a rule asks for that.
    EXPECT_EQ(kind("12"), DegitValue::Kind::Text);
    // A default value is the whole number 0, not empty text.
    EXPECT_TRUE(DegitValue().isWhole());
    EXPECT_EQ(DegitValue().whole(), 0);
}

struct TextCase {
    DegitValue value;
    const char* text;
};

// Reals drop trailing zeros and the sign of zero, and are rounded to fewer digits than a double
// holds, so 0.1 + 0.2 gives "0.3". Very large ones switch to an exponent. Text keeps its blanks.
TEST(DegitValue, NumbersBecomePlainDecimalText) {
    const TextCase cases[] = {
        {0, "0"},
        {-5, "-5"},
        {120, "120"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {2.5, "2.5"},
        {3.0, "3"},
        {-0.0, "0"},
        {-0.25, "-0.25"},
        {1234567.0, "1234567"},
        {0.1 + 0.2, "0.3"},
        {1e20, "1E+20"},
        {QString(" 12 "), " 12 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToText(), QString::fromUtf8(c.text)) << c.text;
}

TEST(DegitValue, TextReadsAsNumberOnlyInPlainDecimalForm) {
    // Blanks around the number, one leading sign and a missing digit group on one side of the
    // point are accepted. Exponents, hex, group separators, inner blanks and full-width digits are
    // not.
    const std::pair<const char*, bool> cases[] = {
        {"12", true},     {" 12 ", true},  {"\t-3", true},  {"+7", true},     {"2.50", true}, {".5", true},
        {"7.", true},     {"00123", true}, {"-0", true},    {"", false},      {" ", false},   {"-", false},
        {".", false},     {"+.", false},   {"1e3", false},  {"12a", false},   {"1 2", false}, {"- 1", false},
        {"1.2.3", false}, {"0x10", false}, {"１２", false}, {"1,000", false},
    };
    for (const auto& [text, reads] : cases)
        EXPECT_EQ(DegitValue(QString::fromUtf8(text)).ReadsAsNumber(), reads) << '"' << text << '"';
    EXPECT_TRUE(DegitValue(-4).ReadsAsNumber());
    EXPECT_TRUE(DegitValue(2.5).ReadsAsNumber());
    // Being of the real kind is not enough: NaN is no number here.
    EXPECT_FALSE(DegitValue(std::nan("")).ReadsAsNumber());
}

TEST(DegitValue, EqualityWithZeroAndMinusOneIsNumeric) {
    const std::tuple<DegitValue, bool, bool> cases[] = {
        // value, equals 0, equals -1
        {0, true, false},       {0.0, true, false},     {"0", true, false},     {"000", true, false},
        {" -0 ", true, false},  {"0.00", true, false},  {-1, false, true},      {-1.0, false, true},
        {"-1", false, true},    {"-01", false, true},   {" -1.0", false, true}, {"1", false, false},
        {"-1.5", false, false}, {"-10", false, false},  {0.5, false, false},    {"", false, false},
        {" ", false, false},    {"zero", false, false}, {"-1x", false, false},  {std::nan(""), false, false},
    };
    // Each value is tried against both constants, so " -0 " must equal 0 and must not equal -1.
    for (const auto& [value, zero, minusOne] : cases) {
        EXPECT_EQ(value.NumericEquals(0), zero) << value.ToText().toStdString();
        EXPECT_EQ(value.NumericEquals(-1), minusOne) << value.ToText().toStdString();
    }
}

// The digit count leaves out the sign: -5 filled to 3 is "-005". Fractions round half away from
// zero, so 2.5 gives "003" and "-0.5" gives "-001", while "-0.2" loses its sign with its value.
// Old leading zeros go before padding, turning "000123" into "00123" at 5. Numbers longer than the
// count, even beyond 64 bits, keep all their digits.
TEST(DegitValue, ZeroFillPadsWholeNumbersAfterTheSign) {
    const std::tuple<DegitValue, int, const char*> cases[] = {
        {5, 3, "005"},
        {-5, 3, "-005"},
        {0, 2, "00"},
        {1234, 3, "1234"},
        {"123", 5, "00123"},
        {"00123", 5, "00123"},
        {"000123", 5, "00123"},
        {" 7 ", 3, "007"},
        {"-0", 3, "000"},
        {2.5, 3, "003"},
        {-2.5, 3, "-003"},
        {2.4, 3, "002"},
        {"9.5", 3, "010"},
        {"99.5", 1, "100"},
        {"-0.2", 3, "000"},
        {"-0.5", 3, "-001"},
        {"123456789012345678901234567890", 3, "123456789012345678901234567890"},
        {std::numeric_limits<int64_t>::min(), 3, "-9223372036854775808"},
    };
    for (const auto& [value, digits, expected] : cases) {
        const DegitValue filled = value.ZeroFilled(digits);
        EXPECT_TRUE(filled.isText());
        EXPECT_EQ(filled.ToText(), QString::fromUtf8(expected)) << value.ToText().toStdString();
    }
}

TEST(DegitValue, ZeroFillLeavesWhatIsNoNumberUnchanged) {
    // The kind is kept as well, so infinity comes back as a real and not as text.
    for (const DegitValue& v : {DegitValue("abc"), DegitValue(""), DegitValue(" "), DegitValue(INFINITY)})
        EXPECT_EQ(v.ZeroFilled(3), v) << v.ToText().toStdString();
}

TEST(DegitValue, EqualityKeepsTheKind) {
    EXPECT_EQ(DegitValue(0), DegitValue(0));
    EXPECT_NE(DegitValue(0), DegitValue("0"));
    EXPECT_NE(DegitValue(0), DegitValue(0.0));
    EXPECT_EQ(DegitValue("a"), DegitValue(QString("a")));
}

TEST(DegitValue, VariantRoundTripKeepsKindAndContent) {
    for (const DegitValue& v : {DegitValue(120), DegitValue(-1), DegitValue(2.5), DegitValue("abc"),
                                DegitValue(""), DegitValue(" "), DegitValue("0")})
        EXPECT_EQ(DegitValue::FromVariant(v.ToVariant()), v) << v.ToText().toStdString();
    // An invalid variant reads as the whole number 0, the same as a default value.
    EXPECT_EQ(DegitValue::FromVariant(QVariant()), DegitValue(0));
    // A plain int variant must land in the whole kind too, although the value itself holds 64
    // bits.
    EXPECT_EQ(DegitValue::FromVariant(QVariant(int(7))), DegitValue(7));
}

} // namespace
