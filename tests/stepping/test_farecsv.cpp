/*
 * Exercises the conversion between fare CSV text and the binary fare file, first through direct
 * FareCsv calls and then by running the faretool program as a child process. The direct tests
 * build their input in memory and compare parsed records or exact message texts. The tool tests
 * put files into a temporary directory, run one command, and look at the exit status, the two
 * output streams and the bytes left on disk. Each of them makes its own directory, so the tests
 * share no state and can run in any order.
 */
#include "core/platform/Cp932.h"
#include "core/stepping/FareCsv.h"
#include "core/stepping/FareFile.h"
#include "support/FullDisk.h"
#include "support/InterruptedSave.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testsupport::Le16;

// The leading length counts bytes, not characters: the two-byte name 8977 gives length 2 and a
// record of 2 + 2 + 2 + 300 = 306 bytes. Callers must put the record count in front themselves. At
// most 150 values may be given, because nothing here cuts a longer list.
QByteArray record(const QByteArray& name, int ticket, std::initializer_list<int> firstCols) {
    QByteArray r = Le16(static_cast<int>(name.size())) + name + Le16(ticket); // L, name, TicketNo
    int c = 0;
    for (int v : firstCols)
        r += Le16(v), ++c; // the first columns as given
    // c carries on from the loop above, so four given values are followed by 146 zeros.
    for (; c < 150; ++c)
        r += Le16(0); // the rest 0
    return r;
}

// What one run left behind. The streams are kept apart because the output of to-csv is itself a
// file's content, which an error message mixed in would spoil.
struct Tool {
    QByteArray out, err;
    int status = -1;
};

// Blocks until the program ends, for at most 30 seconds, and only then collects its streams. The
// arguments go over as a list without a shell, so paths need no quoting. FARETOOL_PATH has to be
// defined as a string literal by the build.
Tool faretool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(FARETOOL_PATH), args);
    p.waitForFinished(30000);
    return {p.readAllStandardOutput(), p.readAllStandardError(), p.exitCode()};
}

// A file that cannot be opened reads as empty, the same as a file of no bytes. The comparisons
// below therefore expect content that is not empty, so that a missing file fails them.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(FareCsv, ParsesRowsAndFillsMissingColumnsWithZero) {
    // The rows cover a row that stops early, a quoted name holding the separator together with an
    // empty column 1 and a CR LF end, and a doubled quote inside a quoted name. The header line
    // yields no record.
    const QByteArray csv = "name,ticket,1,2,3\n"
                           "駅前,1,170,-1\n"
                           "\"本町, 一丁目\",2,,190,210\r\n"
                           "\"引用\"\"符\",3\n";
    const FareCsv::ParseResult r = FareCsv::Parse(csv);
    ASSERT_TRUE(r.ok()) << qPrintable(r.errors[0].toString());
    // This has to be an assertion that ends the test, since the lines below index the records
    // without a check.
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(platform::DecodeCp932(r.records[0].nameBytes), QStringLiteral("駅前"));
    // cols is indexed by column number, so cols[1] is the first value after the ticket. Column 3
    // was left out of this row and reads as 0.
    EXPECT_EQ(r.records[0].cols[1], 170);
    EXPECT_EQ(r.records[0].cols[2], -1);
    EXPECT_EQ(r.records[0].cols[3], 0);
    EXPECT_EQ(platform::DecodeCp932(r.records[1].nameBytes), QStringLiteral("本町, 一丁目"));
    EXPECT_EQ(r.records[1].cols[1], 0);
    EXPECT_EQ(r.records[1].cols[3], 210);
    EXPECT_EQ(platform::DecodeCp932(r.records[2].nameBytes), QStringLiteral("引用\"符"));
    EXPECT_EQ(r.records[2].ticketNo, 3);
}

