// The editor window's recovery file: unsaved edits written every few minutes and when a
// signal ends the run, offered back at the next start.
#include "core/editor/RouteRecovery.h"
#include "core/platform/RuntimeError.h"
#include "core/platform/SaveFile.h"
#include "ui/editor/EditorWindow.h"
#include "ui/editor/StopsTable.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>

namespace {

// Each window of each run has a file of its own, locked while the window lives.
QString recoveryName() {
    static int windows = 0;
    return QStringLiteral("editor-%1-%2").arg(QCoreApplication::applicationPid()).arg(++windows);
}

} // namespace

void EditorWindow::startRecovery() {
    recoveryName_ = recoveryName();
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setInterval(RecoveryInterval);
    connect(recoveryTimer_, &QTimer::timeout, this, [this] {
        if (isWindowModified()) writeRecovery();
    });
    recoveryTimer_->start();
    // Back where it was saved, the edits need no recovery.
    connect(editor_.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (clean && !restored_) removeRecovery();
    });
}

QString EditorWindow::recoveryFile() const {
    if (prompts_.recoveryFolder.isEmpty()) return QString();
    return QDir(prompts_.recoveryFolder).filePath(recoveryName_ + QStringLiteral(".json"));
}

bool EditorWindow::writeRecovery() {
    const QString file = recoveryFile();
    if (file.isEmpty() || !isWindowModified()) return false;
    if (!recoveryLock_) {
        QDir().mkpath(prompts_.recoveryFolder);
        recoveryLock_ = std::make_unique<QLockFile>(
            QDir(prompts_.recoveryFolder).filePath(recoveryName_ + QStringLiteral(".lock")));
        recoveryLock_->setStaleLockTime(0);
        if (!recoveryLock_->tryLock(0)) {
            recoveryLock_.reset();
            return false;
        }
    }
    RouteRecovery r;
    r.doc = editor_.document();
    r.path = path_;
    r.newNumber = newNumber_;
    r.disk = loaded_;
    r.written = QDateTime::currentDateTime();
    try {
        platform::SaveFile(file, r.Write());
    } catch (const platform::RuntimeError&) {
        return false; // a full disk: the next round tries again
    }
    return true;
}

void EditorWindow::removeRecovery() {
    const QString file = recoveryFile();
    if (!file.isEmpty()) QFile::remove(file);
}

bool EditorWindow::offerRecovery() {
    if (prompts_.recoveryFolder.isEmpty()) return false;
    QDir dir(prompts_.recoveryFolder);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("editor-*.json")}, QDir::Files, QDir::Time);
    for (const QFileInfo& fi : files) {
        if (fi.completeBaseName() == recoveryName_) continue;
        // A file whose run is still going is that run's.
        QLockFile lock(dir.filePath(fi.completeBaseName() + QStringLiteral(".lock")));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) continue;
        QFile f(fi.filePath());
        QString why;
        std::optional<RouteRecovery> r;
        if (f.open(QIODevice::ReadOnly)) r = RouteRecovery::Read(f.readAll(), &why);
        f.close();
        if (!r) {
            QFile::remove(fi.filePath());
            continue;
        }
        const QString route = !r->path.isEmpty()       ? QDir::toNativeSeparators(r->path)
                              : r->newNumber.isEmpty() ? QStringLiteral("新しい系統")
                                                       : QStringLiteral("新しい系統 %1").arg(r->newNumber);
        const int choice = prompts_.choose(
            this,
            QStringLiteral(
                "前回、保存しないで終わった編集があります。\n\n%1（%2、停留所 %3）\n\n復元しますか？")
                .arg(route, r->written.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                .arg(r->doc.stops.size()),
            {QStringLiteral("復元する"), QStringLiteral("捨てる"), QStringLiteral("あとで")});
        if (quitting_) return false; // a signal came while it asked: the file stays for next time
        if (choice == 2 || choice < 0) continue;
        QFile::remove(fi.filePath());
        if (choice == 1) continue;
        path_ = r->path;
        newNumber_ = r->newNumber;
        editor_.Reset(std::move(r->doc));
        watchFiles();
        // The disk as it was when the edits began, so that a save asks when it changed since.
        if (r->disk.size() == loaded_.size()) loaded_ = r->disk;
        restored_ = true;
        updateTitle();
        if (editor_.stopCount() > 0) stops_->goTo(0, RouteDocument::NameColumn);
        // The restored edits are this run's now.
        writeRecovery();
        return true;
    }
    return false;
}

void EditorWindow::quitOnSignal() {
    // No question can be answered now: the edits go to the recovery file and stay there.
    writeRecovery();
    quitting_ = true;
    close();
    // Also out of a question or dialog that is open now.
    QCoreApplication::exit(0);
}
