// The broadcast data load of a 200 MB file: what it keeps, and the process's peak.
#include "core/platform/Cp932.h"
#include "core/sound/TapeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path;
    Fixture() {
        path = dir.filePath(QStringLiteral("1tp.csv"));
        QFile f(path);
        (void)f.open(QIODevice::WriteOnly);
        // Each record is one CP932 line ending in CR LF; the commas that split it are the two
        // ASCII ones, since the 、 inside the text is a different character.
        const QByteArray line = *platform::EncodeCp932(
            QStringLiteral("次は、中央駅前です。お降りの方はお近くのボタンを押してください。,1,2\r\n"));
        QByteArray block;
        // Whole lines are added until the block reaches 1 MiB, so no record is cut at a block's
        // end and the file comes out slightly over 200 MiB.
        while (block.size() < (1 << 20))
            block += line;
        for (int i = 0; i < 200; ++i)
            f.write(block);
    }
};

double ResidentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm counts resident pages: 51200 pages of 4096 bytes give 200. An
    // unreadable or short file gives 0.
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

void BM_BroadcastLoad200MB(benchmark::State& state) {
    // Built before the timed loop and only once per process, so writing the file is never
    // measured.
    static Fixture fixture;
    std::vector<TapeRecord> records;
    for (auto _ : state) {
        QFile file(fixture.path);
        (void)file.open(QIODevice::ReadOnly);
        QByteArray bytes = TapeFile::ReadUsable(file);
        const int32_t count = TapeFile::CountLines(bytes);
        // One element more than the lines counted; the records counter below takes it off again.
        records.assign(static_cast<size_t>(count) + 1, TapeRecord{});
        int32_t pos = 0;
        TapeFile::ReadRecords(bytes, records, pos);
        benchmark::DoNotOptimize(records.data());
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["records"] = double(records.size() - 1);
    state.counters["file_MB"] = double(QFile(fixture.path).size()) / (1 << 20);
    state.counters["resident_after_MB"] = ResidentMb(); // the records kept, the file's text gone
    // Linux gives ru_maxrss in KiB, and it covers the whole life of the process, not just the
    // loop.
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_BroadcastLoad200MB)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
