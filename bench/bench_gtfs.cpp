// A trip of a generated feed (700 stops, 20,000 stop_times, 60,000 fare rules) made
// into route data, against a plain read of the same files' bytes; one trip of a feed of
// 1,000,000 stop_times against a plain read of its files (time and peak memory); and
// crafted zips (one endless line, repeated rows, an entry of nothing but line ends).
#include "core/gtfs/GtfsFeed.h"
#include "core/gtfs/GtfsRoute.h"
#include "support/WaitForFeed.h"
#include "ui/editor/GtfsImportDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <functional>
#include <map>

namespace {

constexpr int Routes = 10, StopsPerRoute = 70;
// The routes' own rules are one for every ordered pair of different stops, 10 x 70 x 69 = 48,300;
// the 11,700 rules without a route make up the 60,000.
constexpr int StopTimes = 20000, RoutelessRules = 60000 - Routes * StopsPerRoute * (StopsPerRoute - 1);

// The same feed twice, as a folder and as a zip of that folder's files, so the two ways of opening
// can be compared. dir stands first because the initialisers of folder and zip use it.
struct Feed {
    QTemporaryDir dir;
    QString folder, zip;
    qint64 bytes = 0;
    QStringList files;

    // Besides writing the file, this notes its name and size: files drives the zip and the plain
    // read, and bytes becomes the MB counter.
    void put(const QString& name, const QByteArray& data) {
        QFile f(QDir(folder).filePath(name));
        (void)f.open(QIODevice::WriteOnly);
        f.write(data);
        bytes += data.size();
        files << name;
    }

