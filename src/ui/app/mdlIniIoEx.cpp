#include "ui/app/mdlIniIoEx.h"

#include "core/platform/At.h"
#include "core/platform/Host.h"
#include "core/platform/InputFile.h"
#include "core/platform/MessageBox.h"
#include "core/platform/RuntimeError.h"
#include "core/platform/SaveFile.h"
#include "core/platform/SaveTogether.h"
#include "core/settings/IniLocation.h"
#include "ui/app/FirstRun.h"
#include "ui/app/Forms.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/settings/frmOption.h"
#include "ui/stepping/frmCtl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

using platform::At;

using platform::RuntimeError;

namespace mdlIniIoEx {

namespace {

IniLocation::Place CurrentPlace(const SettingsState& settings) {
    if (!settings.folder.isEmpty()) return {settings.folder, false};
    return IniLocation::ForThisRun(ExecutableBaseName());
}

QString BackupPath(const QString& path) {
    return path + QStringLiteral(".bak");
}

// The last load refused a file that is there: it is kept as <name>.bak before the save
// replaces it, so a file of another layout or a damaged one is never lost. A rename needs no
// space on the disk; when it cannot be made, the save stops and the file stays.
void KeepRefusedFile(SettingsState& settings, const QString& path) {
    if (!settings.refusedFile) return;
    if (platform::IsReadableFile(path)) {
        const QString bak = BackupPath(path);
        if (QFileInfo(bak).isDir() ||
            std::rename(QFile::encodeName(path).constData(), QFile::encodeName(bak).constData()) != 0)
            throw RuntimeError(RuntimeError::PathFileAccessError);
    }
    settings.refusedFile = false;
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

void ShowError(platform::Host& host, int number, const QString& description) {
    platform::MsgBox(host, ErrorText(number, description));
}

// A load's failure: the message says where the file will be kept.
void ShowRefusal(platform::Host& host, SettingsState& settings, int number, const QString& description) {
    const QString path = IniFilePath(settings);
    settings.refusedFile = platform::IsReadableFile(path);
    QString text = ErrorText(number, description);
    if (settings.refusedFile) text += QStringLiteral("\r\n") + BackupNote(path);
    platform::MsgBox(host, text);
}

// The cells' digit rules; their colours and the strip's come with the options' SetProp.
void ApplyToBoard(const IniFile::Settings& Blocks, Form1& board) {
    std::array<CellRules, IniFile::CellCount + 1> rules{};
    for (int k = 1; k <= IniFile::CellCount; ++k) {
        const IniFile::CellOption& e = At(Blocks.Cells, k);
        At(rules, k) = {e.ZeroMode, e.Shift, e.FillZero};
    }
    board.applyCellRules(rules);
}

// The installed program's first run: the user has no settings file anywhere. Its samples
// folder, or none.
QString FirstRunSamples(const SettingsState& settings, const QString& path) {
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return {};
    if (settings.firstRun.set) return settings.firstRun.samples;
    if (!CurrentPlace(settings).userFolder) return {};
    return FirstRun::InstalledSamples();
}

void Apply(SettingsState& settings, Forms& forms) {
    const IniFile::Settings& Blocks = settings.Blocks;
    settings.CustomColors = Blocks.CustomColors; // the picker's own array
    ApplyToBoard(Blocks, forms.Board());
    frmOption& options = forms.Options();
    options.SetOptionInfo(Blocks);
    forms.Ctl().SetCtrlDataInfo(Blocks.CtrlData);
    forms.Board().SetFormInfo({Blocks.Form.Left, Blocks.Form.Top});
    options.SetProp();
}

void Load(SettingsState& settings, Forms& forms) {
    IniFile::Settings& Blocks = settings.Blocks;
    Blocks.Cells = {}; // made afresh for each load and save
    settings.refusedFile = false;
    Blocks.Stored = {};
    const QString path = IniFilePath(settings);
    platform::SettleSave(path); // what an interrupted save of it left goes
    // The probe: without a file there is nothing to read, and nothing is created. A
    // folder, FIFO or device in its place counts as no file (a FIFO is never opened).
    if (!platform::IsReadableFile(path)) {
        const QString samples = FirstRunSamples(settings, path);
        if (samples.isEmpty()) throw RuntimeError(RuntimeError::FileNotFound);
        // The demo in place of the missing file; the quit's save writes the user's own.
        const QString routes = settings.firstRun.set ? settings.firstRun.routes : FirstRun::UserRoutes();
        Blocks = FirstRun::Start(samples, routes, forms.host().Now().date());
        Apply(settings, forms);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw RuntimeError(OpenErrorNumber(file, path));
    // Asked for no more than the file holds: a read of the bound makes a buffer of the bound
    // (2 MiB) and hands it back.
    const QByteArray bytes = file.read(std::min<qint64>(file.size(), IniFile::MaxBytes));
    if (file.error() != QFileDevice::NoError) throw RuntimeError(RuntimeError::DeviceIoError);
    file.close();

    IniFile::ReadResult read = IniFile::Read(bytes);
    // A file that ends inside the layout is refused whole: nothing of it is applied.
    if (!read.complete) throw RuntimeError(RuntimeError::InputPastEndOfFile);
    Blocks = std::move(read.settings);
    Apply(settings, forms);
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

void Save(SettingsState& settings, Forms& forms) {
    IniFile::Settings& Blocks = settings.Blocks;
    Blocks.Cells = {};
    Form1& board = forms.Board();
    const std::array<CellRules, Form1::CellSlots> rules = board.cellRules();
    for (int k = 1; k <= IniFile::CellCount; ++k) {
        const CellRules& r = At(rules, k);
        IniFile::CellOption& e = At(Blocks.Cells, k);
        e.ZeroMode = r.zeroMode;
        e.Shift = r.shift;
        e.FillZero = r.fillZero;
    }
    forms.Options().GetOptionInfo(Blocks);
    Blocks.CtrlData = forms.Ctl().GetCtrlDataInfo();
    const Form1::FormInfoBlock form = board.GetFormInfo();
    Blocks.Form = {form.Left, form.Top};
    Blocks.CustomColors = settings.CustomColors;
    Blocks.StoredCellCount = IniFile::CellCount;

    // Nothing is dropped silently: a text the file cannot hold stops the save.
    const IniFile::WriteResult written = IniFile::Write(Blocks);
    if (!written.bytes) throw RuntimeError(5, RefusalText(written));

    const QString path = IniFilePath(settings);
    // The user's configuration folder may not exist before the first save.
    if (const IniLocation::Place place = CurrentPlace(settings); place.userFolder) QDir().mkpath(place.folder);
    KeepRefusedFile(settings, path);
    platform::SaveFile(path, *written.bytes);
}

} // namespace

QString IniFilePath(const SettingsState& settings) {
    return IniFile::PathFor(CurrentPlace(settings).folder, ExecutableBaseName());
}

QString BackupNote(const QString& path) {
    return QStringLiteral("読み込めなかった設定ファイルは、終了時に「%1」として残します。")
        .arg(QFileInfo(BackupPath(path)).fileName());
}

QString ErrorText(int number, const QString& description) {
    return QStringLiteral("エラー Code:") + QString::number(number) + QStringLiteral("\r\n内容:") +
           description;
}

void LoadIniFile(SettingsState& settings, Forms& forms) {
    // A failure ends the load where it happened; what was applied stays applied.
    try {
        Load(settings, forms);
    } catch (const RuntimeError& e) {
        if (e.number() == RuntimeError::BadFileNameOrNumber || e.number() == RuntimeError::FileNotFound)
            return;
        ShowRefusal(forms.host(), settings, e.number(), e.description());
    } catch (const std::bad_alloc&) {
        ShowRefusal(forms.host(), settings, RuntimeError::OutOfMemory,
                    RuntimeError::DescriptionOf(RuntimeError::OutOfMemory));
    }
}

void SaveIniFile(SettingsState& settings, Forms& forms) {
    try {
        Save(settings, forms);
    } catch (const RuntimeError& e) {
        ShowError(forms.host(), e.number(), e.description());
    } catch (const std::bad_alloc&) {
        ShowError(forms.host(), RuntimeError::OutOfMemory,
                  RuntimeError::DescriptionOf(RuntimeError::OutOfMemory));
    }
}

void SetFirstRun(SettingsState& settings, const QString& samples, const QString& routes) {
    settings.firstRun = {samples, routes, !samples.isEmpty() || !routes.isEmpty()};
}

QString SetFolder(SettingsState& settings, const QString& folder) {
    return std::exchange(settings.folder, folder);
}

} // namespace mdlIniIoEx
