// Feeds as operators publish them: damaged optional files, fare classes, records cut
// by bare line breaks, Shift_JIS, feeds without a trip, crafted files that would
// exhaust memory, and values the board cannot show.
#include "GtfsFixture.h"
#include "core/gtfs/GtfsCsv.h"
#include "core/gtfs/GtfsFeed.h"
#include "core/gtfs/GtfsRoute.h"
#include "core/gtfs/GtfsSource.h"
#include "core/platform/Cp932.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using gtfstest::Files;

// Short names for the fixture's helpers, so that a failed comparison prints the messages as the
// programs word them.
const auto texts = gtfstest::Texts;

using gtfstest::Tool;
const auto faretool = gtfstest::FaretoolGtfs;

// Three stops in two zones, 170 inside a zone and 210 across.
Files Zoned() {
    // The base most tests start from, replacing one or two files. S1 to S2 stays in Z1 and costs
    // 170; S1 to S3 and S2 to S3 cross into Z2 and cost 210. Two values are written unevenly: the
    // first departure is 7:05:00 without its leading zero, and one price is 210.00, which must
    // read as 210.
    return {
        {QStringLiteral("stops.txt"), "stop_id,stop_name,zone_id\nS1,駅前,Z1\nS2,本町,Z1\nS3,団地,Z2\n"},
        {QStringLiteral("routes.txt"), "route_id,route_short_name\nR1,12\n"},
        {QStringLiteral("trips.txt"), "route_id,trip_id,trip_headsign\nR1,T1,団地\n"},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence,departure_time\nT1,S1,1,7:05:00\n"
                                           "T1,S2,2,07:10:00\nT1,S3,3,07:20:00\n"},
        {QStringLiteral("fare_attributes.txt"), "fare_id,price,currency_type\nF170,170,JPY\nF210,210.00,JPY\n"},
        {QStringLiteral("fare_rules.txt"), "fare_id,route_id,origin_id,destination_id\nF170,R1,Z1,Z1\n"
                                           "F210,R1,Z1,Z2\nF170,R1,Z2,Z2\n"},
    };
}

// Gives a test its feeds and a place for the output, all inside one temporary folder that goes
// away with the test. The feeds are either opened through the library or handed to the faretool
// program, so that messages and exit status are checked as a user would get them.
class GtfsPublished : public ::testing::Test {
protected:
    QTemporaryDir dir;
    int n = 0;
    // Each call takes a new folder. WriteFeed does not remove files already there, so a reused
    // folder could keep a file that the next case means to leave out.
    QString folder(const Files& files) {
        QString f = dir.filePath(QStringLiteral("feed%1").arg(++n));
        gtfstest::WriteFeed(f, files);
        return f;
    }
    GtfsFeed::OpenResult open(const Files& files) { return GtfsFeed::Open(folder(files)); }
    QString out() const { return dir.filePath(QStringLiteral("out")); }
    // Converts T1 with faretool into route 5; the status, what it said, and whether it wrote.
    Tool convert(const QString& feed, const QStringList& more = {}) {
        // The output folder is the same for every call in a test. A file from an earlier
        // successful run would make written() true after a refused one, so a test that does both
        // must empty the folder in between.
        Tool t = faretool(QStringList{feed, QStringLiteral("--trip"), QStringLiteral("T1"),
                                      QStringLiteral("--route-number"), QStringLiteral("5"),
                                      QStringLiteral("-o"), out()} +
                          more);
        return t;
    }
    // Looks only for the fare data file of route 5, the number that convert() passes.
    bool written() const { return QFileInfo::exists(QDir(out()).filePath(QStringLiteral("5.hy3"))); }
};

