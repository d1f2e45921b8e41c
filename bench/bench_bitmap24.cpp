// The demo's panel picture (652 × 342, 24-bit) read from its file by Qt's reader, as the
// board read every bitmap before, and by the plain 24-bit path with its hash, as the board
// reads it now; and the hash pass alone, what a panel read again costs.
//
//   ./bench_bitmap24 --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//   valgrind --tool=callgrind --toggle-collect='*BM_*' ./bench_bitmap24 --benchmark_min_time=0.01
#include "core/board/Bitmap24.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <benchmark/benchmark.h>

namespace {

const QString Panel = QStringLiteral(FARAVEL_SAMPLES_DIR "/panel-off.bmp");

void BM_QtReader(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(Panel);
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("no sample panel");
        QImageReader reader(&file, "bmp");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QtReader)->Unit(benchmark::kMicrosecond);

void BM_Bitmap24WithHash(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(Panel);
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("no sample panel");
        Bitmap24::HashedReader reader(file);
        std::optional<QImage> image = Bitmap24::Decode(reader, file.size());
        if (!image || !reader.finish()) state.SkipWithError("left to Qt");
        benchmark::DoNotOptimize(image->constBits());
        benchmark::DoNotOptimize(reader.hash());
    }
}
BENCHMARK(BM_Bitmap24WithHash)->Unit(benchmark::kMicrosecond);

void BM_HashOnly(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(Panel);
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("no sample panel");
        Bitmap24::HashedReader reader(file);
        if (!reader.finish()) state.SkipWithError("unreadable");
        benchmark::DoNotOptimize(reader.hash());
    }
}
BENCHMARK(BM_HashOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
