// A trip of a feed turned into fare rows, ticket sections and announcements.
#include "GtfsFixture.h"
#include "core/gtfs/GtfsRoute.h"
#include "core/platform/Cp932.h"
#include "core/platform/RuntimeError.h"
#include "core/platform/SaveTogether.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using gtfstest::Files;

const auto texts = gtfstest::Texts;

// A row as a test writes it down. cols[0] stands for column 1, while StopRecord::Cols is read from
// index 1, so {210, 170} means column 1 is 210, column 2 is 170 and the rest are 0.
struct ExpectRow {
    const char* name;
    int ticket;
    std::vector<int> cols; // columns 1.. ; every later one is 0
};

// ASSERT_EQ on the sizes leaves before the loop could index past r.rows, but it returns from this
// helper alone: the calling test carries on after the failure.
void expectRows(const GtfsRoute::Result& r, const std::vector<ExpectRow>& rows) {
    ASSERT_EQ(r.rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const StopRecord& got = r.rows[i];
        EXPECT_EQ(got.StopName, QString::fromUtf8(rows[i].name)) << "row " << i + 1;
        EXPECT_EQ(got.TicketNo, rows[i].ticket) << "row " << i + 1;
        // Runs over the full ColumnCount, not just the listed columns, so a stray fare to the
        // right of the last ticket fails too. For {170}, c = 1 wants 170 and c = 2 onward wants 0.
        for (int c = 1; c <= StopRecord::ColumnCount; ++c) {
            const int want =
                c <= static_cast<int>(rows[i].cols.size()) ? rows[i].cols[static_cast<size_t>(c - 1)] : 0;
            EXPECT_EQ(got.Cols[static_cast<size_t>(c)], want) << "row " << i + 1 << " column " << c;
        }
    }
}

// gtest builds a fresh fixture for each test, so the folder and the counter start anew and the
// folder goes away with the test. A test has to check the pointer that open() returns before it
// dereferences it.
class GtfsConvert : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Raised before each use, both by open(Files) and by the variant folders of a later test.
    // Sharing one counter keeps two feeds from landing in one folder and mixing their files.
    int n = 0;
    std::unique_ptr<GtfsFeed> city() { return open(gtfstest::CityFeed()); }
    std::unique_ptr<GtfsFeed> open(const QString& path) {
        GtfsFeed::OpenResult r = GtfsFeed::Open(path);
        // Not ASSERT_TRUE: a fatal assertion returns void and would not compile in a function that
        // returns a pointer.
        EXPECT_TRUE(r.ok()) << texts(r.errors);
        // The feed is a member of r, which a plain return would not move from, hence the
        // std::move.
        return std::move(r.feed);
    }
    std::unique_ptr<GtfsFeed> open(const Files& files) {
        const QString folder = dir.filePath(QStringLiteral("feed%1").arg(++n));
        gtfstest::WriteFeed(folder, files);
        return open(folder);
    }
};

