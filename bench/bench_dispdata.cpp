// One data step (DispData of an eight-character name, no scroll) against one
// plain repaint of the board.
#include "core/platform/FontResolver.h"
#include "core/stepping/mdlRoute.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/board/Form1.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/stepping/frmCtl.h"

#include "support/StubHost.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Two bytes, low byte first: 20 gives 14 00 and 170 gives AA 00.
QByteArray le16(int v) {
    return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>((v >> 8) & 0xFF));
}

// Both benchmarks share one wiring, so the board is set up once a process; a later caller's dir
// stays empty, and the board keeps the route loaded from the first one's.
void setUpBoard(QTemporaryDir& dir) {
    static bool done = false;
    if (done) return;
    done = true;
    testsupport::Stub().messageBox = [](const platform::MsgRequest&) { return platform::MsgResult::Ok; };
    testsupport::Wiring().showControlPanel = testsupport::Wiring().ShowRealPanel();
    testsupport::Wiring().Start();
    testsupport::Wiring().Board().show();
    // Twenty stops named with eight kanji each: 中央駅前停留所口 (8 cells, fits without scrolling).
    const QByteArray name = QByteArray::fromHex("9286899B8977914F92E2977897818CFB");
    // A count comes first, then a record a stop: name length, name bytes, the stop's number and
    // 150 values, here 2 + 16 + 2 + 300 = 320 bytes, so the file has 6,402.
    QByteArray f = le16(20);
    for (int r = 1; r <= 20; ++r) {
        f += le16(static_cast<int>(name.size())) + name + le16(r);
        // Fifty columns hold the stop's one fare, 170 at stop 1 and 360 at stop 20, so
        // neighbouring stops differ in every one of them; the other hundred are zero.
        for (int c = 1; c <= 150; ++c)
            f += le16(c <= 50 ? 160 + 10 * r : 0);
    }
    QFile out(dir.filePath(QStringLiteral("0.hy3")));
    (void)out.open(QIODevice::WriteOnly);
    out.write(f);
    // Closing flushes the bytes, so the file is whole before its folder is entered in the options
    // and the panel's button is clicked.
    out.close();
    testsupport::Wiring().Options().controls().Text2[0]->setText(dir.path());
    testsupport::Wiring().Ctl().Command1_Click(1);
    testsupport::Stub().clock().Advance(3000); // the lamp test
}

void BM_DataStep(benchmark::State& state) {
    static QTemporaryDir dir;
    setUpBoard(dir);
    frmCtl& ctl = testsupport::Wiring().Ctl();
    int direction = 1;
    for (auto _ : state) {
        // The walk turns round at both ends: with twenty stops it runs from 0 to 19 and back.
        if (testsupport::Route().CurStop + 1 >= testsupport::Route().StopCount) direction = 0;
        if (testsupport::Route().CurStop == 0) direction = 1;
        ctl.Command2_Click(direction);
        testsupport::Stub().clock().Advance(0); // a synchronous step sound's end
        // Events the click posted are handled inside the pass, so their cost counts as part of the
        // step.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DataStep)->Unit(benchmark::kMicrosecond);

void BM_BoardRepaint(benchmark::State& state) {
    static QTemporaryDir dir;
    setUpBoard(dir);
    Form1& board = testsupport::Wiring().Board();
    for (auto _ : state) {
        board.update();
        board.repaint();
    }
}
BENCHMARK(BM_BoardRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows go before the application they belong to.
    testsupport::Wiring().DestroyAll();
    return 0;
}
