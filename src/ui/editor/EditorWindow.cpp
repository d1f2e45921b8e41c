/*
 * Runs the route editor's main window: two tabs over one shared editor_, a dock that lists the
 * route's problems, and the menus and toolbar that act on them. The tables work through their
 * models; editor_ reports back through problemsChanged and its undo stack, which renew the problem
 * list, the title and the unsaved mark. That mark decides whether maybeSave asks before New, Open,
 * CSV import or closing goes on. Apart from the about box, the questions, file dialogs, the
 * board's process and the speech engine are reached through the EditorPrompts callbacks, whose
 * desktop set is built here.
 */
#include "ui/editor/EditorWindow.h"

#include "core/editor/StopsTableModel.h"
#include "core/editor/TapeTableModel.h"
#include "ui/app/FirstRun.h"
#include "ui/editor/EditorIcon.h"
#include "ui/editor/ProblemsModel.h"
#include "ui/editor/StopsTable.h"
#include "ui/sound/SpeechEngines.h"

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
#include <QListView>
#include <QLockFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolBar>

using Doc = RouteDocument;

namespace {

const QString AppTitle = QStringLiteral("Faravel 路線エディター");
const QString FareFilter = QStringLiteral("運賃データ (*.hy3)");

} // namespace

// Fills in the callbacks with real dialogs and processes. The speech callback keeps a reference to
// host, so host must outlive every copy of the returned prompts.
EditorPrompts EditorPrompts::Desktop(platform::Host& host) {
    EditorPrompts p;
    p.askSave = [](QWidget* owner, const QString& text) {
        const auto b = QMessageBox::question(owner, AppTitle, text,
                                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                             QMessageBox::Save);
        // Anything but Save or Discard counts as Cancel. Escape and the box's close button also
        // end here, because Qt maps them to the Cancel button.
        return b == QMessageBox::Save      ? Answer::Save
               : b == QMessageBox::Discard ? Answer::Discard
                                           : Answer::Cancel;
    };
    p.inform = [](QWidget* owner, const QString& text) { QMessageBox::warning(owner, AppTitle, text); };
    // Returns the index of the pressed button in `buttons`, so callers depend on the order in
    // which they pass the captions.
    p.choose = [](QWidget* owner, const QString& text, const QStringList& buttons) {
        QMessageBox box(QMessageBox::Question, AppTitle, text, QMessageBox::NoButton, owner);
        std::vector<QAbstractButton*> made;
        made.reserve(static_cast<size_t>(buttons.size()));
        // Only the last of several buttons gets the reject role, which makes it the one Escape
        // presses: with three captions Escape returns 2. A single caption keeps the accept role
        // and Escape returns 0.
        for (int i = 0; i < buttons.size(); ++i)
            made.push_back(box.addButton(buttons[i], i + 1 == buttons.size() && i > 0
                                                         ? QMessageBox::RejectRole
                                                         : QMessageBox::AcceptRole));
        // Enter presses the first button. The check is needed because front() on an empty vector
        // is undefined.
        if (!made.empty()) box.setDefaultButton(qobject_cast<QPushButton*>(made.front()));
        box.exec();
        const auto at = std::find(made.begin(), made.end(), box.clickedButton());
        // With no captions Qt adds a button of its own, which is not in `made`, so the answer is
        // -1.
        return at == made.end() ? -1 : static_cast<int>(at - made.begin());
    };
    p.openFile = [](QWidget* owner, const QString& caption, const QString& dir, const QString& filter) {
        // A cancelled dialog gives an empty string, which the menu actions take as "do nothing".
        // The save and folder dialogs below answer the same way.
        return QFileDialog::getOpenFileName(owner, caption, dir, filter);
    };
    p.saveFile = [](QWidget* owner, const QString& caption, const QString& dir, const QString& filter) {
        return QFileDialog::getSaveFileName(owner, caption, dir, filter);
    };
    p.folder = [](QWidget* owner, const QString& caption, const QString& dir) {
        return QFileDialog::getExistingDirectory(owner, caption, dir);
    };
    // Returns at once, before it is known whether the program runs; a failure arrives later
    // through `failed`. The handlers capture by value, so they hold their own copy of `failed` and
    // share `log` and `early` after this call has ended.
    p.start = [](const QString& program, const QStringList& args, const QString& dir,
                 const EditorPrompts::StartFailed& failed) {
        // Never deleted while it runs (that would end it): the board outlives the editor.
        auto* process = new QProcess;
        process->setProgram(program);
        process->setArguments(args);
        process->setWorkingDirectory(dir);
        // Input and output are tied to the null device. Output sent to a pipe nobody reads would
        // pile up in the editor's memory, and the pipe would break when the editor ends.
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        // Its error output goes to a file, not a pipe that would break when the editor ends.
        auto log =
            std::make_shared<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("faravel-board-XXXXXX")));
        // A temporary file has a name only once it is open. If opening fails the program is still
        // started, and a later report simply has no error text, as reading the closed file gives
        // nothing.
        if (log->open()) process->setStandardErrorFile(log->fileName());
        auto early = std::make_shared<bool>(true);
        QObject::connect(process, &QProcess::errorOccurred, process, [=](QProcess::ProcessError e) {
            // A crash also raises errorOccurred, but finished follows it and handles it there.
            // After FailedToStart no finished comes, so this branch must both report and delete
            // the process.
            if (e != QProcess::FailedToStart) return;
            // Both values go into one arg() call, so a "%2" inside the program's path is not taken
            // for the second placeholder.
            failed(QStringLiteral("運賃表示器（%1）を起動できませんでした: %2")
                       .arg(QDir::toNativeSeparators(program), process->errorString()));
            process->deleteLater();
        });
        QObject::connect(process, &QProcess::finished, process, [=](int code, QProcess::ExitStatus status) {
            // Exit code 1 after one second is reported, as is a crash in that time. Exit code 0 is
            // not, and neither is anything after three seconds, when the timer has cleared
            // `early`.
            if (*early && (status == QProcess::CrashExit || code != 0)) {
                log->seek(0);
                // At most the first 4000 bytes are shown, so a talkative program can't make the
                // message box too large. They are decoded in the system's own encoding.
                const QString said = QString::fromLocal8Bit(log->read(4000)).trimmed();
                failed((status == QProcess::CrashExit
                            ? QStringLiteral("運賃表示器が起動してすぐに異常終了しました。")
                            : QStringLiteral("運賃表示器が起動してすぐに終了しました（終了コード %1）。")
                                  .arg(code)) +
                       (said.isEmpty() ? QString() : QStringLiteral("\n\n") + said));
            }
            // Runs for good and bad endings alike. Deletion is deferred because the process is
            // still emitting the signal being handled.
            process->deleteLater();
        });
        // After its first seconds the board has started: what it says later is its own.
        QTimer::singleShot(3000, process, [early, log] {
            *early = false;
            if (log->isOpen()) QFile::remove(log->fileName()); // its open file lives on, nameless
        });
        process->start();
    };
    p.exec = [](QDialog* dialog) { return dialog->exec(); };
    // The engine is made when the callback is called, not when the prompts are built.
    p.speech = [&host] { return SpeechEngines::Create(host); };
    p.recoveryFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                           .filePath(QStringLiteral("faravel/recovery"));
    return p;
}