TEST_F(GtfsConvert, FareSectionsFaresAndAMissingPair) {
    const auto feed = city();
    ASSERT_TRUE(feed);
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
    ASSERT_TRUE(r.ok()) << texts(r.errors);
    // Rows 1 to 3 lie in zone Z1: fares from each to every later row are equal, so
    // they share ticket 1. Row 6 hands out none (pickup_type 1). Z3 to S6 has no
    // rule of R1 and takes the rule without route; Z2 to S6 has none at all.
    expectRows(r, {
                      {"みなと駅前", 1, {170}},
                      {"市役所前", 1, {170}},
                      {"中央公園", 1, {170}},
                      {"髙田町", 2, {210, 170}},
                      {"県立病院", 3, {250, 170, 170}},
                      {"港町一丁目,東口", 0, {300, 0, 170}},
                  });
    EXPECT_EQ(r.ticketCount, 3);
    EXPECT_EQ(r.ticketFirstRow, (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(r.lowestFare, 170);
    EXPECT_EQ(
        texts(r.warnings),
        "no fare from 「髙田町」(S4) to 「港町一丁目,東口」(S6) (rows 4 and 6); those cells show 0");
}

TEST_F(GtfsConvert, PerStopGivesEveryBoardingRowItsTicket) {
    const auto feed = city();
    ASSERT_TRUE(feed);
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"), {.perStop = true, .fareIds = {}, .childFareIds = {}});
    ASSERT_TRUE(r.ok()) << texts(r.errors);
    expectRows(r, {
                      {"みなと駅前", 1, {170}},
                      {"市役所前", 2, {170, 170}},
                      {"中央公園", 3, {170, 170, 170}},
                      {"髙田町", 4, {210, 210, 210, 170}},
                      {"県立病院", 5, {250, 250, 250, 170, 170}},
                      {"港町一丁目,東口", 0, {300, 300, 300, 0, 170}},
                  });
}

TEST_F(GtfsConvert, AStopVisitedTwiceAndTheRouteOwnRuleBeforeTheRouteless) {
    const auto feed = city();
    ASSERT_TRUE(feed);
    // T3 runs S1 S2 S3 S2 S1 on R2, whose own rule Z1-Z1 is 210; the rule without
    // route for Z1-Z1 (999) is not taken.
    const GtfsRoute::Result loop = GtfsRoute::Convert(*feed, QStringLiteral("T3"));
    ASSERT_TRUE(loop.ok()) << texts(loop.errors);
    // Each visit stays a row of its own: S2 fills rows 2 and 4, S1 rows 1 and 5. With 210 for
    // every pair no row has a reason to start a second ticket.
    expectRows(loop, {
                         {"みなと駅前", 1, {210}},
                         {"市役所前", 1, {210}},
                         {"中央公園", 1, {210}},
                         {"市役所前", 1, {210}},
                         {"みなと駅前", 0, {210}},
                     });
    // An empty list shows that even the pair from S1 back to S1 found its fare.
    EXPECT_TRUE(loop.warnings.empty()) << texts(loop.warnings);
    // T10 (S1 S4 S5 on R2) has no rule of R2 for its pairs: all come from the rules without route.
    const GtfsRoute::Result fallback = GtfsRoute::Convert(*feed, QStringLiteral("T10"));
    ASSERT_TRUE(fallback.ok()) << texts(fallback.errors);
    // S1 to S5 costs 250 and S4 to S5 170; that difference is what makes row 2 start ticket 2.
    expectRows(fallback, {
                             {"みなと駅前", 1, {170}},
                             {"髙田町", 2, {210, 170}},
                             {"県立病院", 0, {250, 170}},
                         });
}

TEST_F(GtfsConvert, AnnouncementsSpeakReadingsAndStepTheBoard) {
    const auto feed = city();
    ASSERT_TRUE(feed);
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
    ASSERT_TRUE(r.ok());
    struct A {
        const char* text;
        int step, sound;
    };
    // One entry per row of the trip. The greeting takes the place of the first stop, so from i = 1
    // on entry i speaks of row i + 1. The greeting has step 0 and sound 2, the stops between have
    // 1 and 1, and the terminus has 1 and 3.
    const A want[] = {
        {"ご乗車ありがとうございます。このバスは、みなとまちいっちょうめひがしぐち行きです。", 0, 2},
        {"次は、しやくしょまえです。", 1, 1},
        {"次は、中央公園です。", 1, 1}, // no reading: the name
        {"次は、たかだまちです。", 1, 1},
        {"次は、けんりつびょういんです。", 1, 1},
        {"次は、終点、みなとまちいっちょうめひがしぐちです。", 1, 3},
    };
    // Fatal, because the loop indexes both lists by the size of want.
    ASSERT_EQ(r.announcements.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(r.announcements[i].Text, QString::fromUtf8(want[i].text));
        EXPECT_EQ(r.announcements[i].StepFlag, want[i].step);
        EXPECT_EQ(r.announcements[i].SoundFlag, want[i].sound);
    }
    // CP932, CR LF; a text with a comma (the name of S6 without a reading) is quoted.
    Files files = gtfstest::ReadFeed(gtfstest::CityFeed());
    // Without readings every text falls back to the stop name, which brings the comma of S6 into
    // the first and last lines. Those two are quoted, the four between them are not.
    files.remove(QStringLiteral("translations.txt"));
    const auto plain = open(files);
    const GtfsRoute::Result p = GtfsRoute::Convert(*plain, QStringLiteral("T1"));
    const QString expected =
        QStringLiteral("\"ご乗車ありがとうございます。このバスは、港町一丁目,東口行きです。\",0,2\r\n"
                       "次は、市役所前です。,1,1\r\n"
                       "次は、中央公園です。,1,1\r\n"
                       "次は、髙田町です。,1,1\r\n"
                       "次は、県立病院です。,1,1\r\n"
                       "\"次は、終点、港町一丁目,東口です。\",1,3\r\n");
    // Compared as whole bytes, so the encoding, the quotes and the CR LF after the last line all
    // count.
    EXPECT_EQ(GtfsRoute::BroadcastFileBytes(p), platform::EncodeCp932(expected).value());
}

TEST_F(GtfsConvert, FareFileBytesAsTheFileLaysThemOut) {
    const auto feed = city();
    ASSERT_TRUE(feed);
    // Numbers take two bytes, low byte first: 0600 is 6 and aa00 is 170. A name follows its length
    // in bytes, without terminator or padding, and then come TicketNo and the 150 columns.
    const QByteArray bytes = GtfsRoute::FareFileBytes(GtfsRoute::Convert(*feed, QStringLiteral("T1")));
    QByteArray first = QByteArray::fromHex("0600");                                 // 6 records
    first += QByteArray::fromHex("0a00");                                           // name: 10 bytes
    first += QByteArray::fromHex("82dd82c882c68977914f");                           // みなと駅前
    first += QByteArray::fromHex("0100");                                           // TicketNo 1
    first += QByteArray::fromHex("aa00");                                           // column 1: 170
    first += QByteArray(2 * 149, '\0');                                             // columns 2 to 150
    // Reaching into the second record shows that it starts right after column 150 of the first,
    // with no gap.
    first += QByteArray::fromHex("0800") + QByteArray::fromHex("8e7396f08f8a914f"); // 市役所前
    // Hex on both sides keeps a failure readable. Besides its name a record takes 2 + 2 + 2 * 150
    // = 304 bytes; the six names add 55, so the whole file has 2 + 1824 + 55 = 1881.
    EXPECT_EQ(bytes.left(first.size()).toHex(), first.toHex());
    // Names of 10, 8, 8, 6, 8 and 15 bytes (港町一丁目,東口 holds one single-byte comma).
    EXPECT_EQ(bytes.size(), 2 + 6 * 304 + 10 + 8 + 8 + 6 + 8 + 15);
}

TEST_F(GtfsConvert, CodePage932NamesAndReadings) {
    struct Case {
        QByteArray stops, translations;
        std::string error; // empty: converts
    };
    const Case cases[] = {
        {"stop_id,stop_name\nS1,髙島町\nS2,本町\n", {}, ""},
        {"stop_id,stop_name\nS1,駅前\nS2,𠮷野町\n",
         {},
         "stops.txt line 3 column 2 (stop_name): the name of the stop 「𠮷野町」(S2) holds 𠮷 (U+20BB7), "
         "which code page 932 "
         "cannot store"},
        {"stop_id,stop_name\nS1,駅前\nS2,ヴィラ前\n",
         "table_name,field_name,language,translation,record_id,record_sub_id,field_value\nstops,stop_name,ja-"
         "Hrkt,ゔぃらまえ,S2,,\n",
         "translations.txt line 2 column 4 (translation): the reading 「ゔぃらまえ」 of the stop "
         "「ヴィラ前」(S2) holds ゔ (U+3094), which "
         "code page 932 cannot store"},
    };
    for (const Case& c : cases) {
        Files files = gtfstest::Minimal();
        files[QStringLiteral("stops.txt")] = c.stops;
        if (!c.translations.isEmpty()) files[QStringLiteral("translations.txt")] = c.translations;
        const auto feed = open(files);
        ASSERT_TRUE(feed);
        const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
        EXPECT_EQ(texts(r.errors), c.error);
        if (c.error.empty()) {
            // fbfc is 髙 in code page 932, so the character was stored as itself and not replaced
            // by 高.
            EXPECT_TRUE(GtfsRoute::FareFileBytes(r).contains(QByteArray::fromHex("fbfc")));
        } else {
            // A refused result carries no partial rows or announcements, and Write turns it down
            // although the route number 5 is valid.
            EXPECT_TRUE(r.rows.empty());
            EXPECT_TRUE(r.announcements.empty());
            const QString out = dir.filePath(QStringLiteral("out"));
            EXPECT_EQ(texts(GtfsRoute::Write(r, out, QStringLiteral("5"))),
                      "the trip was refused; nothing is written");
            // entryList is also empty for a folder that does not exist, so this checks for files
            // and not for the folder itself.
            EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
        }
    }
}

// A trip of `stops` stops, each its own zone, the fare rising with the distance:
// every boarding row then starts a ticket of its own.
Files distanceFeed(int stops) {
    // The stops get no zone_id; the fare rules below name the stop ids themselves as origin and
    // destination.
    QByteArray s = "stop_id,stop_name\n", st = "trip_id,stop_id,stop_sequence\n";
    QByteArray fa = "fare_id,price\n", fr = "fare_id,origin_id,destination_id\n";
    for (int i = 1; i <= stops; ++i) {
        s += "S" + QByteArray::number(i) + ",停留所" + QByteArray::number(i) + "\n";
        st += "T1,S" + QByteArray::number(i) + "," + QByteArray::number(i) + "\n";
        // Fare Fk costs 100 + 10k and the pair i to j takes F(j - i). S1 to S3 is F2, 120, and S2
        // to S3 is F1, 110: neighbouring rows differ towards every later stop, which keeps them
        // from sharing a ticket.
        fa += "F" + QByteArray::number(i) + "," + QByteArray::number(100 + 10 * i) + "\n";
        // Forward pairs suffice, since a trip is ridden one way. That makes n(n - 1) / 2 rules,
        // 45451 of them for 302 stops.
        for (int j = i + 1; j <= stops; ++j)
            fr += "F" + QByteArray::number(j - i) + ",S" + QByteArray::number(i) + ",S" +
                  QByteArray::number(j) + "\n";
    }
    Files f = gtfstest::Minimal();
    f[QStringLiteral("stops.txt")] = s;
    f[QStringLiteral("stop_times.txt")] = st;
    f[QStringLiteral("fare_attributes.txt")] = fa;
    f[QStringLiteral("fare_rules.txt")] = fr;
    return f;
}

// A feed listing a child's fares as fare_ids of their own beside the adults'.
TEST_F(GtfsConvert, ChildFaresOfTheirOwnGoToTheProfileAndNotToTheCells) {
    Files f = gtfstest::Minimal();
    f[QStringLiteral("stops.txt")] = "stop_id,stop_name\nS1,駅前\nS2,本町\nS3,港\n";
    f[QStringLiteral("stop_times.txt")] = "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,2\nT1,S3,3\n";
    f[QStringLiteral("fare_attributes.txt")] = "fare_id,price\nA1,200\nA2,300\nC1,100\nC2,150\n";
    f[QStringLiteral("fare_rules.txt")] = "fare_id,origin_id,destination_id\nA1,S1,S2\nA2,S1,S3\nA1,S2,S3\n"
                                          "C1,S1,S2\nC2,S1,S3\nC1,S2,S3\n";
    const auto feed = open(f);
    ASSERT_TRUE(feed);
    GtfsRoute::Options options;
    options.childFareIds = {QStringLiteral("C1"), QStringLiteral("C2")};
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"), options);
    ASSERT_TRUE(r.ok()) << texts(r.errors);
    ASSERT_EQ(r.ticketCount, 2);
    EXPECT_EQ(r.rows[2].Cols[1], 300);
    EXPECT_EQ(r.rows[2].Cols[2], 200);
    EXPECT_EQ(r.rows[0].Cols[1], 200);
    ASSERT_EQ(r.profile.stops.size(), 3u);
    EXPECT_EQ(r.profile.stops[0].childFares(), (std::vector<int32_t>{100}));
    EXPECT_EQ(r.profile.stops[1].childFares(), (std::vector<int32_t>{100, 100}));
    EXPECT_EQ(r.profile.stops[2].childFares(), (std::vector<int32_t>{150, 100}));

    // Without them the lowest fare wins, which is the child's; no table.
    const GtfsRoute::Result plain = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
    EXPECT_EQ(plain.rows[2].Cols[1], 150);
    EXPECT_TRUE(plain.profile.stops[2].childFares().empty());

    options.childFareIds = {QStringLiteral("C9")};
    EXPECT_NE(texts(GtfsRoute::Convert(*feed, QStringLiteral("T1"), options).errors).find("C9"), std::string::npos);
}

TEST_F(GtfsConvert, TicketAndRowLimits) {
    struct Case {
        int stops;
        bool perStop;
        int tickets;
        std::string error;
    };
    const Case cases[] = {
        {51, false, 50, ""}, // the last row hands out none; the board's own fifty
        {52, false, 51, ""}, // past fifty the profile says how many
        {151, false, 150, ""},
        {152, false, 0, "the trip T1 needs 151 tickets; a route has at most 150 ticket numbers"},
        {301, true, 0,
         "the trip T1 needs 300 tickets; a route has at most 150 ticket numbers"}, // none starts at the end
        {50, true, 49, ""},
        {302, false, 0, "the trip T1 has 302 stops; a fare data file holds at most 301"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stops);
        const auto feed = open(distanceFeed(c.stops));
        ASSERT_TRUE(feed);
        const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"), {.perStop = c.perStop, .fareIds = {}, .childFareIds = {}});
        EXPECT_EQ(texts(r.errors), c.error);
        if (!c.error.empty()) continue;
        EXPECT_EQ(r.ticketCount, c.tickets);
        EXPECT_EQ(r.profile.tickets(), c.tickets > 50 ? c.tickets : 0);
        const StopRecord& last = r.rows.back();
        EXPECT_EQ(last.TicketNo, 0);
        if (c.perStop) continue;
        EXPECT_EQ(last.Cols[1], 100 + 10 * (c.stops - 1)); // the last row from row 1
        EXPECT_EQ(last.Cols[static_cast<size_t>(c.tickets)], 110); // from the row before it
        for (int k = c.tickets + 1; k <= 150; ++k)
            EXPECT_EQ(last.Cols[static_cast<size_t>(k)], 0) << k;
    }
}

TEST_F(GtfsConvert, TripsThatCannotBeARoute) {
    Files one = gtfstest::Minimal();
    one[QStringLiteral("stop_times.txt")] = "trip_id,stop_id,stop_sequence\nT1,S1,1\n";
    Files noPickup = gtfstest::Minimal();
    noPickup[QStringLiteral("stop_times.txt")] =
        "trip_id,stop_id,stop_sequence,pickup_type\nT1,S1,1,1\nT1,S2,2,1\n";
    const auto a = open(one), b = open(noPickup), c = open(gtfstest::Minimal());
    EXPECT_EQ(texts(GtfsRoute::Convert(*a, QStringLiteral("T1")).errors),
              "the trip T1 has 1 stop(s); a route needs at least two");
    EXPECT_EQ(texts(GtfsRoute::Convert(*b, QStringLiteral("T1")).errors),
              "no stop of the trip T1 but the last lets passengers board (pickup_type 1)");
    EXPECT_EQ(texts(GtfsRoute::Convert(*c, QStringLiteral("T9")).errors),
              "the feed has no trip T9 (faretool gtfs FEED --list shows them)");
    // Without any fare file every pair is missing: cells 0 and one warning, boarding fare 0.
    const GtfsRoute::Result r = GtfsRoute::Convert(*c, QStringLiteral("T1"));
    ASSERT_TRUE(r.ok());
    expectRows(r, {{"駅前", 1, {0}}, {"本町", 0, {0}}});
    EXPECT_EQ(texts(r.warnings), "the route R1 has no rule in fare_rules.txt; every cell shows 0");
}

// The same feed written in other ways gives the same files, byte for byte.
TEST_F(GtfsConvert, TheSameFeedInOtherFormsGivesTheSameBytes) {
    const Files city = gtfstest::ReadFeed(gtfstest::CityFeed());
    // Returns the fare bytes and the broadcast bytes. A feed that does not open gives two empty
    // arrays, which cannot pass for the reference checked below.
    auto convert = [&](const QString& path) {
        const auto feed = open(path);
        if (!feed) return std::pair<QByteArray, QByteArray>();
        const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
        return std::pair{GtfsRoute::FareFileBytes(r), GtfsRoute::BroadcastFileBytes(r)};
    };
    const auto reference = convert(gtfstest::CityFeed());
    // Without this, a reference that failed would be empty and a variant failing in the same way
    // would count as equal.
    ASSERT_FALSE(reference.first.isEmpty());

    auto folder = [&](const Files& files) {
        QString f = dir.filePath(QStringLiteral("variant%1").arg(++n));
        gtfstest::WriteFeed(f, files);
        return f;
    };
    Files crlfBom, lf, reordered, oldForm = city;
    for (auto it = city.cbegin(); it != city.cend(); ++it) {
        QByteArray plain = it.value();
        // Each file is first brought to plain LF without a mark. Otherwise the CR LF variant could
        // end up with "\r\r\n" or with two marks.
        if (plain.startsWith("\xEF\xBB\xBF")) plain.remove(0, 3);
        plain.replace("\r\n", "\n");
        lf.insert(it.key(), plain);
        crlfBom.insert(it.key(), "\xEF\xBB\xBF" + QByteArray(plain).replace("\n", "\r\n"));
    }
    reordered = lf;
    reordered[QStringLiteral("stop_times.txt")] = [&] {
        // Columns reversed, an unknown one added.
        QByteArray out;
        for (const QByteArray& line : lf[QStringLiteral("stop_times.txt")].split('\n')) {
            // The line feed at the end of the file leaves an empty last piece, which would turn
            // into a row holding just ",1".
            if (line.isEmpty()) continue;
            // Splits at every comma without regard to quotes, so stop_times.txt of the city feed
            // must not hold a quoted comma.
            QList<QByteArray> cells = line.split(',');
            std::reverse(cells.begin(), cells.end());
            // out is empty just for the first line, so the header gets the column name and each
            // later line the value 1.
            out += cells.join(',') + (out.isEmpty() ? ",timepoint\n" : ",1\n");
        }
        return out;
    }();
    // This form finds a reading by the text of the name, not by the stop id, so the name of S6
    // needs quotes for its comma. 中央公園 has no entry and falls back to its name, as in the
    // reference.
    oldForm[QStringLiteral("translations.txt")] =
        "trans_id,lang,translation\n"
        "みなと駅前,ja-Hrkt,みなとえきまえ\n"
        "市役所前,ja-Hrkt,しやくしょまえ\n"
        "髙田町,ja-Hrkt,たかだまち\n"
        "県立病院,ja-Hrkt,けんりつびょういん\n"
        "\"港町一丁目,東口\",ja-Hrkt,みなとまちいっちょうめひがしぐち\n";
    const QString zip = dir.filePath(QStringLiteral("city.zip"));
    ASSERT_TRUE(gtfstest::WriteZip(zip, city));
    const std::pair<const char*, QString> variants[] = {
        {"CR LF and a byte order mark everywhere", folder(crlfBom)},
        {"LF only, no byte order mark", folder(lf)},
        {"stop_times columns in another order", folder(reordered)},
        {"translations in the first edition's form", folder(oldForm)},
        {"zipped", zip},
    };
    for (const auto& [what, path] : variants) {
        const auto got = convert(path);
        EXPECT_EQ(got.first.toHex(), reference.first.toHex()) << what;
        EXPECT_EQ(got.second.toHex(), reference.second.toHex()) << what;
    }
}

TEST_F(GtfsConvert, WriteNamesTheFilesAsTheRouteSetReadsThem) {
    const auto feed = city();
    ASSERT_TRUE(feed);
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
    const QString out = dir.filePath(QStringLiteral("new/folder"));
    EXPECT_EQ(texts(GtfsRoute::Write(r, out, QStringLiteral("00012"))), "");
    // The readings, the names in other languages and the headsign go to the profile beside them.
    EXPECT_EQ(QDir(out).entryList(QDir::Files),
              (QStringList{QStringLiteral("12.hy3"), QStringLiteral("12.route.json"), QStringLiteral("12tp.csv")}));
    QFile json(QDir(out).filePath(QStringLiteral("12.route.json")));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    QString why;
    const std::optional<RouteProfile> profile = RouteProfile::Read(json.readAll(), &why);
    ASSERT_TRUE(profile) << why.toStdString();
    EXPECT_TRUE(*profile == r.profile);
    ASSERT_EQ(profile->stops.size(), r.rows.size());
    EXPECT_EQ(profile->stops[0].reading, QStringLiteral("みなとえきまえ"));
    EXPECT_EQ(profile->stops[1].name(QStringLiteral("en")), QStringLiteral("City Hall"));
    EXPECT_EQ(profile->destination(QStringLiteral("ja")), QStringLiteral("港町"));
    // The trip's times, for a ride that plays itself.
    EXPECT_EQ(profile->stops[0].departure(), QStringLiteral("07:00:00"));
    EXPECT_EQ(profile->stops[1].arrival(), QStringLiteral("07:03:00"));
    EXPECT_EQ(profile->stops[2].departure(), QStringLiteral("07:05:00"));
    QFile fare(QDir(out).filePath(QStringLiteral("12.hy3")));
    ASSERT_TRUE(fare.open(QIODevice::ReadOnly));
    EXPECT_EQ(fare.readAll(), GtfsRoute::FareFileBytes(r));
    // A broadcast file that cannot be written puts the fare file back as it was.
    ASSERT_TRUE(QDir(out).mkdir(QStringLiteral("3tp.csv")));
    EXPECT_EQ(
        texts(GtfsRoute::Write(r, out, QStringLiteral("3"))),
        QDir::toNativeSeparators(QDir(out).filePath(QStringLiteral("3tp.csv"))).toStdString() + ": " +
            platform::RuntimeError::DescriptionOf(platform::RuntimeError::PathFileAccessError).toStdString());
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("3.hy3"))));
    testsupport::WriteFile(QDir(out).filePath(QStringLiteral("3.hy3")), "old");
    EXPECT_FALSE(GtfsRoute::Write(r, out, QStringLiteral("3")).empty());
    QFile old(QDir(out).filePath(QStringLiteral("3.hy3")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    for (const char* bad : {"", "123456", "1a", "-1"})
        EXPECT_EQ(texts(GtfsRoute::Write(r, out, QString::fromUtf8(bad))),
                  "the route number \"" + std::string(bad) + "\" is not 1 to 5 digits");
}

// The broadcast file cannot be renamed into place, and the fare file already replaced
// cannot be put back: the messages say so, and do not say nothing was written.
TEST_F(GtfsConvert, AWriteThatCouldNotBePutBackSaysSo) {
    const auto feed = city();
    ASSERT_TRUE(feed);
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(GtfsRoute::Write(r, out, QStringLiteral("4")).empty());
    for (bool putBack : {true, false}) {
        int renames = 0;
        platform::SetSaveStepHook([&](const char* step) {
            if (std::strcmp(step, "rename") == 0 && ++renames == 2) return EIO;
            return !putBack && std::strcmp(step, "put back") == 0 ? EIO : 0;
        });
        bool nothingWritten = !putBack;
        const std::string said = texts(GtfsRoute::Write(r, out, QStringLiteral("4"), &nothingWritten));
        platform::SetSaveStepHook(nullptr);
        EXPECT_EQ(nothingWritten, putBack);
        EXPECT_EQ(said.find("could not be put back") != std::string::npos, !putBack) << said;
        EXPECT_NE(said.find("4tp.csv"), std::string::npos) << said;
    }
}

// The feed of docs/gtfs.md gives what the page shows.
TEST_F(GtfsConvert, TheDocumentedExample) {
    const auto feed = open(QStringLiteral(FARAVEL_SOURCE_DIR "/docs/gtfs/sakura"));
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->Trips().size(), 3u);
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("R03_0715"));
    ASSERT_TRUE(r.ok()) << texts(r.errors);
    EXPECT_TRUE(r.warnings.empty()) << texts(r.warnings);
    // Ticket 1 covers three stops and tickets 2 to 5 two each. Row 8 starts ticket 4 and reads
    // 290, 250, 210 from the earlier tickets, then its own 170. A change to the sample feed or to
    // the page has to be carried over here.
    expectRows(r, {
                      {"さくら駅前", 1, {170}},
                      {"本町二丁目", 1, {170}},
                      {"市役所前", 1, {170}},
                      {"中央図書館", 2, {210, 170}},
                      {"桜川橋", 2, {210, 170}},
                      {"市民病院", 3, {250, 210, 170}},
                      {"県立高校前", 3, {250, 210, 170}},
                      {"緑が丘", 4, {290, 250, 210, 170}},
                      {"東小学校", 4, {290, 250, 210, 170}},
                      {"桜ヶ丘一丁目", 5, {330, 290, 250, 210, 170}},
                      {"桜ヶ丘センター", 5, {330, 290, 250, 210, 170}},
                      {"桜ヶ丘団地", 0, {330, 290, 250, 210, 170}},
                  });
    // Twelve rows give twelve announcements, as the greeting stands in for the first stop.
    ASSERT_EQ(r.announcements.size(), 12u);
    EXPECT_EQ(r.announcements.front().Text,
              QStringLiteral("ご乗車ありがとうございます。このバスは、さくらがおかだんち行きです。"));
    EXPECT_EQ(r.announcements.back().Text, QStringLiteral("次は、終点、さくらがおかだんちです。"));
}

} // namespace

