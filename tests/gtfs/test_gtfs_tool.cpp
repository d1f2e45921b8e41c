// faretool gtfs: the listing, the conversion, and what it says when it refuses.
#include "GtfsFixture.h"
#include "core/gtfs/GtfsRoute.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using gtfstest::Tool;
const auto faretool = gtfstest::FaretoolGtfs;

// Shared by all the tests here and built during static initialisation, before main's body runs, so
// CityFeed cannot rely on anything main sets up.
const QString City = gtfstest::CityFeed();

TEST(FaretoolGtfs, ListsTripsOfTheFeedOrOfOneRoute) {
    const Tool all = faretool({City, QStringLiteral("--list")});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.err, QString());
    // The order is neither by trip id as text, which would put T10 before T2, nor by time, since
    // T3 at 10:00 stands above T10 at 09:00. Fields are parted by tabs, because the names
    // themselves hold spaces and commas.
    EXPECT_EQ(all.out,
              QStringLiteral(
                  "T1\tR1\t1 駅前線（みなと駅前,港町）\t港町\t07:00:00\tみなと駅前 → 港町一丁目,東口\t6 stops\n"
                  "T2\tR1\t1 駅前線（みなと駅前,港町）\tみなと駅前\t08:00:00\t港町一丁目,東口 → 髙田町\t3 stops\n"
                  "T3\tR2\t2 病院線\t循環\t10:00:00\tみなと駅前 → みなと駅前\t5 stops\n"
                  "T10\tR2\t2 病院線\t県立病院\t09:00:00\tみなと駅前 → 県立病院\t3 stops\n"));
    // The filter has to leave the lines exactly as in the full listing: these are its last two.
    const Tool r2 =
        faretool({City, QStringLiteral("--list"), QStringLiteral("--route"), QStringLiteral("R2")});
    EXPECT_EQ(r2.out, QStringLiteral("T3\tR2\t2 病院線\t循環\t10:00:00\tみなと駅前 → みなと駅前\t5 stops\n"
                                     "T10\tR2\t2 病院線\t県立病院\t09:00:00\tみなと駅前 → 県立病院\t3 stops\n"));
    // A route the feed lacks is an error with status 1, so a mistyped id cannot pass for a route
    // without trips.
    const Tool none =
        faretool({City, QStringLiteral("--list"), QStringLiteral("--route"), QStringLiteral("R9")});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, QStringLiteral("faretool: the feed has no route R9\n"));
}

TEST(FaretoolGtfs, WritesBothFilesAndReportsWarnings) {
    QTemporaryDir dir;
    // The folder does not exist yet, so the tool has to create it. It goes with the temporary
    // directory when the test ends.
    const QString out = dir.filePath(QStringLiteral("routes"));
    const Tool t =
        faretool({City, QStringLiteral("--trip"), QStringLiteral("T1"), QStringLiteral("--route-number"),
                  QStringLiteral("012"), QStringLiteral("-o"), out});
    EXPECT_EQ(t.status, 0);
    // A missing fare does not stop the conversion: status stays 0 and both files are written, with
    // the warning on stderr and the summary on stdout.
    EXPECT_EQ(t.err,
              QStringLiteral(
                  "faretool: warning: no fare from 「髙田町」(S4) to 「港町一丁目,東口」(S6) (rows 4 and "
                  "6); those cells show 0\n"));
    // The number given as 012 loses its leading zero in the file names. The separators are
    // converted over the whole expected text, which works because its only slashes are those in
    // the paths.
    EXPECT_EQ(t.out, QDir::toNativeSeparators(out + QStringLiteral("/12.hy3: 6 stops, 3 tickets\n") + out +
                                              QStringLiteral("/12tp.csv: 6 announcements\n")));
    // The same trip is converted in this process to get the expected bytes. That checks that the
    // tool writes the conversion unchanged, not that the conversion itself is right. Convert is
    // not given the route number, so the contents must not depend on it.
    GtfsFeed::OpenResult feed = GtfsFeed::Open(City);
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed.feed, QStringLiteral("T1"));
    QFile fare(QDir(out).filePath(QStringLiteral("12.hy3"))),
        tape(QDir(out).filePath(QStringLiteral("12tp.csv")));
    // Reading an unopened file gives no bytes, which would show up as a misleading difference in
    // contents, so the test stops here instead.
    ASSERT_TRUE(fare.open(QIODevice::ReadOnly) && tape.open(QIODevice::ReadOnly));
    EXPECT_EQ(fare.readAll(), GtfsRoute::FareFileBytes(r));
    EXPECT_EQ(tape.readAll(), GtfsRoute::BroadcastFileBytes(r));

    // --per-stop
    const Tool p =
        faretool({City, QStringLiteral("--trip"), QStringLiteral("T1"), QStringLiteral("--route-number"),
                  QStringLiteral("13"), QStringLiteral("-o"), out, QStringLiteral("--per-stop")});
    EXPECT_EQ(p.status, 0);
    // The trip that gave 3 tickets for its 6 stops now gives 5. Only the first line of the summary
    // is compared.
    EXPECT_TRUE(
        p.out.startsWith(QDir::toNativeSeparators(out + QStringLiteral("/13.hy3: 6 stops, 5 tickets\n"))));
}