// Lines and columns in a message count from 1, with the name as column 1 and the ticket as column
// 2, so the 40000 in the first data column is reported at column 3. A header line counts as a
// line; inputs without one are accepted too.
TEST(FareCsv, BadInputNamesLineAndColumn) {
    // In the last case "B,2" is two fields and each of the 151 commas adds one more, which makes
    // 153, one above the 152 allowed.
    struct {
        QByteArray csv;
        QString error;
    } cases[] = {
        {"name,ticket\nA,1\nB,x\n",
         QStringLiteral("line 3, column 2: \"x\" is not a whole number from -32768 to 32767")},
        {"A,1,40000\n",
         QStringLiteral("line 1, column 3: \"40000\" is not a whole number from -32768 to 32767")},
        {"A,1\n駅😀,2\n",
         QStringLiteral(
             "line 2, column 1: the name holds \"😀\" (U+1F600), which code page 932 cannot store")},
        {"\"open,1\n", QStringLiteral("line 1, column 1: a quoted field is not closed")},
        {"A,1\n" + QByteArray("B,2") + QByteArray(151, ',') + "\n",
         QStringLiteral(
             "line 2, column 153: a row has at most 152 columns (name, ticket and 150 data columns)")},
    };
    for (auto& c : cases) {
        const FareCsv::ParseResult r = FareCsv::Parse(c.csv);
        ASSERT_FALSE(r.ok()) << c.csv.constData();
        EXPECT_EQ(r.errors[0].toString(), c.error);
    }
    QByteArray many = "name,ticket\n";
    for (int i = 0; i < 302; ++i)
        many += "S,1\n";
    EXPECT_EQ(FareCsv::Parse(many).errors.at(0).toString(),
              QStringLiteral("line 303, column 0: more than 301 stops; the simulator loads at most 301"));
}

TEST(FareCsv, AFileFarLargerThanARouteIsRefusedWithoutReadingItWhole) {
    // Reads stop at the 302nd stop: what a reader still wants afterwards is never read.
    class Counting : public QBuffer {
    public:
        using QBuffer::QBuffer;
        qint64 served = 0;

    protected:
        // Counts what the device really hands out, including whatever QIODevice reads ahead, so
        // served is an upper bound on what the parser used. A result of -1 must not lower the sum,
        // hence the maximum with 0.
        qint64 readData(char* data, qint64 max) override {
            const qint64 n = QBuffer::readData(data, max);
            served += std::max<qint64>(n, 0);
            return n;
        }
    };
    QByteArray rows = FareCsv::Header() + "\r\n";
    for (int i = 0; i < 20000; ++i)
        rows += "Stop,1,170,220\r\n";
    Counting in;
    in.setData(rows);
    in.open(QIODevice::ReadOnly);
    const FareCsv::ParseResult r = FareCsv::Parse(in);
    // Exactly one error: parsing ends at the limit and does not repeat the message for the
    // thousands of rows behind it.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].toString(),
              QStringLiteral("line 303, column 0: more than 301 stops; the simulator loads at most 301"));
    // Each row is 16 bytes, so 302 rows take 4832 of more than 320000 bytes. A quarter of the
    // whole leaves room for read-ahead and still fails if the file is read to its end.
    EXPECT_LT(in.served, rows.size() / 4);

    // One endless row: refused once it is longer than any stop's row can be.
    QByteArray endless = "name,ticket\nA,1," + QByteArray(3'000'000, ' ');
    // The row is one field of 3,000,000 spaces with no line end, three times the permitted length,
    // so it is the length limit that ends it and not a newline.
    const FareCsv::ParseResult long1 = FareCsv::Parse(endless);
    ASSERT_EQ(long1.errors.size(), 1u);
    EXPECT_EQ(long1.errors[0].toString(),
              QStringLiteral(
                  "line 2, column 0: a row of more than 1000000 characters: no stop's row is that long"));

    // Split anywhere, a file reads as it does whole: a multi-byte character, a CR LF and
    // a doubled quote over the ends of the pieces.
    const QByteArray text = "\xEF\xBB\xBFname,ticket\r\n\"駅\"\"前\",1,170\r\n中町,2\r\n";
    // Hands out one byte per read, so every possible split point of the text is tried in a single
    // pass.
    class Trickle : public QBuffer {
    protected:
        qint64 readData(char* data, qint64 max) override {
            return QBuffer::readData(data, std::min<qint64>(max, 1));
        }
        // Line reads reach the device through this hook and not through readData, so it is
        // narrowed as well. The pieces stay one byte long whichever way the parser reads.
        qint64 readLineData(char* data, qint64 max) override { return readData(data, max); }
    } trickle;
    trickle.setData(text);
    // Without Unbuffered, QIODevice keeps its own buffer in front of readData and could join the
    // pieces again before the parser sees them.
    trickle.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const FareCsv::ParseResult pieces = FareCsv::Parse(trickle);
    const FareCsv::ParseResult whole = FareCsv::Parse(text);
    ASSERT_TRUE(whole.ok());
    ASSERT_TRUE(pieces.ok());
    // Two records and not three: the byte order mark in front of "name" does not turn the header
    // into a stop.
    ASSERT_EQ(pieces.records.size(), 2u);
    EXPECT_EQ(pieces.records[0].nameBytes, platform::EncodeCp932(QStringLiteral("駅\"前")).value());
    EXPECT_EQ(pieces.records[1].ticketNo, 2);
    // Comparing the written files covers every name, ticket and column of both results at once.
    EXPECT_EQ(FareFile::Write(pieces.records), FareFile::Write(whole.records));
}