// A bad optional file must cost no more than what it would have given: the feed still opens, the
// trip still converts, and the warning says what is lost.
TEST_F(GtfsPublished, AnOptionalFileThatCannotBeUsedIsLeftOutWithOneWarning) {
    struct Case {
        QString file;
        QByteArray bytes;
        std::string warning;
        int fare; // the fare from S1 to S3 without it
    };
    // In the first case the header names fare_rules where fare_id belongs. In the second one price
    // cannot be read, and the good row F170 is dropped with it, as half a fare table would show
    // wrong fares; the rules then have nothing to refer to and get their own warning. In the third
    // only the readings are lost, so the fare stays 210.
    const Case cases[] = {
        {QStringLiteral("fare_rules.txt"), "fare_rules,route_id\t,origin_id,destination_id\nF170,R1,Z1,Z1\n",
         "fare_rules.txt line 1: the column fare_id is missing; the file is not used, so no fare comes from "
         "the feed and every fare cell shows 0 (its header reads: fare_rules,route_id<TAB>,origin_id,"
         "destination_id)",
         0},
        {QStringLiteral("fare_attributes.txt"), "fare_id,price\nF170,170\nF210,1e3\n",
         "fare_attributes.txt line 3 column 2 (price): \"1e3\" is not a price in whole yen from 0 to 32767; "
         "the file is not used, so no fare comes from the feed and every fare cell shows 0 (its header "
         "reads: fare_id,price)\nfare_rules.txt: not used, as fare_attributes.txt is not; every fare cell "
         "shows 0",
         0},
        {QStringLiteral("translations.txt"), "table_name,field_name,language,record_id\nstops,stop_name,ja,S1\n",
         "translations.txt line 1: the column translation is missing; the file is not used, so the stops are "
         "announced by their names (its header reads: table_name,field_name,language,record_id)",
         210},
    };
    for (const Case& c : cases) {
        Files files = Zoned();
        files[c.file] = c.bytes;
        const GtfsFeed::OpenResult r = open(files);
        ASSERT_TRUE(r.ok()) << texts(r.errors);
        EXPECT_EQ(texts(r.warnings), c.warning);
        const GtfsRoute::Result route = GtfsRoute::Convert(*r.feed, QStringLiteral("T1"));
        ASSERT_TRUE(route.ok()) << texts(route.errors);
        // Row 2 is the third stop, S3, and column 1 holds the fare for ticket 1, taken at S1.
        EXPECT_EQ(route.rows[2].Cols[1], c.fare) << c.file.toStdString();
    }
}

