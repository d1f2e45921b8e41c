// The one CSV reader under the feed reader and the fare data CSV: the same text read by
// the feed's strict rules and by the fare CSV's lenient ones.
#include "core/platform/CsvReader.h"

#include <QByteArray>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::CsvReader;

// A source handing out at most `step` bytes a call.
CsvReader::Source over(const QByteArray& bytes, int step) {
    auto pos = std::make_shared<qsizetype>(0);
    return [bytes, pos, step](char* buffer, int64_t size) -> int64_t {
        const qsizetype n = std::min<qsizetype>({static_cast<qsizetype>(size), step, bytes.size() - *pos});
        std::memcpy(buffer, bytes.constData() + *pos, static_cast<size_t>(n));
        *pos += n;
        return n;
    };
}

// Every record as "line:field|field", then the notes and the failure as "problem@line:column".
std::string readAll(const QByteArray& text, const CsvReader::Options& options, int step) {
    CsvReader csv(over(text, step), options);
    std::string out;
    const auto said = [&](const CsvReader::Note& n) {
        out += " !" + std::to_string(static_cast<int>(n.problem)) + "@" + std::to_string(n.line) + ":" +
               std::to_string(n.column);
    };
    while (csv.Next()) {
        for (const CsvReader::Note& n : csv.TakeNotes()) said(n);
        out += " " + std::to_string(csv.Line()) + ":";
        for (int i = 0; i < csv.FieldCount(); ++i)
            out += (i ? "|" : "") + std::string(csv.Field(i));
    }
    for (const CsvReader::Note& n : csv.TakeNotes()) said(n);
    if (csv.Failure()) {
        out += " failed";
        said(*csv.Failure());
    }
    return out;
}

TEST(CsvReader, StrictAndLenientQuotesUtf8AndLimits) {
    using P = CsvReader::Problem;
    const auto code = [](P p) { return std::to_string(static_cast<int>(p)); };
    const CsvReader::Options strict{}, lenient{.checkUtf8 = true, .lenientQuotes = true,
                                               .recordLimit = 8, .limitInCharacters = true};
    const struct {
        QByteArray text;
        std::string strict, lenient;
    } cases[] = {
        {"a,b\r\n\r\n\"c,\"\"d\"\"\",\"e\nf\"\n", " 1:a|b 3:c,\"d\"|e\nf", " 1:a|b 3:c,\"d\"|e\nf"},
        {"\"ab\"c,d\n", " failed !" + code(P::TextAfterQuote) + "@1:1", " !" + code(P::TextAfterQuote) + "@1:1 1:abc|d"},
        {"x\n\"open\n", " 1:x failed !" + code(P::UnclosedQuote) + "@2:1", " 1:x !" + code(P::UnclosedQuote) + "@2:1 2:open\n"},
        // Eight characters of three bytes each are within the lenient limit, nine are not.
        {"駅駅駅駅,駅駅駅駅\n", " 1:駅駅駅駅|駅駅駅駅", " 1:駅駅駅駅|駅駅駅駅"},
        {"駅駅駅駅,駅駅駅駅駅\n", " 1:駅駅駅駅|駅駅駅駅駅", " failed !" + code(P::TooLong) + "@1:0"},
        // A character cut short, before a comma or at the very end.
        {"ok\n\xE9\xA7,x\n", " 1:ok 2:\xE9\xA7|x", " 1:ok failed !" + code(P::NotUtf8) + "@2:1"},
        {"ok\n\xE9\xA7", " 1:ok 2:\xE9\xA7", " 1:ok failed !" + code(P::NotUtf8) + "@2:1"},
    };
    for (const auto& c : cases)
        for (int step : {1, 3, 1 << 16}) {
            EXPECT_EQ(readAll(c.text, strict, step), c.strict) << c.text.constData() << " step " << step;
            EXPECT_EQ(readAll(c.text, lenient, step), c.lenient) << c.text.constData() << " step " << step;
        }
    CsvReader broken([](char*, int64_t) -> int64_t { return -1; }, {});
    EXPECT_FALSE(broken.Next());
    ASSERT_TRUE(broken.Failure());
    EXPECT_EQ(broken.Failure()->problem, P::CannotRead);
}

TEST(CsvReader, Utf8AsTheStandardHasIt) {
    const struct {
        const char* bytes;
        bool utf8;
    } cases[] = {
        {"abc", true},         {"\xE9\xA7\x85", true},     {"\xF0\x9F\x98\x80", true}, {"\xC0\xAF", false},
        {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xE9\xA7", false},
        {"\x85", false},       {"\xFF", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvReader::IsUtf8(c.bytes), c.utf8) << c.bytes;
}

} // namespace