namespace {

// Three stops in three areas; the products of GTFS Fares v2 for an adult in cash and by IC
// card, a child, a student and a mobile app, between each two areas.
Files faresV2() {
    Files f = gtfstest::Minimal();
    f[QStringLiteral("stops.txt")] = "stop_id,stop_name\nS1,駅前\nS2,本町\nS3,港\n";
    f[QStringLiteral("stop_times.txt")] = "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,2\nT1,S3,3\n";
    f[QStringLiteral("areas.txt")] = "area_id,area_name\nA,駅前\nB,本町\nC,港\n";
    f[QStringLiteral("stop_areas.txt")] = "area_id,stop_id\nA,S1\nB,S2\nC,S3\n";
    f[QStringLiteral("rider_categories.txt")] =
        "rider_category_id,rider_category_name,is_default_fare_category\nadult,大人,1\nshoni,小児,0\nstudent,学生,0\n";
    f[QStringLiteral("fare_media.txt")] =
        "fare_media_id,fare_media_name,fare_media_type\ncash,現金,0\nic,交通系ICカード,2\napp,アプリ,4\n";
    f[QStringLiteral("fare_products.txt")] =
        "fare_product_id,rider_category_id,fare_media_id,amount,currency\n"
        "AB,adult,cash,210,JPY\nAB,adult,ic,206,JPY\nAB,shoni,cash,110,JPY\nAB,student,cash,170,JPY\nAB,adult,app,200,JPY\n"
        "AC,adult,cash,300,JPY\nAC,adult,ic,297,JPY\nAC,shoni,cash,150,JPY\n"
        "BC,,,210,JPY\nBC,adult,ic,206,JPY\nBC,shoni,cash,110,JPY\n";
    f[QStringLiteral("fare_leg_rules.txt")] =
        "from_area_id,to_area_id,fare_product_id\nA,B,AB\nA,C,AC\nB,C,BC\n";
    return f;
}

} // namespace

