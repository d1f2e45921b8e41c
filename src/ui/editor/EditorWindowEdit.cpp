// The editor window's edits on the stops table, the broadcast page and the board.
#include "core/editor/StopsTableModel.h"
#include "core/editor/TapeTableModel.h"
#include "core/sound/SpeechEngine.h"
#include "ui/editor/EditorWindow.h"
#include "ui/editor/FillFaresDialog.h"
#include "ui/editor/RoutePropertiesDialog.h"
#include "ui/editor/GtfsImportDialog.h"
#include "ui/editor/StopsTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

using Doc = RouteDocument;

namespace {

// The first and last line of the broadcast view's selection, or its current line.
std::pair<int, int> tapeLines(QTableView* view) {
    // The range starts out empty: bottom stays -1 when nothing is selected and there is no current
    // line. Callers must test bottom before they use top, which is then still INT_MAX. Rows 5 and
    // 2 selected give {2, 5}, in whatever order the view lists them.
    int top = INT_MAX, bottom = -1;
    for (const QModelIndex& i : view->selectionModel()->selectedIndexes()) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
    }
    if (bottom < 0 && view->currentIndex().isValid()) top = bottom = view->currentIndex().row();
    return {top, bottom};
}

} // namespace

void EditorWindow::copySelection() {
    // Tab 0 is the stops table; another index is taken as the broadcast page. Clearing and pasting
    // choose the same way.
    if (tabs_->currentIndex() != 0) {
        const auto [top, bottom] = tapeLines(tapeView_);
        if (bottom >= 0) QApplication::clipboard()->setText(editor_.CopyTape(top, bottom));
        return;
    }
    const QRect area = stops_->selectedArea();
    if (area.isEmpty()) return;
    QApplication::clipboard()->setText(editor_.Copy(area, stops_->languageColumnsShown()));
}

void EditorWindow::cutSelection() {
    // The copy must come first: clearSelection() empties cells that the copy still has to read.
    copySelection();
    clearSelection();
}

void EditorWindow::clearSelection() {
    if (tabs_->currentIndex() != 0) {
        const QModelIndex cur = tapeView_->currentIndex();
        // On the broadcast page only the text of the current line is cleared; with another column
        // current nothing happens.
        if (cur.isValid() && cur.column() == TapeTableModel::TextColumn)
            editor_.SetTapeText(cur.row(), QString());
        return;
    }
    const QRect area = stops_->selectedArea();
    if (!area.isEmpty()) editor_.ClearCells(area, stops_->languageColumnsShown());
}

void EditorWindow::pasteClipboard() {
    if (tabs_->currentIndex() != 0) {
        // Without a current line the paste goes to the end: 12 lines have rows 0 to 11, so row 12
        // is passed, one past the last.
        const QModelIndex cur = tapeView_->currentIndex();
        const RouteEditor::PasteResult r =
            editor_.PasteTape(cur.isValid() ? cur.row() : static_cast<int>(editor_.document().tape.size()),
                              cur.isValid() ? cur.column() : 0, QApplication::clipboard()->text());
        if (!r.ok) prompts_.inform(this, r.message);
        return;
    }
    QModelIndex cur = stops_->currentIndex();
    const int row = cur.isValid() ? cur.row() : editor_.stopCount();
    const int col = cur.isValid() ? cur.column() : 0;
    const RouteEditor::PasteResult r =
        editor_.Paste(row, col, QApplication::clipboard()->text(), stops_->selectedArea(),
                      stops_->languageColumnsShown());
    if (!r.ok) {
        prompts_.inform(this, r.message);
        return;
    }
    stops_->selectArea(r.area);
    if (!r.message.isEmpty()) prompts_.inform(this, r.message);
}

void EditorWindow::insertStop() {
    tabs_->setCurrentIndex(0);
    const QModelIndex cur = stops_->currentIndex();
    // The new stop takes the current row. With no current cell and 5 stops, row 5 puts it after
    // the last.
    const int row = cur.isValid() ? cur.row() : editor_.stopCount();
    QString why;
    if (!editor_.InsertStops(row, 1, &why)) {
        prompts_.inform(this, why);
        return;
    }
    stops_->goTo(row, Doc::NameColumn);
}

