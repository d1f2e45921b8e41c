#include "platform/InputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace platform {

bool IsReadableFile(const QString& path) {
    if (path.isEmpty()) return false;
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
#else
    return QFileInfo(path).isFile();
#endif
}

QString FindFileAnyCase(const QString& path) {
    if (IsReadableFile(path)) return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty()) return QString();
    QDir folder = info.dir();
    folder.setSorting(QDir::Name);
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
        // Keep the caller's folder text as it was typed; only the name changes.
        QString found = path.left(path.size() - name.size()) + entry;
        if (IsReadableFile(found)) return found;
    }
    return QString();
}

} // namespace platform