// The adult's cash fares become the cells, the child's and the IC card's the profile's
// tables, by the tickets' sections; a student's or an app's fare has no place.
TEST_F(GtfsConvert, FaresV2FillTheCellsAndTheChildAndIcTables) {
    const auto feed = open(faresV2());
    ASSERT_TRUE(feed);
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
    ASSERT_TRUE(r.ok()) << texts(r.errors);
    EXPECT_EQ(texts(r.warnings), "");
    ASSERT_EQ(r.ticketCount, 2);
    EXPECT_EQ(r.rows[1].Cols[1], 210);
    EXPECT_EQ(r.rows[2].Cols[1], 300);
    EXPECT_EQ(r.rows[2].Cols[2], 210);
    ASSERT_EQ(r.profile.stops.size(), 3u);
    EXPECT_EQ(r.profile.stops[0].childFares(), (std::vector<int32_t>{110})); // the lowest where it is handed out
    EXPECT_EQ(r.profile.stops[2].childFares(), (std::vector<int32_t>{150, 110}));
    EXPECT_EQ(r.profile.stops[1].icFares(), (std::vector<int32_t>{206, 206}));
    EXPECT_EQ(r.profile.stops[2].icFares(), (std::vector<int32_t>{297, 206}));
}

TEST_F(GtfsConvert, FaresV2BesideFareAttributesLeaveTheCellsToThem) {
    Files f = faresV2();
    f[QStringLiteral("fare_attributes.txt")] = "fare_id,price\nF1,220\nF2,320\n";
    f[QStringLiteral("fare_rules.txt")] = "fare_id,origin_id,destination_id\nF1,S1,S2\nF2,S1,S3\nF1,S2,S3\n";
    const auto feed = open(f);
    ASSERT_TRUE(feed);
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
    ASSERT_TRUE(r.ok()) << texts(r.errors);
    EXPECT_EQ(r.rows[2].Cols[1], 320);
    EXPECT_EQ(r.profile.stops[2].icFares(), (std::vector<int32_t>{297, 206}));
    // Child fares named on the command line win over the rider category.
    GtfsRoute::Options options;
    options.childFareIds = {QStringLiteral("F1")};
    const GtfsRoute::Result c = GtfsRoute::Convert(*feed, QStringLiteral("T1"), options);
    ASSERT_TRUE(c.ok()) << texts(c.errors);
    EXPECT_EQ(c.profile.stops[2].childFares().back(), 220); // S2 to S3 by F1, not the category's 110
}

