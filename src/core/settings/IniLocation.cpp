/*
 * Picks the folder for the settings file: Choose applies the rules in order to the paths it is
 * given, and ForThisRun supplies those of the running program.
 */
#include "core/settings/IniLocation.h"

#include "core/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace IniLocation {
namespace {

// Resolves links so that two spellings of one folder compare equal; a folder that does not exist
// has no canonical path and is only tidied.
QString Canonical(const QString& dir) {
    const QString c = QFileInfo(dir).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(dir).absolutePath()) : c;
}

} // namespace

Place Choose(const QString& programDir, const QString& fileName, const QString& configDir,
             const QString& installedBinDir) {
    Place beside{programDir, false};
    if (QFileInfo(QDir(programDir).filePath(fileName)).exists()) return beside;
    if (configDir.isEmpty()) return beside;
    const QFileInfo dir(programDir);
    const bool installed = !installedBinDir.isEmpty() && Canonical(programDir) == Canonical(installedBinDir);
    // A folder needs the execute permission as well before files in it can be reached.
    if (!installed && dir.isDir() && dir.isWritable() && dir.isExecutable()) return beside;
    return {configDir, true};
}

Place ForThisRun(const QString& baseName) {
    // PathFor puts a slash before the name when the folder is empty; fileName() removes it.
    const QString fileName = QFileInfo(IniFile::PathFor(QString(), baseName)).fileName();
#ifdef FARAVEL_INSTALL_BINDIR
    const QString installed = QStringLiteral(FARAVEL_INSTALL_BINDIR);
#else
    const QString installed;
#endif
    return Choose(QCoreApplication::applicationDirPath(), fileName,
                  QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), installed);
}

} // namespace IniLocation
