#include "core/platform/Modules.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QStringList ModulePaths(const QString& fileName) {
    QStringList paths;
    if (!QCoreApplication::instance()) return paths;
    const QString binPath = QCoreApplication::applicationDirPath();
    const QDir bin(binPath);
    paths << bin.filePath(fileName);
#ifdef FARAVEL_MODULE_DIR_FROM_BIN
    paths << QDir::cleanPath(bin.filePath(QStringLiteral(FARAVEL_MODULE_DIR_FROM_BIN) + u'/' + fileName));
#endif
#ifdef FARAVEL_BUILD_MODULE_DIR
    // Only a program inside the build tree looks there: an installed one never loads
    // code from wherever it happened to be built.
    const QString build = QDir::cleanPath(QStringLiteral(FARAVEL_BUILD_MODULE_DIR));
    if (binPath.startsWith(build + u'/')) paths << build + u'/' + fileName;
#endif
    paths.removeDuplicates();
    return paths;
}

} // namespace platform
