#include "app/mdlIniIoEx.h"

#include "app/FirstRun.h"
#include "app/Forms.h"
#include "board/BoardCell.h"
#include "board/Form1.h"
#include "controls/ChimeiCtl_C2.h"
#include "platform/At.h"
#include "platform/Host.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/RuntimeError.h"
#include "platform/SaveFile.h"
#include "platform/SaveTogether.h"
#include "platform/Wait.h"
#include "settings/IniLocation.h"
#include "settings/frmOption.h"
#include "settings/mdlSettings.h"
#include "stepping/frmCtl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <new>

using platform::At;

using platform::RuntimeError;

namespace mdlIniIoEx {

IniFile::Settings Blocks;

namespace {

QString& folderOverride() {
    static QString f;
    return f;
}

struct FirstRunFolders {
    QString samples, routes;
    bool set = false;
};

FirstRunFolders& firstRunOverride() {
    static FirstRunFolders f;
    return f;
}

IniLocation::Place CurrentPlace() {
    if (!folderOverride().isEmpty()) return {folderOverride(), false};
    return IniLocation::ForThisRun(ExecutableBaseName());
}

// The last load refused a file that is there: it is kept as <name>.bak before the
// save replaces it, so a file of another layout or a damaged one is never lost.
bool& refusedFile() {
    static bool refused = false;
    return refused;
}

QString BackupPath(const QString& path) {
    return path + QStringLiteral(".bak");
}

// Moves the refused file aside (one backup, replaced each time). A rename needs no
// space on the disk; when it cannot be made, the save stops and the file stays.
void KeepRefusedFile(const QString& path) {
    if (!refusedFile()) return;
    if (platform::IsReadableFile(path)) {
        const QString bak = BackupPath(path);
        if (QFileInfo(bak).isDir() ||
            std::rename(QFile::encodeName(path).constData(), QFile::encodeName(bak).constData()) != 0)
            throw RuntimeError(RuntimeError::PathFileAccessError);
    }
    refusedFile() = false;
}

// The cell array is made afresh for each load and save.
void FreshCells() {
    Blocks.Cells = {};
}

int OpenErrorNumber(const QFileDevice& f, const QString& path) {
    if (!QFileInfo(path).absoluteDir().exists()) return RuntimeError::PathNotFound;
    switch (f.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
    case QFileDevice::RenameError:
        return RuntimeError::PathFileAccessError;
    default:
        return RuntimeError::DeviceIoError;
    }
}

void ShowError(int number, const QString& description) {
    platform::MsgBox(ErrorText(number, description));
}

// A load's failure: the message says where the file will be kept.
void ShowRefusal(int number, const QString& description) {
    const QString path = IniFilePath();
    refusedFile() = platform::IsReadableFile(path);
    QString text = ErrorText(number, description);
    if (refusedFile()) text += QStringLiteral("\r\n") + BackupNote(path);
    platform::MsgBox(text);
}

void ApplyToBoard() {
    Form1& board = Forms::Board();
    const IniFile::DegitInfo& colours = Blocks.Degit;
    for (int k = 1; k <= IniFile::CellCount; ++k) {
        DegitCell* cell = At(board.Degit, k);
        const IniFile::CellOption& e = At(Blocks.Cells, k);
        cell->setZeroMode(e.ZeroMode);
        cell->setShift(e.Shift);
        cell->setFillZero(e.FillZero);
        cell->setBackColor(colours.Command8[0]);
        cell->setBaseForeColor(colours.Command8[1]);
        cell->setDegitForeColor(colours.Command8[2]);
        cell->setValue(QStringLiteral(" ")); // shows nothing
    }
    for (DegitCell* clock : board.TimeDegit) {
        clock->setBackColor(colours.Command8[0]);
        clock->setBaseForeColor(colours.Command8[1]);
        clock->setDegitForeColor(colours.Command8[2]);
    }
    ChimeiCtl_C2* strip = board.ChimeiCtl;
    const IniFile::ChimeiInfo& chimei = Blocks.Chimei;
    strip->setBackColor(chimei.Command9[0]);
    strip->setForeColor(chimei.Command9[1]);
    strip->setTsugiwaMode(chimei.Combo6);
    strip->setTsugiwaColor(chimei.Command9[2]);
    strip->setTsugiwaBold(chimei.Check5 != 0);
    strip->setTsugiwaFontMode(chimei.Combo5);
}

// The installed program's first run: the user has no settings file anywhere. Its samples
// folder, or none.
QString FirstRunSamples(const QString& path) {
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return {};
    if (firstRunOverride().set) return firstRunOverride().samples;
    if (!CurrentPlace().userFolder) return {};
    return FirstRun::InstalledSamples();
}

void Apply() {
    mdlSettings::CustomColors = Blocks.CustomColors; // the picker's own array
    ApplyToBoard();
    frmOption& options = Forms::Options();
    options.SetOptionInfo(Blocks);
    Forms::Ctl().SetCtrlDataInfo(Blocks.CtrlData);
    Forms::Board().SetFormInfo({Blocks.Form.Left, Blocks.Form.Top});
    options.SetProp();
}

void Load() {
    FreshCells();
    refusedFile() = false;
    Blocks.Stored = {};
    const QString path = IniFilePath();
    platform::SettleSave(path); // what an interrupted save of it left goes
    // The probe: without a file there is nothing to read, and nothing is created. A
    // folder, FIFO or device in its place counts as no file (a FIFO is never opened).
    if (!platform::IsReadableFile(path)) {
        const QString samples = FirstRunSamples(path);
        if (samples.isEmpty()) throw RuntimeError(RuntimeError::FileNotFound);
        // The demo in place of the missing file; the quit's save writes the user's own.
        const QString routes = firstRunOverride().set ? firstRunOverride().routes : FirstRun::UserRoutes();
        Blocks = FirstRun::Start(samples, routes, platform::Now().date());
        Apply();
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw RuntimeError(OpenErrorNumber(file, path));
    const QByteArray bytes = file.read(IniFile::MaxBytes);
    if (file.error() != QFileDevice::NoError) throw RuntimeError(RuntimeError::DeviceIoError);
    file.close();

    IniFile::ReadResult read = IniFile::Read(bytes);
    // A file that ends inside the layout is refused whole: nothing of it is applied.
    if (!read.complete) throw RuntimeError(RuntimeError::InputPastEndOfFile);
    Blocks = std::move(read.settings);
    Apply();
}

QString RefusalText(const IniFile::WriteResult& w) {
    const QString kept = QStringLiteral("設定は保存されず、前回の設定ファイルがそのまま残ります。");
    if (w.character.isEmpty())
        return QStringLiteral("文字列が長すぎるため設定ファイルに保存できません（項目：%1）。").arg(w.field) +
               kept;
    return QStringLiteral("「%1」は設定ファイルに保存できない文字です（項目：%2）。")
               .arg(w.character, w.field) +
           kept;
}

void Save() {
    FreshCells();
    Form1& board = Forms::Board();
    for (int k = 1; k <= IniFile::CellCount; ++k) {
        const DegitCell* cell = At(board.Degit, k);
        IniFile::CellOption& e = At(Blocks.Cells, k);
        e.ZeroMode = cell->ZeroMode();
        e.Shift = cell->Shift();
        e.FillZero = cell->FillZero();
    }
    Forms::Options().GetOptionInfo(Blocks);
    Blocks.CtrlData = Forms::Ctl().GetCtrlDataInfo();
    const Form1::FormInfoBlock form = board.GetFormInfo();
    Blocks.Form = {form.Left, form.Top};
    Blocks.CustomColors = mdlSettings::CustomColors;
    Blocks.StoredCellCount = IniFile::CellCount;

    // Nothing is dropped silently: a text the file cannot hold stops the save.
    const IniFile::WriteResult written = IniFile::Write(Blocks);
    if (!written.bytes) throw RuntimeError(5, RefusalText(written));

    const QString path = IniFilePath();
    // The user's configuration folder may not exist before the first save.
    if (const IniLocation::Place place = CurrentPlace(); place.userFolder) QDir().mkpath(place.folder);
    KeepRefusedFile(path);
    platform::SaveFile(path, *written.bytes);
}

} // namespace

QString IniFilePath() {
    return IniFile::PathFor(CurrentPlace().folder, ExecutableBaseName());
}

QString BackupNote(const QString& path) {
    return QStringLiteral("読み込めなかった設定ファイルは、終了時に「%1」として残します。")
        .arg(QFileInfo(BackupPath(path)).fileName());
}

QString ErrorText(int number, const QString& description) {
    return QStringLiteral("エラー Code:") + QString::number(number) + QStringLiteral("\r\n内容:") +
           description;
}

void LoadIniFile() {
    // A failure ends the load where it happened; what was applied stays applied.
    try {
        Load();
    } catch (const RuntimeError& e) {
        if (e.number() == RuntimeError::BadFileNameOrNumber || e.number() == RuntimeError::FileNotFound)
            return;
        ShowRefusal(e.number(), e.description());
    } catch (const std::bad_alloc&) {
        ShowRefusal(RuntimeError::OutOfMemory, RuntimeError::DescriptionOf(RuntimeError::OutOfMemory));
    }
}

void SaveIniFile() {
    try {
        Save();
    } catch (const RuntimeError& e) {
        ShowError(e.number(), e.description());
    } catch (const std::bad_alloc&) {
        ShowError(RuntimeError::OutOfMemory, RuntimeError::DescriptionOf(RuntimeError::OutOfMemory));
    }
}

void SetFirstRun(const QString& samples, const QString& routes) {
    firstRunOverride() = {samples, routes, !samples.isEmpty() || !routes.isEmpty()};
}

QString SetFolder(const QString& folder) {
    QString previous = folderOverride();
    folderOverride() = folder;
    return previous;
}

} // namespace mdlIniIoEx