// What the file holds is read or refused whole: a character cut short at the very end
// (once dropped without a word), a NUL in a name (once written into a file that check
// and to-csv then refused) and a file that cannot be read are said.
TEST(FareCsv, ACharacterCutShortANulAndAnUnreadableFileAreSaid) {
    // E9 A7 85 is a whole character, while E5 89 is the start of a three-byte one. The input ends
    // before the third byte, so only a check made at the end of the data can notice it.
    const FareCsv::ParseResult cut = FareCsv::Parse(QByteArray("name,ticket\n\xE9\xA7\x85\xE5\x89"));
    ASSERT_EQ(cut.errors.size(), 1u);
    EXPECT_EQ(cut.errors[0].toString(), QStringLiteral("line 2, column 0: the file is not valid UTF-8"));
    // The length is given because a plain C string would end at the NUL: 4 bytes for the first row
    // and 6 for the second.
    const FareCsv::ParseResult nul = FareCsv::Parse(QByteArray("A,1\nB\0C,2\n", 10));
    ASSERT_EQ(nul.errors.size(), 1u);
    EXPECT_EQ(nul.errors[0].toString(),
              QStringLiteral("line 2, column 1: the name holds a NUL character (U+0000), which a fare data file "
                             "cannot store"));

    // Opens normally and fails on every read, so the error appears only during parsing. It must
    // not be mistaken for an empty file, which has no bytes but can be read.
    class Unreadable : public QBuffer {
    protected:
        qint64 readData(char*, qint64) override { return -1; }
    } unreadable;
    unreadable.open(QIODevice::ReadOnly);
    const FareCsv::ParseResult none = FareCsv::Parse(unreadable);
    ASSERT_EQ(none.errors.size(), 1u);
    EXPECT_EQ(none.errors[0].toString(), QStringLiteral("line 1, column 0: the file cannot be read"));
}

// Check returns its report as lines and the number of problems through the pointer. Notes appear
// in the report without being counted, which is why the first input gives 0 despite its two notes.
TEST(FareCsv, CheckReportsEveryProblemWithItsRecord) {
    const QByteArray good = Le16(2) + record(QByteArray::fromHex("8977"), 1, {170}) +
                            record(QByteArray::fromHex("EEE0"), 2, {170}); // 駅, then 髙 in its other code
    // Starts at -1, so the 0 expected below can only have been written by Check.
    int problems = -1;
    QStringList lines = FareCsv::Check(good + "xyz", &problems);
    EXPECT_EQ(problems, 0);
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("2 records"),
                         QStringLiteral(
                             "note: record 2: \"髙\" is stored as 0xEEE0; Windows writes 0xFBFC (to-csv and "
                             "from-csv will change it)"),
                         QStringLiteral("note: 3 bytes after the last record are not read")}));

    // One input with three faults: a count above the limit, a name of the single byte 82, which is
    // only the first half of a two-byte character, and a third record that is missing. All three
    // must be reported, so Check may not stop at the first.
    const QByteArray bad =
        Le16(302) + record(QByteArray::fromHex("8977"), 1, {}) + record(QByteArray::fromHex("82"), 2, {});
    lines = FareCsv::Check(bad, &problems);
    EXPECT_EQ(problems, 3);
    EXPECT_TRUE(lines.contains(
        QStringLiteral("problem: the record count 302 is above 301; the simulator refuses the file")));
    EXPECT_TRUE(lines.contains(QStringLiteral("problem: record 2: the name is not valid code page 932")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "problem: record 3: the file ends before the record is complete (2 of 302 records are whole)")));
}

