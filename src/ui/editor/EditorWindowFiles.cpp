// The editor window's files: new, open, save, recent files and the CSV import.
#include "core/platform/Cp932.h"
#include "core/platform/InputFile.h"
#include "core/platform/RuntimeError.h"
#include "core/platform/SaveTogether.h"
#include "core/stepping/FareCsv.h"
#include "ui/app/FirstRun.h"
#include "ui/editor/EditorWindow.h"
#include "ui/editor/StopsTable.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>

using Doc = RouteDocument;

namespace {

const QString FareFilter = QStringLiteral("運賃データ (*.hy3)");
constexpr int MaxRecent = 8;

// In the simulator's folder (~/.config/faravel); what an older editor kept in
// ~/.config/Faravel moves there the first time.
void moveOldSettings() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("faravel"),
                QStringLiteral("faravel-editor"));
    // The move is tried only while the new file does not exist, so settings already kept there are
    // not overwritten by the old ones.
    if (!QFileInfo::exists(s.fileName())) {
        QSettings old(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Faravel"),
                      QStringLiteral("faravel-editor"));
        if (old.fileName() != s.fileName() && QFileInfo::exists(old.fileName())) {
            for (const QString& key : old.allKeys())
                s.setValue(key, old.value(key));
            // sync() writes now, so that status() can tell whether the copy went through; the old
            // file is deleted only then.
            s.sync();
            if (s.status() == QSettings::NoError) {
                const QString oldFile = old.fileName();
                QFile::remove(oldFile);
                QDir().rmdir(QFileInfo(oldFile).path()); // only when nothing else is left there
            }
        }
    }
}

// The recent files list is reached through this function, so the move comes before the first read.
// QSettings cannot be copied: returning a temporary builds the object directly in the caller,
// while returning a named local would not compile.
QSettings editorSettings() {
    moveOldSettings();
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("faravel"),
                     QStringLiteral("faravel-editor"));
}

// 12.hy3 gives 12tp.csv. routeFiles() builds the same name for the watch on the disk, so the two
// must change together.
QString tapePathOf(const QString& farePath) {
    const QFileInfo fi(farePath);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral("tp.csv"));
}

// Far more than any route or its broadcast data holds.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

// On failure it returns nullopt and puts the reason in *why, so why must not be null; on success
// *why is left alone.
std::optional<QByteArray> readAll(const QString& path, QString* why) {
    platform::InputBytes in = platform::ReadInputFile(path, MaxFileBytes);
    const QString name = QDir::toNativeSeparators(path);
    switch (in.problem) {
    case platform::InputProblem::None:
        return std::move(in.bytes);
    case platform::InputProblem::NotAFile:
        *why = QStringLiteral("%1 はファイルではありません（フォルダー、デバイスや FIFO は読めません）。")
                   .arg(name);
        break;
    case platform::InputProblem::TooLarge:
        *why =
            QStringLiteral("%1 は大きすぎます（%2 MB まで）。").arg(name).arg(MaxFileBytes / (1024 * 1024));
        break;
    default:
        *why = QStringLiteral("%1 を開けません: %2").arg(name, in.error);
        break;
    }
    return std::nullopt;
}

// What a failed save of the route's files tells: whether they are still as they were.
QString saveFailure(const platform::SaveTogetherError& e) {
    const QString text = QStringLiteral("%1 を保存できません（エラー %2: %3）。")
                             .arg(QDir::toNativeSeparators(e.path()))
                             .arg(e.number())
                             .arg(e.description());
    // The promise in the second text is kept by openFile(), which calls SettleSave() before it
    // reads either file.
    if (e.unchanged()) return text + QStringLiteral("前のファイルはそのまま残っています。");
    return text + QStringLiteral("前のファイルに戻すこともできませんでした。運賃データと放送データは、"
                                 "次に開くときにどちらも新しい内容か、どちらも前の内容にそろえられます。");
}

} // namespace

void EditorWindow::newRoute() {
    // Nothing is asked here about unsaved edits. path_ must be empty before watchFiles() runs,
    // which then only drops the old watches and leaves no stamps to compare.
    path_.clear();
    newNumber_.clear();
    restored_ = false;
    removeRecovery();
    editor_.Reset(RouteDocument{});
    updateTitle();
    watchFiles();
}