TEST(FaretoolGtfs, RefusalsWriteNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("routes"));
    const QString broken = dir.filePath(QStringLiteral("broken"));
    gtfstest::Files files = gtfstest::Minimal();
    files[QStringLiteral("stop_times.txt")] = "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,x\n";
    gtfstest::WriteFeed(broken, files);
    struct Case {
        QStringList args;
        QString err;
    };
    // The first two cases fail on what the feed holds and end with "nothing written". The other
    // three fail on the arguments and carry the "gtfs:" prefix without that closing line.
    const Case cases[] = {
        {{City, QStringLiteral("--trip"), QStringLiteral("T9"), QStringLiteral("--route-number"),
          QStringLiteral("1"), QStringLiteral("-o"), out},
         QStringLiteral("faretool: the feed has no trip T9 (faretool gtfs FEED --list shows them)\n"
                        "faretool: nothing written\n")},
        {{broken, QStringLiteral("--trip"), QStringLiteral("T1"), QStringLiteral("--route-number"),
          QStringLiteral("1"), QStringLiteral("-o"), out},
         QStringLiteral("faretool: stop_times.txt line 3 column 3 (stop_sequence): \"x\" is not a whole "
                        "number from 0 to "
                        "2147483647\nfaretool: nothing written\n")},
        {{City, QStringLiteral("--trip"), QStringLiteral("T1"), QStringLiteral("--route-number"),
          QStringLiteral("123456"), QStringLiteral("-o"), out},
         QStringLiteral("faretool: gtfs: the route number \"123456\" is not 1 to 5 digits\n")},
        {{City, QStringLiteral("--trip"), QStringLiteral("T1"), QStringLiteral("-o"), out},
         QStringLiteral("faretool: gtfs: give FEED --list [--route ROUTE_ID], or FEED --trip TRIP_ID "
                        "--route-number N -o "
                        "FOLDER [--per-stop] [--fare-id ID[,ID...]] [--child-fare-id ID[,ID...]]\n")},
        {{City, QStringLiteral("--list"), QStringLiteral("--bogus")},
         QStringLiteral("faretool: gtfs: unknown or incomplete option: --bogus\n")},
    };
    for (const Case& c : cases) {
        const Tool t = faretool(c.args);
        EXPECT_EQ(t.status, 1) << c.args.join(u' ').toStdString();
        EXPECT_EQ(t.err, c.err);
        EXPECT_EQ(t.out, QString());
        // Even the output folder must not appear. The cases share one path, so a case that created
        // it would make the later ones fail here too.
        EXPECT_FALSE(QDir(out).exists()) << c.args.join(u' ').toStdString();
    }
}

TEST(FaretoolGtfs, HelpExplainsTheCommand) {
    QProcess p;
    // Started directly, as --help is given to the tool itself with no feed or command before it.
    // FARETOOL_PATH must expand to a string literal for QStringLiteral to accept it.
    p.start(QStringLiteral(FARETOOL_PATH), {QStringLiteral("--help")});
    // The result is not checked: if the tool fails to start, the output is empty and every phrase
    // below is reported missing.
    p.waitForFinished(30000);
    const QString help = QString::fromUtf8(p.readAllStandardOutput());
    // Only these phrases are fixed, so the text around them may change, but a line break inside
    // one would fail the test.
    for (const char* part : {"faretool gtfs FEED --list [--route ROUTE_ID]",
                             "faretool gtfs FEED --trip TRIP_ID --route-number N -o FOLDER [--per-stop]",
                             "pickup_type 1", "ja-Hrkt", "more than 150 tickets", "nothing is written"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part;
}

} // namespace