    Feed() : folder(dir.filePath(QStringLiteral("feed"))), zip(dir.filePath(QStringLiteral("feed.zip"))) {
        QDir().mkpath(folder);
        // Stop numbers run on through the routes, so no two routes share a stop: stop 5 of route 3
        // is S215.
        auto sid = [](int r, int i) { return "S" + QByteArray::number(r * StopsPerRoute + i); };
        QByteArray stops = "stop_id,stop_name,stop_lat,stop_lon,zone_id\r\n";
        QByteArray tr = "table_name,field_name,language,translation,record_id,record_sub_id,field_value\r\n";
        QByteArray routes = "route_id,agency_id,route_short_name,route_long_name,route_type\r\n";
        QByteArray trips = "route_id,service_id,trip_id,trip_headsign\r\n";
        QByteArray times =
            "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type\r\n";
        QByteArray attrs = "fare_id,price,currency_type,payment_method,transfers\r\n";
        QByteArray rules = "fare_id,route_id,origin_id,destination_id\r\n";
        // The fare's id carries its price, F150 to F2150 in tens, so a rule can name its fare by
        // working out the price.
        for (int p = 0; p <= 200; ++p)
            attrs += "F" + QByteArray::number(150 + 10 * p) + "," + QByteArray::number(150 + 10 * p) +
                     ",JPY,0,0\r\n";
        for (int r = 0; r < Routes; ++r) {
            routes += "R" + QByteArray::number(r) + ",A1," + QByteArray::number(r + 1) + ",市内" +
                      QByteArray::number(r + 1) + "号線,3\r\n";
            // Each stop is a zone of its own, with zone_id equal to stop_id; that is why the rules
            // below can give stop ids as origin and destination.
            for (int i = 0; i < StopsPerRoute; ++i) {
                stops += sid(r, i) + ",停留所" + QByteArray::number(r) + "の" + QByteArray::number(i) +
                         ",34.0,135.0," + sid(r, i) + "\r\n";
                tr += "stops,stop_name,ja-Hrkt,ていりゅうじょ" + QByteArray::number(i) + "," + sid(r, i) +
                      ",,\r\n";
                // Both directions of a pair get a rule, since half the trips run the route
                // backwards. From stop 3 to stop 12 the stages are 0 and 2, so the fare is F170.
                for (int j = 0; j < StopsPerRoute; ++j)
                    if (j != i)
                        // Fare stages of five stops: fourteen tickets on a trip.
                        rules += "F" + QByteArray::number(150 + 10 * std::abs(i / 5 - j / 5)) + ",R" +
                                 QByteArray::number(r) + "," + sid(r, i) + "," + sid(r, j) + "\r\n";
            }
        }
        for (int k = 0; k < RoutelessRules; ++k) {
            // The two ends never meet: b - a is 6k + 13 before wrapping, which is odd, while 700
            // is even. The pairs start over every 700 rules, so the 11,700 rules hold each of 700
            // pairs many times.
            const int a = k % (Routes * StopsPerRoute), b = (k * 7 + 13) % (Routes * StopsPerRoute);
            rules += "F200,,S" + QByteArray::number(a) + ",S" + QByteArray::number(b) + "\r\n";
        }
        int written = 0;
        // Seventy rows a trip make 285 full trips and a last one, T285, cut off at 50 rows. T0,
        // the trip the benchmarks convert, is a full one.
        for (int t = 0; written < StopTimes; ++t) {
            const int r = t % Routes;
            trips += "R" + QByteArray::number(r) + ",平日,T" + QByteArray::number(t) + ",終点\r\n";
            for (int i = 0; i < StopsPerRoute && written < StopTimes; ++i, ++written) {
                // T0 to T9 run their routes forwards, T10 to T19 backwards, and so on in tens;
                // stop_sequence rises from 1 either way.
                const int stop = (t / Routes) % 2 ? StopsPerRoute - 1 - i : i;
                times += "T" + QByteArray::number(t) + ",07:00:00,07:00:00," + sid(r, stop) + "," +
                         QByteArray::number(i + 1) + ",0,0\r\n";
            }
        }
        put(QStringLiteral("agency.txt"), "agency_id,agency_name,agency_url,agency_timezone\r\nA1,市営バス,"
                                          "https://example.jp/,Asia/Tokyo\r\n");
        put(QStringLiteral("stops.txt"), stops);
        put(QStringLiteral("routes.txt"), routes);
        put(QStringLiteral("trips.txt"), trips);
        put(QStringLiteral("stop_times.txt"), times);
        put(QStringLiteral("fare_attributes.txt"), attrs);
        put(QStringLiteral("fare_rules.txt"), rules);
        put(QStringLiteral("translations.txt"), tr);

        int code = 0;
        zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (const QString& name : files)
            zip_file_add(
                z, name.toUtf8().constData(),
                zip_source_file(z, QFile::encodeName(QDir(folder).filePath(name)).constData(), 0, -1), 0);
        // libzip reads the added files here, not when they are added, so they must still be on
        // disk at this point.
        zip_close(z);
    }
};

Feed& feed() {
    static Feed f;
    return f;
}

// The floor for the two benchmarks that open the feed: the same bytes brought into memory with
// nothing parsed.
void BM_ReadFeedBytes(benchmark::State& state) {
    Feed& f = feed();
    for (auto _ : state) {
        for (const QString& name : f.files) {
            QFile file(QDir(f.folder).filePath(name));
            (void)file.open(QIODevice::ReadOnly);
            QByteArray b = file.readAll();
            benchmark::DoNotOptimize(b.data());
        }
    }
    state.counters["MB"] = static_cast<double>(f.bytes) / 1e6;
}
BENCHMARK(BM_ReadFeedBytes)->Unit(benchmark::kMillisecond);

// Times the whole way from path to the bytes of both route files. The caller builds the feed when
// it makes the path, before the loop starts.
void convert(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        const GtfsFeed::OpenResult r = GtfsFeed::Open(path);
        if (!r.ok()) {
            state.SkipWithError("the generated feed does not open");
            // SkipWithError does not leave the loop body by itself; without the return, the feed
            // of a failed open would be dereferenced below.
            return;
        }
        const GtfsRoute::Result route = GtfsRoute::Convert(*r.feed, QStringLiteral("T0"));
        const QByteArray fare = GtfsRoute::FareFileBytes(route), tape = GtfsRoute::BroadcastFileBytes(route);
        // T0 passes all 70 stops of its route, in 70 / 5 = 14 fare stages. Any other result means
        // the time is not that of a full conversion.
        if (route.rows.size() != StopsPerRoute || route.ticketCount != 14)
            state.SkipWithError("the trip did not convert");
        benchmark::DoNotOptimize(fare.data());
        benchmark::DoNotOptimize(tape.data());
    }
}

void BM_OpenAndConvertFolder(benchmark::State& state) {
    convert(state, feed().folder);
}
BENCHMARK(BM_OpenAndConvertFolder)->Unit(benchmark::kMillisecond);