// Widgets and models come first, then menus, then connections. newRoute comes last, so that the
// signals it may cause find the problem model, the count label and the actions in place.
EditorWindow::EditorWindow(EditorPrompts prompts, QWidget* parent)
    : QMainWindow(parent), prompts_(std::move(prompts)), stopsModel_(new StopsTableModel(&editor_, this)),
      tapeModel_(new TapeTableModel(&editor_, this)), stops_(new StopsTable(stopsModel_)),
      problems_(new QListView), problemsModel_(nullptr), tabs_(new QTabWidget), countLabel_(new QLabel) {
    setObjectName(QStringLiteral("EditorWindow"));
    QIcon icon;
    // The icon is drawn afresh at each size rather than scaled from one picture, which keeps the
    // small ones sharp.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(EditorIcon::Draw(size)));
    setWindowIcon(icon);
    // The order of the tabs matters: problemActivated selects the stops as index 0 and the
    // announcements as index 1.
    tabs_->addTab(stops_, QStringLiteral("停留所と運賃"));
    tabs_->addTab(buildTapePage(), QStringLiteral("放送"));
    setCentralWidget(tabs_);

    auto* dock = new QDockWidget(QStringLiteral("問題"), this);
    // refreshProblems finds the dock by this name to put the counts in its title.
    dock->setObjectName(QStringLiteral("problemsDock"));
    dock->setWidget(problems_);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                      QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    problems_->setObjectName(QStringLiteral("problems"));
    problems_->setIconSize(QSize(16, 16));
    problems_->setUniformItemSizes(true);
    problems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    problemsModel_ = new ProblemsModel(style()->standardIcon(QStyle::SP_MessageBoxCritical),
                                       style()->standardIcon(QStyle::SP_MessageBoxWarning), this);
    problems_->setModel(problemsModel_);
    // Where the platform activates on a single click, both signals arrive for one click. The
    // second jump goes to the same place, so this does no harm.
    connect(problems_, &QListView::activated, this, &EditorWindow::problemActivated);
    connect(problems_, &QListView::clicked, this, &EditorWindow::problemActivated);
    statusBar()->addPermanentWidget(countLabel_);

    // Needs stops_, whose language column state sets a menu check mark, and must come before the
    // lookup of "viewMenu" below, which it creates.
    buildMenus();
    dock->toggleViewAction()->setText(QStringLiteral("問題の一覧"));
    if (QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("viewMenu")))
        view->addAction(dock->toggleViewAction());

    // A typed value that was refused is lost to the user unless said plainly; said after
    // the cell's editor has closed.
    auto refused = [this](const QString& why) { prompts_.inform(this, why); };
    connect(stopsModel_, &StopsTableModel::refused, this, refused, Qt::QueuedConnection);
    connect(tapeModel_, &TapeTableModel::refused, this, refused, Qt::QueuedConnection);
    connect(stops_, &StopsTable::clearRequested, this, &EditorWindow::clearSelection);
    connect(stops_, &StopsTable::nameTyping, this, [this](const QString& problem) {
        if (problem.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(problem);
    });
    connect(&editor_, &RouteEditor::problemsChanged, this, &EditorWindow::refreshProblems);
    // Both signals are needed. A save can make the history clean without moving the index, while a
    // second edit moves the index and may change the stop count without changing the clean state.
    connect(editor_.undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);
    connect(editor_.undoStack(), &QUndoStack::indexChanged, this, &EditorWindow::updateTitle);
    // What the status bar said was about the route before this step.
    connect(editor_.undoStack(), &QUndoStack::indexChanged, statusBar(), &QStatusBar::clearMessage);
    startRecovery();
    resize(1180, 720);
    resizeDocks({dock}, {140}, Qt::Vertical);
    newRoute();
}