// Which leg rule applies: one naming the area before one leaving it empty, or the highest
// rule_priority where the file has one; rules of certain hours are left out.
TEST_F(GtfsConvert, FaresV2LegRulesByAreaAndPriority) {
    const struct {
        const char* rules;
        int s1s3, s2s3;
    } cases[] = {
        {"from_area_id,to_area_id,fare_product_id\nA,C,AC\n,,FLAT\n", 300, 500},
        {"from_area_id,to_area_id,fare_product_id,rule_priority\nA,C,AC,0\n,,FLAT,1\n", 500, 500},
        {"from_area_id,to_area_id,fare_product_id,rule_priority\nA,C,AC,1\n,,FLAT,0\n", 300, 500},
        {"from_area_id,to_area_id,fare_product_id,from_timeframe_group_id\nA,C,AC,\n,,FLAT,peak\n", 300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rules);
        Files f = faresV2();
        f[QStringLiteral("fare_products.txt")] += "FLAT,adult,cash,500,JPY\n";
        f[QStringLiteral("fare_leg_rules.txt")] = c.rules;
        const auto feed = open(f);
        ASSERT_TRUE(feed);
        const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
        ASSERT_TRUE(r.ok()) << texts(r.errors);
        const int last = r.ticketCount; // the ticket handed out at S2, when its fares differ from S1's
        EXPECT_EQ(r.rows[2].Cols[1], c.s1s3);
        EXPECT_EQ(r.rows[2].Cols[static_cast<size_t>(last)], last == 1 ? c.s1s3 : c.s2s3);
    }
}