void BM_OpenAndConvertZip(benchmark::State& state) {
    convert(state, feed().zip);
}
BENCHMARK(BM_OpenAndConvertZip)->Unit(benchmark::kMillisecond);

// The conversion alone, on a feed already read.
void BM_ConvertOpenedFeed(benchmark::State& state) {
    // Opened once outside the loop, so the difference from BM_OpenAndConvertFolder is mostly the
    // reading, along with the two files' bytes, which are not made here.
    const GtfsFeed::OpenResult r = GtfsFeed::Open(feed().folder);
    for (auto _ : state) {
        const GtfsRoute::Result route = GtfsRoute::Convert(*r.feed, QStringLiteral("T0"));
        benchmark::DoNotOptimize(route.rows.data());
    }
}
BENCHMARK(BM_ConvertOpenedFeed)->Unit(benchmark::kMillisecond);

// The peak resident memory (MB) of running `work` once in a child process, over that
// of a child that does nothing: what the work itself needs.
double peakMegabytes(const std::function<void()>& work) {
    auto child = [](const std::function<void()>& f) {
        // The child starts with the parent's memory, a feed already built included, and has that
        // in its own peak; the empty child measures this share so that it can be taken off.
        const pid_t pid = fork();
        if (pid == 0) {
            if (f) f();
            // _exit runs no static destructors. An ordinary exit would destroy the child's copies
            // of the static feeds, whose QTemporaryDir would delete folders the parent still
            // reads.
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        // wait4 reports the usage of this one child, where RUSAGE_CHILDREN would give the largest
        // of all children waited for so far.
        wait4(pid, &status, 0, &usage);
        // Linux gives ru_maxrss in kilobytes.
        return static_cast<double>(usage.ru_maxrss) / 1024.0;
    };
    // An empty function is what the test for f in the child is for: that child exits at once.
    return child(work) - child({});
}

// 1,000,000 rows at 50 a trip give the trips T0 to T19999.
constexpr int MillionRows = 1000000, MillionStops = 700, RowsPerTrip = 50;

// A feed of 1,000,000 stop_times (20,000 trips of 50 stops), two fare classes a pair.
struct MillionFeed {
    QTemporaryDir dir;
    QString folder;
    QStringList files;
    qint64 bytes = 0;
    MillionFeed() : folder(dir.filePath(QStringLiteral("million"))) {
        QDir().mkpath(folder);
        auto put = [&](const QString& name, const QByteArray& data) {
            QFile f(QDir(folder).filePath(name));
            (void)f.open(QIODevice::WriteOnly);
            f.write(data);
            bytes += data.size();
            files << name;
        };
        QByteArray stops = "stop_id,stop_name,zone_id\n";
        // Ten stops in a row share a zone, S0 to S9 in Z0 and S690 to S699 in Z69, so the fare
        // rules need just 70 zones.
        for (int i = 0; i < MillionStops; ++i)
            stops += "S" + QByteArray::number(i) + ",停留所" + QByteArray::number(i) + ",Z" +
                     QByteArray::number(i / 10) + "\n";
        QByteArray routes = "route_id,route_short_name,route_long_name\n";
        for (int r = 0; r < 14; ++r)
            routes += "R" + QByteArray::number(r) + "," + QByteArray::number(r + 1) + ",市内線\n";
        QByteArray trips = "route_id,service_id,trip_id,trip_headsign\n";
        QByteArray times =
            "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type\n";
        // The longest row, one of T19999, takes 37 bytes, so 40 a row is enough and the array is
        // never copied to grow.
        times.reserve(40 * MillionRows);
        for (int t = 0; t < MillionRows / RowsPerTrip; ++t) {
            const QByteArray id = "T" + QByteArray::number(t);
            trips += "R" + QByteArray::number(t % 14) + ",平日," + id + ",終点\n";
            for (int i = 0; i < RowsPerTrip; ++i) {
                // The minutes run from 10 to 59 over the trip's 50 stops, so they always have two
                // digits.
                const QByteArray at = "07:" + QByteArray::number(10 + i) + ":00";
                // Each of the 14 routes has 50 stops of its own, 14 x 50 = 700. T19999 is on route
                // 7 (19999 % 14) and calls at S350 to S399.
                times += id + "," + at + "," + at + ",S" + QByteArray::number((t % 14 * 50 + i) % MillionStops) +
                         "," + QByteArray::number(i + 1) + ",0,0\n";
            }
        }
        QByteArray attrs = "fare_id,price,currency_type,payment_method,transfers\n", rules =
            "fare_id,route_id,origin_id,destination_id\n";
        // Two classes of fare by distance in zones: A0 to A7 cost 170 to 450, C0 to C7 cost 90 to
        // 230.
        for (int z = 0; z < 8; ++z)
            attrs += "A" + QByteArray::number(z) + "," + QByteArray::number(170 + 40 * z) + ",JPY,0,0\nC" +
                     QByteArray::number(z) + "," + QByteArray::number(90 + 20 * z) + ",JPY,0,0\n";
        // Zones up to seven apart get a rule for each class, cut off at the ends of the range, so
        // every id named here has its price above. A trip's 50 stops span five zones, four apart
        // at most, so all its pairs are covered.
        for (int a = 0; a < 70; ++a)
            for (int b = std::max(0, a - 7); b < std::min(70, a + 8); ++b)
                for (const char* c : {"A", "C"})
                    rules += c + QByteArray::number(std::abs(a - b)) + ",,Z" + QByteArray::number(a) + ",Z" +
                             QByteArray::number(b) + "\n";
        put(QStringLiteral("stops.txt"), stops);
        put(QStringLiteral("routes.txt"), routes);
        put(QStringLiteral("trips.txt"), trips);
        put(QStringLiteral("stop_times.txt"), times);
        put(QStringLiteral("fare_attributes.txt"), attrs);
        put(QStringLiteral("fare_rules.txt"), rules);
    }
};

MillionFeed& million() {
    static MillionFeed f;
    return f;
}

// Each file's buffer is freed before the next is read, so the peak is about the size of the
// largest file, stop_times.txt.
void readPlain(const MillionFeed& f) {
    for (const QString& name : f.files) {
        QFile file(QDir(f.folder).filePath(name));
        (void)file.open(QIODevice::ReadOnly);
        QByteArray b = file.readAll();
        benchmark::DoNotOptimize(b.data());
    }
}

void BM_MillionRowsPlainRead(benchmark::State& state) {
    MillionFeed& f = million();
    for (auto _ : state)
        readPlain(f);
    state.counters["MB"] = static_cast<double>(f.bytes) / 1e6;
    // Memory is taken from one more run in a child after the loop, so the fork does not enter the
    // time.
    state.counters["peakMB"] = peakMegabytes([&] { readPlain(f); });
}
BENCHMARK(BM_MillionRowsPlainRead)->Unit(benchmark::kMillisecond);

// state is null when this runs in the child for its memory, where the outcome has no one to be
// reported to; the timed passes do check it.
void oneTrip(const MillionFeed& f, benchmark::State* state) {
    GtfsFeed::Options o;
    o.rows = GtfsFeed::Options::Rows::OneTrip;
    o.trip = QStringLiteral("T19999"); // the last trip: every row is passed over first
    const GtfsFeed::OpenResult r = GtfsFeed::Open(f.folder, o);
    // A feed that fails to open gives an empty result, which the row count below then reports.
    const GtfsRoute::Result route = r.ok() ? GtfsRoute::Convert(*r.feed, o.trip) : GtfsRoute::Result();
    if (state && route.rows.size() != RowsPerTrip) state->SkipWithError("the trip did not convert");
    benchmark::DoNotOptimize(route.rows.data());
}

void BM_MillionRowsOneTrip(benchmark::State& state) {
    MillionFeed& f = million();
    for (auto _ : state)
        oneTrip(f, &state);
    state.counters["peakMB"] = peakMegabytes([&] { oneTrip(f, nullptr); });
}
BENCHMARK(BM_MillionRowsOneTrip)->Unit(benchmark::kMillisecond);

// Opens without converting, so the two benchmarks below differ only in which stop_times rows they
// ask for.
void openRows(const MillionFeed& f, GtfsFeed::Options::Rows rows) {
    GtfsFeed::Options o;
    o.rows = rows;
    const GtfsFeed::OpenResult r = GtfsFeed::Open(f.folder, o);
    benchmark::DoNotOptimize(r.feed.get());
}

// What --list reads (the trips' summaries) and what the editor reads (every row).
void BM_MillionRowsList(benchmark::State& state) {
    for (auto _ : state)
        openRows(million(), GtfsFeed::Options::Rows::None);
    state.counters["peakMB"] = peakMegabytes([] { openRows(million(), GtfsFeed::Options::Rows::None); });
}
BENCHMARK(BM_MillionRowsList)->Unit(benchmark::kMillisecond);

void BM_MillionRowsAllTrips(benchmark::State& state) {
    for (auto _ : state)
        openRows(million(), GtfsFeed::Options::Rows::All);
    state.counters["peakMB"] = peakMegabytes([] { openRows(million(), GtfsFeed::Options::Rows::All); });
}
BENCHMARK(BM_MillionRowsAllTrips)->Unit(benchmark::kMillisecond);

// Crafted zips, each with the four files a feed needs; `name`'s entry is made of `head`
// and then `fill` written `count` times, inflated at the fastest level.
struct Bomb {
    QTemporaryDir dir;
    QString zip;
    int64_t inflated = 0;
    Bomb(const char* name, const QByteArray& head, const QByteArray& fill, int64_t count)
        : zip(dir.filePath(QStringLiteral("bomb.zip"))) {
        // A small feed with one trip of two stops. name has to match one of these keys, since the
        // loop below puts the big entry in place of the file with that name.
        const std::map<std::string, QByteArray> base = {
            {"stops.txt", "stop_id,stop_name\nS1,駅前\nS2,本町\n"},
            {"routes.txt", "route_id\nR1\n"},
            {"trips.txt", "route_id,trip_id\nR1,T1\n"},
            {"stop_times.txt", "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,2\n"},
        };
        QByteArray big = head;
        // The full size is reserved at once, so half a gigabyte is not copied over and over as it
        // grows.
        big.reserve(head.size() + fill.size() * count);
        for (int64_t i = 0; i < count; ++i)
            big += fill;
        inflated = big.size();
        int code = 0;
        zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (const auto& [file, bytes] : base) {
            // With 0 as its last argument zip_source_buffer neither copies nor frees the bytes, so
            // big and base have to live until zip_close, which is when they are compressed.
            const QByteArray& data = file == name ? big : bytes;
            const zip_int64_t at = zip_file_add(
                z, file.c_str(), zip_source_buffer(z, data.constData(), static_cast<zip_uint64_t>(data.size()), 0), 0);
            zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 1);
        }
        zip_close(z);
    }
};

