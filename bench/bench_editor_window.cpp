// The route editor's window on a 301-stop route: opening it into the table (laid out and
// painted once), typing one fare through the model, pasting a 301 x 50 block from the
// clipboard until the window is quiet again, and saving.
#include "core/editor/StopsTableModel.h"
#include "core/platform/SaveFile.h"
#include "support/StubHost.h"
#include "ui/editor/EditorWindow.h"
#include "ui/editor/StopsTable.h"

#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path;
    Fixture() {
        RouteDocument doc;
        for (int r = 0; r < FareFile::MaxRecords; ++r) {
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

EditorPrompts quiet() {
    EditorPrompts p = EditorPrompts::Desktop(testsupport::Stub());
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

// The whole fare block pasted as from a spreadsheet, then every event the paste left
// (the problems list, the views' layout and paint) handled: what the user waits for.
void BM_EditorWindowPaste(benchmark::State& state) {
    EditorWindow w(quiet());
    w.resize(1200, 760);
    w.show();
    w.openFile(fixture().path);
    QString blocks[2];
    for (int b = 0; b < 2; ++b)
        for (int r = 0; r < FareFile::MaxRecords; ++r) {
            QStringList cells;
            for (int k = 1; k <= RouteDocument::FareColumns; ++k)
                cells << QString::number(k > r + 1 ? 0 : 170 + 10 * (r + 1 - k) + 10 * b);
            blocks[b] += cells.join(u'\t') + QStringLiteral("\r\n");
        }
    auto quiet = [&w] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        w.stopsTable()->faresView()->viewport()->repaint();
        w.stopsTable()->frozenView()->viewport()->repaint();
        w.problemsList()->viewport()->repaint();
    };
    quiet();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QApplication::clipboard()->setText(blocks[i++ % 2]);
        w.stopsTable()->goTo(0, RouteDocument::FirstDataColumn);
        quiet();
        state.ResumeTiming();
        w.pasteClipboard();
        quiet();
    }
}
BENCHMARK(BM_EditorWindowPaste)->Unit(benchmark::kMillisecond);

// A block whose fares fall down every column into a route of 301 stops: a warning for
// nearly every cell, as a block pasted one column off gives.
void BM_EditorWindowPasteWarnings(benchmark::State& state) {
    EditorWindow w(quiet());
    w.resize(1200, 760);
    w.show();
    QString block;
    for (int r = 0; r < FareFile::MaxRecords; ++r) {
        QStringList cells;
        for (int k = 1; k <= RouteDocument::FareColumns; ++k)
            cells << QString::number(3000 - 10 * r + k); // falls down each column: a warning a cell
        block += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    QApplication::clipboard()->setText(block);
    auto quiet = [&w] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        w.stopsTable()->faresView()->viewport()->repaint();
        w.stopsTable()->frozenView()->viewport()->repaint();
        w.problemsList()->viewport()->repaint();
    };
    w.openFile(fixture().path);
    for (auto _ : state) {
        state.PauseTiming();
        w.stopsTable()->goTo(0, RouteDocument::FirstDataColumn);
        quiet();
        state.ResumeTiming();
        w.pasteClipboard();
        quiet();
        state.PauseTiming();
        state.counters["problems"] = w.problemsList()->model()->rowCount();
        w.editor()->undoStack()->undo();
        quiet();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorWindowPasteWarnings)->Unit(benchmark::kMillisecond);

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
