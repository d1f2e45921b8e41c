// Reading a feed: the CSV rules, folders and zips, and every problem named by file,
// line and column.
#include "GtfsFixture.h"
#include "core/gtfs/GtfsCsv.h"
#include "core/gtfs/GtfsFeed.h"
#include "core/gtfs/GtfsRoute.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using gtfstest::Files;

// A reader that hands out at most `step` bytes a call, so records cross chunk ends.
GtfsSource::Reader over(const QByteArray& bytes, int step) {
    // The offset sits behind a shared_ptr because a lambda that is not mutable cannot change its
    // own copies; copies of the reader also go on from this one position.
    auto pos = std::make_shared<qsizetype>(0);
    // Capturing bytes by value keeps the data alive for as long as the reader, even when the
    // caller passed a temporary.
    return [bytes, pos, step](char* buffer, int64_t size) -> int64_t {
        // The smallest of the caller's buffer, the step and what is left. Ten bytes with step 4
        // come out as 4, 4, 2 and then 0, and every later call gives 0 again.
        const qsizetype n = std::min<qsizetype>({static_cast<qsizetype>(size), step, bytes.size() - *pos});
        std::memcpy(buffer, bytes.constData() + *pos, static_cast<size_t>(n));
        *pos += n;
        return n;
    };
}

// One record as owned strings, with the line it starts on. The defaulted comparison lets a test
// check a whole file with one EXPECT_EQ, line numbers included.
struct Row {
    int64_t line;
    std::vector<std::string> fields;
    bool operator==(const Row&) const = default;
};

// Drains the records that follow the header, so ReadHeader must have run first. Next returns false
// both at the end and at a broken record, so the caller has to look at Error() to tell them apart.
std::vector<Row> rows(GtfsCsv& csv) {
    std::vector<Row> out;
    while (csv.Next()) {
        Row r{csv.Line(), {}};
        for (int i = 0; i < csv.FieldCount(); ++i)
            r.fields.emplace_back(csv.Field(i));
        out.push_back(r);
    }
    return out;
}

TEST(GtfsCsv, QuotesBomLineEndsAndBlankLinesInEveryChunking) {
    // The header holds a byte order mark, spaces around a name and a quoted name. The records mix
    // CR LF with LF, and hold a comma, doubled quotes and a line break inside quotes.
    const QByteArray text = "\xEF\xBB\xBF"
                            "id, name ,\"note\"\r\n"
                            "1,\"本町, 一丁目\",\"say \"\"hi\"\"\"\r\n"
                            "\r\n"
                            "2,\"two\r\nlines\",x\n"
                            "3,,\n"
                            "4,last"; // no line end at the end
    const std::vector<Row> expected = {
        {2, {"1", "本町, 一丁目", "say \"hi\""}},
        {4, {"2", "two\r\nlines", "x"}},
        {6, {"3", "", ""}},
        {7, {"4", "last"}},
    };
    // The small steps cut the byte order mark, CR LF pairs, doubled quotes and multi-byte
    // characters at different places. The large one leaves the size of each read to the reader's
    // own buffer.
    for (int step : {1, 2, 3, 5, 1 << 20}) {
        GtfsCsv csv(QStringLiteral("x.txt"), over(text, step));
        ASSERT_TRUE(csv.ReadHeader()) << step;
        EXPECT_EQ(csv.Header(), (std::vector<std::string>{"id", "name", "note"})) << step;
        // Column counts from 0 and gives -1 for a name the header lacks, while the columns in
        // messages count from 1.
        EXPECT_EQ(csv.Column("name"), 1);
        EXPECT_EQ(csv.Column("zone_id"), -1);
        EXPECT_EQ(rows(csv), expected) << step;
        EXPECT_FALSE(csv.Error()) << step;
        // An index past the fields gives an empty text, so a short record reads as if its missing
        // fields were empty.
        EXPECT_EQ(csv.Field(5), "");
    }
}

