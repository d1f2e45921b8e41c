// The route load of a 301-record fare file against a plain read of the same bytes: the same
// route again, and two routes in turn; then the parts of a load on their own, to tell
// where its time goes.
#include "core/platform/Cp932.h"
#include "core/platform/Host.h"
#include "core/platform/InputFile.h"
#include "core/platform/SaveTogether.h"
#include "core/stepping/FareFile.h"
#include "core/stepping/mdlRoute.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path;
    Fixture() {
        // Route 1 and route 2 have other names, as two routes a board switches between.
        const QByteArray names[] = {QByteArray("\x92\x86\x89\x9b\x89\x77\x91\x4f", 8),  // 中央駅前
                                    QByteArray("\x8e\x73\x97\xa7\x95\x61\x89\x40", 8)}; // 市立病院
        for (int route = 1; route <= 2; ++route) {
            std::vector<FareFile::RawRecord> recs(301);
            for (int i = 0; i < 301; ++i) {
                recs[static_cast<size_t>(i)].nameBytes = names[route - 1];
                recs[static_cast<size_t>(i)].ticketNo = static_cast<int16_t>(i + 1);
                for (int c = 1; c <= 150; ++c)
                    recs[static_cast<size_t>(i)].cols[c] = static_cast<int16_t>(170 + c);
            }
            QFile f(dir.filePath(QStringLiteral("%1.hy3").arg(route)));
            (void)f.open(QIODevice::WriteOnly);
            f.write(FareFile::Write(recs));
        }
        path = dir.filePath(QStringLiteral("1.hy3"));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Opening the file is timed here too, so the baseline covers the whole cost of getting the bytes
// into memory.
void BM_PlainRead(benchmark::State& state) {
    const QString path = fixture().path;
    for (auto _ : state) {
        QFile f(path);
        (void)f.open(QIODevice::ReadOnly);
        QByteArray b = f.readAll();
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_PlainRead);

// The load's messages are not part of the figure.
platform::ConsoleHost& QuietHost() {
    static platform::ConsoleHost host;
    host.quiet = true;
    return host;
}

void BM_LoadRouteData301(benchmark::State& state) {
    const QString dir = fixture().dir.path();
    RouteState route;
    route.RouteNo = QStringLiteral("1");
    route.SectionNo = 1;
    for (auto _ : state) {
        bool ok = mdlRoute::LoadRouteData(QuietHost(), route, dir, QString(), nullptr);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LoadRouteData301);

// Routes 1 and 2 in turn: every name differs from the row's last.
void BM_LoadRouteData301OtherNames(benchmark::State& state) {
    const QString dir = fixture().dir.path();
    RouteState route;
    route.SectionNo = 1;
    int n = 0;
    for (auto _ : state) {
        route.RouteNo = (++n & 1) ? QStringLiteral("1") : QStringLiteral("2");
        bool ok = mdlRoute::LoadRouteData(QuietHost(), route, dir, QString(), nullptr);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LoadRouteData301OtherNames);

// The parts of a load: the settling of an interrupted save, the look for the route's
// profile (none here, as for most routes), and the records written into the table.
void BM_PartSettleSave(benchmark::State& state) {
    const QString path = fixture().path;
    for (auto _ : state)
        platform::SettleSave(path);
}
BENCHMARK(BM_PartSettleSave);

void BM_PartProfileLookup(benchmark::State& state) {
    const QString path = fixture().dir.filePath(QStringLiteral("1.route.json"));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::FindFileAnyCase(path));
}
BENCHMARK(BM_PartProfileLookup);

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    (void)f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void BM_PartRows301(benchmark::State& state) {
    const QByteArray bytes = FileBytes(fixture().path);
    RouteState route;
    for (auto _ : state) {
        FareFile::RecordReader records(bytes, 301);
        int r = 0;
        for (FareFile::RecordView record; records.next(record);)
            mdlRoute::SetStopRow(route, ++r, record);
    }
}
BENCHMARK(BM_PartRows301);

void BM_PartNames301(benchmark::State& state) {
    const QByteArray bytes = FileBytes(fixture().path);
    std::vector<QString> names(302);
    for (auto _ : state) {
        FareFile::RecordReader records(bytes, 301);
        size_t r = 0;
        for (FareFile::RecordView record; records.next(record);)
            platform::DecodeCp932Into(names[++r], record.nameBytes);
    }
}
BENCHMARK(BM_PartNames301);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
