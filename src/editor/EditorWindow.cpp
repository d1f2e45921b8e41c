/*
 * Runs the main window in which a route's stops, fares and broadcast data are edited, checked and
 * saved. Both table models and the menu commands work on the one editor_, whose document is
 * replaced whole through Reset when a route is started, opened or imported from CSV; its undo
 * stack and problem list come back as signals that refresh the title, the counter and the problem
 * dock. path_ is the fare file a plain save goes to, and newNumber_ is the number proposed while
 * path_ is empty. New, open, recent files, CSV import and closing call maybeSave before the
 * current route is dropped. Questions and warnings go through prompts_.
 */
#include "editor/EditorWindow.h"

#include "editor/EditorIcon.h"
#include "editor/StopsTable.h"
#include "editor/StopsTableModel.h"
#include "editor/TapeTableModel.h"
#include "platform/Cp932.h"
#include "platform/RuntimeError.h"
#include "platform/SaveFile.h"
#include "sound/SpeechEngine.h"
#include "stepping/FareCsv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

using Doc = RouteDocument;

namespace {

const QString AppTitle = QStringLiteral("Faravel 路線エディター");
const QString FareFilter = QStringLiteral("運賃データ (*.hy3)");
// Stays within one digit, so the access keys &1 to &8 in the recent menu each have a key of their
// own.
constexpr int MaxRecent = 8;

// Every call gives a new object on the same per-user INI file. QSettings objects on one file share
// their values within the process, so what one writes the next one reads at once.
QSettings editorSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Faravel"),
                     QStringLiteral("faravel-editor"));
}

// The broadcast file stands beside the fare file under the same base name: 12.hy3 gives 12tp.csv.
// Only the last suffix is cut, so 12.old.hy3 gives 12.oldtp.csv.
QString tapePathOf(const QString& farePath) {
    const QFileInfo fi(farePath);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral("tp.csv"));
}

// An empty optional means the file could not be opened, with the reason in *why. A file without
// content comes back as an empty QByteArray instead, so callers test the optional, not the bytes.
// `why` must not be null.
std::optional<QByteArray> readAll(const QString& path, QString* why) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("%1 を開けません: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return std::nullopt;
    }
    return f.readAll();
}

// The project's save: the old file stays byte for byte when the new one cannot be written whole.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* why) {
    // Turns the RuntimeError of a failed save into false and a message for the user, so saveTo can
    // undo its first write before it reports. *why is set only on failure.
    try {
        platform::SaveFile(path, bytes);
        return true;
    } catch (const platform::RuntimeError& e) {
        *why = QStringLiteral("%1 を保存できません（エラー %2: %3）。前のファイルはそのまま残っています。")
                   .arg(QDir::toNativeSeparators(path))
                   .arg(e.number())
                   .arg(e.description());
        return false;
    }
}

} // namespace

// The real dialogs, process start and speech engine behind the window. The file and folder pickers
// return an empty string when the user cancels, and the callers test for that.
EditorPrompts EditorPrompts::Desktop() {
    EditorPrompts p;
    p.askSave = [](QWidget* owner, const QString& text) {
        const auto b = QMessageBox::question(owner, AppTitle, text,
                                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                             QMessageBox::Save);
        // Escape comes back as the Cancel button, and whatever is neither Save nor Discard counts
        // as Cancel, the answer that leaves the route alone.
        return b == QMessageBox::Save      ? Answer::Save
               : b == QMessageBox::Discard ? Answer::Discard
                                           : Answer::Cancel;
    };
    p.inform = [](QWidget* owner, const QString& text) { QMessageBox::warning(owner, AppTitle, text); };
    p.openFile = [](QWidget* owner, const QString& caption, const QString& dir, const QString& filter) {
        return QFileDialog::getOpenFileName(owner, caption, dir, filter);
    };
    p.saveFile = [](QWidget* owner, const QString& caption, const QString& dir, const QString& filter) {
        return QFileDialog::getSaveFileName(owner, caption, dir, filter);
    };
    p.folder = [](QWidget* owner, const QString& caption, const QString& dir) {
        return QFileDialog::getExistingDirectory(owner, caption, dir);
    };
    p.start = [](const QString& program, const QStringList& args, const QString& dir) {
        return QProcess::startDetached(program, args, dir);
    };
    p.exec = [](QDialog* dialog) { return dialog->exec(); };
    p.speech = [] { return SpeechEngine::Create(); };
    return p;
}