TEST(GtfsCsv, BrokenQuotingIsNamedByLineAndColumn) {
    struct Case {
        QByteArray text;
        QString message;
    };
    const Case cases[] = {
        {"a,b\n1,\"open\n2,3\n",
         QStringLiteral("x.txt line 2 column 2: a quoted field has no closing quote")},
        {"a,b\n1,2\n3,\"x\"y\n",
         QStringLiteral("x.txt line 3 column 2: a quote inside a quoted field must be doubled (\"\")")},
        {"", QStringLiteral("x.txt line 1: the file is empty; it needs a header line")},
        {"\xEF\xBB\xBF", QStringLiteral("x.txt line 1: the file is empty; it needs a header line")},
    };
    for (const Case& c : cases) {
        GtfsCsv csv(QStringLiteral("x.txt"), over(c.text, 4));
        // An empty file already fails in ReadHeader. The other cases fail in Next, so the records
        // are read only to reach the error.
        if (csv.ReadHeader())
            while (csv.Next()) {
            }
        // This must be an ASSERT, since the next line dereferences the error.
        ASSERT_TRUE(csv.Error()) << c.text.constData();
        EXPECT_EQ(csv.Error()->toString(), c.message);
    }
}

// googletest builds a new fixture for each test, so each has its own temporary folder, removed
// when the test ends, and its own folder counter.
class GtfsFeedOpen : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Every call writes to a new folder, feed1, feed2 and so on. In a shared one, a file left out
    // of this feed could still be there from an earlier call.
    GtfsFeed::OpenResult open(const Files& files) {
        const QString folder = dir.filePath(QStringLiteral("feed%1").arg(++n_));
        gtfstest::WriteFeed(folder, files);
        return GtfsFeed::Open(folder);
    }
    // Joins the messages with line breaks and gives an empty text for none. Comparing the result
    // with a single line therefore also proves that there was exactly one message.
    static std::string texts(const GtfsMessages& ms) {
        QStringList out;
        for (const GtfsMessage& m : ms)
            out << m.toString();
        return out.join(u'\n').toStdString();
    }

private:
    int n_ = 0;
};

TEST_F(GtfsFeedOpen, ErrorsNameFileLineAndColumn) {
    struct Case {
        QString file;
        QByteArray bytes; // empty: the file is left out
        QString error;
    };
    const Case cases[] = {
        {QStringLiteral("stops.txt"),
         {},
         QStringLiteral("stops.txt: the feed has no such file; it is required")},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id\nT1,S1\n",
         QStringLiteral("stop_times.txt line 1: the column stop_sequence is missing")},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,2a\n",
         QStringLiteral("stop_times.txt line 3 column 3 (stop_sequence): \"2a\" is not a whole number from 0 "
                        "to 2147483647")},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence,pickup_type\nT1,S1,1,7\nT1,S2,2,\n",
         QStringLiteral(
             "stop_times.txt line 2 column 4 (pickup_type): \"7\" is not a whole number from 0 to 3")},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,\n",
         QStringLiteral(
             "stop_times.txt line 3 column 3 (stop_sequence): the value is empty; it is required")},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT1,S1,2\nT1,S2,2\n",
         QStringLiteral("stop_times.txt line 3 column 3 (stop_sequence): the trip T1 has stop_sequence 2 "
                        "twice (lines 2 and 3)")},
        {QStringLiteral("stops.txt"), "stop_id,stop_name\nS1,\x89\x77\x91\x4f\nS2,本町\n", // 駅前 in CP932
         QStringLiteral("stops.txt line 2 column 2 (stop_name): stops.txt is not UTF-8: it looks like "
                        "Shift_JIS (code page 932), as a spreadsheet saves it; convert it with iconv -f "
                        "CP932 -t UTF-8 stops.txt > stops.txt.utf8 and put that in its place")},
        {QStringLiteral("stops.txt"), "stop_id,stop_name\nS1,\"駅前\nS2,本町\n",
         QStringLiteral("stops.txt line 2 column 2: a quoted field has no closing quote")},
        {QStringLiteral("trips.txt"), "route_id,trip_id\nR1,\n",
         QStringLiteral("trips.txt line 2 column 2 (trip_id): the value is empty; it is required")},
    };
    for (const Case& c : cases) {
        Files files = gtfstest::Minimal();
        // Empty bytes mean a missing file, so this table cannot describe a file that is present
        // but empty.
        if (c.bytes.isEmpty())
            files.remove(c.file);
        else
            files[c.file] = c.bytes;
        const GtfsFeed::OpenResult r = open(files);
        EXPECT_FALSE(r.ok()) << c.error.toStdString();
        EXPECT_EQ(texts(r.errors), c.error.toStdString());
    }
}

