/*
 * Finds the installed samples, copies the route files among them into a folder of the user's, and
 * builds the first settings on the two folders. Start copies at each call, while EditorFolder
 * copies only where the routes folder does not exist, so a sample route the user has deleted comes
 * back through the first and not through the second.
 */
#include "ui/app/FirstRun.h"

#include "core/platform/InputFile.h"
#include "core/settings/DemoSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace FirstRun {

QString InstalledSamples() {
#ifdef FARAVEL_SAMPLES_FROM_BINDIR
    QString dir = QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(FARAVEL_SAMPLES_FROM_BINDIR)));
    if (QFileInfo(dir).isDir()) return dir;
#endif
    return {};
}

QString UserRoutes() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("faravel/routes"));
}

bool CopySampleRoutes(const QString& samples, const QString& routes) {
    if (!QDir().mkpath(routes)) return false;
    // The whole name must match, in capitals or small letters: 12.hy3, 12tp.csv and 12.route.json
    // are copied, while a12.hy3 and 12.csv are passed over.
    static const QRegularExpression route(QStringLiteral("^[0-9]+(\\.hy3|tp\\.csv|\\.route\\.json)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    bool ok = true;
    const QDir from(samples), to(routes);
    for (const QString& name : from.entryList(QDir::Files, QDir::Name)) {
        if (!route.match(name).hasMatch()) continue;
        const QString target = to.filePath(name);
        // A broken link or anything else by that name is the user's too.
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) continue;
        if (!platform::IsReadableFile(from.filePath(name)) || !QFile::copy(from.filePath(name), target)) {
            // A file that cannot be read or copied turns the result false, but the ones after it
            // are still tried.
            ok = false;
            continue;
        }
        // The installed file may be read-only; the copy is the user's to edit.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    return ok;
}

IniFile::Settings Start(const QString& samples, const QString& routes, QDate today) {
    CopySampleRoutes(samples, routes);
    return Demo::Settings(samples, Demo::ArrivalIn(samples), routes, today);
}

QString EditorFolder(const QString& samples, const QString& routes) {
    if (samples.isEmpty()) return {};
    // Routes the user has taken out of the folder stay out.
    if (!QFileInfo(routes).isDir()) CopySampleRoutes(samples, routes);
    return routes;
}

QString EditorFolder() {
    return EditorFolder(InstalledSamples(), UserRoutes());
}

} // namespace FirstRun
