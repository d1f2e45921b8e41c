/*
 * Checks how a route's fare file is found, read into the stop table, or refused with a message.
 * The builders lay out the bytes of count and records by hand, put() writes them to a temporary
 * folder, and load() sets route number and section and runs the loader. The tests then compare the
 * fixture's RouteState and the captured messages. That state lives on from one load to the next
 * within a test, which the checks on refused files and on shorter routes rely on. Near the end the
 * same bytes also go through FareFile's own reader, and a last test fills table cells without a
 * file.
 */
#include "core/platform/Cp932.h"
#include "core/platform/RuntimeError.h"
#include "core/stepping/mdlRoute.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mdlRoute;

namespace {

using testsupport::Le16;

// One record laid out field by field, independent of the writer under test.
QByteArray record(const QByteArray& nameCp932, int ticket, int firstFare, int lengthOverride = -1) {
    // lengthOverride makes the length field disagree with the name that follows; below zero the
    // true byte count is written.
    QByteArray r;
    r += Le16(lengthOverride >= 0 ? lengthOverride : static_cast<int>(nameCp932.size())); // name length L
    r += nameCp932;                                                                       // L bytes of CP932
    r += Le16(ticket);                                                                    // TicketNo
    // With a first fare of 100, column 1 is 100 and column 50 is 590. Columns 51 to 150 hold their
    // own number, so a read that is off by some bytes shows at once.
    for (int c = 1; c <= 150; ++c)
        r += Le16(c <= 50 ? firstFare + 10 * (c - 1) : c); // Cols[1..150]
    return r;
}

// The count is given apart from the records, so a test can announce more or fewer than follow.
QByteArray file(int count, const QList<QByteArray>& records) {
    QByteArray f = Le16(count); // count
    for (const QByteArray& r : records)
        f += r;
    return f;
}

// Names as raw CP932 bytes, two to a character, so the tests do not lean on the program's own
// encoder.
const QByteArray Ekimae = QByteArray::fromHex("8977914F");          // 駅前
const QByteArray Nakamachi = QByteArray::fromHex("9286924B");       // 中町
const QByteArray Takashimaya = QByteArray::fromHex("FBFC938789AE"); // 髙島屋

// Row i has ticket number i and a first fare of 100 + i. Odd rows are 駅前 and even rows 中町, so row
// 301 is 駅前.
QByteArray routeOf(int count) {
    QList<QByteArray> recs;
    for (int i = 1; i <= count; ++i)
        recs << record(i % 2 ? Ekimae : Nakamachi, i, 100 + i);
    return file(count, recs);
}

// Each test starts with an empty table and its own folder. The route state is a plain member
// handed to the loader, so nothing is shared with other tests.
class RouteLoad : public ::testing::Test {
protected:
    QTemporaryDir dir;
    testsupport::MessageCapture messages;
    RouteState route;

    void SetUp() override {
        ClearStopTable(route);
        route.StopCount = 0;
        route.CurStop = 0;
        route.SectionNo = 0;
        route.RouteNo.clear();
    }
    // Writing the same name again replaces the file, which the table-driven tests use to feed one
    // route number with changing bytes.
    QString put(const QString& name, const QByteArray& bytes) {
        QString path = dir.filePath(name);
        testsupport::WriteFile(path, bytes);
        return path;
    }
    bool load(const QString& routeNo, int section, const QString& folder) {
        // Number and section are set before the load and stay set when it is refused; the tests on
        // refusals look at StopCount, CurStop and the table instead.
        route.RouteNo = routeNo;
        route.SectionNo = static_cast<int16_t>(section);
        // The null loader means no broadcast data is asked for; the test for that calls
        // LoadRouteData itself.
        return LoadRouteData(testsupport::Stub(), route, folder, QString(), nullptr);
    }
    bool load(const QString& routeNo, int section) { return load(routeNo, section, dir.path()); }
};

struct FailCase {
    const char* what;
    QByteArray bytes;
    int section;
    QString message;
};

} // namespace