TEST_F(GtfsFeedOpen, DanglingReferencesAreWarningsAndTheRowIsLeftOut) {
    Files files = gtfstest::Minimal();
    files[QStringLiteral("trips.txt")] = "route_id,trip_id\nR1,T1\nR9,T2\nR1,T3\n";
    files[QStringLiteral("stop_times.txt")] =
        "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,2\nT2,S1,1\nT3,S1,1\nT3,S9,2\nT3,S2,3\n";
    files[QStringLiteral("fare_attributes.txt")] = "fare_id,price\nF1,170.00\n";
    files[QStringLiteral("fare_rules.txt")] = "fare_id,route_id,origin_id,destination_id,contains_id\nF1,R1,"
                                              "S1,S2,\nF9,R1,S1,S2,\nF1,R8,S1,S2,\nF1,R1,,,Z1\n";
    const GtfsFeed::OpenResult r = open(files);
    ASSERT_TRUE(r.ok()) << texts(r.errors);
    // Comparing whole lists fixes the order of the warnings, trips before stop times before fare
    // rules, and proves there are no others.
    EXPECT_EQ(
        QString::fromStdString(texts(r.warnings)).split(u'\n'),
        (QStringList{
            QStringLiteral(
                "trips.txt line 3 column 1 (route_id): routes.txt has no route R9; the trip is left out"),
            QStringLiteral("stop_times.txt line 6 column 2 (stop_id): stops.txt has no stop S9; the trip T3 "
                           "cannot be converted"),
            QStringLiteral("fare_rules.txt line 3 column 1 (fare_id): fare_attributes.txt has no fare F9; "
                           "the rule is left out"),
            QStringLiteral("fare_rules.txt line 4 column 2 (route_id): routes.txt has no route R8; the rule "
                           "is left out"),
            QStringLiteral("fare_rules.txt (contains_id): 1 rules given by contains_id are not used; fares "
                           "come from origin_id and destination_id"),
        }));
    // The price 170.00 is read as the whole number 170, and the rules left out do not disturb the
    // good one.
    EXPECT_EQ(r.feed->Fare(QStringLiteral("T1"), QStringLiteral("S1"), QStringLiteral("S2")), 170);
    EXPECT_FALSE(r.feed->HasTrip(QStringLiteral("T2")));
    // The trip keeps the reason without its consequence. Convert then puts "the trip T3 cannot be
    // converted" in front of the same text.
    EXPECT_EQ(r.feed->Trip(QStringLiteral("T3"))->problem,
              QStringLiteral("stop_times.txt line 6 column 2 (stop_id): stops.txt has no stop S9"));
    EXPECT_EQ(texts(GtfsRoute::Convert(*r.feed, QStringLiteral("T3")).errors),
              "the trip T3 cannot be converted: stop_times.txt line 6 column 2 (stop_id): stops.txt has no "
              "stop S9");
    EXPECT_TRUE(GtfsRoute::Convert(*r.feed, QStringLiteral("T1")).ok());
}

