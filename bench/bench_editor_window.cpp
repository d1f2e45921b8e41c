// The route editor's window on a 301-stop route: opening it into the table (laid out and
// painted once), typing one fare through the model, and saving.
#include "editor/EditorWindow.h"
#include "editor/StopsTable.h"
#include "editor/StopsTableModel.h"
#include "platform/SaveFile.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Only a fare file is written here, with no announcements. The fares form a triangle: the fifth
// stop has 210, 200, 190, 180, 170, and stops from the fiftieth on fill fifty columns.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    Fixture() {
        RouteDocument doc;
        for (int r = 0; r < RouteDocument::MaxStops; ++r) {
            EditorStop s;
            s.name = QStringLiteral("中央駅前%1丁目").arg(r + 1);
            s.ticketNo = static_cast<int16_t>(std::min(r + 1, 50));
            for (int k = 1; k <= std::min(r + 1, 50); ++k)
                s.cols[static_cast<size_t>(k)] = static_cast<int16_t>(170 + 10 * (r + 1 - k));
            doc.stops.push_back(s);
        }
        path = dir.filePath(QStringLiteral("1.hy3"));
        platform::SaveFile(path, *doc.FareBytes());
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The desktop prompts with two replaced: messages are swallowed and the question about saving is
// answered with Discard. A modal dialog would otherwise hold up the run, for example over fares
// changed and never saved.
EditorPrompts quiet() {
    EditorPrompts p = EditorPrompts::Desktop();
    p.inform = [](QWidget*, const QString&) {};
    p.askSave = [](QWidget*, const QString&) { return EditorPrompts::Answer::Discard; };
    return p;
}

void BM_EditorWindowOpen(benchmark::State& state) {
    EditorWindow w(quiet());
    w.resize(1200, 760);
    // Shown before the loop because repaint() does nothing on a hidden widget.
    w.show();
    for (auto _ : state) {
        w.openFile(fixture().path);
        // The table is two views side by side in code, so both viewports are painted, at once and
        // without waiting for the event loop.
        w.stopsTable()->faresView()->viewport()->repaint();
        w.stopsTable()->frozenView()->viewport()->repaint();
    }
}
BENCHMARK(BM_EditorWindowOpen)->Unit(benchmark::kMillisecond);

void BM_EditorWindowTypeFare(benchmark::State& state) {
    EditorWindow w(quiet());
    w.show();
    w.openFile(fixture().path);
    // Edits go through the view's model with the edit role, the route a cell editor's text takes,
    // without the cost of key events.
    QAbstractItemModel* m = w.stopsTable()->faresView()->model();
    int i = 0;
    for (auto _ : state) {
        // Switches between 900 and 910, so every pass alters the cell.
        m->setData(m->index(200, RouteDocument::FirstDataColumn + 5), QString::number(900 + 10 * (i++ % 2)),
                   Qt::EditRole);
        w.stopsTable()->faresView()->viewport()->repaint();
    }
}
BENCHMARK(BM_EditorWindowTypeFare)->Unit(benchmark::kMillisecond);

void BM_EditorWindowSave(benchmark::State& state) {
    // This window is not shown by the benchmark, and the file is opened before the loop, so the
    // figure is that of save() alone.
    EditorWindow w(quiet());
    w.openFile(fixture().path);
    for (auto _ : state)
        w.save();
}
BENCHMARK(BM_EditorWindowSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Offscreen is only the default; a platform chosen in the environment is kept, and figures
    // from different platforms do not compare.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
