// The board's construction and first paint against a plain window of the same
// size shown the same way, and the built-in panel picture on its own.
//
//   QT_QPA_PLATFORM=offscreen ./bench_board --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include "core/board/PanelArt.h"
#include "core/platform/FontResolver.h"
#include "ui/app/Forms.h"
#include "ui/board/Form1.h"

#include "support/StubHost.h"
#include "support/TestWiring.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_PlainWindowShowAndGrab(benchmark::State& state) {
    for (auto _ : state) {
        auto w = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        w->setFixedSize(Form1::ClientWidth, Form1::ClientHeight);
        w->show();
        QPixmap shot = w->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}
BENCHMARK(BM_PlainWindowShowAndGrab)->Unit(benchmark::kMillisecond);

void BM_BoardShowAndGrab(benchmark::State& state) {
    for (auto _ : state) {
        auto board = std::make_unique<Form1>(testsupport::Stub());
        board->setPicture(board->builtInPicture(0));
        board->show();
        QPixmap shot = board->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}
BENCHMARK(BM_BoardShowAndGrab)->Unit(benchmark::kMillisecond);

// The whole start-up of the board without a control panel or settings file:
// blank cells, defaults (which create the options window), region, first paint.
void BM_BoardStartUpAndGrab(benchmark::State& state) {
    for (auto _ : state) {
        Form1& board = testsupport::Wiring().Board();
        testsupport::Wiring().Start();
        board.show();
        QPixmap shot = board.grab();
        benchmark::DoNotOptimize(shot.cacheKey());
        testsupport::Wiring().DestroyAll();
    }
}
BENCHMARK(BM_BoardStartUpAndGrab)->Unit(benchmark::kMillisecond);

void BM_DrawBuiltinPanel(benchmark::State& state) {
    const qreal dpr = static_cast<qreal>(state.range(0));
    for (auto _ : state) {
        QImage panel = PanelArt::DrawBuiltinPanel(dpr);
        benchmark::DoNotOptimize(panel.constBits());
    }
}
BENCHMARK(BM_DrawBuiltinPanel)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    testsupport::Stub().messageBox = [](const platform::MsgRequest&) { return platform::MsgResult::Ok; };
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