TEST_F(GtfsFeedOpen, ANameThatIsNeitherFolderNorZipIsRefused) {
    // The name ends in .zip but the content is plain text, so the refusal shows that the name
    // alone does not make a zip.
    const QString text = dir.filePath(QStringLiteral("feed.zip"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("stop_id,stop_name\n");
    // QFile buffers what is written; closing it puts the bytes on disk before the feed is opened.
    f.close();
    const QString missing = dir.filePath(QStringLiteral("none"));
    EXPECT_EQ(
        texts(GtfsFeed::Open(text).errors),
        (text + QStringLiteral(": cannot be read as a feed: neither a folder nor a zip file")).toStdString());
    EXPECT_EQ(texts(GtfsFeed::Open(missing).errors),
              (missing + QStringLiteral(": cannot be read as a feed: no such folder or file")).toStdString());
}

TEST_F(GtfsFeedOpen, ListsTripsByRouteThenTripWithTheirEnds) {
    const GtfsFeed::OpenResult r = GtfsFeed::Open(gtfstest::CityFeed());
    ASSERT_TRUE(r.ok()) << texts(r.errors);
    EXPECT_TRUE(r.warnings.empty()) << texts(r.warnings);
    struct Expect {
        const char *trip, *route, *name, *first, *last;
        int stops;
    };
    // Trips are ordered by route and then by trip, with digits compared as numbers; plain text
    // order would put T10 before T3. T3 starts and ends at the same stop, and its count of 5 is of
    // visits, not of different stops.
    const Expect all[] = {
        {"T1", "R1", "1 駅前線（みなと駅前,港町）", "みなと駅前", "港町一丁目,東口", 6},
        {"T2", "R1", "1 駅前線（みなと駅前,港町）", "港町一丁目,東口", "髙田町", 3},
        {"T3", "R2", "2 病院線", "みなと駅前", "みなと駅前", 5},
        {"T10", "R2", "2 病院線", "みなと駅前", "県立病院", 3}, // T10 after T3: by number
    };
    const std::vector<GtfsTripInfo> trips = r.feed->Trips();
    // The loop below indexes the expected table by the number of trips, so a wrong count has to
    // end the test here.
    ASSERT_EQ(trips.size(), std::size(all));
    for (size_t i = 0; i < trips.size(); ++i) {
        EXPECT_EQ(trips[i].tripId, QString::fromUtf8(all[i].trip));
        EXPECT_EQ(trips[i].routeId, QString::fromUtf8(all[i].route));
        EXPECT_EQ(trips[i].routeName, QString::fromUtf8(all[i].name));
        EXPECT_EQ(trips[i].firstStopName, QString::fromUtf8(all[i].first));
        EXPECT_EQ(trips[i].lastStopName, QString::fromUtf8(all[i].last));
        EXPECT_EQ(trips[i].stopCount, all[i].stops);
    }
    // The filtered list keeps the same order, and an unknown route gives an empty list, not an
    // error.
    const std::vector<GtfsTripInfo> r2 = r.feed->Trips(QStringLiteral("R2"));
    ASSERT_EQ(r2.size(), 2u);
    EXPECT_EQ(r2[0].tripId, QStringLiteral("T3"));
    EXPECT_TRUE(r.feed->Trips(QStringLiteral("R9")).empty());
}

TEST_F(GtfsFeedOpen, TripStopsFollowStopSequenceWithReadingsOfBothForms) {
    const GtfsFeed::OpenResult city = GtfsFeed::Open(gtfstest::CityFeed());
    ASSERT_TRUE(city.ok());
    // Lines of T10 are out of order in the file; stop_sequence 10, 20, 30 decides.
    QStringList ids;
    for (const GtfsTripStop& s : city.feed->TripStops(QStringLiteral("T10")))
        ids << s.stopId;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("S1"), QStringLiteral("S4"), QStringLiteral("S5")}));

    // The current form by record_id and by field_value; other languages and tables ignored.
    const std::vector<GtfsTripStop> t1 = city.feed->TripStops(QStringLiteral("T1"));
    ASSERT_EQ(t1.size(), 6u);
    EXPECT_EQ(t1[0].reading, QStringLiteral("みなとえきまえ"));
    EXPECT_EQ(t1[1].reading, QStringLiteral("しやくしょまえ"));
    // A stop without a reading gives an empty text and not its name; falling back to the name is
    // left to the announcements.
    EXPECT_EQ(t1[2].reading, QString());
    // Index 5 is the last of the six stops, where nobody may board, and index 0 the first, where
    // nobody may get off.
    EXPECT_EQ(t1[5].pickupType, 1);
    EXPECT_EQ(t1[0].dropOffType, 1);

    // The first edition's form: trans_id is the name itself; language case does not matter.
    Files files = gtfstest::Minimal();
    // JA-HRKT is taken as the reading in spite of its case. The plain ja row for 本町 is neither a
    // reading nor a name in another language, so that stop's reading stays empty.
    files[QStringLiteral("translations.txt")] =
        "trans_id,lang,translation\n駅前,JA-HRKT,えきまえ\n駅前,en,Station\n本町,ja,ほんまち\n";
    const GtfsFeed::OpenResult old = open(files);
    ASSERT_TRUE(old.ok());
    const std::vector<GtfsTripStop> s = old.feed->TripStops(QStringLiteral("T1"));
    EXPECT_EQ(s[0].reading, QStringLiteral("えきまえ"));
    EXPECT_EQ(s[1].reading, QString());
    EXPECT_EQ(s[0].names, (QMap<QString, QString>{{QStringLiteral("en"), QStringLiteral("Station")}}));
}