TEST(Faretool, RoundTripGivesBackTheSameBytes) {
    QTemporaryDir dir;
    // ①, 髙 (0xFBFC), 﨑, ～ (0x8160), half-width kana, a comma and a quote in names.
    const QByteArray original = Le16(4) +
                                record(QByteArray::fromHex("8740FBFC"), 1, {170, -1, 32767, -32768}) +
                                record(QByteArray::fromHex("FAB18160B1B2"), 2, {180}) +
                                record(QByteArray("a,\"b\""), 3, {}) + record(QByteArray(), 4, {0, 5});
    // The way back starts from the tool's own CSV, so both directions must agree on quoting,
    // encoding and number format.
    const QString hy3 = dir.filePath(QStringLiteral("1.hy3"));
    testsupport::WriteFile(hy3, original);
    const Tool csv = faretool({QStringLiteral("to-csv"), hy3});
    ASSERT_EQ(csv.status, 0) << csv.err.constData();
    EXPECT_TRUE(csv.out.startsWith("name,ticket,1,2,3,"));
    // 32767 and -32768 are the ends of the 16-bit range, and the 0 after them shows that columns
    // nobody set are written out too.
    EXPECT_TRUE(csv.out.contains("①髙,1,170,-1,32767,-32768,0"));
    const QString csvPath = dir.filePath(QStringLiteral("1.csv"));
    testsupport::WriteFile(csvPath, csv.out);
    const QString back = dir.filePath(QStringLiteral("back.hy3"));
    const Tool w = faretool({QStringLiteral("from-csv"), csvPath, QStringLiteral("-o"), back});
    ASSERT_EQ(w.status, 0) << w.err.constData();
    // Equality to the byte holds because these names use the codes Windows writes. A 髙 stored as
    // 0xEEE0 would come back as 0xFBFC, as the note in the Check test says.
    EXPECT_EQ(readFile(back), original);
}

TEST(Faretool, BadCsvWritesNothingAndExitsWithOne) {
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("bad.csv"));
    testsupport::WriteFile(csvPath, "name,ticket,1\nA,1,170\nB,2,abc\n");
    const QString out = dir.filePath(QStringLiteral("out.hy3"));
    const Tool w = faretool({QStringLiteral("from-csv"), csvPath, QStringLiteral("-o"), out});
    EXPECT_EQ(w.status, 1);
    EXPECT_TRUE(w.err.contains("line 3, column 3"));
    // The target did not exist before, so its absence shows that not even an empty or partial file
    // was left, although row A was valid.
    EXPECT_FALSE(QFile::exists(out));

    const Tool check = faretool({QStringLiteral("check"), dir.filePath(QStringLiteral("missing.hy3"))});
    EXPECT_EQ(check.status, 1);
    // Asking for help counts as success, while an unknown command exits with 1 like a failed
    // conversion.
    EXPECT_EQ(faretool({QStringLiteral("--help")}).status, 0);
    EXPECT_EQ(faretool({QStringLiteral("frobnicate")}).status, 1);
}