// Members are destroyed before the QMainWindow base deletes its child widgets. Left to that order,
// the views and models would outlive editor_, which they point to, so they are taken down by hand
// here.
EditorWindow::~EditorWindow() {
    // The history's clearing at the editor's end is no edit of this window's.
    disconnect(editor_.undoStack(), nullptr, this, nullptr);
    disconnect(editor_.undoStack(), nullptr, statusBar(), nullptr);
    // The views ask their models, and the models the editor, until they are gone: both
    // go before the editor member does.
    delete takeCentralWidget();
    // Deleting a model also removes it from this window's children, so the base class does not
    // delete it a second time.
    delete stopsModel_;
    delete tapeModel_;
}

// Gives null for an unknown name. buildMenus uses the result without a check, so a name looked up
// there must match an object name set earlier in that method.
QAction* EditorWindow::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

void EditorWindow::buildMenus() {
    // Adds one menu entry and names it so that action() can find it. An empty key means no
    // shortcut; a standard key such as QKeySequence::Open becomes the platform's primary binding.
    auto add = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& key,
                      auto slot) {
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
        // Asked before the file dialog. Answering Discard throws nothing away yet: if the file
        // dialog is then cancelled, the route stays and is still marked as changed.
        if (!maybeSave()) return;
        const QString p = prompts_.openFile(
            this, QStringLiteral("運賃データを開く"),
            path_.isEmpty() ? FirstRun::EditorFolder() : QFileInfo(path_).path(), FareFilter);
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
    // Goes through closeEvent, so quitting from the menu asks the same question as the window's
    // close button.
    add(file, "actQuit", QStringLiteral("終了(&X)"), QKeySequence::Quit, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    // The undo stack keeps this action and the redo one up to date: it disables them when there is
    // no step to take and adds the step's name after the given text.
    QAction* undo = editor_.undoStack()->createUndoAction(this, QStringLiteral("元に戻す"));
    undo->setObjectName(QStringLiteral("actUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = editor_.undoStack()->createRedoAction(this, QStringLiteral("やり直し"));
    redo->setObjectName(QStringLiteral("actRedo"));
    // Ctrl+Y is listed as well for platforms whose primary redo key is a different one, such as
    // Ctrl+Shift+Z.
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
    QAction* extra = view->addAction(QStringLiteral("運賃の後の列を表示（ふつうは51～150列）"));
    extra->setObjectName(QStringLiteral("actExtraColumns"));
    extra->setCheckable(true);
    connect(extra, &QAction::toggled, this, [this](bool on) { stops_->setExtraColumnsShown(on); });
    QAction* languages = view->addAction(QStringLiteral("ほかの言語の停留所名を表示(&L)"));
    languages->setObjectName(QStringLiteral("actLanguageColumns"));
    languages->setCheckable(true);
    // Set before toggled is connected, so taking over the table's state does not send it back to
    // the table.
    languages->setChecked(stops_->languageColumnsShown());
    connect(languages, &QAction::toggled, this, [this](bool on) { stops_->setLanguageColumnsShown(on); });
    // The link runs both ways but cannot loop: setChecked with the value the action already has
    // emits no toggled.
    connect(stops_, &StopsTable::languageColumnsShownChanged, languages, &QAction::setChecked);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    add(tools, "actFillTickets", QStringLiteral("整理券番号を1から順に付ける（終点はなし）"), QKeySequence(),
        [this] { editor_.FillTicketNumbers(); });
    add(tools, "actFillFares", QStringLiteral("運賃を作る(&F)…"), QKeySequence(),
        [this] { fillFaresDialog(); });
    add(tools, "actNotIssuedZero", QStringLiteral("未発行の欄を0にする（表示なし）"), QKeySequence(),
        [this] { editor_.FillNotIssued(0); });
    add(tools, "actNotIssuedMinus", QStringLiteral("未発行の欄を−1にする"), QKeySequence(),
        [this] { editor_.FillNotIssued(-1); });
    add(tools, "actGenerateTape", QStringLiteral("停留所名から放送を作る"), QKeySequence(),
        [this] { generateAnnouncements(); });
    add(tools, "actTicketCount", QStringLiteral("整理券の数(&N)..."), QKeySequence(), [this] { ticketCountDialog(); });
    add(tools, "actRouteProperties", QStringLiteral("系統の設定(&P)…"), QKeySequence(),
        [this] { routePropertiesDialog(); });
    tools->addSeparator();
    QAction* board = add(tools, "actTryOnBoard", QStringLiteral("運賃表示器で試す(&B)"),
                         QKeySequence(Qt::Key_F5), [this] { tryOnBoard(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    add(help, "actManual", QStringLiteral("使い方(&M)"), QKeySequence::HelpContents,
        [this] { showManual(); });
    add(help, "actAbout", QStringLiteral("バージョン情報(&A)"), QKeySequence(), [this] {
        QMessageBox::about(this, QStringLiteral("バージョン情報"),
                           QStringLiteral("<p><b>%1</b></p><p>バージョン %2</p>"
                                          "<p>Faravel 運賃表示器の系統（運賃データ N.hy3 と放送データ "
                                          "Ntp.csv）を作り、直すプログラムです。</p>")
                               .arg(AppTitle, QStringLiteral(FARAVEL_VERSION)));
    });

    // Toolbar captions without the menus' access keys.
    const std::pair<const char*, QString> captions[] = {
        {"actOpen", QStringLiteral("開く")},
        {"actSave", QStringLiteral("保存")},
        {"actInsertStop", QStringLiteral("停留所を挿入")},
        {"actRemoveStops", QStringLiteral("停留所を削除")},
        {"actTryOnBoard", QStringLiteral("▶ 運賃表示器で試す")},
    };
    // The icon text is what the toolbar buttons show; the menus keep the full text with its access
    // key.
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

// With a file open the number is its name without the last suffix: "12.hy3" gives "12" and
// "1.2.hy3" gives "1.2". Without one it is newNumber_, which may be empty; callers then write
// "新しい系統".
QString EditorWindow::routeNumber() const {
    if (path_.isEmpty()) return newNumber_;
    return QFileInfo(path_).completeBaseName();
}

void EditorWindow::updateTitle() {
    const QString number = routeNumber();
    const QString route =
        number.isEmpty() ? QStringLiteral("新しい系統") : QStringLiteral("系統 %1").arg(number);
    // Qt shows its unsaved mark in place of "[*]". The title must hold that placeholder before
    // setWindowModified is called, or Qt prints a warning.
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(route, AppTitle));
    // maybeSave relies on this flag, so updateTitle must run after a change to path_ or restored_.
    // A route without a file that has 30 stops counts as unsaved even with a clean history; one
    // with no stops does not.
    setWindowModified(!editor_.undoStack()->isClean() || restored_ ||
                      (path_.isEmpty() && editor_.stopCount() > 0));
    countLabel_->setText(QStringLiteral("停留所 %1 / %2").arg(editor_.stopCount()).arg(FareFile::MaxRecords));
}

// The text stays for eight seconds at most, as a step in the undo history clears it at once. A
// message about an edit must therefore be shown after the edit.
void EditorWindow::showStatus(const QString& text) {
    statusBar()->showMessage(text, 8000);
}

void EditorWindow::refreshProblems() {
    const std::vector<RouteChecks::Problem>& problems = editor_.problems();
    problemsModel_->setProblems(problems);
    int errors = 0;
    for (const RouteChecks::Problem& p : problems)
        errors += p.severity == RouteChecks::Severity::Error;
    // Whatever is not an error counts as a warning: five problems with two errors give "エラー 2・注意
    // 3".
    const int warnings = static_cast<int>(problems.size()) - errors;
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("problemsDock")))
        dock->setWindowTitle(errors + warnings == 0
                                 ? QStringLiteral("問題（なし）")
                                 : QStringLiteral("問題（エラー %1・注意 %2）").arg(errors).arg(warnings));
    updateTitle();
}

// Leads from a problem to its place in the route. A negative number means the problem has no such
// place; an announcement line is tried first, then a stop row, and with neither nothing moves.
void EditorWindow::problemActivated(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int row = index.data(ProblemsModel::RowRole).toInt();
    const int col = index.data(ProblemsModel::ColumnRole).toInt();
    const int line = index.data(ProblemsModel::TapeLineRole).toInt();
    if (line >= 0) {
        tabs_->setCurrentIndex(1);
        tapeView_->setFocus();
        tapeView_->setCurrentIndex(tapeModel_->index(line, TapeTableModel::TextColumn));
        return;
    }
    if (row >= 0) {
        tabs_->setCurrentIndex(0);
        // A problem that concerns a whole row has no column: row 7 with column -1 goes to row 7,
        // column 0.
        stops_->goTo(row, std::max(col, 0));
    }
}

// True means the caller may replace or drop the current route. It changes nothing itself unless
// the user chooses to save.
bool EditorWindow::maybeSave() {
    // While quitting_ is set, the actions that ask here stop without a question. closeEvent tests
    // the flag first, so that closing still goes through.
    if (quitting_) return false;
    if (!isWindowModified()) return true;
    switch (prompts_.askSave(this, QStringLiteral("%1 に保存していない変更があります。保存しますか？")
                                       .arg(routeNumber().isEmpty()
                                                ? QStringLiteral("新しい系統")
                                                : QStringLiteral("系統 %1").arg(routeNumber())))) {
    case EditorPrompts::Answer::Save:
        // A save that does not succeed returns false and so also stops the caller, which keeps the
        // unsaved route in the window.
        return save();
    case EditorPrompts::Answer::Discard:
        return true;
    case EditorPrompts::Answer::Cancel:
        return false;
    }
    // Reached only if the prompt returns a value outside the three answers; it is treated like
    // Cancel.
    return false;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // The order of the test matters: with quitting_ set, maybeSave would return false and the
    // window would refuse to close.
    if (quitting_ || maybeSave()) {
        if (speech_) speech_->Stop();
        // Skipped on the quitting_ path, where the user was not asked here about unsaved changes.
        // After a normal close they have been saved or discarded, or there were none.
        if (!quitting_) removeRecovery();
        event->accept();
    } else {
        // Ignoring the event keeps the window open, with the route and its history untouched.
        event->ignore();
    }
}