EditorWindow::EditorWindow(EditorPrompts prompts, QWidget* parent)
    : QMainWindow(parent), prompts_(std::move(prompts)), stopsModel_(new StopsTableModel(&editor_, this)),
      tapeModel_(new TapeTableModel(&editor_, this)), stops_(new StopsTable(stopsModel_)),
      problems_(new QListWidget), tabs_(new QTabWidget), countLabel_(new QLabel) {
    setObjectName(QStringLiteral("EditorWindow"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(EditorIcon::Draw(size)));
    setWindowIcon(icon);
    tabs_->addTab(stops_, QStringLiteral("停留所と運賃"));
    tabs_->addTab(buildTapePage(), QStringLiteral("放送"));
    setCentralWidget(tabs_);

    auto* dock = new QDockWidget(QStringLiteral("問題"), this);
    dock->setObjectName(QStringLiteral("problemsDock"));
    dock->setWidget(problems_);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                      QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    problems_->setObjectName(QStringLiteral("problems"));
    problems_->setIconSize(QSize(16, 16));
    // Where the desktop activates items on a single click, one click sends both signals; the
    // second run only selects the same cell again.
    connect(problems_, &QListWidget::itemActivated, this, &EditorWindow::problemActivated);
    connect(problems_, &QListWidget::itemClicked, this, &EditorWindow::problemActivated);
    statusBar()->addPermanentWidget(countLabel_);

    // Must come before the lookup below, which finds the View menu by the object name given in
    // buildMenus and would otherwise add nothing.
    buildMenus();
    dock->toggleViewAction()->setText(QStringLiteral("問題の一覧"));
    if (QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("viewMenu")))
        view->addAction(dock->toggleViewAction());

    connect(stopsModel_, &StopsTableModel::refused, this, &EditorWindow::showStatus);
    connect(tapeModel_, &TapeTableModel::refused, this, &EditorWindow::showStatus);
    connect(stops_, &StopsTable::clearRequested, this, &EditorWindow::clearSelection);
    // Shown without a timeout, unlike showStatus: the message stays while the typed name has the
    // problem and goes when an empty text arrives.
    connect(stops_, &StopsTable::nameTyping, this, [this](const QString& problem) {
        if (problem.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(problem);
    });
    connect(&editor_, &RouteEditor::problemsChanged, this, &EditorWindow::refreshProblems);
    // Both signals are needed: an edit moves the index, while a save moves only the clean mark.
    connect(editor_.undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);
    connect(editor_.undoStack(), &QUndoStack::indexChanged, this, &EditorWindow::updateTitle);
    resize(1180, 720);
    resizeDocks({dock}, {140}, Qt::Vertical);
    // Comes last, so that the signals of the reset find their slots connected.
    newRoute();
}

EditorWindow::~EditorWindow() {
    // The views ask their models, and the models the editor, until they are gone: both
    // go before the editor member does.
    delete takeCentralWidget();
    // The models are children of the window. Deleting them here also takes them off its child
    // list, so QObject's own cleanup does not delete them a second time.
    delete stopsModel_;
    delete tapeModel_;
}

// Null when no action has that name. The callers in buildMenus use the result without a test, so a
// name listed there must belong to an action already added.
QAction* EditorWindow::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

void EditorWindow::buildMenus() {
    // Makes one menu entry under the object name by which action() finds it again for the shortcut
    // contexts, captions and toolbar. An empty key leaves the entry without a shortcut.
    auto add = [this](QMenu* menu, const char* name, const QString& text, QKeySequence key, auto slot) {
        auto* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    add(file, "actNew", QStringLiteral("新規(&N)"), QKeySequence::New, [this] {
        if (maybeSave()) newRoute();
    });
    add(file, "actOpen", QStringLiteral("開く(&O)…"), QKeySequence::Open, [this] {
        if (!maybeSave()) return;
        const QString p =
            prompts_.openFile(this, QStringLiteral("運賃データを開く"),
                              path_.isEmpty() ? QString() : QFileInfo(path_).path(), FareFilter);
        if (!p.isEmpty()) openFile(p);
    });
    recentMenu_ = file->addMenu(QStringLiteral("最近使ったファイル(&R)"));
    rebuildRecentMenu();
    file->addSeparator();
    add(file, "actSave", QStringLiteral("保存(&S)"), QKeySequence::Save, [this] { save(); });
    add(file, "actSaveAs", QStringLiteral("名前を付けて保存(&A)…"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); });
    file->addSeparator();
    add(file, "actImportCsv", QStringLiteral("CSVを読み込む(&C)…"), QKeySequence(), [this] {
        if (!maybeSave()) return;
        const QString p = prompts_.openFile(this, QStringLiteral("CSVを読み込む"), QString(),
                                            QStringLiteral("CSV (*.csv)"));
        if (!p.isEmpty()) importCsv(p);
    });
    add(file, "actImportGtfs", QStringLiteral("GTFS-JPを読み込む(&G)…"), QKeySequence(),
        [this] { importGtfsDialog(); });
    file->addSeparator();
    add(file, "actQuit", QStringLiteral("終了(&X)"), QKeySequence::Quit, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    // The stack's own actions enable and disable themselves as there is something to undo or redo,
    // and they put the command's text after the given prefix.
    QAction* undo = editor_.undoStack()->createUndoAction(this, QStringLiteral("元に戻す"));
    undo->setObjectName(QStringLiteral("actUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = editor_.undoStack()->createRedoAction(this, QStringLiteral("やり直し"));
    redo->setObjectName(QStringLiteral("actRedo"));
    redo->setShortcuts({QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    add(edit, "actCut", QStringLiteral("切り取り(&T)"), QKeySequence::Cut, [this] { cutSelection(); });
    add(edit, "actCopy", QStringLiteral("コピー(&C)"), QKeySequence::Copy, [this] { copySelection(); });
    add(edit, "actPaste", QStringLiteral("貼り付け(&P)"), QKeySequence::Paste, [this] { pasteClipboard(); });
    edit->addSeparator();
    add(edit, "actInsertStop", QStringLiteral("停留所を挿入(&I)"), QKeySequence(Qt::CTRL | Qt::Key_Plus),
        [this] { insertStop(); });
    add(edit, "actRemoveStops", QStringLiteral("停留所を削除(&D)"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
        [this] { removeStops(); });
    add(edit, "actMoveUp", QStringLiteral("停留所を上へ(&U)"), QKeySequence(Qt::ALT | Qt::Key_Up),
        [this] { moveStops(-1); });
    add(edit, "actMoveDown", QStringLiteral("停留所を下へ(&W)"), QKeySequence(Qt::ALT | Qt::Key_Down),
        [this] { moveStops(1); });
    // The table's own Ctrl+C would copy one cell; the menu's copy takes the whole block.
    for (const char* n : {"actCut", "actCopy", "actPaste"})
        action(QLatin1String(n))->setShortcutContext(Qt::WindowShortcut);

    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    view->setObjectName(QStringLiteral("viewMenu"));
    QAction* extra = view->addAction(QStringLiteral("51～150列を表示"));
    extra->setObjectName(QStringLiteral("actExtraColumns"));
    extra->setCheckable(true);
    connect(extra, &QAction::toggled, this, [this](bool on) { stops_->setExtraColumnsShown(on); });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    add(tools, "actFillTickets", QStringLiteral("整理券番号を1から順に付ける"), QKeySequence(),
        [this] { editor_.FillTicketNumbers(); });
    add(tools, "actFillFares", QStringLiteral("運賃を作る(&F)…"), QKeySequence(),
        [this] { fillFaresDialog(); });
    add(tools, "actNotIssuedZero", QStringLiteral("未発行の欄を0にする（表示なし）"), QKeySequence(),
        [this] { editor_.FillNotIssued(0); });
    add(tools, "actNotIssuedMinus", QStringLiteral("未発行の欄を−1にする"), QKeySequence(),
        [this] { editor_.FillNotIssued(-1); });
    add(tools, "actGenerateTape", QStringLiteral("停留所名から放送を作る"), QKeySequence(),
        [this] { editor_.GenerateAnnouncements(); });
    tools->addSeparator();
    QAction* board = add(tools, "actTryOnBoard", QStringLiteral("運賃表示器で試す(&B)"),
                         QKeySequence(Qt::Key_F5), [this] { tryOnBoard(); });

    // Toolbar captions without the menus' access keys.
    const std::pair<const char*, QString> captions[] = {
        {"actOpen", QStringLiteral("開く")},
        {"actSave", QStringLiteral("保存")},
        {"actInsertStop", QStringLiteral("停留所を挿入")},
        {"actRemoveStops", QStringLiteral("停留所を削除")},
        {"actTryOnBoard", QStringLiteral("▶ 運賃表示器で試す")},
    };
    // A text-only toolbar shows the icon text, so the menu keeps its own caption for the same
    // action.
    for (const auto& [name, caption] : captions)
        action(QLatin1String(name))->setIconText(caption);
    QToolBar* bar = addToolBar(QStringLiteral("ツールバー"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(action(QStringLiteral("actOpen")));
    bar->addAction(action(QStringLiteral("actSave")));
    bar->addSeparator();
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();
    bar->addAction(action(QStringLiteral("actInsertStop")));
    bar->addAction(action(QStringLiteral("actRemoveStops")));
    bar->addAction(extra);
    bar->addSeparator();
    bar->addAction(board);
}

// The number comes from the file name once there is a path (12.hy3 gives 12), else from the
// import's suggestion, which may be empty. It is not checked here: a file opened under another
// name gives that name.
QString EditorWindow::routeNumber() const {
    if (path_.isEmpty()) return newNumber_;
    return QFileInfo(path_).completeBaseName();
}

void EditorWindow::updateTitle() {
    const QString number = routeNumber();
    const QString route =
        number.isEmpty() ? QStringLiteral("新しい系統") : QStringLiteral("系統 %1").arg(number);
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(route, AppTitle));
    // This flag is what maybeSave reads, so each change of path_ or of the document must be
    // followed by a call of updateTitle. An imported route has a clean undo stack but no file yet;
    // the second condition marks it as unsaved as soon as it has a stop. An empty route without a
    // path counts as unmodified. Qt shows the [*] of the title only while the flag is set.
    setWindowModified(!editor_.undoStack()->isClean() || (path_.isEmpty() && editor_.stopCount() > 0));
    countLabel_->setText(QStringLiteral("停留所 %1 / %2").arg(editor_.stopCount()).arg(Doc::MaxStops));
}

void EditorWindow::showStatus(const QString& text) {
    statusBar()->showMessage(text, 8000);
}

// Rebuilds the list from the editor's current problems and counts both kinds for the dock title,
// for example two errors and one warning. It ends in updateTitle, since the stop count may have
// changed too.
void EditorWindow::refreshProblems() {
    problems_->clear();
    int errors = 0, warnings = 0;
    for (const RouteChecks::Problem& p : editor_.problems()) {
        const bool error = p.severity == RouteChecks::Severity::Error;
        (error ? errors : warnings)++;
        auto* item = new QListWidgetItem(
            style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning),
            (error ? QStringLiteral("エラー: ") : QStringLiteral("注意: ")) + p.message);
        // The place travels with the item in three roles, which problemActivated reads back; a
        // negative number there means the problem has no such place.
        item->setData(Qt::UserRole, p.row);
        item->setData(Qt::UserRole + 1, p.column);
        item->setData(Qt::UserRole + 2, p.tapeLine);
        problems_->addItem(item);
    }
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("problemsDock")))
        dock->setWindowTitle(errors + warnings == 0
                                 ? QStringLiteral("問題（なし）")
                                 : QStringLiteral("問題（エラー %1・注意 %2）").arg(errors).arg(warnings));
    updateTitle();
}

void EditorWindow::problemActivated(QListWidgetItem* item) {
    if (!item) return;
    const int row = item->data(Qt::UserRole).toInt();
    const int col = item->data(Qt::UserRole + 1).toInt();
    const int line = item->data(Qt::UserRole + 2).toInt();
    // A broadcast line goes before a stop row. The tab is switched first, so that the view is
    // visible when it takes the focus.
    if (line >= 0) {
        tabs_->setCurrentIndex(1);
        tapeView_->setFocus();
        tapeView_->setCurrentIndex(tapeModel_->index(line, TapeTableModel::TextColumn));
        return;
    }
    if (row >= 0) {
        tabs_->setCurrentIndex(0);
        // A problem of the whole row has a negative column and goes to column 0. With neither line
        // nor row the click does nothing.
        stops_->goTo(row, std::max(col, 0));
    }
}

// True means the caller may drop the current route. Choosing Save passes on the result of save(),
// so a cancelled file dialog, a route with errors or a failed write also stops the caller.
bool EditorWindow::maybeSave() {
    if (!isWindowModified()) return true;
    switch (prompts_.askSave(this, QStringLiteral("%1 に保存していない変更があります。保存しますか？")
                                       .arg(routeNumber().isEmpty()
                                                ? QStringLiteral("新しい系統")
                                                : QStringLiteral("系統 %1").arg(routeNumber())))) {
    case EditorPrompts::Answer::Save:
        return save();
    case EditorPrompts::Answer::Discard:
        return true;
    case EditorPrompts::Answer::Cancel:
        return false;
    }
    return false;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (maybeSave()) {
        // Only once the window really closes: after Cancel the speech goes on. speech_ may still
        // be null here.
        if (speech_) speech_->Stop();
        event->accept();
    } else {
        event->ignore();
    }
}

// Drops the current route without asking, so the menu command calls maybeSave first. path_ is
// cleared before updateTitle, which builds the title and the modified flag from it.
void EditorWindow::newRoute() {
    path_.clear();
    newNumber_.clear();
    editor_.Reset(RouteDocument{});
    updateTitle();
}

bool EditorWindow::newRouteAt(const QString& path) {
    const QFileInfo fi(path);
    // The base name must be a route number and the suffix hy3 in any case: 12.hy3 and 12.HY3 pass,
    // while abc.hy3 and 12.csv are refused and the current route stays.
    if (RouteNumberOfBaseName(fi.completeBaseName()).isEmpty() ||
        fi.suffix().compare(QStringLiteral("hy3"), Qt::CaseInsensitive) != 0) {
        prompts_.inform(
            this, QStringLiteral(
                      "%1 はありません。新しい系統は 0～99999 の番号の名前にしてください（例: 12.hy3）。")
                      .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // newRoute clears path_, so the new path is set after it. With the path set, save() writes
    // there without a dialog, and the empty route counts as unmodified although no file exists
    // yet.
    newRoute();
    path_ = fi.absoluteFilePath();
    updateTitle();
    showStatus(
        QStringLiteral("新しい系統です。保存すると %1 ができます。").arg(QDir::toNativeSeparators(path_)));
    return true;
}

// Reads both files into a local document before touching path_ or the editor, so a failure on
// either leaves the current route as it was. A missing broadcast file is no failure, but one that
// exists and cannot be opened is. The caller has already asked about unsaved changes.
bool EditorWindow::openFile(const QString& path) {
    QString why;
    const std::optional<QByteArray> fare = readAll(path, &why);
    std::optional<std::vector<EditorStop>> stops;
    if (fare) stops = RouteDocument::ReadFare(*fare, &why);
    if (!stops) {
        prompts_.inform(this, QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }
    RouteDocument doc;
    doc.stops = std::move(*stops);
    const QString tapePath = tapePathOf(path);
    if (QFileInfo::exists(tapePath)) {
        const std::optional<QByteArray> tape = readAll(tapePath, &why);
        if (!tape) {
            prompts_.inform(this, why);
            return false;
        }
        doc.tape = RouteDocument::ReadTape(*tape);
        // Remembered so that saveTo writes the broadcast file again even when all its data has
        // been removed; otherwise the old file would keep the removed data.
        doc.hadTapeFile = true;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    newNumber_.clear();
    editor_.Reset(std::move(doc));
    addRecent(path_);
    updateTitle();
    if (editor_.stopCount() > 0) stops_->goTo(0, Doc::NameColumn);
    // The route still opens under such a name and can be edited; the notice only says that the
    // board cannot find it.
    if (RouteNumberOfBaseName(QFileInfo(path).completeBaseName()).isEmpty())
        showStatus(QStringLiteral("ファイル名が系統番号ではないので、運賃表示器からは読めません。名前を付けて"
                                  "保存で番号.hy3 にしてください。"));
    return true;
}

// Writes the fare file and, where needed, the broadcast file beside it. Errors in the problem list
// stop the save before anything is written; warnings do not. path_, the clean mark and the recent
// list change only after both writes have succeeded, so a failed save leaves the route marked as
// unsaved.
bool EditorWindow::saveTo(const QString& path) {
    const std::vector<RouteChecks::Problem>& problems = editor_.problems();
    if (RouteChecks::HasErrors(problems)) {
        QStringList lines;
        for (const RouteChecks::Problem& p : problems)
            if (p.severity == RouteChecks::Severity::Error) lines << QStringLiteral("・") + p.message;
        prompts_.inform(this, QStringLiteral("エラーがあるので保存できません。\n\n") + lines.join(u'\n'));
        return false;
    }
    QString why;
    // Both byte arrays are made before the first write, so a value that cannot be encoded touches
    // no file. An empty optional is a failure explained in `why`; an empty tape array is valid and
    // means there is no broadcast data.
    const std::optional<QByteArray> fare = editor_.document().FareBytes(&why);
    std::optional<QByteArray> tape;
    if (fare) tape = editor_.document().TapeBytes(&why);
    if (!fare || !tape) {
        prompts_.inform(this, QStringLiteral("保存できません。\n") + why);
        return false;
    }
    const QString tapePath = tapePathOf(path);
    // No broadcast data was there and none was made: leave the folder as it was.
    const bool writeTape = !tape->isEmpty() || editor_.document().hadTapeFile || QFileInfo::exists(tapePath);
    // The broadcast data first: when the fare file then fails, the old broadcast data goes
    // back, so the pair on the disk always belongs together.
    std::optional<QByteArray> oldTape;
    if (writeTape && QFileInfo::exists(tapePath)) {
        QString ignored;
        oldTape = readAll(tapePath, &ignored);
    }
    if (writeTape && !writeWhole(tapePath, *tape, &why)) {
        prompts_.inform(this, why);
        return false;
    }
    if (!writeWhole(path, *fare, &why)) {
        if (writeTape) {
            QString ignored;
            if (oldTape)
                writeWhole(tapePath, *oldTape, &ignored);
            else
                QFile::remove(tapePath);
        }
        prompts_.inform(this, why);
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    newNumber_.clear();
    // On a stack that is already clean, as after an import without edits, this sends no signal.
    // The updateTitle call below is what then clears the modified flag and shows the new name.
    editor_.undoStack()->setClean();
    addRecent(path_);
    updateTitle();
    showStatus(QStringLiteral("%1 に保存しました").arg(QDir::toNativeSeparators(path_)));
    return true;
}

bool EditorWindow::save() {
    if (path_.isEmpty()) return saveAs();
    return saveTo(path_);
}

// Asks until the name is one the board can read or the user cancels. A typed 12 becomes 12.hy3 and
// is saved; abc.hy3 is refused and becomes the starting point of the next dialog. A name that
// passes ends the loop even when the save itself fails.
bool EditorWindow::saveAs() {
    QString dir = path_.isEmpty() ? QString() : QFileInfo(path_).path();
    // A route imported from 12.csv has the number 12, and the dialog then proposes 12.hy3.
    if (path_.isEmpty() && !newNumber_.isEmpty())
        dir = QDir(dir).filePath(newNumber_ + QStringLiteral(".hy3"));
    for (;;) {
        QString p = prompts_.saveFile(this, QStringLiteral("名前を付けて保存"), dir, FareFilter);
        if (p.isEmpty()) return false;
        if (QFileInfo(p).suffix().isEmpty()) p += QStringLiteral(".hy3");
        if (!RouteNumberOfBaseName(QFileInfo(p).completeBaseName()).isEmpty() &&
            QFileInfo(p).suffix().compare(QStringLiteral("hy3"), Qt::CaseInsensitive) == 0)
            return saveTo(p);
        prompts_.inform(this, QStringLiteral("運賃表示器は系統番号の名前で読みます。ファイル名は 0～99999 "
                                             "の番号にしてください（例: 12.hy3）。"));
        dir = p;
    }
}

void EditorWindow::addRecent(const QString& path) {
    QSettings s = editorSettings();
    QStringList list = s.value(QStringLiteral("recentFiles")).toStringList();
    // Taking out the old entry first keeps a path from being listed twice and moves a reopened
    // file to the top. With eight entries, a new ninth pushes out the last one.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > MaxRecent)
        list.removeLast();
    s.setValue(QStringLiteral("recentFiles"), list);
    rebuildRecentMenu();
}

void EditorWindow::rebuildRecentMenu() {
    // Does nothing until buildMenus has made the submenu.
    if (!recentMenu_) return;
    recentMenu_->clear();
    const QStringList list = editorSettings().value(QStringLiteral("recentFiles")).toStringList();
    for (int i = 0; i < list.size(); ++i) {
        const QString p = list[i];
        QAction* a =
            recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(p)));
        // The path is captured by value, because the list it came from is gone when the entry is
        // chosen. A file deleted since then stays in the menu, and openFile reports that it cannot
        // be opened.
        connect(a, &QAction::triggered, this, [this, p] {
            if (maybeSave()) openFile(p);
        });
    }
    recentMenu_->setEnabled(!list.isEmpty());
}

// Replaces the route with the stops of a CSV file, all or nothing: one faulty line or more than
// MaxStops records refuses the file and keeps the current route. At most 20 of the errors are
// shown; the count message appears only when the lines themselves were fine.
bool EditorWindow::importCsv(const QString& path) {
    QString why;
    const std::optional<QByteArray> bytes = readAll(path, &why);
    if (!bytes) {
        prompts_.inform(this, why);
        return false;
    }
    const FareCsv::ParseResult r = FareCsv::Parse(*bytes);
    if (!r.ok() || r.records.size() > static_cast<size_t>(Doc::MaxStops)) {
        QStringList lines;
        for (size_t i = 0; i < r.errors.size() && i < 20; ++i)
            lines << r.errors[i].toString();
        if (r.ok())
            lines << QStringLiteral("停留所が%1あります（%2まで）").arg(r.records.size()).arg(Doc::MaxStops);
        prompts_.inform(this, QStringLiteral("%1 を読み込めません。\n").arg(QDir::toNativeSeparators(path)) +
                                  lines.join(u'\n'));
        return false;
    }
    RouteDocument doc;
    for (const FareFile::RawRecord& rec : r.records) {
        EditorStop s;
        // The raw bytes go along with the decoded name. Code page 932 holds some characters under
        // two codes, so the text alone does not tell which one the file used.
        s.name = platform::DecodeCp932(rec.nameBytes);
        s.nameBytes = rec.nameBytes;
        s.keepBytes = true;
        s.ticketNo = rec.ticketNo;
        s.cols = rec.cols;
        doc.stops.push_back(std::move(s));
    }
    const QFileInfo fi(path);
    // The broadcast data of the same route beside the CSV comes along.
    const QString tapePath = fi.dir().filePath(fi.completeBaseName() + QStringLiteral("tp.csv"));
    // 12.csv brings in 12tp.csv. Unlike in openFile, a broadcast file that cannot be opened does
    // not stop the import; the route then comes in without it.
    if (QFileInfo::exists(tapePath))
        if (const std::optional<QByteArray> tape = readAll(tapePath, &why))
            doc.tape = RouteDocument::ReadTape(*tape);
    adoptImported(std::move(doc), RouteNumberOfBaseName(fi.completeBaseName()));
    return true;
}

// Takes over a route that has no fare file of its own yet. With path_ empty, the first save goes
// through saveAs, which proposes suggestedNumber, so no existing file is replaced without the
// dialog. An empty number is allowed; the title then shows a new route.
void EditorWindow::adoptImported(RouteDocument doc, const QString& suggestedNumber) {
    path_.clear();
    newNumber_ = suggestedNumber;
    editor_.Reset(std::move(doc));
    updateTitle();
    if (editor_.stopCount() > 0) stops_->goTo(0, Doc::NameColumn);
}
