// A trip of a generated feed (700 stops, 20,000 stop_times, 60,000 fare rules) made
// into route data, against a plain read of the same files' bytes.
#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsRoute.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

namespace {

// Ten routes of seventy stops, no stop shared between routes, make 700 stops.
constexpr int Routes = 10, StopsPerRoute = 70;
// Rules for every ordered pair on a route come to 10 × 70 × 69 = 48,300; the 11,700 left to reach
// 60,000 are written without a route.
constexpr int StopTimes = 20000, RoutelessRules = 60000 - Routes * StopsPerRoute * (StopsPerRoute - 1);

// Generates the feed once, as a folder and as a zip of the same files. dir must stay declared
// before folder and zip, since members are initialised in that order and both paths are made from
// it.
struct Feed {
    QTemporaryDir dir;
    QString folder, zip;
    qint64 bytes = 0;
    QStringList files;

    // Every table goes through here: besides writing the file it records the name and size, which
    // the zip, the plain read and the MB counter rely on. The folder must already exist.
    void put(const QString& name, const QByteArray& data) {
        QFile f(QDir(folder).filePath(name));
        (void)f.open(QIODevice::WriteOnly);
        f.write(data);
        bytes += data.size();
        files << name;
    }

    Feed() : folder(dir.filePath(QStringLiteral("feed"))), zip(dir.filePath(QStringLiteral("feed.zip"))) {
        QDir().mkpath(folder);
        // Ids are unique across the feed: stop 5 of route 3 is S215. The same id serves as the
        // stop's zone, so a fare rule can name a single pair of stops.
        auto sid = [](int r, int i) { return "S" + QByteArray::number(r * StopsPerRoute + i); };
        QByteArray stops = "stop_id,stop_name,stop_lat,stop_lon,zone_id\r\n";
        QByteArray tr = "table_name,field_name,language,translation,record_id,record_sub_id,field_value\r\n";
        QByteArray routes = "route_id,agency_id,route_short_name,route_long_name,route_type\r\n";
        QByteArray trips = "route_id,service_id,trip_id,trip_headsign\r\n";
        QByteArray times =
            "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type\r\n";
        QByteArray attrs = "fare_id,price,currency_type,payment_method,transfers\r\n";
        QByteArray rules = "fare_id,route_id,origin_id,destination_id\r\n";
        // Fares F150 to F2150 in steps of 10, each id carrying its price. The rules below use only
        // ids in this range: 150 to 280 by stage, and F200.
        for (int p = 0; p <= 200; ++p)
            attrs += "F" + QByteArray::number(150 + 10 * p) + "," + QByteArray::number(150 + 10 * p) +
                     ",JPY,0,0\r\n";
        for (int r = 0; r < Routes; ++r) {
            routes += "R" + QByteArray::number(r) + ",A1," + QByteArray::number(r + 1) + ",市内" +
                      QByteArray::number(r + 1) + "号線,3\r\n";
            for (int i = 0; i < StopsPerRoute; ++i) {
                stops += sid(r, i) + ",停留所" + QByteArray::number(r) + "の" + QByteArray::number(i) +
                         ",34.0,135.0," + sid(r, i) + "\r\n";
                tr += "stops,stop_name,ja-Hrkt,ていりゅうじょ" + QByteArray::number(i) + "," + sid(r, i) +
                      ",,\r\n";
                // Both directions of each pair get a rule, priced by the stages between them: stop
                // 0 to stop 12 is stage 0 to stage 2, so 150 + 20 = F170, and two stops in one
                // stage cost 150.
                for (int j = 0; j < StopsPerRoute; ++j)
                    if (j != i)
                        // Fare stages of five stops: fourteen tickets on a trip.
                        rules += "F" + QByteArray::number(150 + 10 * std::abs(i / 5 - j / 5)) + ",R" +
                                 QByteArray::number(r) + "," + sid(r, i) + "," + sid(r, j) + "\r\n";
            }
        }
        // The empty second field leaves the route open. Rule 0 joins S0 to S13, rule 1 S1 to S20;
        // the two ends differ by 6k + 13, which is odd, so they never coincide modulo 700. The
        // same 700 pairs come round again as k goes on.
        for (int k = 0; k < RoutelessRules; ++k) {
            const int a = k % (Routes * StopsPerRoute), b = (k * 7 + 13) % (Routes * StopsPerRoute);
            rules += "F200,,S" + QByteArray::number(a) + ",S" + QByteArray::number(b) + "\r\n";
        }
        int written = 0;
        // The row limit ends this loop, not a trip count: 285 full trips give 19,950 rows and T285
        // stops after the 50 left.
        for (int t = 0; written < StopTimes; ++t) {
            const int r = t % Routes;
            trips += "R" + QByteArray::number(r) + ",平日,T" + QByteArray::number(t) + ",終点\r\n";
            for (int i = 0; i < StopsPerRoute && written < StopTimes; ++i, ++written) {
                // Trips go by tens: T0 to T9 run forward, one on each route, T10 to T19 backward,
                // and so on. T0, the trip converted below, is thus a full forward run of route 0.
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
        // Entries are stored under their bare names, with no folder in front. libzip reads the
        // sources only when zip_close writes the archive, so the files must be complete and in
        // place until then.
        for (const QString& name : files)
            zip_file_add(
                z, name.toUtf8().constData(),
                zip_source_file(z, QFile::encodeName(QDir(folder).filePath(name)).constData(), 0, -1), 0);
        zip_close(z);
    }
};

Feed& feed() {
    static Feed f;
    return f;
}

// Includes opening each file, and reads from the folder, not the zip. The counter shows the feed's
// uncompressed size in millions of bytes.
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

// Shared by the folder and zip runs, so they differ only in the path. Opening is inside the loop
// and therefore timed, as is building the bytes of both output files.
void convert(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        const GtfsFeed::OpenResult r = GtfsFeed::Open(path);
        if (!r.ok()) {
            state.SkipWithError("the generated feed does not open");
            // SkipWithError does not leave the loop by itself; without the return the missing feed
            // would be dereferenced below.
            return;
        }
        const GtfsRoute::Result route = GtfsRoute::Convert(*r.feed, QStringLiteral("T0"));
        const QByteArray fare = GtfsRoute::FareFileBytes(route), tape = GtfsRoute::BroadcastFileBytes(route);
        // Seventy stops in stages of five make 14 tickets. The check keeps a short or failed
        // conversion from passing as a fast one.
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
    // Opened once, outside the loop, and no output files are built, so this shows how much of the
    // folder run is conversion.
    const GtfsFeed::OpenResult r = GtfsFeed::Open(feed().folder);
    for (auto _ : state) {
        const GtfsRoute::Result route = GtfsRoute::Convert(*r.feed, QStringLiteral("T0"));
        benchmark::DoNotOptimize(route.rows.data());
    }
}
BENCHMARK(BM_ConvertOpenedFeed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
