// Cost of a digit cell's repaint: one fare written into one cell, a stop's fifty
// cells, and the same at twice the pixel ratio, against a plain fill of the face.
#include "core/controls/DigitPainter.h"
#include "core/controls/DigitRules.h"
#include "ui/controls/Kz_Degit.h"

#include "support/StubHost.h"
#include "support/TestWiring.h"

#include <QApplication>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The face's 52 x 20 pixels filled in one colour are the floor for BM_DrawFace at ratio 1, where
// the image has the same size and format; what lies above that is the cost of the face itself.
void BM_FillFaceOnly(benchmark::State& state) {
    QImage image(52, 20, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::gray);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FillFaceOnly);

void BM_DrawFace(benchmark::State& state) {
    const qreal dpr = state.range(1);
    // The image is made in device pixels, 104 x 40 at ratio 2, while faceWidth stays 52; the ratio
    // set on the image ties the two together.
    QImage image(QSize(52, 20) * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    DigitPainter::Face face;
    face.drawn = true;
    face.degitStyle = static_cast<int16_t>(state.range(0));
    face.text = QStringLiteral("120");
    face.faceWidth = 52;
    for (auto _ : state) {
        DigitPainter::DrawFace(image, face);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawFace)->ArgsProduct({{0, 1, 2}, {1, 2}});

void BM_FiftyCellsSetValue(benchmark::State& state) {
    std::array<std::unique_ptr<Kz_Degit>, 50> cells;
    for (auto& c : cells)
        c = std::make_unique<Kz_Degit>(testsupport::Stub());
    int fare = 170;
    for (auto _ : state) {
        for (auto& c : cells)
            c->setValue(fare);
        // The fare runs 170, 180 and so on to 990 and starts over, 83 values, so no pass writes
        // the value the pass before left in the cells.
        fare = fare == 990 ? 170 : fare + 10;
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_FiftyCellsSetValue);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