// Being turned down is the expected outcome here, and it must come with a message; a feed that
// opens, or fails without one, spoils the benchmark. The counters set the zip's size beside what
// it inflates to.
void refuse(benchmark::State& state, const Bomb& bomb, const GtfsFeed::Options& o) {
    for (auto _ : state) {
        const GtfsFeed::OpenResult r = GtfsFeed::Open(bomb.zip, o);
        if (r.ok() || r.errors.empty()) state.SkipWithError("the bomb was not refused");
        benchmark::DoNotOptimize(r.errors.data());
    }
    state.counters["zipMB"] = static_cast<double>(QFileInfo(bomb.zip).size()) / 1e6;
    state.counters["inflatesMB"] = static_cast<double>(bomb.inflated) / 1e6;
    state.counters["peakMB"] = peakMegabytes([&] { (void)GtfsFeed::Open(bomb.zip, o); });
}

// One line of 512 MB: refused at the record bound.
void BM_BombOneLongLine(benchmark::State& state) {
    // 16 bytes written 33,554,432 times are 512 MiB with no line end after the header. The zip is
    // static because the library may call this function several times while it settles the number
    // of passes.
    static const Bomb bomb("stops.txt", "stop_id,stop_name\nS1,", "xxxxxxxxxxxxxxxx", 32 << 20);
    refuse(state, bomb, {});
}
BENCHMARK(BM_BombOneLongLine)->Unit(benchmark::kMillisecond);