TEST_F(RouteLoad, RefusedFilesShowOneMessageAndChangeNothing) {
    const QString shortRecord =
        QStringLiteral("運賃データファイルが途中で終わっています（3件中3件目のデータが不完全です）。");
    // The section must be below the count: two stops allow section 1 at most, and a count of -5
    // allows none, so it gets the section message. The one-record case uses section 0 to get past
    // that check to the bad name length. -32768 is the lowest 16-bit value, so one less no longer
    // fits. The table ends at row 301, which makes 302 an index error.
    const std::vector<FailCase> cases = {
        {"count 0", Le16(0), 1, MsgCountZero},
        {"empty file", QByteArray(), 1, MsgCountZero},
        {"section not below count", routeOf(2), 2, MsgSectionTooLarge},
        {"section far beyond", routeOf(2), 300, MsgSectionTooLarge},
        {"negative count", file(-5, {}), 1, MsgSectionTooLarge},
        {"count -32768 overflows", Le16(-32768), 1, QStringLiteral("オーバーフローしました。")},
        {"count 302", routeOf(302), 1, QStringLiteral("インデックスが有効範囲にありません。")},
        {"short file", routeOf(3).chopped(1), 1, shortRecord},
        {"name length past the end", file(1, {record(Ekimae, 1, 100, 400)}), 0,
         QStringLiteral("運賃データファイルが途中で終わっています（1件中1件目のデータが不完全です）。")},
        {"one-byte file", QByteArray(1, '\x05'), 1,
         QStringLiteral("運賃データファイルが壊れています（データの数が読めません）。")},
    };
    // A route is already loaded and being shown: a refused load must not disturb it.
    put(QStringLiteral("1.hy3"), routeOf(4));
    // Section 2 of four stops puts CurStop at 1, so neither value can be mistaken for a cleared
    // one.
    ASSERT_TRUE(load(QStringLiteral("1"), 2));
    const auto table = route.StopTable;
    for (const FailCase& c : cases) {
        messages.clear();
        // Each case replaces the same file, so the cases differ only in bytes and section.
        put(QStringLiteral("9.hy3"), c.bytes);
        EXPECT_FALSE(load(QStringLiteral("9"), c.section)) << c.what;
        ASSERT_EQ(messages.texts().size(), 1) << c.what;
        EXPECT_EQ(messages.texts()[0], c.message) << c.what;
        EXPECT_EQ(messages.messages()[0].title, QStringLiteral("FaravelVer4"));
        EXPECT_EQ(messages.messages()[0].icon, platform::MsgIcon::None);
        EXPECT_EQ(route.StopCount, 4) << c.what;
        EXPECT_EQ(route.CurStop, 1) << c.what;
        EXPECT_TRUE(route.StopTable == table) << c.what;
    }
}

// The other tests compare with the constant itself and would follow a change in it. Here the text
// is spelled out: CR LF between the lines and two spaces before the second.
TEST_F(RouteLoad, SectionMessageHasItsSecondLine) {
    EXPECT_EQ(MsgSectionTooLarge,
              QString::fromUtf8(
                  "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい."));
}

TEST_F(RouteLoad, MissingFileOrFolderGivesTheNotFoundMessage) {
    EXPECT_FALSE(load(QStringLiteral("7"), 1));
    EXPECT_FALSE(load(QStringLiteral("7"), 1, dir.filePath(QStringLiteral("no-such-folder"))));
    // Its name matches, so a check for mere existence would take it for the route file.
    QDir(dir.path()).mkdir(QStringLiteral("8.hy3")); // a folder where the file should be
    EXPECT_FALSE(load(QStringLiteral("8"), 1));
    // A FIFO is never opened: the open would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("9.hy3"))).constData(), 0644), 0);
    EXPECT_FALSE(load(QStringLiteral("9"), 1));
    // One message for each refusal, in order: no file, no folder, a folder in the file's place and
    // the FIFO.
    EXPECT_EQ(messages.texts(), QStringList(4, MsgNoData));
    EXPECT_EQ(route.StopCount, 0);
}

