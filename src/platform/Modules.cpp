/*
 * Lists the full paths where a module file may lie, the executable's folder first, then folders
 * set by macros at build time; it does not check that the file exists.
 */
#include "platform/Modules.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QStringList ModulePaths(const QString& fileName) {
    QStringList paths;
    // applicationDirPath needs the application object.
    if (QCoreApplication::instance()) {
        const QDir bin(QCoreApplication::applicationDirPath());
        paths << bin.filePath(fileName);
#ifdef FARAVEL_MODULE_DIR_FROM_BIN
        paths << QDir::cleanPath(bin.filePath(QStringLiteral(FARAVEL_MODULE_DIR_FROM_BIN) + u'/' + fileName));
#endif
    }
#ifdef FARAVEL_BUILD_MODULE_DIR
    paths << QStringLiteral(FARAVEL_BUILD_MODULE_DIR) + u'/' + fileName;
#endif
    paths.removeDuplicates();
    return paths;
}

} // namespace platform