// 512 MB of one trip's rows, the same row again and again: its rows kept stay a route's
// worth, and the repeated stop_sequence refuses it.
void BM_BombRepeatedRows(benchmark::State& state) {
    // The fill is two rows of 8 bytes, so the entry holds 67,108,864 rows of T1, the very trip
    // asked for below; none can be passed over as another trip's.
    static const Bomb bomb("stop_times.txt", "trip_id,stop_id,stop_sequence\n", "T1,S1,1\nT1,S2,2\n", 32 << 20);
    GtfsFeed::Options o;
    o.rows = GtfsFeed::Options::Rows::OneTrip;
    o.trip = QStringLiteral("T1");
    refuse(state, bomb, o);
}
BENCHMARK(BM_BombRepeatedRows)->Unit(benchmark::kMillisecond);

// 512 MB of line ends: refused at once when the bound is below it (here 256 MiB; the
// bound is 1 GiB), and read within a few times of inflating it when it is not.
Bomb& blank() {
    // The two real rows come first, so the feed is complete whatever follows. 4,096 line ends
    // written 131,072 times make the 512 MiB, and three benchmarks share the one zip.
    static Bomb bomb("stop_times.txt", "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,2\n", QByteArray(4096, '\n'),
                     128 << 10);
    return bomb;
}