// An input with no stop replaces no route, and nothing but a regular file is read: a
// device or FIFO is refused at once, never read until memory runs out or waited on.
TEST(Faretool, NoStopsOrNoFileIsRefusedAndTheRouteStaysAsItWas) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("1.hy3"));
    const QByteArray old = Le16(1) + record("old", 1, {100});
    testsupport::WriteFile(out, old);
    testsupport::WriteFile(dir.filePath(QStringLiteral("empty.csv")), QByteArray());
    testsupport::WriteFile(dir.filePath(QStringLiteral("header.csv")), FareCsv::Header() + '\n');
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    // Nobody writes to this FIFO, so a plain open for reading would block until the 30 seconds in
    // faretool() have passed.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const struct {
        QString input;
        const char* says;
    } cases[] = {
        {dir.filePath(QStringLiteral("empty.csv")), "a route needs at least one stop"},
        {dir.filePath(QStringLiteral("header.csv")), "a route needs at least one stop"},
        {QStringLiteral("/dev/null"), "not a regular file"},
        {QStringLiteral("/dev/zero"), "not a regular file"},
        {fifo, "not a regular file"},
        {dir.path(), "not a regular file"},
    };
    // All cases aim at the same target, which is never rewritten between them, so any case that
    // damaged the route would show at once.
    for (const auto& c : cases) {
        const Tool w = faretool({QStringLiteral("from-csv"), c.input, QStringLiteral("-o"), out});
        EXPECT_EQ(w.status, 1) << c.input.toStdString();
        EXPECT_TRUE(w.err.contains(c.says)) << w.err.constData();
        EXPECT_TRUE(w.err.contains("not written")) << w.err.constData();
        EXPECT_EQ(readFile(out), old) << c.input.toStdString();
    }
    // The commands that only read must make the same refusal, since to-csv on /dev/zero would
    // otherwise never reach an end.
    for (const QString& command : {QStringLiteral("check"), QStringLiteral("to-csv")})
        for (const QString& input : {QStringLiteral("/dev/zero"), fifo}) {
            const Tool t = faretool({command, input});
            EXPECT_EQ(t.status, 1) << command.toStdString() << ' ' << input.toStdString();
            EXPECT_TRUE(t.err.contains("not a regular file")) << t.err.constData();
        }
}

// check and to-csv complete a save that stopped between its two renames before they read.
TEST(Faretool, CheckAndToCsvReadAHalfSavedRouteAsItsSaveCompletes) {
    for (const QString& command : {QStringLiteral("check"), QStringLiteral("to-csv")}) {
        // A fresh directory for each command: the first one completes the save, so the second
        // would find nothing left to do.
        QTemporaryDir dir;
        const QString fare = dir.filePath(QStringLiteral("3.hy3")), tape = dir.filePath(QStringLiteral("3tp.csv"));
        testsupport::WriteFile(fare, Le16(1) + record("old", 1, {100}));
        testsupport::WriteFile(tape, "old,0,0\r\n");
        const QByteArray newFare = Le16(2) + record("new", 1, {100}) + record("newer", 2, {120});
        ASSERT_TRUE(testsupport::SaveKilledAfterFirstRename({{fare, newFare}, {tape, "new,1,0\r\n"}}));
        const Tool t = faretool({command, fare});
        EXPECT_EQ(t.status, 0) << t.err.constData();
        // The fare file and the tape file must both be new. One new and one old would pair two
        // stops with the tape of another route.
        EXPECT_EQ(readFile(fare), newFare);
        EXPECT_EQ(readFile(tape), "new,1,0\r\n");
        // Hidden files are listed too, so anything the interrupted save left under another name
        // fails the comparison.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"3.hy3", "3tp.csv"}));
    }
}

