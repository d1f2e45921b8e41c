#pragma once

#include "core/editor/RouteEditor.h"

#include <QMainWindow>
#include <functional>
#include <memory>

namespace platform {
class Host;
}

class QAction;
class QDialog;
class QFileSystemWatcher;
class QLockFile;
class QTimer;
class QLabel;
class QListView;
class ProblemsModel;
class QMenu;
class QTabWidget;
class QTableView;
class StopsTable;
class StopsTableModel;
class TapeTableModel;
class SpeechEngine;

// What the editor asks of its surroundings; tests replace each part.
struct EditorPrompts {
    enum class Answer { Save, Discard, Cancel };
    std::function<Answer(QWidget*, const QString&)> askSave;
    std::function<void(QWidget*, const QString&)> inform;
    // A question with its buttons, the first the default; the index of the one pressed,
    // or -1 when the box was closed.
    std::function<int(QWidget*, const QString& text, const QStringList& buttons)> choose;
    std::function<QString(QWidget*, const QString& caption, const QString& dir, const QString& filter)>
        openFile;
    std::function<QString(QWidget*, const QString& caption, const QString& dir, const QString& filter)>
        saveFile;
    std::function<QString(QWidget*, const QString& caption, const QString& dir)> folder;
    // Where the recovery files of unsaved edits are kept; none when empty.
    QString recoveryFolder;
    // Starts a program that outlives the editor. `failed` is called from the event loop when
    // it cannot start, or when it ends with a failure within its first seconds (with what it
    // wrote to its error output).
    using StartFailed = std::function<void(const QString& why)>;
    std::function<void(const QString& program, const QStringList& args, const QString& dir,
                       const StartFailed& failed)>
        start;
    // Runs a dialog of the editor (the fare helper, the GTFS import) and returns its result.
    std::function<int(QDialog*)> exec;
    // The simulator's speech engine, made at the first 試聴.
    std::function<std::unique_ptr<SpeechEngine>()> speech;
    // The desktop's: the speech engine's waits hold `host`'s clock.
    static EditorPrompts Desktop(platform::Host& host);
};

// The route editor's main window: the stops table, the broadcast lines and the
// problems panel over one RouteEditor.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorWindow(EditorPrompts prompts, QWidget* parent = nullptr);
    ~EditorWindow() override;

    RouteEditor* editor() { return &editor_; }
    StopsTable* stopsTable() const { return stops_; }
    QTableView* tapeView() const { return tapeView_; }
    QListView* problemsList() const { return problems_; }
    QTabWidget* tabs() const { return tabs_; }
    const QString& filePath() const { return path_; }
    QString routeNumber() const;

    bool openFile(const QString& path);
    bool saveTo(const QString& path);
    bool save();
    bool saveAs();
    void newRoute();
    // A new route that saves to `path` (a route number .hy3 that does not exist yet).
    bool newRouteAt(const QString& path);
    bool importCsv(const QString& path);
    // Puts a route made elsewhere (an import) into the window as a new, unsaved route.
    void adoptImported(RouteDocument doc, const QString& suggestedNumber, const QString& undoLabel = QString());

    // Edit actions on the stops table.
    void copySelection();
    void cutSelection();
    void pasteClipboard();
    void clearSelection();
    void insertStop();
    void removeStops();
    void moveStops(int delta);
    void removeTapeLines();
    void moveTapeLine(int delta);
    void tryOnBoard();
    // The simulator's command line for the route on the board.
    QStringList boardArguments() const;
    void fillFaresDialog();
    void ticketCountDialog();
    void routePropertiesDialog();
    void importGtfsDialog();

    QAction* action(const QString& objectName) const;
    // Looks at the route's files on the disk and, when another program has changed them,
    // offers to read them again (the watcher calls it; tests may too).
    void checkDisk();
    // Writes the unsaved edits to this window's recovery file (false when there are none
    // or it cannot be written).
    bool writeRecovery();
    // Offers the edits a run that ended without saving left behind; true when restored.
    bool offerRecovery();
    // A signal ends the run: the edits are kept for the next start, and nothing is asked.
    void quitOnSignal();
    bool quitting() const { return quitting_; }
    QString recoveryFile() const;
    static constexpr int RecoveryInterval = 2 * 60 * 1000;
    // N.hy3, Ntp.csv and N.route.json of a fare data file.
    static QStringList routeFiles(const QString& farePath);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QWidget* buildTapePage();
    void updateTitle();
    void refreshProblems();
    void problemActivated(const QModelIndex& index);
    bool maybeSave();
    void addRecent(const QString& path);
    void rebuildRecentMenu();
    void showStatus(const QString& text);
    void speakCurrentLine();
    void generateAnnouncements();
    void showManual();
    void startRecovery();
    void removeRecovery();
    void watchFiles();
    std::vector<QByteArray> diskStamps() const;
    bool changedOnDisk(QStringList* which) const;
    // Asks before a save over files another program has changed since they were read.
    bool mayOverwrite(const QString& path);

    EditorPrompts prompts_;
    RouteEditor editor_;
    StopsTableModel* stopsModel_;
    TapeTableModel* tapeModel_;
    StopsTable* stops_;
    QTableView* tapeView_ = nullptr;
    QListView* problems_;
    ProblemsModel* problemsModel_;
    QTabWidget* tabs_;
    QLabel* countLabel_;
    QMenu* recentMenu_ = nullptr;
    QString path_;
    QString newNumber_; // route number suggested for a route not yet saved
    std::unique_ptr<SpeechEngine> speech_;
    bool speechTried_ = false;
    QDialog* manual_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* diskTimer_ = nullptr;
    std::vector<QByteArray> loaded_; // the route's files as last read or written
    std::vector<QByteArray> seen_;   // as last looked at
    bool askingDisk_ = false;
    QString recoveryName_;
    QTimer* recoveryTimer_ = nullptr;
    std::unique_ptr<QLockFile> recoveryLock_;
    bool restored_ = false; // edits from a recovery file: unsaved though the history is empty
    bool quitting_ = false;
};