void EditorWindow::removeTapeLines() {
    const auto [top, bottom] = tapeLines(tapeView_);
    if (bottom < 0) return;
    editor_.RemoveTapeLines(top, bottom - top + 1);
    // Counted after the removal, so that the current line stays in range: with 10 lines and rows 8
    // to 9 removed, 8 are left and min(8, 7) makes row 7 current.
    const int left = tapeView_->model()->rowCount();
    if (left > 0) tapeView_->setCurrentIndex(tapeView_->model()->index(std::min(top, left - 1), 0));
}

void EditorWindow::moveTapeLine(int delta) {
    const QModelIndex cur = tapeView_->currentIndex();
    // cur still holds the row from before the move, so row + delta is where the line went. When
    // the editor refuses the move, the current line stays where it is.
    if (cur.isValid() && editor_.MoveTapeLines(cur.row(), 1, delta))
        tapeView_->setCurrentIndex(tapeView_->model()->index(cur.row() + delta, cur.column()));
}

void EditorWindow::removeStops() {
    if (tabs_->currentIndex() != 0) return;
    const QRect area = stops_->selectedArea();
    if (area.isEmpty()) return;
    editor_.RemoveStops(area.top(), area.height());
    // The cursor goes to the first removed row's place, or to the last stop when that row no
    // longer exists: of 6 stops, removing rows 4 and 5 leaves 4, and min(4, 3) gives row 3. With
    // no stops left there is nowhere to go.
    if (editor_.stopCount() > 0) stops_->goTo(std::min(area.top(), editor_.stopCount() - 1), area.left());
}

void EditorWindow::moveStops(int delta) {
    if (tabs_->currentIndex() != 0) return;
    const QRect area = stops_->selectedArea();
    if (area.isEmpty()) return;
    // The selection travels with the stops, so a second press moves the same block on: rows 2 to 3
    // with delta 1 become 3 to 4.
    if (editor_.MoveStops(area.top(), area.height(), delta)) stops_->selectArea(area.translated(0, delta));
}

// The board is another program and reads the route from the disk, so the route has to be saved
// under a number name before the start. A cancelled question or a failed save returns before
// anything is started.
void EditorWindow::tryOnBoard() {
    // The board reads a route by its number: 0012.hy3 would start it on 12.hy3, --help.hy3 on none.
    if (!path_.isEmpty() && RouteNumberOfBaseName(QFileInfo(path_).completeBaseName()).isEmpty()) {
        const int choice = prompts_.choose(
            this,
            QStringLiteral("%1 は系統番号の名前ではないので、運賃表示器では試せません。運賃表示器は "
                           "0～99999 の番号の名前（先頭に 0 を付けない。例: 12.hy3）で読みます。\n\n"
                           "番号の名前を付けて保存しますか？")
                .arg(QFileInfo(path_).fileName()),
            {QStringLiteral("名前を付けて保存…"), QStringLiteral("キャンセル")});
        if (choice != 0 || !saveAs()) return;
    } else if (isWindowModified() || path_.isEmpty() || !QFileInfo::exists(path_)) {
        // Covers unsaved edits, a route without a file and a file deleted since it was opened;
        // save() itself turns to saveAs() when there is no path.
        if (!save()) return;
    }
    const QString folder = QFileInfo(path_).absolutePath();
    // The simulator beside this program first (a build or an install), then the one on the PATH.
    QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("faravel"));
    if (!QFileInfo(program).isExecutable())
        program = QStandardPaths::findExecutable(QStringLiteral("faravel"));
    // When no program is found the bare name is still handed to start, so that the failure is
    // reported through the callback below.
    if (program.isEmpty()) program = QStringLiteral("faravel");
    showStatus(QStringLiteral("運賃表示器を系統 %1 で起動しました（%2）")
                   .arg(routeNumber(), QDir::toNativeSeparators(folder)));
    // The failure may arrive seconds later from the event loop, when this window could be gone. A
    // QPointer turns null when its object is destroyed; a captured this would dangle.
    const QPointer<EditorWindow> self(this);
    prompts_.start(program, boardArguments(), folder, [self](const QString& why) {
        if (!self) return;
        self->statusBar()->clearMessage();
        self->prompts_.inform(self, why);
    });
}