void BM_BombBlankLinesPastTheBound(benchmark::State& state) {
    GtfsFeed::Options o;
    // 256 MiB is half of what the entry inflates to, so the limit is certain to be crossed.
    o.entryLimit = 256 << 20;
    refuse(state, blank(), o);
}
BENCHMARK(BM_BombBlankLinesPastTheBound)->Unit(benchmark::kMillisecond);

void BM_BombBlankLinesRead(benchmark::State& state) {
    for (auto _ : state) {
        // Default options this time, and the feed must open: blank lines add nothing to the trip's
        // two rows.
        const GtfsFeed::OpenResult r = GtfsFeed::Open(blank().zip);
        if (!r.ok()) state.SkipWithError("the feed of blank lines did not open");
    }
    state.counters["peakMB"] = peakMegabytes([] { (void)GtfsFeed::Open(blank().zip); });
}
BENCHMARK(BM_BombBlankLinesRead)->Unit(benchmark::kMillisecond);

// The same entry inflated and thrown away, as unzip -p of it to /dev/null does.
void BM_BombBlankLinesInflateOnly(benchmark::State& state) {
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        int code = 0;
        zip_t* z = zip_open(QFile::encodeName(blank().zip).constData(), ZIP_RDONLY, &code);
        zip_file_t* f = zip_fopen(z, "stop_times.txt", 0);
        // zip_fread gives 0 at the end and -1 on an error, and either ends the loop. The one 64
        // KiB buffer is used again for every piece, so nothing is kept.
        while (zip_fread(f, buffer.data(), buffer.size()) > 0) {
        }
        zip_fclose(f);
        zip_discard(z);
    }
}
BENCHMARK(BM_BombBlankLinesInflateOnly)->Unit(benchmark::kMillisecond);

// The editor's import of the 1,000,000-row feed: how long the reading takes, the
// longest the window goes without serving its events meanwhile (a 5 ms timer's
// longest gap), and how soon a cancel leaves the dialog idle.
void BM_ImportDialogMillionRows(benchmark::State& state) {
    const QString folder = million().folder;
    double longest = 0, cancel = 0;
    for (auto _ : state) {
        GtfsImportDialog dialog([](QWidget*, bool) { return QString(); });
        dialog.show();
        QElapsedTimer tick;
        QTimer timer;
        timer.setInterval(5);
        // The handler uses tick by reference; tick is declared before timer and so outlives it.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // The gap includes the timer's own 5 ms, so a window that is never held up still shows
            // about 5 here.
            longest = std::max(longest, static_cast<double>(tick.nsecsElapsed()) / 1e6);
            tick.restart();
        });
        // tick has to be running before the first timeout reads it.
        tick.start();
        timer.start();
        dialog.openFeed(folder);
        if (!testsupport::WaitForFeed(dialog)) state.SkipWithError("the feed did not load");
        // Stopped here, the timer leaves the second load and its cancel out of the longest gap.
        timer.stop();
        state.PauseTiming();
        // A second load, outside the timed part, is there to be cancelled; the 20 ms of events
        // below let it get under way first.
        dialog.openFeed(folder);
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 20)
            QApplication::processEvents();
        QElapsedTimer answer;
        answer.start();
        // The answer time covers the call and one round of events after it, and the slowest pass
        // is the one kept.
        dialog.cancelLoad();
        QApplication::processEvents();
        cancel = std::max(cancel, static_cast<double>(answer.nsecsElapsed()) / 1e6);
        state.ResumeTiming();
    }
    state.counters["longestStallMs"] = longest;
    state.counters["cancelMs"] = cancel;
}
BENCHMARK(BM_ImportDialogMillionRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The platform is chosen when QApplication is built, so this comes first; a value already set
    // is kept, which lets the dialog be timed on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