bool EditorWindow::newRouteAt(const QString& path) {
    const QFileInfo fi(path);
    if (RouteNumberOfBaseName(fi.completeBaseName()).isEmpty() ||
        fi.suffix().compare(QStringLiteral("hy3"), Qt::CaseInsensitive) != 0) {
        prompts_.inform(
            this, QStringLiteral(
                      "%1 はありません。新しい系統は 0～99999 の番号の名前にしてください（例: 12.hy3）。")
                      .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    newRoute();
    // Set after newRoute(), which clears path_. Title and watch are then done again for the new
    // path: files that do not exist are stamped "none", so one made by another program in the
    // meantime is noticed before a save goes over it.
    path_ = fi.absoluteFilePath();
    updateTitle();
    watchFiles();
    showStatus(
        QStringLiteral("新しい系統です。保存すると %1 ができます。").arg(QDir::toNativeSeparators(path_)));
    return true;
}

// Everything is read into locals first. path_, the document and the recovery file are touched only
// when the reads are done, so a failed open leaves the window's route as it was. The fare file
// must be readable, and so must the broadcast file if there is one; a bad profile is only locked
// and the route opens without it.
bool EditorWindow::openFile(const QString& path) {
    // A save of the route that stopped half way is made whole before either file is read.
    platform::SettleSave(path);
    platform::SettleSave(tapePathOf(path));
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
        // Lets saveTo() write the broadcast file even when all its lines have been removed.
        doc.hadTapeFile = true;
    }
    const QString profilePath = RouteProfile::PathFor(path);
    if (QFileInfo::exists(profilePath)) {
        std::optional<RouteProfile> profile;
        if (const std::optional<QByteArray> bytes = readAll(profilePath, &why))
            profile = RouteProfile::Read(*bytes, &why);
        if (profile) {
            doc.SetProfile(std::move(*profile));
        } else {
            // Nothing it holds may be lost: a save leaves it as it is.
            doc.profileLocked = true;
            prompts_.inform(this, QStringLiteral("%1 を読めないので、よみなどを使わずに開きます。保存しても"
                                                 "このファイルは変えません。\n%2")
                                      .arg(QDir::toNativeSeparators(profilePath), why));
        }
    }
    // Kept absolute: mayOverwrite() compares it with an absolute path, and a relative one would
    // never match, so the question would be skipped.
    path_ = QFileInfo(path).absoluteFilePath();
    newNumber_.clear();
    restored_ = false;
    removeRecovery();
    editor_.Reset(std::move(doc));
    addRecent(path_);
    updateTitle();
    watchFiles();
    if (editor_.stopCount() > 0) stops_->goTo(0, Doc::NameColumn);
    if (RouteNumberOfBaseName(QFileInfo(path).completeBaseName()).isEmpty())
        prompts_.inform(this, QStringLiteral("%1 は系統番号の名前ではないので、運賃表示器からは読めません。"
                                             "名前を付けて保存で番号.hy3 にしてください（例: 12.hy3）。")
                                  .arg(QFileInfo(path).fileName()));
    return true;
}

bool EditorWindow::saveTo(const QString& path) {
    const std::vector<RouteChecks::Problem>& problems = editor_.problems();
    if (RouteChecks::HasErrors(problems)) {
        QStringList lines;
        for (const RouteChecks::Problem& p : problems)
            if (p.severity == RouteChecks::Severity::Error) lines << QStringLiteral("・") + p.message;
        prompts_.inform(this, QStringLiteral("エラーがあるので保存できません。\n\n") + lines.join(u'\n'));
        return false;
    }
    // The answer is also false after the user chose to read the files again, since the edits this
    // save was meant for have been given up.
    if (!mayOverwrite(path)) return false;
    QString why;
    // Both files are turned into bytes before anything is written, so a failure here leaves the
    // disk alone. The broadcast data is tried only when the fare data worked, so why holds the
    // first failure.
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
    // One save: the pair on the disk always belongs together.
    std::vector<platform::FileToSave> files{{path, *fare}};
    if (writeTape) files.push_back({tapePath, *tape});
    // The profile in the same save: its readings belong to these stops.
    const QString profilePath = RouteProfile::PathFor(path);
    if (const std::optional<QByteArray> profile =
            editor_.document().ProfileBytes(QFileInfo::exists(profilePath)))
        files.push_back({profilePath, *profile});
    try {
        platform::SaveTogether(files);
    } catch (const platform::SaveTogetherError& e) {
        // path_, the clean mark and the recovery file are not touched on failure, so the edits
        // still count as unsaved.
        prompts_.inform(this, saveFailure(e));
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    newNumber_.clear();
    // Restored edits count as unsaved although the history is empty, so setClean() alone would not
    // be enough.
    restored_ = false;
    editor_.undoStack()->setClean();
    removeRecovery();
    addRecent(path_);
    updateTitle();
    // Takes new stamps of the files just written. Without them checkDisk(), started by the watcher
    // 250 ms later, would see this save as another program's change and ask whether to read the
    // files again.
    watchFiles();
    showStatus(QStringLiteral("%1 に保存しました").arg(QDir::toNativeSeparators(path_)));
    return true;
}

bool EditorWindow::save() {
    if (path_.isEmpty()) return saveAs();
    return saveTo(path_);
}

bool EditorWindow::saveAs() {
    QString dir = path_.isEmpty() ? FirstRun::EditorFolder() : QFileInfo(path_).path();
    // The board reads the route by its number: that is the name to propose.
    QString number = newNumber_;
    if (!path_.isEmpty()) {
        const QString base = QFileInfo(path_).completeBaseName();
        // Nine digits at most, so toInt() cannot overflow. 0012 is no route number as it stands,
        // but it matches here and gives 12. 100000 matches and is over the limit, and a name with
        // letters does not match; both leave number empty.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        number = RouteNumberOfBaseName(base);
        if (number.isEmpty() && digits.match(base).hasMatch() && base.toInt() <= 99999)
            number = QString::number(base.toInt()); // 0012 is route 12
    }
    if (!number.isEmpty()) dir = QDir(dir).filePath(number + QStringLiteral(".hy3"));
    // Asks until the name is usable or the dialog is cancelled. 15 typed without a suffix becomes
    // 15.hy3 before the test, and a refused name is where the next round starts, so it can be
    // corrected.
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
    // Removed before it is put in front, so a file opened again moves to the top and is not listed
    // twice. With 8 kept, a ninth pushes out the last in the list.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > MaxRecent)
        list.removeLast();
    s.setValue(QStringLiteral("recentFiles"), list);
    rebuildRecentMenu();
}

void EditorWindow::rebuildRecentMenu() {
    if (!recentMenu_) return;
    recentMenu_->clear();
    const QStringList list = editorSettings().value(QStringLiteral("recentFiles")).toStringList();
    for (int i = 0; i < list.size(); ++i) {
        const QString& p = list[i];
        QAction* a =
            recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(p)));
        // p refers into the local list. Capturing it by value copies the string, so the action
        // still has its path after the list is gone.
        connect(a, &QAction::triggered, this, [this, p] {
            if (maybeSave()) openFile(p);
        });
    }
    recentMenu_->setEnabled(!list.isEmpty());
}

