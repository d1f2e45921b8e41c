// The broadcast data file reader: line count, fields, flags and the load's errors.
#include "core/platform/RuntimeError.h"
#include "core/sound/TapeFile.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::RuntimeError;

struct LineCase {
    const char* bytes;
    int32_t lines;
};

TEST(TapeFile, CountsLinesAsALineByLineReadDoes) {
    // clang-format off
    const LineCase cases[] = {
        {"", 0},
        {"a", 1},               // a last line without a line end still counts
        {"a\r\n", 1},
        {"a\r\nb", 2},
        {"a\r\nb\r\n", 2},
        {"a\r\n\r\n", 2},       // a blank line is a line
        {"\r\n", 1},
        {"a\nb\n", 2},          // line feeds alone end lines too
        {"a\rb", 2},
        {"a\r\r\nb", 3},
    };
    // clang-format on
    for (const LineCase& c : cases)
        EXPECT_EQ(TapeFile::CountLines(QByteArrayView(c.bytes)), c.lines) << c.bytes;
}

struct Outcome {
    std::vector<TapeRecord> records; // index 0 unused
    int32_t pos = 0;
    std::optional<int> error;
};

// Both passes of the load, over the same bytes.
Outcome read(QByteArrayView bytes) {
    Outcome o;
    o.records.resize(static_cast<size_t>(TapeFile::CountLines(bytes)) + 1);
    try {
        TapeFile::ReadRecords(bytes, o.records, o.pos);
    } catch (const RuntimeError& e) {
        o.error = e.number();
    }
    return o;
}

struct FieldCase {
    const char* name;
    QByteArray bytes;
    QString text;
    int16_t step, sound;
};

TEST(TapeFile, ReadsTextAndFlags) {
    const FieldCase cases[] = {
        {"plain", "abc,1,2\r\n", "abc", 1, 2},
        {"no line end", "abc,1,2", "abc", 1, 2},
        {"blanks before fields", "  abc ,  1 ,\t3\r\n", "abc", 1, 3},
        {"quoted text holds a comma", "\"a,b\",0,1\r\n", "a,b", 0, 1},
        {"quoted text keeps its blanks", "  \" a \" ,1,1\r\n", " a ", 1, 1},
        {"text after the closing quote is dropped", "\"ab\"cd,1,1\r\n", "ab", 1, 1},
        {"empty flags read as 0", "abc,,\r\n", "abc", 0, 0},
        {"a flag that is no number reads as 0", "abc,x,one\r\n", "abc", 0, 0},
        {"a fraction rounds halves to even", "abc,1.5,2.5\r\n", "abc", 2, 2},
        {"the 16-bit ends", "abc,32767,-32768\r\n", "abc", 32767, -32768},
        {"line feed ends", "abc,1,2\n", "abc", 1, 2},
        {"empty text", ",1,1\r\n", "", 1, 1},
        // 次は、市役所前です。 in code page 932
        {"CP932 text", QByteArray::fromHex("8E9F82CD81418E7396F08F8A914F82C582B78142") + ",1,1\r\n",
         QStringLiteral("次は、市役所前です。"), 1, 1},
        // 髙 (FBFC), ① (8740), ～ (8160), ㈱ (878A), ﾊﾞ (CADE)
        {"CP932 extensions", QByteArray::fromHex("FBFC87408160878ACADE") + ",0,0\r\n",
         QStringLiteral("髙①～㈱ﾊﾞ"), 0, 0},
    };
    for (const FieldCase& c : cases) {
        const Outcome o = read(c.bytes);
        ASSERT_FALSE(o.error) << c.name << " error " << *o.error;
        ASSERT_EQ(o.pos, 1) << c.name;
        EXPECT_EQ(o.records[1].Text, c.text) << c.name;
        EXPECT_EQ(o.records[1].StepFlag, c.step) << c.name;
        EXPECT_EQ(o.records[1].SoundFlag, c.sound) << c.name;
    }
}