// When several fares fit one pair, the lowest is taken and the choice is reported once with its
// alternatives; naming the fares to use removes the doubt and so the warning.
TEST_F(GtfsPublished, SeveralFaresForAPairAreNamedAndCanBeChosen) {
    Files files = Zoned();
    files[QStringLiteral("fare_attributes.txt")] =
        "fare_id,price,currency_type\nA1,3000,JPY\nA2,15000,JPY\nC1,1500,JPY\nF170,170,JPY\n";
    // The rules give the dearest fare first, so taking the first match would show 15000 and not
    // 1500. The warning must list the fares by price, C1, A1, A2, whatever their order here. The
    // "1 more pairs" in it is S2 to S3, since S2 lies in Z1 as well.
    files[QStringLiteral("fare_rules.txt")] = "fare_id,route_id,origin_id,destination_id\n"
                                              "A2,R1,Z1,Z2\nA1,R1,Z1,Z2\nC1,R1,Z1,Z2\nF170,R1,Z1,Z1\n";
    const QString feed = folder(files);
    const auto opened = GtfsFeed::Open(feed);
    ASSERT_TRUE(opened.ok());
    const GtfsRoute::Result all = GtfsRoute::Convert(*opened.feed, QStringLiteral("T1"));
    EXPECT_EQ(texts(all.warnings),
              "several fares apply from 「駅前」(S1) to 「団地」(S3): C1 1500 yen, A1 3000 yen, A2 15000 yen; "
              "the lowest is used (and so for 1 more pairs of stops); --fare-id ID[,ID...] uses only the fares "
              "named");
    EXPECT_EQ(all.rows[2].Cols[1], 1500);
    // The fare classes come sorted by their ids, not by price, and F170 is among them although it
    // has no rival.
    EXPECT_EQ(all.fareClasses, (std::vector<GtfsFareClass>{{QStringLiteral("A1"), 3000},
                                                           {QStringLiteral("A2"), 15000},
                                                           {QStringLiteral("C1"), 1500},
                                                           {QStringLiteral("F170"), 170}}));

    // A2 settles the pairs across the zones and F170 keeps the pair inside Z1 covered. With one
    // fare left for each pair there is nothing to warn about, so the error output must be empty.
    const Tool chosen = convert(feed, {QStringLiteral("--fare-id"), QStringLiteral("A2,F170")});
    EXPECT_EQ(chosen.status, 0) << chosen.err.toStdString();
    EXPECT_EQ(chosen.err, QString());
    // The same choice made through the library must give the bytes the program wrote.
    const GtfsRoute::Result a2 =
        GtfsRoute::Convert(*opened.feed, QStringLiteral("T1"), {.fareIds = {"A2", "F170"}, .childFareIds = {}});
    EXPECT_EQ(a2.rows[2].Cols[1], 15000);
    QFile fare(QDir(out()).filePath(QStringLiteral("5.hy3")));
    ASSERT_TRUE(fare.open(QIODevice::ReadOnly));
    EXPECT_EQ(fare.readAll(), GtfsRoute::FareFileBytes(a2));

    // The run above left 5.hy3 in the folder. Without this the last check would find that file and
    // fail, even though the refused run wrote nothing.
    QDir(out()).removeRecursively();
    const Tool unknown = convert(feed, {QStringLiteral("--fare-id"), QStringLiteral("A9")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, QStringLiteral("faretool: --fare-id A9: fare_attributes.txt has no such fare\n"
                                          "faretool: nothing written\n"));
    EXPECT_FALSE(written());
}

// The cells without a fare are explained by their cause, in one message for each cause and not one
// for each cell.
TEST_F(GtfsPublished, AMissingFareIsSaidOnceForEachCause) {
    struct Case {
        QByteArray rules;
        std::string warning;
    };
    // In the first case the only rule names an unknown route and is dropped, which leaves R1
    // without any. In the second Z2 appears in no rule, so S3 is the stop outside. In the third
    // both zones have a rule but none leads from Z1 to Z2, so a pair is named instead of a stop.
    // S2 to S3 lacks a fare there too, yet only the first pair is told.
    const Case cases[] = {
        {"fare_id,route_id,origin_id,destination_id\nF170,R9,Z1,Z1\n",
         "fare_rules.txt line 2 column 2 (route_id): routes.txt has no route R9; the rule is left out\n"
         "the route R1 has no rule in fare_rules.txt; every cell shows 0"},
        {"fare_id,route_id,origin_id,destination_id\nF170,R1,Z1,Z1\n",
         "only stops 「駅前」(S1)…「本町」(S2) lie in a zone that has a rule; the fares of the others show 0"},
        {"fare_id,route_id,origin_id,destination_id\nF170,R1,Z1,Z1\nF170,R1,Z2,Z2\n",
         "no fare from 「駅前」(S1) to 「団地」(S3) (rows 1 and 3); those cells show 0"},
    };
    for (const Case& c : cases) {
        Files files = Zoned();
        files[QStringLiteral("fare_rules.txt")] = c.rules;
        const GtfsFeed::OpenResult r = open(files);
        ASSERT_TRUE(r.ok());
        const GtfsRoute::Result route = GtfsRoute::Convert(*r.feed, QStringLiteral("T1"));
        // The causes are found in two places, on opening the feed and on converting the trip, so
        // both lists are joined in that order; the line break goes in only when the first list has
        // something.
        EXPECT_EQ(texts(r.warnings) + (r.warnings.empty() ? "" : "\n") + texts(route.warnings), c.warning);
    }
}

// A record with too few fields cannot be trusted to hold what its columns say. In an optional file
// it is skipped with a warning; in the stop times of the chosen trip it stops the conversion.
TEST_F(GtfsPublished, ARecordCutByABareLineBreakIsReportedAndNotUsed) {
    Files files = Zoned();
    files[QStringLiteral("translations.txt")] =
        "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
        "stops,stop_name,ja-Hrkt,えきまえ,S1,,\n"
        "stops,stop_name,ja-Hrkt,ほん\nまち,S2,,\n"
        "stops,stop_name,ja-Hrkt,だんち,S3,,,\n";
    const GtfsFeed::OpenResult r = open(files);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(texts(r.warnings),
              "translations.txt line 3: the record has 4 fields where the header has 7 (a line break or a "
              "comma outside quotes?); it is not used\n"
              "translations.txt line 4: the record has 4 fields where the header has 7 (a line break or a "
              "comma outside quotes?); it is not used\n"
              "translations.txt line 5: the record has 8 fields where the header has 7; the empty ones past "
              "the header are ignored");
    const std::vector<GtfsTripStop> stops = r.feed->TripStops(QStringLiteral("T1"));
    EXPECT_EQ(stops[0].reading, QStringLiteral("えきまえ"));
    EXPECT_EQ(stops[1].reading, QString()); // spoken by its name, not as 「ほん」
    EXPECT_EQ(stops[2].reading, QStringLiteral("だんち"));

    // A stop_times row cut short would shorten its trip: the trip is refused instead.
    files[QStringLiteral("stop_times.txt")] = "trip_id,stop_id,stop_sequence,departure_time\nT1,S1,1,7:05:00\n"
                                              "T1,S2\n,2,07:10:00\nT1,S3,3,07:20:00\n";
    const QString feed = folder(files);
    const Tool t = convert(feed);
    EXPECT_EQ(t.status, 1);
    // Only the end of the output is compared, because the warnings about translations.txt, still
    // damaged here, are printed before it.
    EXPECT_TRUE(t.err.endsWith(QStringLiteral(
        "faretool: the trip T1 cannot be converted: stop_times.txt line 3 does not have the header's fields\n"
        "faretool: nothing written\n")))
        << t.err.toStdString();
    EXPECT_FALSE(written());
}

// Many warnings in a file do not hide the error after them: the whole feed is refused as
// the trip read alone is.
TEST_F(GtfsPublished, AnErrorPastManyWarningsStillRefuses) {
    Files files = Zoned();
    QByteArray times = "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,2\nT1,S3,3\n";
    for (int i = 0; i < 60; ++i)
        times += "X" + QByteArray::number(i) + ",S1\n"; // cut short: a warning each
    times += "T1,S3,02\n";
    files[QStringLiteral("stop_times.txt")] = times;
    const GtfsFeed::OpenResult whole = open(files);
    EXPECT_FALSE(whole.ok());
    EXPECT_NE(texts(whole.errors).find("the trip T1 has stop_sequence 2 twice (lines 3 and 65)"), std::string::npos)
        << texts(whole.errors);
    // Reading T1 alone passes over the short rows of the other trips, yet it must end in the same
    // error as reading everything.
    GtfsFeed::Options alone;
    alone.rows = GtfsFeed::Options::Rows::OneTrip;
    alone.trip = QStringLiteral("T1");
    EXPECT_EQ(texts(GtfsFeed::Open(folder(files), alone).errors), texts(whole.errors));
}

// Three ways to end up without the wanted trip: every trip is left out, only the wanted one is, or
// there was none to begin with. Each has its own message and exit status 1.
TEST_F(GtfsPublished, AFeedWithoutATripSaysWhy) {
    Files files = Zoned();
    // Neither R8 nor R9 is in routes.txt, so both trips go. The message gives the count and quotes
    // the reason for the first.
    files[QStringLiteral("trips.txt")] = "route_id,trip_id\nR9,T1\nR8,T2\n";
    const QString feed = folder(files);
    const Tool list = faretool({feed, QStringLiteral("--list")});
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.out, QString());
    EXPECT_TRUE(list.err.endsWith(QStringLiteral(
        "faretool: the feed has no trip: all 2 trips of trips.txt are left out, the first as trips.txt line 2 "
        "column 1 (route_id): routes.txt has no route R9; the trip is left out\n")))
        << list.err.toStdString();
    // T2 is now a good trip with stop times of its own, so the feed is no longer empty and the
    // message has to be about T1, the trip asked for.
    files[QStringLiteral("trips.txt")] = "route_id,trip_id\nR9,T1\nR1,T2\n";
    files[QStringLiteral("stop_times.txt")] += "T2,S1,1,\nT2,S2,2,\n";
    const Tool t = convert(folder(files));
    EXPECT_EQ(t.status, 1);
    EXPECT_TRUE(t.err.endsWith(QStringLiteral(
        "faretool: the trip T1 is left out: trips.txt line 2 column 1 (route_id): routes.txt has no route R9; "
        "the trip is left out\nfaretool: nothing written\n")))
        << t.err.toStdString();
    EXPECT_FALSE(written());
    files[QStringLiteral("trips.txt")] = "route_id,trip_id\n";
    const Tool empty = faretool({folder(files), QStringLiteral("--list")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_TRUE(empty.err.endsWith(QStringLiteral("faretool: the feed has no trip: trips.txt holds no record\n")));
}

// What a wrong encoding costs depends on where the text goes. A stop name is written into the
// route's files, so it refuses the conversion; a headsign that is only shown on screen is left out
// with a warning.
TEST_F(GtfsPublished, ShiftJisIsSaidOnceAFileAndRefusesOnlyWhatIsWritten) {
    Files files = Zoned();
    files[QStringLiteral("stops.txt")] =
        *platform::EncodeCp932(QStringLiteral("stop_id,stop_name,zone_id\nS1,駅前,Z1\nS2,本町,Z1\nS3,団地,Z2\n"));
    const QString sjis = folder(files);
    const Tool t = convert(sjis);
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.err, QStringLiteral("faretool: stops.txt line 2 column 2 (stop_name): stops.txt is not UTF-8: it "
                                    "looks like Shift_JIS (code page 932), as a spreadsheet saves it; convert "
                                    "it with iconv -f CP932 -t UTF-8 stops.txt > stops.txt.utf8 and put that in "
                                    "its place\nfaretool: nothing written\n"));
    EXPECT_FALSE(written());

    files = Zoned();
    files[QStringLiteral("trips.txt")] = "route_id,trip_id,trip_headsign\nR1,T1,\x92\x63\x92\x6E\nR1,T2,\x92\x63\n";
    const GtfsFeed::OpenResult r = open(files);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(texts(r.warnings),
              "trips.txt line 2 column 3 (trip_headsign): trips.txt is not UTF-8: it looks like Shift_JIS (code "
              "page 932), as a spreadsheet saves it; convert it with iconv -f CP932 -t UTF-8 trips.txt > "
              "trips.txt.utf8 and put that in its place; this column only shows on screen, so its texts that "
              "are not UTF-8 are left out");
    // The headsign is empty rather than filled with replacement characters.
    EXPECT_EQ(r.feed->Trip(QStringLiteral("T1"))->headsign, QString());
}

// Neither fault can be passed over: the first name cannot be stored, and an amount in another
// currency would be shown as if it were yen.
TEST_F(GtfsPublished, ControlCharactersAndForeignCurrencyRefuseTheTrip) {
    struct Case {
        QString file;
        QByteArray bytes;
        QString err;
    };
    // The # marks where the zero byte goes. It is put in afterwards because a QByteArray made from
    // a plain string literal ends at the first zero byte. In the second case 2 is a valid price in
    // itself, so it is the currency that refuses the trip.
    const Case cases[] = {
        {QStringLiteral("stops.txt"), QByteArray("stop_id,stop_name,zone_id\nS1,駅前,Z1\nS2,本#町,Z1\nS3,団地,Z2\n").replace('#', QByteArray(1, '\0')),
         QStringLiteral("faretool: stops.txt line 3 column 2 (stop_name): the name of the stop 「本␀町」(S2) holds "
                        "the control character ␀ (U+0000), which a fare data file cannot hold\n")},
        {QStringLiteral("fare_attributes.txt"), "fare_id,price,currency_type\nF170,170,JPY\nF210,2,USD\n",
         QStringLiteral("faretool: fare_attributes.txt line 3 column 3 (currency_type): the fare F210 is in USD; "
                        "the board shows yen only (JPY)\n")},
    };
    for (const Case& c : cases) {
        Files files = Zoned();
        files[c.file] = c.bytes;
        const Tool t = convert(folder(files));
        EXPECT_EQ(t.status, 1);
        EXPECT_EQ(t.err, c.err + QStringLiteral("faretool: nothing written\n"));
        EXPECT_FALSE(written());
    }
}

// On a loop the last stop bears the name of the first, so the headsign says better where the bus
// is going.
TEST_F(GtfsPublished, ALoopIsAnnouncedByItsHeadsignAndTheLastRowHandsOutNoTicket) {
    Files files = Zoned();
    files[QStringLiteral("trips.txt")] = "route_id,trip_id,trip_headsign\nR1,T1,高岡駅前\n";
    // The last row has pickup_type 0, which in GTFS means regular boarding. It must still get
    // ticket number 0, since nobody can ride on from the end of the trip.
    files[QStringLiteral("stop_times.txt")] =
        "trip_id,stop_id,stop_sequence,pickup_type\nT1,S1,1,0\nT1,S3,2,0\nT1,S1,3,0\n";
    // The reading is tied to the text of the headsign through field_value, with record_id left
    // empty, so it must be found by the text and not by the trip's id.
    files[QStringLiteral("translations.txt")] =
        "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
        "trips,trip_headsign,ja-Hrkt,たかおかえきまえ,,,高岡駅前\n";
    const GtfsFeed::OpenResult r = open(files);
    ASSERT_TRUE(r.ok());
    const GtfsRoute::Result route = GtfsRoute::Convert(*r.feed, QStringLiteral("T1"));
    ASSERT_TRUE(route.ok()) << texts(route.errors);
    EXPECT_EQ(route.announcements.front().Text,
              QStringLiteral("ご乗車ありがとうございます。このバスは、たかおかえきまえ行きです。"));
    EXPECT_EQ(route.rows.back().TicketNo, 0);
}

// What the program prints when it converts nothing: the help, the list of trips, and its refusal
// of a zip with more than one feed.
TEST_F(GtfsPublished, ListAndHelp) {
    const Tool help = faretool({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--fare-id ID[,ID...]")));
    // Help wins over whatever else is on the command line, so a stray argument after it does not
    // make the run fail.
    EXPECT_EQ(faretool({QStringLiteral("--help"), QStringLiteral("x")}).status, 0);
    const Tool list = faretool({folder(Zoned()), QStringLiteral("--list")});
    EXPECT_EQ(list.status, 0);
    // The fields are separated by tabs, and the departure written as 7:05:00 in the feed is listed
    // as 07:05:00.
    EXPECT_EQ(list.out, QStringLiteral("T1\tR1\t12\t団地\t07:05:00\t駅前 → 団地\t3 stops\n"));

    // A zip of two feeds says so.
    Files both;
    const Files one = Zoned();
    for (auto it = one.cbegin(); it != one.cend(); ++it) {
        // The names with a folder in front are meant for WriteZip, which takes them as entry
        // names. WriteFeed makes only the top folder, so it could not write them to disk.
        both.insert(QStringLiteral("east/") + it.key(), it.value());
        both.insert(QStringLiteral("west/") + it.key(), it.value());
    }
    const QString zip = dir.filePath(QStringLiteral("two.zip"));
    ASSERT_TRUE(gtfstest::WriteZip(zip, both));
    const Tool two = faretool({zip, QStringLiteral("--list")});
    EXPECT_EQ(two.status, 1);
    EXPECT_EQ(two.err, QStringLiteral("faretool: %1: cannot be read as a feed: the zip holds 2 feeds, in east/, "
                                      "west/; unpack it and give the folder of the one to use\n")
                           .arg(zip));
}

// The refusal has to tell the user that the option is the cause and that the trip itself is
// convertible.
TEST_F(GtfsPublished, PerStopRefusalSaysTheTripConvertsWithout) {
    Files files = Zoned();
    QByteArray stops = "stop_id,stop_name\n", times = "trip_id,stop_id,stop_sequence\n";
    // 160 stops with a ticket number for each but the last need 159, which is over the limit of
    // 150. Without the option the number falls to 1, as the single fare applies everywhere.
    for (int i = 1; i <= 160; ++i) {
        stops += "S" + QByteArray::number(i) + ",停" + QByteArray::number(i) + "\n";
        times += "T1,S" + QByteArray::number(i) + "," + QByteArray::number(i) + "\n";
    }
    files[QStringLiteral("stops.txt")] = stops;
    files[QStringLiteral("stop_times.txt")] = times;
    // stops.txt has no zone_id column here, so the rule leaves both zones empty in order to match
    // every pair.
    files[QStringLiteral("fare_rules.txt")] = "fare_id,route_id,origin_id,destination_id\nF170,R1,,\n";
    const Tool t = convert(folder(files), {QStringLiteral("--per-stop")});
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.err, QStringLiteral("faretool: the trip T1 needs 159 tickets; a route has at most 150 ticket numbers; "
                                    "without --per-stop it needs 1 and converts\nfaretool: nothing written\n"));
    EXPECT_FALSE(written());
}

// Crafted files: each is refused with its file and line, in bounded memory.
TEST_F(GtfsPublished, BombsAreRefusedWithTheirFileAndLine) {
    // One line far longer than any record, inflated from a small zip.
    Files line = Zoned();
    line[QStringLiteral("stops.txt")] += "S4," + QByteArray(3 << 20, 'x') + ",Z1\n";
    const QString lineZip = dir.filePath(QStringLiteral("line.zip"));
    ASSERT_TRUE(gtfstest::WriteZip(lineZip, line));
    EXPECT_EQ(texts(GtfsFeed::Open(lineZip).errors),
              "stops.txt line 5: the record is longer than 1048576 bytes; the file is refused as damaged");

    // An entry that inflates past the bound (a small bound here, the same check).
    Files blank = Zoned();
    // Over four million empty lines, so the file is well past the 1 << 20 = 1048576 bytes set as
    // the limit below.
    blank[QStringLiteral("stop_times.txt")] += QByteArray(4 << 20, '\n');
    const QString blankZip = dir.filePath(QStringLiteral("blank.zip"));
    ASSERT_TRUE(gtfstest::WriteZip(blankZip, blank));
    GtfsFeed::Options small;
    small.entryLimit = 1 << 20;
    EXPECT_EQ(texts(GtfsFeed::Open(blankZip, small).errors),
              "stop_times.txt: cannot be opened: the zip entry inflates to " +
                  std::to_string(blank[QStringLiteral("stop_times.txt")].size()) +
                  " bytes, more than the 1048576 a feed's file may hold");
    // The same zip opens under the default limit, because empty lines are not records. This shows
    // that the refusal above came from the size and not from the contents.
    EXPECT_TRUE(GtfsFeed::Open(blankZip).ok());

    // A trip of repeated rows keeps no more of them than a route can hold, and is
    // refused from its count.
    Files repeated = Zoned();
    QByteArray rows = "trip_id,stop_id,stop_sequence,departure_time\n";
    // The sequence numbers run from 0 to 199999 without a repeat, so the rows are not refused as
    // duplicates and only their count is at fault.
    for (int i = 0; i < 200000; ++i)
        rows += "T1,S1," + QByteArray::number(i) + ",\n";
    repeated[QStringLiteral("stop_times.txt")] = rows;
    const QString many = folder(repeated);
    // The same row again and again is said once.
    Files same = Zoned();
    same[QStringLiteral("stop_times.txt")] = "trip_id,stop_id,stop_sequence\n" + QByteArray("T1,S1,1\n").repeated(1000);
    EXPECT_EQ(texts(GtfsFeed::Open(folder(same)).errors),
              "stop_times.txt line 3 column 3 (stop_sequence): the trip T1 has stop_sequence 1 twice (lines 2 "
              "and 3)");
    // Both ways of reading have to stay within bounds, and they differ only in what they know of
    // the trip's length.
    for (auto mode : {GtfsFeed::Options::Rows::All, GtfsFeed::Options::Rows::OneTrip}) {
        GtfsFeed::Options o;
        o.rows = mode;
        o.trip = QStringLiteral("T1");
        const GtfsFeed::OpenResult r = GtfsFeed::Open(many, o);
        ASSERT_TRUE(r.ok()) << texts(r.errors);
        const bool all = mode == GtfsFeed::Options::Rows::All;
        // Reading everything counts on to the end and gives 200000. Reading one trip stops
        // counting at 302, one more than the 301 a file holds, which is enough to refuse it but
        // not to say how long it is; the two error texts below differ for that reason.
        EXPECT_EQ(r.feed->Trip(QStringLiteral("T1"))->stopCount, all ? 200000 : 302);
        // In both modes no more than 302 rows are kept, however many the file has.
        EXPECT_LE(r.feed->TripStops(QStringLiteral("T1")).size(), 302u);
        EXPECT_EQ(texts(GtfsRoute::Convert(*r.feed, QStringLiteral("T1")).errors),
                  all ? "the trip T1 has 200000 stops; a fare data file holds at most 301"
                      : "the trip T1 has more than 301 stops; a fare data file holds at most 301");
    }
}

// Reading one trip passes over the others' rows without splitting them: the same
// records, wherever the chunks end.
TEST(GtfsCsvWhere, PassesOverOtherKeysInEveryChunking) {
    // The text gathers the cases in which skipping a row could go wrong: a line break inside
    // quotes in a row that is passed over, a comma inside quotes in a row that is wanted, both
    // kinds of line end, empty lines, a row with a field missing, a key in quotes, and a last row
    // without a line end.
    const QByteArray text = "a,trip,c\n"
                            "1,T1,x\n"
                            "2,T2,\"q\nq\"\n"
                            "3,T1,\"y,z\"\r\n"
                            "\n\r\n"
                            "4,T2,w\n"
                            "5,T1\n"
                            "6,\"T1\",v";
    // A step of 1 hands over single bytes, so that quotes, line ends and keys are all split
    // between chunks; 1 << 20 hands over the whole text at once.
    for (int step : {1, 2, 3, 7, 1 << 20}) {
        // The position is held by a shared pointer, so that copies of the reading function go on
        // from the same place.
        auto pos = std::make_shared<qsizetype>(0);
        GtfsCsv csv(QStringLiteral("x.txt"), [&text, pos, step](char* b, int64_t size) -> int64_t {
            // The chunk is the smallest of the room in the buffer, the step and what is left. When
            // the text is used up this is 0, which tells the reader that the input has ended.
            const qsizetype n = std::min<qsizetype>({static_cast<qsizetype>(size), step, text.size() - *pos});
            std::memcpy(b, text.constData() + *pos, static_cast<size_t>(n));
            *pos += n;
            return n;
        });
        ASSERT_TRUE(csv.ReadHeader());
        std::vector<std::pair<int64_t, std::string>> got;
        while (csv.NextWhere(1, "T1"))
            got.emplace_back(csv.Line(), std::string(csv.Field(0)) + "|" + std::string(csv.Field(2)));
        EXPECT_FALSE(csv.Error());
        // Record 5 has only two fields, so its third reads as empty instead of ending the loop or
        // raising an error.
        EXPECT_EQ(got, (std::vector<std::pair<int64_t, std::string>>{
                           {2, "1|x"}, {5, "3|y,z"}, {9, "5|"}, {10, "6|v"}}))
            << step;
    }
}

// One trip read alone converts to the same bytes as from the whole feed.
TEST(GtfsOneTrip, GivesTheSameFilesAsTheWholeFeed) {
    const GtfsFeed::OpenResult whole = GtfsFeed::Open(gtfstest::CityFeed());
    ASSERT_TRUE(whole.ok());
    // Every trip of the feed is compared, since the rows to pass over lie in different places for
    // each.
    for (const GtfsTripInfo& t : whole.feed->Trips()) {
        GtfsFeed::Options o;
        o.rows = GtfsFeed::Options::Rows::OneTrip;
        o.trip = t.tripId;
        const GtfsFeed::OpenResult one = GtfsFeed::Open(gtfstest::CityFeed(), o);
        ASSERT_TRUE(one.ok());
        const GtfsRoute::Result a = GtfsRoute::Convert(*whole.feed, t.tripId);
        const GtfsRoute::Result b = GtfsRoute::Convert(*one.feed, t.tripId);
        EXPECT_EQ(GtfsRoute::FareFileBytes(a), GtfsRoute::FareFileBytes(b)) << t.tripId.toStdString();
        EXPECT_EQ(GtfsRoute::BroadcastFileBytes(a), GtfsRoute::BroadcastFileBytes(b));
        // The warnings must agree as well: reading less of the feed may not hide anything that
        // concerns the trip.
        EXPECT_EQ(texts(a.warnings), texts(b.warnings));
    }
}

} // namespace
