#include "core/platform/Cp932.h"
#include "core/platform/Numeric.h"
#include "core/platform/RuntimeError.h"

#include <gtest/gtest.h>
#include <iconv.h>

using platform::DecodeCp932;
using platform::EncodeCp932;

namespace {

QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

// Windows-31J codes, written out from the code page table.
struct Case {
    const char16_t* text;
    const char* bytes;
};
const Case RoundTrip[] = {
    {u"～", "8160"}, // WAVE DASH as Windows has it: U+FF5E
    {u"－", "817C"}, // FULLWIDTH HYPHEN-MINUS U+FF0D
    {u"①", "8740"},  // NEC row 13
    {u"㈱", "878A"},
    {u"髙", "FBFC"}, // IBM extension; the NEC-selected copy 0xEEE0 is not written
    {u"﨑", "FAB1"},
    {u"∵", "81E6"},     // JIS row 2, not the NEC 0x879A or IBM 0xFA5B copies
    {u"ｱｲｳ", "B1B2B3"}, // half-width kana
    {u"中央駅", "9286899B8977"},
    {u"A\\~", "415C7E"}, // ASCII stays ASCII (no yen sign, no overline)
};

} // namespace

TEST(Cp932, RoundTripsWindowsOwnCodes) {
    for (const Case& c : RoundTrip) {
        const QString text = QString::fromUtf16(c.text);
        const auto encoded = EncodeCp932(text);
        ASSERT_TRUE(encoded.has_value()) << qPrintable(text);
        EXPECT_EQ(encoded->toHex().toUpper(), QByteArray(c.bytes)) << qPrintable(text);
        EXPECT_EQ(DecodeCp932(*encoded), text);
    }
}

TEST(Cp932, BothCodesOfADuplicatedCharacterDecode) {
    EXPECT_EQ(DecodeCp932(hex("EEE0")), QStringLiteral("髙"));
    EXPECT_EQ(DecodeCp932(hex("FBFC")), QStringLiteral("髙"));
    EXPECT_EQ(DecodeCp932(hex("879A")), QStringLiteral("∵"));
    EXPECT_EQ(DecodeCp932(hex("FA5B")), QStringLiteral("∵"));
}

TEST(Cp932, UnrepresentableCharacterIsAnErrorWithItsPosition) {
    qsizetype at = -2;
    EXPECT_FALSE(EncodeCp932(QStringLiteral("駅前😀"), &at).has_value());
    EXPECT_EQ(at, 2);
    EXPECT_FALSE(EncodeCp932(QStringLiteral("한국")).has_value());
    EXPECT_EQ(platform::EncodeCp932Lossy(QStringLiteral("駅😀")), hex("89773F"));
}

TEST(Cp932, InvalidBytesDecodeToReplacementCharacters) {
    struct Bad {
        const char* bytes;
        const char16_t* text;
    } cases[] = {
        {"82", u"\uFFFD"}, // lone lead byte at the end
        {"4182", u"A\uFFFD"},
        {"8220", u"\uFFFD "},      // lead byte followed by a byte that cannot be a trail
        {"A0", u"\uFFFD"},         // undefined single byte
        {"85404142", u"\uFFFDAB"}, // unassigned double-byte code, then text resumes
    };
    for (const Bad& b : cases) {
        EXPECT_EQ(DecodeCp932(hex(b.bytes)), QString::fromUtf16(b.text)) << b.bytes;
        EXPECT_FALSE(platform::IsValidCp932(hex(b.bytes))) << b.bytes;
    }
    EXPECT_TRUE(platform::IsValidCp932(hex("8740FBFC")));
}

// The decoder's table, read off iconv a row at a time, against iconv asked about each
// code alone: every one- and two-byte code decodes as iconv decodes it, or is replaced.
TEST(Cp932, EveryCodeDecodesAsIconvDecodesItAlone) {
    iconv_t c = iconv_open("UTF-16LE", "CP932");
    ASSERT_NE(c, reinterpret_cast<iconv_t>(-1)); // NOLINT(performance-no-int-to-ptr)
    auto alone = [&](QByteArray in) -> QString {
        char16_t out[4] = {};
        char* ip = in.data();
        char* op = reinterpret_cast<char*>(out);
        size_t il = size_t(in.size()), ol = sizeof out;
        iconv(c, nullptr, nullptr, nullptr, nullptr);
        // A NUL reads as no character, as the decoder has always had it.
        if (iconv(c, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0 || ol != sizeof out - 2 ||
            out[0] == 0)
            return QStringLiteral("\uFFFD");
        return QString(QChar(out[0]));
    };
    auto isLead = [](int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    int checked = 0;
    for (int b = 0; b < 256; ++b) {
        if (isLead(b)) continue;
        const QByteArray in(1, char(b));
        ASSERT_EQ(DecodeCp932(in), alone(in)) << b;
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLead(lead)) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue; // never a trail: the lead is replaced alone
            QByteArray in;
            in.append(char(lead)).append(char(trail));
            ASSERT_EQ(DecodeCp932(in), alone(in)) << in.toHex().constData();
            ++checked;
        }
    }
    iconv_close(c);
    EXPECT_EQ(checked, 60 * 188);
}

// A table reloaded row by row decodes into the rows' own texts: whatever a row held (nothing,
// the same name, a longer one, a text shared with another holder), it ends as the plain
// decode of its bytes, and a holder sharing the old text keeps it.
TEST(Cp932, DecodingIntoATextLeavesItsOtherHoldersAlone) {
    const QByteArray longName = QByteArray("\x92\x86\x89\x9b", 4).repeated(40); // past the short path
    const QByteArray names[] = {QByteArray(), QByteArray("\x92\x86\x89\x9b", 4), QByteArray("A\x81", 2),
                                QByteArray("\x82\xa0\x7f", 3), longName};
    for (const QByteArray& bytes : names) {
        const QString expected = platform::DecodeCp932(bytes);
        const QString before[] = {QString(), expected, QStringLiteral("市立総合医療センター正面玄関前"),
                                  QStringLiteral("駅"), QString(200, u'x')};
        for (const QString& held : before) {
            SCOPED_TRACE(testing::Message() << bytes.toHex().constData() << " into \"" << held.toStdString() << '"');
            QString row = held;    // shares the holder's text
            const QString other = row;
            platform::DecodeCp932Into(row, bytes);
            EXPECT_EQ(row, expected);
            EXPECT_EQ(other, held);
            QString own = held;
            own.detach();          // a text of its own, reused in place
            platform::DecodeCp932Into(own, bytes);
            EXPECT_EQ(own, expected);
        }
    }
}

TEST(Numeric, ValReadsTheLeadingNumber) {
    struct {
        const char* text;
        double value;
    } cases[] = {{"00123", 123}, {"", 0},      {"abc", 0},    {" 1 2", 12}, {"12a3", 12},
                 {"-5", -5},     {"2.5", 2.5}, {"1e3", 1000}, {"3e", 3}};
    for (auto& c : cases)
        EXPECT_DOUBLE_EQ(platform::Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Numeric, CIntRoundsHalvesToEvenAndRaisesOverflow) {
    EXPECT_EQ(platform::CInt(2.5), 2);
    EXPECT_EQ(platform::CInt(3.5), 4);
    EXPECT_EQ(platform::CInt(-32768), -32768);
    try {
        platform::CInt(32767.5);
        FAIL();
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.description(), QStringLiteral("オーバーフローしました。"));
    }
}
