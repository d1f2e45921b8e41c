// The stop-name strip: the cost of drawing a name, and what a real scroll costs
// the processor and how closely it follows the clock.
//   QT_QPA_PLATFORM=offscreen build/bench_chimei
#include "core/platform/FontResolver.h"
#include "ui/app/DesktopClock.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include "core/platform/Host.h"
#include "support/StubHost.h"
#include "support/TestWiring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {

double CpuSeconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

void BM_DrawDot54(benchmark::State& state) {
    ChimeiCtl_C2 strip{testsupport::Stub()};
    const QString chars[] = {QStringLiteral("駅"), QStringLiteral("前"), QStringLiteral("あ"),
                             QStringLiteral("Ａ")};
    int i = 0;
    for (auto _ : state) {
        strip.DrawDot54(54 * (i % 8), 0, chars[i % 4]);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawDot54);

void BM_SetChimeiEight(benchmark::State& state) {
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setTsugiwaMode(static_cast<int16_t>(state.range(0)));
    const QString name = state.range(0) ? QStringLiteral("中央図書館前") : QStringLiteral("県立病院北口入口");
    for (auto _ : state)
        strip.SetChimei(name);
}
BENCHMARK(BM_SetChimeiEight)->Arg(0)->Arg(1)->ArgName("tsugiwa");

// A long stop name of `chars` characters (kanji, kana and full-width digits), drawn
// and stopped as its scroll begins, so the figure is the name's drawing alone.
void BM_SetChimeiLong(benchmark::State& state) {
    const int chars = static_cast<int>(state.range(0));
    const QString pattern = QStringLiteral("中央図書館前のりば１２３丁目あいうえお行");
    QString name;
    while (name.size() < chars)
        name += pattern;
    name.truncate(chars);
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setScrollStartWait(0);
    for (auto _ : state) {
        strip.SetChimei(name);
        strip.SetChimei(QStringLiteral("駅")); // a name that fits ends the scroll
    }
    state.SetItemsProcessed(state.iterations() * chars);
}
BENCHMARK(BM_SetChimeiLong)->Arg(200)->Arg(2000)->ArgName("chars")->Unit(benchmark::kMillisecond);

// The test host on the desktop's display clock, for a scroll in real time.
class RealClockHost : public testsupport::StubHost {
public:
    platform::DisplayClock& Clock() override { return clock; }
    DesktopClock clock;
};

class PaintProbe : public QObject {
public:
    PaintProbe(ChimeiCtl_C* strip, QElapsedTimer* clock, platform::DisplayClock& display)
        : strip_(strip), clock_(clock), display_(display) {
        strip->installEventFilter(this);
    }
    struct Sample {
        double ms;      // when the paint ran
        qint64 clockMs; // display time then
        int x;
    };
    std::vector<Sample> samples;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == strip_ && e->type() == QEvent::Paint)
            samples.push_back(
                {static_cast<double>(clock_->nsecsElapsed()) / 1e6, display_.Now(), strip_->SurfaceX()});
        return false;
    }

private:
    ChimeiCtl_C* strip_;
    QElapsedTimer* clock_;
    platform::DisplayClock& display_;
};

// Five seconds of a real scroll at Speed 5 (270 pixels a second), shown on screen.
void BM_RealScroll5s(benchmark::State& state) {
    const int16_t speed = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        RealClockHost host;
        ChimeiCtl_C2 strip(host);
        strip.setBackColor(0);
        strip.setSpeed(speed);
        strip.setScrollStartWait(0);
        strip.show();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        PaintProbe probe(&strip, &clock, host.clock);
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);

        const double cpu0 = CpuSeconds();
        clock.restart();
        const qint64 clockAtStart = host.clock.Now();
        // Twenty cells: 1080 + 432 pixels, more than five seconds pass without a restart.
        strip.SetChimei(QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));
        loop.exec();
        strip.SetChimei(QStringLiteral("駅"));
        const double wallMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const double cpuMs = (CpuSeconds() - cpu0) * 1000.0;

        // The start of the motion is fitted (median), then the worst distance from the
        // line: at the paint itself (what the screen shows) and at the clock reading
        // the strip placed the surface by.
        const double v = speed / 200.0 * ChimeiCtl_C::NominalPassesPerSecond / 1000.0; // px per ms
        // The first paint of each new position is the pass's own; later ones (an
        // expose) show a frame that stands until the next pass, as every frame does.
        std::vector<PaintProbe::Sample> moving;
        for (std::size_t i = 0; i < probe.samples.size(); ++i)
            if (probe.samples[i].x != 0 && (i == 0 || probe.samples[i].x != probe.samples[i - 1].x))
                moving.push_back(probe.samples[i]);
        auto worstFrom = [&](auto timeOf) {
            std::vector<double> starts;
            starts.reserve(moving.size());
            for (const auto& s : moving)
                starts.push_back(timeOf(s) + s.x / v);
            if (starts.empty()) return 0.0;
            std::nth_element(starts.begin(), starts.begin() + static_cast<long>(starts.size() / 2),
                             starts.end());
            const double t0 = starts[starts.size() / 2];
            double worst = 0;
            for (const auto& s : moving)
                worst = std::max(worst, std::abs(s.x + v * (timeOf(s) - t0)));
            return worst;
        };
        const double atPaint = worstFrom([](const PaintProbe::Sample& s) { return s.ms; });
        const double atClock = worstFrom(
            [&](const PaintProbe::Sample& s) { return static_cast<double>(s.clockMs - clockAtStart); });

        state.SetIterationTime(wallMs / 1000.0);
        state.counters["cpu_percent"] = 100.0 * cpuMs / wallMs;
        state.counters["max_dev_px"] = atPaint;
        state.counters["max_dev_at_clock_px"] = atClock;
        state.counters["paints_per_s"] = 1000.0 * static_cast<double>(probe.samples.size()) / wallMs;
        state.counters["moved_px"] = moving.empty() ? 0 : -moving.back().x;
    }
}
BENCHMARK(BM_RealScroll5s)
    ->Arg(5)
    ->Arg(1)
    ->ArgName("Speed")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