TEST(TapeFile, ReadsRecordsInFileOrder) {
    const Outcome o = read("one,0,1\r\n\"two\",1,0\r\nthree,1,3");
    ASSERT_FALSE(o.error);
    ASSERT_EQ(o.records.size(), 4u);
    EXPECT_EQ(o.pos, 3);
    EXPECT_EQ(o.records[1].Text, "one");
    EXPECT_EQ(o.records[2].Text, "two");
    EXPECT_EQ(o.records[2].StepFlag, 1);
    EXPECT_EQ(o.records[3].Text, "three");
    EXPECT_EQ(o.records[3].SoundFlag, 3);
}

struct ErrorCase {
    const char* name;
    QByteArray bytes;
    int error;
};

TEST(TapeFile, DamagedFilesRaiseTheLoadsErrors) {
    const ErrorCase cases[] = {
        {"flag above 16 bits", "abc,32768,0\r\n", RuntimeError::Overflow},
        {"flag below 16 bits", "abc,0,-32769\r\n", RuntimeError::Overflow},
        {"exponent", "abc,1e5,0\r\n", RuntimeError::Overflow},
        {"record cut short", "abc,1\r\n", RuntimeError::InputPastEndOfFile},
        {"text only", "abc", RuntimeError::InputPastEndOfFile},
        {"trailing comma at the end", "abc,1,", RuntimeError::InputPastEndOfFile},
        {"unclosed quote", "\"abc,1,1\r\n", RuntimeError::InputPastEndOfFile},
        // A blank last line starts one more record that the file cuts short.
        {"blank last line", "abc,1,1\r\n\r\n", RuntimeError::InputPastEndOfFile},
        // Two records on one line: more records than lines were counted.
        {"two records on a line", "a,1,1,b,0,0\r\n", RuntimeError::SubscriptOutOfRange},
    };
    for (const ErrorCase& c : cases) {
        const Outcome o = read(c.bytes);
        ASSERT_TRUE(o.error) << c.name;
        EXPECT_EQ(*o.error, c.error) << c.name;
    }
}

TEST(TapeFile, AnErrorLeavesTheRecordsAsFarAsTheReadGot) {
    const Outcome o = read("one,1,1\r\ntwo,99999,0\r\nthree,0,0\r\n");
    ASSERT_EQ(o.error, RuntimeError::Overflow);
    EXPECT_EQ(o.pos, 2);
    EXPECT_EQ(o.records[1].Text, "one");
    EXPECT_EQ(o.records[2].Text, "two");
    EXPECT_EQ(o.records[2].StepFlag, 0);
    EXPECT_EQ(o.records[3].Text, "");
}

} // namespace

TEST(TapeFile, TheLoadReadsNoMoreThanTheTapeCanUse) {
    auto usable = [](const QByteArray& file) {
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        return TapeFile::ReadUsable(buffer);
    };
    // Within both bounds the file is read whole, a last line without its end too.
    EXPECT_EQ(usable("a,0,0\r\nb,1,1"), "a,0,0\r\nb,1,1");

    // Lines past the record bound are not read.
    QByteArray many;
    for (int i = 1; i <= TapeFile::MaxRecords + 5; ++i)
        many += "line " + QByteArray::number(i) + ",0,0\r\n";
    const QByteArray kept = usable(many);
    EXPECT_EQ(TapeFile::CountLines(kept), TapeFile::MaxRecords);
    EXPECT_TRUE(kept.endsWith("line " + QByteArray::number(TapeFile::MaxRecords) + ",0,0\r\n"));

    // Past the byte bound the read ends after the last whole line within it.
    const QByteArray longLine = QByteArray(1 << 20, 'x') + ",0,0\r\n";
    QByteArray big;
    while (big.size() <= TapeFile::MaxBytes)
        big += longLine;
    const QByteArray cut = usable(big);
    EXPECT_LE(cut.size(), TapeFile::MaxBytes);
    EXPECT_EQ(cut.size() % longLine.size(), 0);
    EXPECT_EQ(cut.size(), (TapeFile::MaxBytes / longLine.size()) * longLine.size());
}
