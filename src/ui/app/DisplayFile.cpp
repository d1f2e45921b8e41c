/*
 * Loads and saves the display settings file, which sits beside the program's ini file. Load never
 * stops the start: a missing file silently means defaults, and other trouble is reported on
 * standard error. It also records in displayRefused whether the file there was turned down, and
 * Save relies on that flag to set such a file aside before writing a new one.
 */
#include "ui/app/DisplayFile.h"

#include "core/platform/InputFile.h"
#include "core/platform/MessageBox.h"
#include "core/platform/RuntimeError.h"
#include "core/platform/SaveFile.h"
#include "core/settings/DisplaySettings.h"
#include "core/settings/IniLocation.h"
#include "ui/app/mdlIniIoEx.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace DisplayFile {
namespace {

// Far more than any hand-written file; a larger one is no settings file.
constexpr qint64 MaxBytes = 1 << 20;

QString Tr(const char* source) {
    return QCoreApplication::translate("DisplaySettings", source);
}

void Tell(const QString& path, const QString& message) {
    std::fprintf(stderr, "%s: %s: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                 qUtf8Printable(QDir::toNativeSeparators(path)), qUtf8Printable(message));
}

} // namespace

// Named after the ini file without its last extension, so a different ini file can bring its own
// display settings.
QString Path(const SettingsState& settings) {
    const QFileInfo ini(mdlIniIoEx::IniFilePath(settings));
    return ini.dir().filePath(DisplaySettings::FileName(ini.completeBaseName()));
}

void Load(SettingsState& state, DisplaySettings& settings) {
    const QString path = Path(state);
    state.displayRefused = false;
    const platform::InputBytes in = platform::ReadInputFile(path, MaxBytes);
    if (in.problem == platform::InputProblem::Missing) {
        settings.read({});
        return;
    }
    QStringList messages;
    if (!in.ok()) {
        settings.read({});
        messages << (in.problem == platform::InputProblem::TooLarge
                         ? Tr(QT_TRANSLATE_NOOP("DisplaySettings", "larger than 1 MiB, so no settings file: every option keeps its default."))
                         : Tr(QT_TRANSLATE_NOOP("DisplaySettings", "cannot be read (%1): every option keeps its default."))
                               .arg(in.error.isEmpty() ? Tr(QT_TRANSLATE_NOOP("DisplaySettings", "not a file")) : in.error));
        // Set only if something is really there, as otherwise Save would have nothing to keep.
        state.displayRefused = QFileInfo::exists(path);
    } else {
        messages = settings.read(in.bytes);
        state.displayRefused = settings.refused();
    }
    if (state.displayRefused) messages << Tr(QT_TRANSLATE_NOOP("DisplaySettings", "it is kept as %1 when the settings are saved.")).arg(QFileInfo(path).fileName() + QStringLiteral(".bak"));
    for (const QString& m : messages)
        Tell(path, m);
}

void Save(platform::Host& host, SettingsState& state, DisplaySettings& settings) {
    if (!settings.unsaved()) return;
    // exists() follows links and is false for one whose target is gone, so links are tested
    // separately.
    const QString path = Path(state);
    // Nobody chose anything: no file yet (the settings file's save made the folder).
    if (settings.allDefault() && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return;
    try {
        if (state.displayRefused && platform::IsReadableFile(path)) {
            const QString bak = path + QStringLiteral(".bak");
            // QFile::rename does not overwrite, so an earlier .bak has to go first.
            QFile::remove(bak);
            if (!QFile::rename(path, bak)) throw platform::RuntimeError(platform::RuntimeError::PathFileAccessError);
        }
        // Cleared before writing: if the write fails, a later Save won't take the file for a
        // refused one again.
        state.displayRefused = false;
        platform::SaveFile(path, settings.write());
        // Reached only after a successful write; after a failure the settings stay unsaved and the
        // next Save tries again.
        settings.markSaved();
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(host, mdlIniIoEx::ErrorText(e.number(), e.description()) +
                                   QStringLiteral("\r\n表示の設定のファイル：") +
                                   QDir::toNativeSeparators(path));
    }
}

} // namespace DisplayFile
