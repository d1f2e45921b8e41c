// The route editor on a 301-stop route: opening the two files, one edit (with its undo
// step and the checks that follow every edit), pasting a block and saving both files.
#include "core/editor/RouteEditor.h"
#include "core/platform/SaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One route serves the whole run: doc feeds the benchmarks that edit in memory, the two files feed
// BM_EditorOpen. BM_EditorSave writes over those files, so anything that opened them after it
// would find its renamed first stop.
struct Fixture {
    QTemporaryDir dir;
    QString farePath, tapePath;
    RouteDocument doc;
    Fixture() {
        for (int r = 0; r < FareFile::MaxRecords; ++r) {
            EditorStop s;
            s.name = QStringLiteral("中央駅前%1丁目").arg(r + 1);
            s.ticketNo = static_cast<int16_t>(std::min(r + 1, 50));
            // A stop fills one column more than the stop before it, up to fifty: the third gets
            // 190, 180, 170 and the last of 301 gets 3170 down to 2680. Down a column the fares
            // rise by 10.
            for (int k = 1; k <= std::min(r + 1, 50); ++k)
                s.cols[static_cast<size_t>(k)] = static_cast<int16_t>(170 + 10 * (r + 1 - k));
            s.cols[51] = 1;
            doc.stops.push_back(s);
        }
        // A separate editor generates the announcements and its document is taken back, so doc has
        // its tape before TapeBytes is asked for.
        RouteEditor ed;
        ed.Reset(doc);
        ed.GenerateAnnouncements();
        doc = ed.document();
        farePath = dir.filePath(QStringLiteral("1.hy3"));
        tapePath = dir.filePath(QStringLiteral("1tp.csv"));
        platform::SaveFile(farePath, *doc.FareBytes());
        platform::SaveFile(tapePath, *doc.TapeBytes());
    }
};

// Built at the first call, which each benchmark makes ahead of its timed loop.
Fixture& fixture() {
    static Fixture f;
    return f;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_EditorOpen(benchmark::State& state) {
    Fixture& fx = fixture();
    for (auto _ : state) {
        RouteDocument d;
        d.stops = *RouteDocument::ReadFare(readAll(fx.farePath), nullptr);
        d.tape = RouteDocument::ReadTape(readAll(fx.tapePath));
        RouteEditor ed;
        ed.Reset(std::move(d)); // the checks run here too
        benchmark::DoNotOptimize(ed.problems().size());
    }
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond);

void BM_EditorEditOneFare(benchmark::State& state) {
    RouteEditor ed;
    ed.Reset(fixture().doc);
    int i = 0;
    for (auto _ : state) {
        // The fare alternates between 900 and 910, so every pass really changes the cell.
        ed.SetCellText(150, RouteDocument::FirstDataColumn + 10, QString::number(900 + 10 * (i++ % 2)));
    }
}
BENCHMARK(BM_EditorEditOneFare)->Unit(benchmark::kMillisecond);

void BM_EditorRenameStop(benchmark::State& state) {
    RouteEditor ed;
    ed.Reset(fixture().doc);
    int i = 0;
    for (auto _ : state)
        ed.SetCellText(200, RouteDocument::NameColumn, QStringLiteral("県庁前%1").arg(i++));
}
BENCHMARK(BM_EditorRenameStop)->Unit(benchmark::kMillisecond);

void BM_EditorPasteBlock(benchmark::State& state) {
    RouteEditor ed;
    ed.Reset(fixture().doc);
    // In this rectangle x is the column and y the row: fifty columns wide and 301 stops deep.
    const QString block = ed.Copy(QRect(RouteDocument::FirstDataColumn, 0, 50, 301));
    for (auto _ : state) {
        // Pasted one column to the right of where it was copied, the block differs from the fares
        // it covers. The undo, timed as well, puts them back for the next pass.
        ed.Paste(0, RouteDocument::FirstDataColumn + 1, block);
        ed.undoStack()->undo();
    }
}
BENCHMARK(BM_EditorPasteBlock)->Unit(benchmark::kMillisecond);

void BM_EditorSave(benchmark::State& state) {
    Fixture& fx = fixture();
    RouteEditor ed;
    ed.Reset(fx.doc);
    ed.SetCellText(0, RouteDocument::NameColumn, QStringLiteral("始発")); // one name to encode again
    for (auto _ : state) {
        platform::SaveFile(fx.tapePath, *ed.document().TapeBytes());
        platform::SaveFile(fx.farePath, *ed.document().FareBytes());
    }
}
BENCHMARK(BM_EditorSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