// Names in the board's other languages, in both forms of the file, for stops and headsigns;
// a language the board does not show is left out.
TEST_F(GtfsFeedOpen, NamesInOtherLanguagesForStopsAndHeadsigns) {
    Files files = gtfstest::Minimal();
    files[QStringLiteral("trips.txt")] = "route_id,trip_id,trip_headsign\nR1,T1,港\n";
    // Rows with a record_id translate one stop or trip, and rows with a field_value whatever bears
    // that text. The station gets en and zh-Hans by id S1, and zh-Hant and ko by its name 駅前; the
    // French row is dropped.
    files[QStringLiteral("translations.txt")] =
        "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
        "stops,stop_name,en,Station,S1,,\n"
        "stops,stop_name,ZH-HANS,车站,S1,,\n"
        "stops,stop_name,zh-Hant,車站,,,駅前\n"
        "stops,stop_name,ko,역앞,,,駅前\n"
        "stops,stop_name,fr,Gare,,,駅前\n"
        "stops,stop_name,en,Main Street,,,本町\n"
        "trips,trip_headsign,en,Harbour,T1,,\n"
        "trips,trip_headsign,ko,항구,,,港\n";
    const GtfsFeed::OpenResult current = open(files);
    ASSERT_TRUE(current.ok()) << texts(current.errors);
    const std::vector<GtfsTripStop> s = current.feed->TripStops(QStringLiteral("T1"));
    ASSERT_EQ(s.size(), 2u);
    // The key for ZH-HANS comes out as zh-Hans, so a lookup by language code does not depend on
    // how the feed wrote it.
    EXPECT_EQ(s[0].names, (QMap<QString, QString>{{QStringLiteral("en"), QStringLiteral("Station")},
                                                  {QStringLiteral("ko"), QStringLiteral("역앞")},
                                                  {QStringLiteral("zh-Hans"), QStringLiteral("车站")},
                                                  {QStringLiteral("zh-Hant"), QStringLiteral("車站")}}));
    EXPECT_EQ(s[1].names, (QMap<QString, QString>{{QStringLiteral("en"), QStringLiteral("Main Street")}}));
    EXPECT_EQ(current.feed->Trip(QStringLiteral("T1"))->headsignNames,
              (QMap<QString, QString>{{QStringLiteral("en"), QStringLiteral("Harbour")},
                                      {QStringLiteral("ko"), QStringLiteral("항구")}}));

    // The first edition's form: the Japanese text itself names what is translated.
    files[QStringLiteral("translations.txt")] = "trans_id,lang,translation\n駅前,zh-Hant,車站\n港,en,Harbour\n";
    // The trips.txt with the headsign is still in files. In this form a row names no table, so the
    // text alone decides whether it reaches a stop or a headsign.
    const GtfsFeed::OpenResult old = open(files);
    ASSERT_TRUE(old.ok());
    EXPECT_EQ(old.feed->TripStops(QStringLiteral("T1"))[0].names,
              (QMap<QString, QString>{{QStringLiteral("zh-Hant"), QStringLiteral("車站")}}));
    EXPECT_EQ(old.feed->Trip(QStringLiteral("T1"))->headsignNames,
              (QMap<QString, QString>{{QStringLiteral("en"), QStringLiteral("Harbour")}}));
}

TEST_F(GtfsFeedOpen, AZipReadsAsTheFolderDoes) {
    const Files city = gtfstest::ReadFeed(gtfstest::CityFeed());
    // The files may lie at the top of the zip or together inside one folder; both must be found.
    for (const QString& inside : {QString(), QStringLiteral("city/")}) {
        const QString zip = dir.filePath(QStringLiteral("city.zip"));
        ASSERT_TRUE(gtfstest::WriteZip(zip, city, inside));
        const GtfsFeed::OpenResult r = GtfsFeed::Open(zip);
        ASSERT_TRUE(r.ok()) << texts(r.errors);
        EXPECT_EQ(r.feed->Trips().size(), 4u);
        // Index 3 is the fourth stop, 髙田町. Its reading shows that the optional translations.txt
        // was read from the zip too, not just the required files.
        EXPECT_EQ(r.feed->TripStops(QStringLiteral("T1"))[3].reading, QStringLiteral("たかだまち"));
    }
    // A zip without the required files names them as a folder would.
    Files some = city;
    some.remove(QStringLiteral("trips.txt"));
    const QString zip = dir.filePath(QStringLiteral("some.zip"));
    ASSERT_TRUE(gtfstest::WriteZip(zip, some));
    EXPECT_EQ(texts(GtfsFeed::Open(zip).errors), "trips.txt: the feed has no such file; it is required");
}

} // namespace
