// The editor window and the route's files on the disk: another program (a second editor,
// faretool, a sync tool) may change them while they are open.
#include "ui/editor/EditorWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

// What a file holds, enough to tell another version of it; a device or FIFO is never read.
QByteArray stampOf(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.exists()) return QByteArrayLiteral("none");
    if (!fi.isFile()) return QByteArrayLiteral("special");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArrayLiteral("unreadable");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

} // namespace

QStringList EditorWindow::routeFiles(const QString& farePath) {
    const QFileInfo fi(farePath);
    const QDir dir = fi.dir();
    return {fi.absoluteFilePath(), dir.filePath(fi.completeBaseName() + QStringLiteral("tp.csv")),
            dir.filePath(fi.completeBaseName() + QStringLiteral(".route.json"))};
}

std::vector<QByteArray> EditorWindow::diskStamps() const {
    std::vector<QByteArray> out;
    if (path_.isEmpty()) return out;
    for (const QString& p : routeFiles(path_))
        out.push_back(stampOf(p));
    return out;
}

void EditorWindow::watchFiles() {
    loaded_ = seen_ = diskStamps();
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        diskTimer_ = new QTimer(this);
        diskTimer_->setSingleShot(true);
        // A save elsewhere is several writes and renames: look once they are done.
        diskTimer_->setInterval(250);
        connect(diskTimer_, &QTimer::timeout, this, &EditorWindow::checkDisk);
        connect(watcher_, &QFileSystemWatcher::fileChanged, diskTimer_, qOverload<>(&QTimer::start));
        connect(watcher_, &QFileSystemWatcher::directoryChanged, diskTimer_, qOverload<>(&QTimer::start));
    }
    if (const QStringList old = watcher_->files() + watcher_->directories(); !old.isEmpty())
        watcher_->removePaths(old);
    if (path_.isEmpty()) return;
    // The folder too: a file replaced by a rename is a new file the watch on the old one misses.
    QStringList paths{QFileInfo(path_).absolutePath()};
    for (const QString& p : routeFiles(path_))
        if (QFileInfo(p).isFile()) paths << p;
    watcher_->addPaths(paths);
}

bool EditorWindow::changedOnDisk(QStringList* which) const {
    const std::vector<QByteArray> now = diskStamps();
    if (now.size() != loaded_.size()) return false;
    const QStringList files = routeFiles(path_);
    bool changed = false;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != loaded_[i]) {
            changed = true;
            if (which) *which << QFileInfo(files[static_cast<int>(i)]).fileName();
        }
    return changed;
}

void EditorWindow::checkDisk() {
    if (askingDisk_ || path_.isEmpty()) return;
    const std::vector<QByteArray> now = diskStamps();
    if (now == seen_) return;
    seen_ = now;
    // Files put back as they were, or renamed over themselves, are no news.
    QStringList which;
    if (!changedOnDisk(&which)) return;
    askingDisk_ = true;
    const bool modified = isWindowModified();
    const int choice = prompts_.choose(
        this,
        QStringLiteral("%1 がほかのプログラムで変更されました。\n\n%2")
            .arg(which.join(QStringLiteral("・")),
                 modified ? QStringLiteral("読み直すと、このエディターで保存していない変更は失われます。"
                                           "続けると、保存するときに上書きするか尋ねます。")
                          : QStringLiteral("読み直しますか？")),
        {QStringLiteral("読み直す"), QStringLiteral("このまま編集を続ける")});
    askingDisk_ = false;
    if (choice == 0) openFile(path_);
    // A watch on a file replaced since is a watch on nothing.
    if (watcher_) {
        for (const QString& p : routeFiles(path_))
            if (QFileInfo(p).isFile() && !watcher_->files().contains(p)) watcher_->addPath(p);
    }
}

bool EditorWindow::mayOverwrite(const QString& path) {
    QStringList which;
    if (path_.isEmpty() || QFileInfo(path).absoluteFilePath() != path_ || !changedOnDisk(&which)) return true;
    const int choice = prompts_.choose(
        this,
        QStringLiteral("%1 は、開いた後にほかのプログラムで変更されています。上書きすると、その変更は"
                       "失われます。")
            .arg(which.join(QStringLiteral("・"))),
        {QStringLiteral("上書き保存"), QStringLiteral("読み直す（この編集を捨てる）"),
         QStringLiteral("キャンセル")});
    if (choice == 1) openFile(path_);
    return choice == 0;
}