TEST(Faretool, FromCsvOntoAFullDiskFailsAndKeepsTheOldFile) {
    testsupport::FullDisk disk;
    if (!disk.ready()) GTEST_SKIP() << disk.reason().toStdString();
    // The CSV lives outside the small disk, so only the output meets the lack of space.
    QTemporaryDir dir;
    QByteArray csv = FareCsv::Header() + '\n';
    // Forty stops give a file of 12432 bytes, against 309 for the old one.
    for (int i = 0; i < 40; ++i)
        csv += "Stop " + QByteArray::number(i) + ',' + QByteArray::number(i) + ",170,220\n";
    const QString csvPath = dir.filePath(QStringLiteral("big.csv"));
    testsupport::WriteFile(csvPath, csv);
    const QString out = disk.filePath(QStringLiteral("1.hy3"));
    const QByteArray old = Le16(1) + record("old", 1, {100});
    // The old route has to be written before fill() takes the remaining space.
    testsupport::WriteFile(out, old);
    disk.fill();

    const Tool w = faretool({QStringLiteral("from-csv"), csvPath, QStringLiteral("-o"), out});
    EXPECT_EQ(w.status, 1);
    EXPECT_TRUE(w.err.contains("the disk is full")) << w.err.constData();
    EXPECT_EQ(readFile(out), old);
    // The failed attempt must also clear away whatever it had begun to write beside the target.
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("1.hy3")});
}

TEST(Samples, EveryBundledRouteChecksClean) {
    for (const char* name : {"0", "1", "2"}) {
        const QString path = QStringLiteral(FARAVEL_SAMPLES_DIR "/") + QLatin1String(name) + ".hy3";
        int problems = -1;
        const QStringList lines = FareCsv::Check(readFile(path), &problems);
        EXPECT_EQ(problems, 0) << qPrintable(lines.join(u'\n'));
        // Even a sound file gets its record count line, so an empty report would mean that nothing
        // was checked.
        EXPECT_FALSE(lines.isEmpty());
    }
}

// check reads the profile beside the file: its ticket count, and a step-sound column among
// those fares.
TEST(Faretool, CheckWarnsWhereTheProfilesFaresReachTheStepSoundColumn) {
    QTemporaryDir dir;
    const QString route = dir.filePath(QStringLiteral("3.hy3"));
    testsupport::WriteFile(route, Le16(2) + record("A", 1, {100}) + record("B", 0, {110}));
    const QString profile = dir.filePath(QStringLiteral("3.route.json"));
    // Warnings and notes leave the status at 0; only the option value outside 1 to 150 gives 1.
    // With 120 tickets the fares fill columns 1 to 120, so 51 lies among them and 121 to 150 stay
    // free. With 150 no column is left.
    const struct {
        const char* profile; // nothing: no file
        QStringList options;
        const char* says;     // a line of the report; "" for none past the count
        int status;
    } cases[] = {
        {nullptr, {}, "", 0},
        {"{\"version\": 1}", {}, "", 0},
        {"{\"version\": 1, \"tickets\": 120}", {}, "3.hy3: 120 tickets (3.route.json): columns 1 to 120 are their fares\n", 0},
        {"{\"version\": 1, \"tickets\": 120}", {"--step-sound-column", "51"},
         "warning: the step-sound column 51 is one of the fares; put the step-sound numbers in a column from 121 to 150", 0},
        {"{\"version\": 1, \"tickets\": 150}", {}, "warning: every column is a fare, so none is left for the step sound (column 150)", 0},
        {"{\"version\": 1, \"tickets\": 151}", {}, "note: 3.route.json cannot be read as a route profile (", 0},
        {"{\"version\": 1}", {"--step-sound-column", "151"}, "--step-sound-column takes a column from 1 to 150, not 151", 1},
    };
    for (const auto& c : cases) {
        // The cases share one directory, so the profile of the case before must go, or the case
        // without a profile would read it.
        QFile::remove(profile);
        if (c.profile) testsupport::WriteFile(profile, c.profile);
        const Tool t = faretool(QStringList{QStringLiteral("check"), route} + c.options);
        SCOPED_TRACE(c.profile ? c.profile : "no profile");
        EXPECT_EQ(t.status, c.status) << t.err.constData();
        // The streams are joined because a case names only the text and not where it is printed.
        const QByteArray all = t.out + t.err;
        if (*c.says)
            EXPECT_TRUE(all.contains(c.says)) << all.constData();
        else
            EXPECT_EQ(t.out, route.toUtf8() + ": 2 records\n") << t.out.constData();
    }
}