TEST_F(RouteLoad, FileNameComesFromTheRouteNumber) {
    put(QStringLiteral("5.hy3"), routeOf(2));
    put(QStringLiteral("0.hy3"), routeOf(3));
    put(QStringLiteral("123.hy3"), routeOf(4));
    // Every file has a different number of stops, so the count tells which one was read. Leading
    // zeros are dropped, and an empty number or one of zeros only leads to 0.hy3.
    struct {
        const char* route;
        int count;
    } cases[] = {{"00005", 2}, {"5", 2}, {"", 3}, {"00000", 3}, {"00123", 4}};
    for (auto& c : cases) {
        EXPECT_TRUE(load(QString::fromLatin1(c.route), 1)) << c.route;
        EXPECT_EQ(route.StopCount, c.count) << c.route;
        EXPECT_EQ(route.RouteNo, QString::fromLatin1(c.route)); // kept as typed
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(RouteLoad, TheFileIsFoundWhateverTheCaseOfItsName) {
    put(QStringLiteral("5.HY3"), routeOf(2));
    EXPECT_TRUE(load(QStringLiteral("5"), 1));
    EXPECT_EQ(route.StopCount, 2);

    // The exact name comes first; a match that is no file is passed over.
    put(QStringLiteral("6.Hy3"), routeOf(3));
    put(QStringLiteral("6.hy3"), routeOf(4));
    // Only the case of the name sets the folder apart from the file written next. The count of 5
    // shows that the search went on past the folder.
    QDir(dir.path()).mkdir(QStringLiteral("7.HY3"));
    put(QStringLiteral("7.hY3"), routeOf(5));
    EXPECT_TRUE(load(QStringLiteral("6"), 1));
    EXPECT_EQ(route.StopCount, 4);
    EXPECT_TRUE(load(QStringLiteral("7"), 1));
    EXPECT_EQ(route.StopCount, 5);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The profile beside the route is looked for in the folder's names the settling read.
TEST_F(RouteLoad, TheProfileIsFoundWhateverTheCaseOfItsName) {
    put(QStringLiteral("5.hy3"), routeOf(2));
    // Each profile gives another number of tickets, so the value shows which one was read, as well
    // as that it was found under this spelling.
    put(QStringLiteral("5.Route.JSON"), "{\"version\": 1, \"tickets\": 120}");
    put(QStringLiteral("6.HY3"), routeOf(2));
    put(QStringLiteral("6.route.json"), "{\"version\": 1, \"tickets\": 90}");
    put(QStringLiteral("7.hy3"), routeOf(2));
    ASSERT_TRUE(load(QStringLiteral("5"), 1));
    EXPECT_EQ(route.Tickets(), 120);
    ASSERT_TRUE(load(QStringLiteral("6"), 1));
    EXPECT_EQ(route.Tickets(), 90);
    ASSERT_TRUE(load(QStringLiteral("7"), 1));
    // Without a profile the route has 50 tickets, and the 90 of the route loaded before does not
    // linger.
    EXPECT_EQ(route.Tickets(), 50);
    // A profile that appears between two loads is read by the second.
    put(QStringLiteral("7.ROUTE.json"), "{\"version\": 1, \"tickets\": 60}");
    ASSERT_TRUE(load(QStringLiteral("7"), 1));
    EXPECT_EQ(route.Tickets(), 60);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(RouteLoad, BytesAfterTheLastRecordAreNotRead) {
    // Two records, then a terabyte of nothing: a sparse file, so it takes no disk.
    const QString path = put(QStringLiteral("3.hy3"), routeOf(2));
    // 2 to the 40th bytes; the cast matters, as a plain int cannot be shifted that far. A loader
    // that took in the whole file before walking the records would fail here.
    if (::truncate(QFile::encodeName(path).constData(), qint64(1) << 40) != 0)
        GTEST_SKIP() << "this file system holds no sparse terabyte file";
    EXPECT_TRUE(load(QStringLiteral("3"), 1));
    EXPECT_EQ(route.StopCount, 2);
    EXPECT_EQ(route.StopTable[2].TicketNo, 2);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(RouteLoad, FolderWithOrWithoutItsSeparatorIsTheSamePath) {
    put(QStringLiteral("2.hy3"), routeOf(2));
    EXPECT_TRUE(load(QStringLiteral("2"), 1, dir.path()));
    EXPECT_TRUE(load(QStringLiteral("2"), 1, dir.path() + QDir::separator()));
    EXPECT_EQ(WithSeparator(QStringLiteral("a")), QStringLiteral("a") + QDir::separator());
    EXPECT_EQ(WithSeparator(QStringLiteral("a/")), QStringLiteral("a/"));
    // An empty folder must stay empty: with a separator added it would name the root instead of
    // the current directory.
    EXPECT_EQ(WithSeparator(QString()), QString());
}

TEST_F(RouteLoad, EmptyFolderIsRelativeToTheCurrentDirectory) {
    put(QStringLiteral("3.hy3"), routeOf(2));
    // The current directory belongs to the whole process, so it is put back right after the load
    // and before the result is checked.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const bool ok = load(QStringLiteral("3"), 1, QString());
    QDir::setCurrent(before);
    EXPECT_TRUE(ok);
}

TEST_F(RouteLoad, CompleteLoadFillsTheTable) {
    // Names: empty (a 304-byte record), double-byte (L counts bytes), Windows' 髙.
    put(QStringLiteral("4.hy3"),
        file(3, {record(QByteArray(), 11, 170), record(Ekimae, -2, 200), record(Takashimaya, 13, -1)}));
    // Two bytes of length, no name, two bytes of ticket number and 150 columns of two bytes make
    // 304.
    ASSERT_EQ(record(QByteArray(), 0, 0).size(), 304);
    ASSERT_TRUE(load(QStringLiteral("4"), 2));
    EXPECT_EQ(route.StopCount, 3);
    EXPECT_EQ(route.CurStop, 1);
    EXPECT_EQ(route.StopTable[1].StopName, QString());
    EXPECT_EQ(route.StopTable[2].StopName, QStringLiteral("駅前"));
    EXPECT_EQ(route.StopTable[3].StopName, QStringLiteral("髙島屋"));
    EXPECT_EQ(route.StopTable[1].TicketNo, 11);
    // Ticket numbers and fares are signed: the bytes of -2 must not come back as 65534.
    EXPECT_EQ(route.StopTable[2].TicketNo, -2);
    EXPECT_EQ(route.StopTable[1].Cols[1], 170);
    // 49 steps of 10 above the first column, 660 in all.
    EXPECT_EQ(route.StopTable[1].Cols[50], 170 + 490);
    EXPECT_EQ(route.StopTable[3].Cols[1], -1);
    EXPECT_EQ(route.StopTable[3].Cols[150], 150);
    // The row after the last stop stays as ClearStopTable leaves it.
    EXPECT_EQ(route.StopTable[4], StopRecord{});
}

TEST_F(RouteLoad, CountOf301LoadsCompletely) {
    put(QStringLiteral("6.hy3"), routeOf(301));
    // The largest route the table holds with the largest section it allows, one below the count.
    // CurStop is one below the section.
    ASSERT_TRUE(load(QStringLiteral("6"), 300));
    EXPECT_EQ(route.StopCount, 301);
    EXPECT_EQ(route.CurStop, 299);
    EXPECT_EQ(route.StopTable[301].TicketNo, 301);
    EXPECT_EQ(route.StopTable[301].StopName, QStringLiteral("駅前"));
}

TEST_F(RouteLoad, ShorterRouteAfterALongerOneLeavesLaterRowsEmpty) {
    put(QStringLiteral("1.hy3"), routeOf(20));
    put(QStringLiteral("2.hy3"), routeOf(3));
    ASSERT_TRUE(load(QStringLiteral("1"), 1));
    ASSERT_TRUE(load(QStringLiteral("2"), 1));
    EXPECT_EQ(route.StopCount, 3);
    // These rows were filled by the first route, so they are only empty if the second load cleared
    // them.
    for (int r = 4; r <= 20; ++r)
        EXPECT_EQ(route.StopTable[r], StopRecord{}) << r;
}

TEST_F(RouteLoad, BroadcastDataIsLoadedWithTheSameBaseNameOnlyWhenTheRouteLoads) {
    QStringList calls;
    // Joins both arguments with a bar, so one string shows the folder and the base name of each
    // call.
    const auto loader = [&](const QString& folder, const QString& base) { calls << folder + u'|' + base; };
    route.RouteNo = QStringLiteral("00042");
    route.SectionNo = 1;
    EXPECT_FALSE(LoadRouteData(testsupport::Stub(), route, dir.path(), QString(), loader)); // no fare file
    put(QStringLiteral("42.hy3"), routeOf(3));
    // The file exists now, but section 5 is past its three stops: the loader must not run for a
    // route that is refused.
    route.SectionNo = 5;
    EXPECT_FALSE(
        LoadRouteData(testsupport::Stub(), route, dir.path(), QString(), loader)); // section past the end
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(messages.texts(), (QStringList{MsgNoData, MsgSectionTooLarge}));
    route.SectionNo = 1;
    EXPECT_TRUE(LoadRouteData(testsupport::Stub(), route, dir.path(), QString(), loader));
    // Called once, with 42 for 00042, the base name of the fare file. Nothing stands before the
    // bar, so the folder handed on is not the one the fares came from.
    EXPECT_EQ(calls, QStringList{QStringLiteral("|42")});
}

// The load and the readers of the editor and faretool walk the records the same way: where
// a name's length cuts a double-byte character, the half is no character and the fields
// after it are read from just past the name's bytes; a record the file cuts short stops
// the walk there.
TEST_F(RouteLoad, RecordsAreReadAtTheirLengthsWhateverTheNamesBytes) {
    // 65534 letters and one lead byte make 65535, the most an unsigned 16-bit length can say. Read
    // as signed it would be -1.
    const QByteArray longName =
        QByteArray(65534, '\x41') + Ekimae.left(1); // the longest L, its last byte a lead
    // records and problemAt go together: a walk that stops at record 3 has two whole ones before
    // it. In the case with length 9 the second record would need 313 bytes, but only 308 follow.
    struct Case {
        const char* what;
        QByteArray bytes;
        int records;   // whole records before the walk stops
        int problemAt; // 0: none
        QString lastName;
        int lastTicket;
    } cases[] = {
        {"L 3 cuts 前 in half", file(2, {record(Takashimaya, 1, 100), record(Ekimae.left(3), 7, 200)}), 2, 0,
         QStringLiteral("駅\uFFFD"), 7},
        {"L 1 is a lone lead byte", file(2, {record(Ekimae, 1, 100), record(Ekimae.left(1), 8, 200)}), 2, 0,
         QStringLiteral("\uFFFD"), 8},
        {"a trail byte alone is its own character",
         file(2, {record(Ekimae, 1, 100), record(Ekimae.mid(1, 2), 9, 200)}), 2, 0, QStringLiteral("w\uFFFD"),
         9},
        {"L 65535", file(2, {record(Ekimae, 1, 100), record(longName, 10, 200)}), 2, 0,
         QString(65534, u'A') + QChar(0xFFFD), 10},
        {"the last record one byte short",
         file(3, {record(Ekimae, 1, 100), record(Ekimae, 2, 100), record(Ekimae, 3, 100).chopped(1)}), 2, 3,
         QStringLiteral("駅前"), 2},
        {"the last record's length cut in half",
         file(3, {record(Ekimae, 1, 100), record(Takashimaya, 2, 100)}) + "\x04", 2, 3,
         QStringLiteral("髙島屋"), 2},
        {"a length past the end", file(2, {record(Ekimae, 1, 100), record(Ekimae, 2, 100, 9)}), 1, 2,
         QStringLiteral("駅前"), 1},
        {"bytes after the last record",
         file(2, {record(Ekimae, 1, 100), record(Takashimaya, 2, 100)}) + "tail", 2, 0,
         QStringLiteral("髙島屋"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is read on its own and then handed to the walk, which needs it to know when to
        // stop.
        const auto count = FareFile::ReadCount(c.bytes);
        ASSERT_TRUE(count);
        const FareFile::ReadResult read = FareFile::ReadRecords(c.bytes, *count);
        ASSERT_EQ(read.records.size(), size_t(c.records));
        EXPECT_EQ(read.problemRecord, c.problemAt);
        // A problem kind and a problem record must come together: either both are set or neither
        // is.
        EXPECT_EQ(read.problem == FareFile::Problem::None, c.problemAt == 0);
        const FareFile::RawRecord& last = read.records.back();
        EXPECT_EQ(platform::DecodeCp932(last.nameBytes), c.lastName);
        EXPECT_EQ(last.ticketNo, c.lastTicket);
        // Holds for any first fare, as the builder raises columns 1 to 50 by 10 each. Together
        // with column 150 it shows that the fields after a cut name are read from the right byte.
        EXPECT_EQ(last.cols[50], last.cols[1] + 490);
        EXPECT_EQ(last.cols[150], 150);
        // On a clean walk the bytes used are the whole file, less the four of the tail where there
        // is one.
        if (c.problemAt == 0)
            EXPECT_EQ(read.bytesUsed, c.bytes.size() - (QByteArrayView(c.bytes).endsWith("tail") ? 4 : 0));

        // The load takes exactly those records, or refuses the file naming the record.
        messages.clear();
        put(QStringLiteral("9.hy3"), c.bytes);
        // Every case announces two or three stops, so section 1 is allowed and a refusal can only
        // come from the records.
        const bool loaded = load(QStringLiteral("9"), 1);
        EXPECT_EQ(loaded, c.problemAt == 0);
        if (!loaded) {
            ASSERT_EQ(messages.texts().size(), 1);
            EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("%1件目").arg(c.problemAt)));
            continue;
        }
        EXPECT_EQ(route.StopCount, c.records);
        // The last whole record is compared, because an error in the length of an earlier one
        // would have shifted it.
        const StopRecord& row = route.StopTable[c.records];
        EXPECT_EQ(row.StopName, c.lastName);
        EXPECT_EQ(row.TicketNo, c.lastTicket);
        EXPECT_EQ(row.Cols[1], last.cols[1]);
        EXPECT_EQ(row.Cols[150], 150);
        EXPECT_EQ(route.StopTable[c.records + 1], StopRecord{});
    }
}

TEST(StopCells, SetStopCellStoresByColumnAndChecksRanges) {
    RouteState route;
    ClearStopTable(route);
    SetStopCell(route, 1, 1, QStringLiteral("駅前"));
    SetStopCell(route, 1, 2, 7);
    SetStopCell(route, 1, 3, -1);
    // The far corner: column 1 is the name, 2 the ticket number, and 3 to 152 are Cols[1] to
    // Cols[150]. 32767 is the highest value a 16-bit cell takes.
    SetStopCell(route, 301, 152, 32767);
    // Text given for a number column is converted, here to 12.
    SetStopCell(route, 2, 2, QStringLiteral("12"));
    EXPECT_EQ(route.StopTable[1].StopName, QStringLiteral("駅前"));
    EXPECT_EQ(route.StopTable[1].TicketNo, 7);
    EXPECT_EQ(route.StopTable[1].Cols[1], -1);
    EXPECT_EQ(route.StopTable[301].Cols[150], 32767);
    EXPECT_EQ(route.StopTable[2].TicketNo, 12);
    // Each pair is one step outside the range of 1 to 301 rows or 1 to 152 columns, with the other
    // index valid.
    struct {
        int row, col;
    } bad[] = {{0, 1}, {302, 1}, {1, 0}, {1, 153}};
    for (auto& b : bad) {
        try {
            SetStopCell(route, b.row, b.col, 1);
            // Reached only when the call did not throw; without it a missing range check would
            // pass unnoticed.
            ADD_FAILURE() << b.row << "," << b.col;
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
    // The cell exists, but 40000 is beyond 32767, so the value has to be refused and not wrapped
    // round.
    EXPECT_THROW(SetStopCell(route, 1, 3, 40000), platform::RuntimeError);
    ClearStopTable(route);
    EXPECT_EQ(route.StopTable[1], StopRecord{});
}
