/*
 * Finds input files on disk and stamps an open one with its identity, size and times. The lookup
 * tries the path as given before it searches the folder without regard to case.
 */
#include "platform/InputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <time.h>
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
    // Where several names differ just in case, the sorted order decides which is tried first.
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

std::optional<FileStamp> SettledStampOf(const QFile& file) {
#ifdef Q_OS_UNIX
    struct stat st {};
    const int fd = file.handle();
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return std::nullopt;
    auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    const qint64 changed = ns(st.st_ctim);
    // A file changed under a second ago gets no stamp, as another write could still leave the same
    // times; a change time ahead of the clock gives a negative age and is refused too.
    if (ns(now) - changed < 1'000'000'000) return std::nullopt;
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), ns(st.st_mtim), changed};
#else
    Q_UNUSED(file);
    return std::nullopt;
#endif
}

} // namespace platform
