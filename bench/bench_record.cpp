// Recording a played sample ride: the program's own time against the ride's (the video's)
// duration. A ratio of 0.25 records four times faster than real time.
//
// With the tests it records the sample route's last three stops once; the whole ride:
//   FARAVEL_BENCH_RIDE=whole taskset -c 0,1 build/bench/bench_record
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void RecordRide(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const bool whole = qEnvironmentVariable("FARAVEL_BENCH_RIDE") == QLatin1String("whole");
    QTemporaryDir dir;
    double video = 0, real = 0;
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        p.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        p.start(QStringLiteral(FARAVEL_PATH),
                {"--routes", FARAVEL_SAMPLES_DIR, "--route", "2", "--section", whole ? "1" : "6", "--interval", "2",
                 "--scale", QString::number(scale), "--record", dir.filePath(QStringLiteral("ride.mp4"))});
        p.waitForFinished(-1);
        real = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (p.exitCode() != 0) {
            state.SkipWithError(qPrintable(err.trimmed().section(u'\n', 0, 0)));
            return;
        }
        // "recorded ride.mp4: 0:59.3, ..."
        const auto m = QRegularExpression(QStringLiteral("recorded [^:]+: (\\d+):(\\d+\\.\\d)")).match(err);
        video = m.captured(1).toDouble() * 60 + m.captured(2).toDouble();
    }
    state.counters["video_s"] = video;
    state.counters["real_s"] = real;
    state.counters["ratio"] = video > 0 ? real / video : 0;
}
BENCHMARK(RecordRide)->ArgName("scale")->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