// Without the rider categories or the media the products say nothing about who pays what:
// the feed converts as one without them.
TEST_F(GtfsConvert, FaresV2WithoutRiderCategoriesOrMediaAreNotUsed) {
    for (const char* left : {"rider_categories.txt", "fare_media.txt"}) {
        Files f = faresV2();
        f.remove(QString::fromLatin1(left));
        const auto feed = open(f);
        ASSERT_TRUE(feed);
        const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
        EXPECT_EQ(r.rows[2].Cols[1], 0) << left;
        EXPECT_TRUE(r.profile.stops[2].icFares().empty()) << left;
    }
}

namespace {

// The feed opened with its warnings, and one trip converted.
struct Converted {
    GtfsRoute::Result result;
    std::string feedWarnings;
};

Converted convertIn(const QString& folder, const Files& files, const char* trip) {
    gtfstest::WriteFeed(folder, files);
    GtfsFeed::OpenResult open = GtfsFeed::Open(folder);
    EXPECT_TRUE(open.ok()) << texts(open.errors);
    if (!open.ok()) return {};
    return {GtfsRoute::Convert(*open.feed, QString::fromLatin1(trip)), texts(open.warnings)};
}

// Two stops, A to B: a regular fare, one at the morning peak and one at weekends, the
// days of each service from 2027-01-04 (a Monday) to 01-10, and trips on each side.
Files timeframes() {
    Files f = faresV2();
    f[QStringLiteral("stops.txt")] = "stop_id,stop_name\nS1,駅前\nS2,本町\n";
    f[QStringLiteral("trips.txt")] =
        "route_id,service_id,trip_id\nR1,WK,PEAK\nR1,WK,DAY\nR1,FRI,LATE\nR1,FRI,EARLY\nR1,WK,INTO\nR1,ALL,WEEK\n";
    f[QStringLiteral("stop_times.txt")] =
        "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
        "PEAK,07:30:00,07:30:00,S1,1\nPEAK,07:40:00,07:40:00,S2,2\n"
        "DAY,10:00:00,10:00:00,S1,1\nDAY,10:10:00,10:10:00,S2,2\n"
        "LATE,24:30:00,24:30:00,S1,1\nLATE,24:40:00,24:40:00,S2,2\n"   // Saturday 00:30
        "EARLY,00:30:00,00:30:00,S1,1\nEARLY,00:40:00,00:40:00,S2,2\n" // Friday 00:30
        "INTO,06:55:00,06:55:00,S1,1\nINTO,07:05:00,07:05:00,S2,2\n"
        "WEEK,10:00:00,10:00:00,S1,1\nWEEK,10:10:00,10:10:00,S2,2\n";
    f[QStringLiteral("calendar.txt")] =
        "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
        "ALL,1,1,1,1,1,1,1,20270104,20270110\nWK,1,1,1,1,1,0,0,20270104,20270110\n"
        "FRI,0,0,0,0,1,0,0,20270104,20270110\nSASU,0,0,0,0,0,1,1,20270104,20270110\n";
    f[QStringLiteral("timeframes.txt")] =
        "timeframe_group_id,start_time,end_time,service_id\npeak,07:00:00,09:00:00,WK\nweekend,,,SASU\n";
    f[QStringLiteral("fare_products.txt")] =
        "fare_product_id,rider_category_id,fare_media_id,amount,currency\n"
        "AB,adult,cash,210,JPY\nAB_PEAK,adult,cash,250,JPY\nAB_WEEKEND,adult,cash,190,JPY\n";
    f[QStringLiteral("fare_leg_rules.txt")] = "from_area_id,to_area_id,from_timeframe_group_id,fare_product_id\n"
                                              "A,B,,AB\nA,B,peak,AB_PEAK\nA,B,weekend,AB_WEEKEND\n";
    return f;
}

} // namespace