QStringList EditorWindow::boardArguments() const {
    // One argument with its value, so that no route number can be read as an option; the
    // route's own folder, whatever folders the simulator's options name.
    return {QStringLiteral("--route=") + routeNumber(),
            QStringLiteral("--routes=") + QFileInfo(path_).absolutePath()};
}

void EditorWindow::generateAnnouncements() {
    if (editor_.stopCount() == 0) {
        prompts_.inform(this,
                        QStringLiteral("停留所がないので放送を作れません。先に停留所を入れてください。"));
        return;
    }
    editor_.GenerateAnnouncements();
    tabs_->setCurrentIndex(1);
    showStatus(QStringLiteral("停留所名から放送を%1行作りました（元に戻すで前の放送に戻せます）")
                   .arg(editor_.document().tape.size()));
}

void EditorWindow::showManual() {
    if (!manual_) {
        // Built at the first call and kept: closing the dialog only hides it, so a later call
        // shows the same one again. As a child of the window it is destroyed with it.
        manual_ = new QDialog(this);
        manual_->setObjectName(QStringLiteral("manual"));
        manual_->setWindowTitle(QStringLiteral("使い方 - %1").arg(QApplication::applicationDisplayName()));
        auto* text = new QTextBrowser;
        text->setObjectName(QStringLiteral("manualText"));
        text->setOpenExternalLinks(true);
        // From its resource, so that its link to the profile's page opens that page.
        text->setSource(QUrl(QStringLiteral("qrc:/editor/editor.md")), QTextDocument::MarkdownResource);
        auto* layout = new QVBoxLayout(manual_);
        layout->addWidget(text);
        manual_->resize(760, 640);
    }
    manual_->show();
    manual_->raise();
}

void EditorWindow::fillFaresDialog() {
    FillFaresDialog dialog(this);
    if (prompts_.exec(&dialog) == QDialog::Accepted) editor_.FillFares(dialog.fill());
}