bool EditorWindow::importCsv(const QString& path) {
    QString why;
    const std::optional<QByteArray> bytes = readAll(path, &why);
    if (!bytes) {
        prompts_.inform(this, why);
        return false;
    }
    const FareCsv::ParseResult r = FareCsv::Parse(*bytes);
    // Parsing can succeed and still give too many stops; the message then gives the count and the
    // limit. Of the parse errors the first 20 are listed.
    if (!r.ok() || r.records.size() > static_cast<size_t>(FareFile::MaxRecords)) {
        QStringList lines;
        for (size_t i = 0; i < r.errors.size() && i < 20; ++i)
            lines << r.errors[i].toString();
        if (r.ok())
            lines << QStringLiteral("停留所が%1あります（%2まで）")
                         .arg(r.records.size())
                         .arg(FareFile::MaxRecords);
        prompts_.inform(this, QStringLiteral("%1 を読み込めません。\n").arg(QDir::toNativeSeparators(path)) +
                                  lines.join(u'\n'));
        return false;
    }
    RouteDocument doc;
    for (const FareFile::RawRecord& rec : r.records) {
        EditorStop s;
        // The name is decoded for the editor and its original bytes are kept beside it: some
        // characters have more than one code in CP932, so encoding the text again need not give
        // the same bytes.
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
    if (QFileInfo::exists(tapePath))
        if (const std::optional<QByteArray> tape = readAll(tapePath, &why))
            doc.tape = RouteDocument::ReadTape(*tape);
    adoptImported(std::move(doc), RouteNumberOfBaseName(fi.completeBaseName()));
    return true;
}

void EditorWindow::adoptImported(RouteDocument doc, const QString& suggestedNumber, const QString& undoLabel) {
    // An empty path_ makes save() go to saveAs(), so a plain save does not write the import over
    // the file that was open before. saveAs() proposes newNumber_ as the name: a suggested 12
    // becomes 12.hy3.
    path_.clear();
    newNumber_ = suggestedNumber;
    restored_ = false;
    removeRecovery();
    // With a label the import is one undo step that gives back the route the window held.
    if (undoLabel.isEmpty())
        editor_.Reset(std::move(doc));
    else
        editor_.Replace(std::move(doc), undoLabel);
    updateTitle();
    watchFiles();
    if (editor_.stopCount() > 0) stops_->goTo(0, Doc::NameColumn);
}