// A trip's fares of certain hours are those of the timeframes that hold its departure from
// the first stop on the days it runs: after midnight on the next day; where its days
// differ, most of them; a trip running on into other timeframes keeps its departure's.
TEST_F(GtfsConvert, FaresV2ByTheTimeframesOfTheTripsDeparture) {
    const struct {
        const char* trip;
        int fare;
        const char* warnings;
    } cases[] = {
        {"PEAK", 250, ""},
        {"DAY", 210, ""},
        {"LATE", 190, ""},  // 24:30 of a Friday is Saturday 00:30
        {"EARLY", 210, ""}, // 00:30 of a Friday
        {"INTO", 210,
         "the trip INTO leaves at 06:55:00 and reaches 「本町」(S2) at 07:05:00 in other timeframes; a board shows "
         "one fare a stop, so the fares are those of its departure to the last stop"},
        {"WEEK", 210,
         "the trip WEEK leaves at 10:00:00, which lies in other timeframes on some of its days; the fares are "
         "those of 5 of its first 7 days (as on 2027-01-04)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trip);
        const Converted r = convertIn(dir.filePath(QStringLiteral("hours")), timeframes(), c.trip);
        ASSERT_TRUE(r.result.ok()) << texts(r.result.errors);
        EXPECT_EQ(r.feedWarnings, "");
        EXPECT_EQ(r.result.rows[1].Cols[1], c.fare);
        EXPECT_EQ(texts(r.result.warnings), c.warnings);
    }
}

// What a feed lacks for its hours is said, and the rest converts: a group timeframes.txt
// does not define, a service without days, a trip without times, a time past the day.
TEST_F(GtfsConvert, FaresV2TimeframesTheFeedCannotSupportAreSaid) {
    const struct {
        const char* file;
        QByteArray bytes;
        const char* trip;
        int fare;
        const char* feedWarnings;
        const char* warnings;
    } cases[] = {
        {"fare_leg_rules.txt", "from_area_id,to_area_id,from_timeframe_group_id,fare_product_id\nA,B,,AB\nA,B,night,AB_PEAK\n",
         "PEAK", 210,
         "fare_leg_rules.txt line 3 column 3: timeframes.txt has no timeframe group night; the fare leg rules naming "
         "it are not used",
         ""},
        // By the time of day alone 07:30 is at the peak and in the weekend's all-day timeframe: the lower counts.
        {"calendar.txt", "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n",
         "PEAK", 190, "",
         "the days the trip PEAK runs are not in calendar.txt or calendar_dates.txt; its fares of certain hours are "
         "matched by the time of day alone"},
        {"stop_times.txt", "trip_id,stop_id,stop_sequence\nPEAK,S1,1\nPEAK,S2,2\n", "PEAK", 210, "",
         "the trip PEAK has no time at its first stop, so its fares of certain hours (timeframes.txt) are not used"},
        {"timeframes.txt", "timeframe_group_id,start_time,end_time,service_id\npeak,07:00:00,25:00:00,WK\n", "PEAK",
         210,
         "timeframes.txt line 2 column 3 (end_time): \"25:00:00\" is not a time of the day from 00:00:00 to 24:00:00; "
         "the timeframe is not used\n"
         "fare_leg_rules.txt line 3 column 3: timeframes.txt has no timeframe group peak; the fare leg rules naming "
         "it are not used\n"
         "fare_leg_rules.txt line 4 column 3: timeframes.txt has no timeframe group weekend; the fare leg rules "
         "naming it are not used",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Files f = timeframes();
        f[QString::fromLatin1(c.file)] = c.bytes;
        const Converted r = convertIn(dir.filePath(QStringLiteral("feed-%1").arg(++n)), f, c.trip);
        ASSERT_TRUE(r.result.ok()) << texts(r.result.errors);
        EXPECT_EQ(r.result.rows[1].Cols[1], c.fare);
        EXPECT_EQ(r.feedWarnings, c.feedWarnings);
        EXPECT_EQ(texts(r.result.warnings), c.warnings);
    }
}

// A child's product on an IC card becomes the stop's own child IC fares, by the tickets'
// sections as the other tables; without one the profile has none (the board's rule applies).
TEST_F(GtfsConvert, FaresV2ChildIcProductsFillTheirOwnTable) {
    Files f = faresV2();
    f[QStringLiteral("fare_products.txt")] += "AB,shoni,ic,103,JPY\nAC,shoni,ic,148,JPY\nBC,shoni,ic,103,JPY\n";
    const auto feed = open(f);
    ASSERT_TRUE(feed);
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed, QStringLiteral("T1"));
    ASSERT_TRUE(r.ok()) << texts(r.errors);
    EXPECT_EQ(r.profile.stops[1].childIcFares(), (std::vector<int32_t>{103, 103}));
    EXPECT_EQ(r.profile.stops[2].childIcFares(), (std::vector<int32_t>{148, 103}));
    EXPECT_EQ(r.profile.stops[2].childFares(), (std::vector<int32_t>{150, 110})); // cash, as before
    const std::optional<RouteProfile> back = RouteProfile::Read(r.profile.Write(), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->stops[2].childIcFares(), (std::vector<int32_t>{148, 103}));

    const auto plain = open(faresV2());
    EXPECT_TRUE(GtfsRoute::Convert(*plain, QStringLiteral("T1")).profile.stops[2].childIcFares().empty());
}

// Transfers price a change to another route, which a board of one route never shows: a feed
// with them (leg groups, a negative discount product, networks) converts as without, silently.
TEST_F(GtfsConvert, FaresV2TransferRulesChangeNothingOnTheBoard) {
    Files f = faresV2();
    f[QStringLiteral("fare_products.txt")] += "XFER,,,-100,JPY\n";
    f[QStringLiteral("fare_leg_rules.txt")] =
        "leg_group_id,network_id,from_area_id,to_area_id,fare_product_id\n"
        "city,bus,A,B,AB\ncity,bus,A,C,AC\ncity,bus,B,C,BC\n";
    f[QStringLiteral("networks.txt")] = "network_id,network_name\nbus,市バス\n";
    f[QStringLiteral("route_networks.txt")] = "network_id,route_id\nbus,R1\n";
    f[QStringLiteral("fare_transfer_rules.txt")] =
        "from_leg_group_id,to_leg_group_id,transfer_count,duration_limit,duration_limit_type,fare_transfer_type,"
        "fare_product_id\ncity,city,1,3600,1,1,XFER\n";
    const Converted with = convertIn(dir.filePath(QStringLiteral("transfers")), f, "T1");
    const Converted without = convertIn(dir.filePath(QStringLiteral("plain")), faresV2(), "T1");
    ASSERT_TRUE(with.result.ok()) << texts(with.result.errors);
    EXPECT_EQ(with.feedWarnings, "");
    EXPECT_EQ(texts(with.result.warnings), "");
    EXPECT_EQ(GtfsRoute::FareFileBytes(with.result), GtfsRoute::FareFileBytes(without.result));
    EXPECT_EQ(with.result.profile.Write(), without.result.profile.Write());
}

// The same fares from a feed as operators publish it: byte order marks, CR LF, every field
// quoted, empty optional columns; and without rider_categories.txt and fare_media.txt, a
// product naming neither is the adult's cash fare.
TEST_F(GtfsConvert, FaresV2AsOperatorsPublishThem) {
    const auto published = [](const QByteArray& csv) {
        QByteArray out = "\xEF\xBB\xBF";
        for (const QByteArray& line : csv.split('\n')) {
            if (line.isEmpty()) continue;
            QByteArrayList fields;
            for (const QByteArray& field : line.split(','))
                fields << '"' + field + '"';
            out += fields.join(',') + "\r\n";
        }
        return out;
    };
    Files f = timeframes();
    f[QStringLiteral("fare_leg_rules.txt")] = "network_id,from_area_id,to_area_id,from_timeframe_group_id,"
                                              "to_timeframe_group_id,fare_product_id,leg_group_id\n"
                                              ",A,B,,,AB,\n,A,B,peak,,AB_PEAK,\n,A,B,weekend,,AB_WEEKEND,\n";
    f[QStringLiteral("fare_media.txt")] = "fare_media_id,fare_media_name,fare_media_type\ncash,,0\n";
    for (auto it = f.begin(); it != f.end(); ++it)
        it.value() = published(it.value());
    for (const char* trip : {"PEAK", "DAY", "LATE"}) {
        const Converted r = convertIn(dir.filePath(QStringLiteral("published")), f, trip);
        const Converted plain = convertIn(dir.filePath(QStringLiteral("plain")), timeframes(), trip);
        ASSERT_TRUE(r.result.ok()) << texts(r.result.errors);
        EXPECT_EQ(r.feedWarnings, "") << trip;
        EXPECT_EQ(GtfsRoute::FareFileBytes(r.result), GtfsRoute::FareFileBytes(plain.result)) << trip;
    }

    Files bare = timeframes();
    bare.remove(QStringLiteral("rider_categories.txt"));
    bare.remove(QStringLiteral("fare_media.txt"));
    bare[QStringLiteral("fare_products.txt")] = "fare_product_id,amount,currency\nAB,210,JPY\nAB_PEAK,250,JPY\n";
    const Converted r = convertIn(dir.filePath(QStringLiteral("bare")), bare, "PEAK");
    ASSERT_TRUE(r.result.ok()) << texts(r.result.errors);
    EXPECT_EQ(r.result.rows[1].Cols[1], 250);
    EXPECT_EQ(r.feedWarnings, "");
}