void EditorWindow::ticketCountDialog() {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("整理券の数"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(QStringLiteral("この系統で発行する整理券番号の数（1～150）。50 より多いと、運賃は\n"
                                           "51 列目からその数の列までにも入り、運賃表示器は 50 番ずつめくって表示します。"),
                            &dialog);
    auto* count = new QSpinBox(&dialog);
    count->setObjectName(QStringLiteral("tickets"));
    // The range goes in before the value: a spin box starts with 0 to 99, and a count of 120 set
    // first would be cut to 99. The label spells out the upper limit by hand, so its text has to
    // change together with ColumnCount.
    count->setRange(1, StopRecord::ColumnCount);
    count->setValue(editor_.document().FareColumnCount());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(text);
    layout->addWidget(count);
    layout->addWidget(buttons);
    if (prompts_.exec(&dialog) == QDialog::Accepted) editor_.SetTicketCount(count->value());
}

void EditorWindow::routePropertiesDialog() {
    const RouteProperties before = editor_.document().Properties();
    RoutePropertiesDialog dialog(before, this);
    if (prompts_.exec(&dialog) != QDialog::Accepted) return;
    // The properties are set on a copy, so that the comparison below can tell a real change. OK
    // with nothing changed leaves no undo step.
    RouteDocument doc = editor_.document();
    doc.SetProperties(dialog.properties());
    if (doc == editor_.document()) return;
    editor_.Replace(std::move(doc), QStringLiteral("系統の設定"));
}

void EditorWindow::importGtfsDialog() {
    // Asked before the dialog opens, since the import takes the place of the route in the window.
    // A false answer ends it here.
    if (!maybeSave()) return;
    GtfsImportDialog dialog(
        [this](QWidget* owner, bool zip) {
            return zip ? prompts_.openFile(owner, QStringLiteral("GTFS-JP の ZIP を選ぶ"), QString(),
                                           QStringLiteral("GTFS-JP (*.zip)"))
                       : prompts_.folder(owner, QStringLiteral("GTFS-JP のフォルダーを選ぶ"), QString());
        },
        this);
    if (prompts_.exec(&dialog) != QDialog::Accepted) return;
    adoptImported(dialog.document(), dialog.routeNumber(), QStringLiteral("GTFS-JPの読み込み"));
    tabs_->setCurrentIndex(0);
    const QStringList warnings = dialog.warnings();
    if (!warnings.isEmpty())
        prompts_.inform(this, QStringLiteral("読み込みました。次の点に注意してください。\n") +
                                  warnings.mid(0, 15).join(u'\n'));
}

QWidget* EditorWindow::buildTapePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    tapeView_ = new QTableView;
    tapeView_->setObjectName(QStringLiteral("tapeView"));
    tapeView_->setModel(tapeModel_);
    tapeView_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    // The header has a section for this column only once the model is set, so this has to stay
    // after setModel().
    tapeView_->horizontalHeader()->setSectionResizeMode(TapeTableModel::TextColumn, QHeaderView::Stretch);
    tapeView_->setColumnWidth(TapeTableModel::StepColumn, 80);
    tapeView_->setColumnWidth(TapeTableModel::SoundColumn, 80);
    tapeView_->verticalHeader()->setDefaultSectionSize(22);
    layout->addWidget(tapeView_, 1);
    auto* buttons = new QHBoxLayout;
    // The window is the context of each connection, so a slot is not called once the window is
    // gone. The slots passed in capture only this; the helper's own references to locals are used
    // only while the page is being built.
    auto button = [&](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("btnListen", QStringLiteral("試聴"), [this] { speakCurrentLine(); });
    button("btnStopSpeech", QStringLiteral("■"), [this] {
        // The engine is made at the first 試聴; before that this button does nothing.
        if (speech_) speech_->Stop();
    });
    buttons->addSpacing(16);
    button("btnTapeInsert", QStringLiteral("行を挿入"), [this] {
        const QModelIndex cur = tapeView_->currentIndex();
        const int line = cur.isValid() ? cur.row() : static_cast<int>(editor_.document().tape.size());
        editor_.InsertTapeLine(line);
        // Focus and the current cell go to the new line's text, so typing starts an edit there at
        // once (AnyKeyPressed above).
        tapeView_->setFocus();
        tapeView_->setCurrentIndex(tapeView_->model()->index(line, TapeTableModel::TextColumn));
    });
    button("btnTapeRemove", QStringLiteral("行を削除"), [this] { removeTapeLines(); });
    button("btnTapeUp", QStringLiteral("上へ"), [this] { moveTapeLine(-1); });
    button("btnTapeDown", QStringLiteral("下へ"), [this] { moveTapeLine(1); });
    buttons->addSpacing(16);
    button("btnTapeGenerate", QStringLiteral("停留所名から作る"), [this] { generateAnnouncements(); });
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

void EditorWindow::speakCurrentLine() {
    const QModelIndex cur = tapeView_->currentIndex();
    if (!cur.isValid()) {
        showStatus(QStringLiteral("試聴する行を選んでください"));
        return;
    }
    // The engine is asked for once. A null result is remembered too, so later presses repeat the
    // message without another try.
    if (!speechTried_) {
        speechTried_ = true;
        speech_ = prompts_.speech ? prompts_.speech() : nullptr;
    }
    if (!speech_) {
        prompts_.inform(this, QStringLiteral("音声合成が使えません（Open JTalk が見つかりません）。"));
        return;
    }
    speech_->Stop();
    speech_->Speak(editor_.document().tape[static_cast<size_t>(cur.row())].record.Text);
}
