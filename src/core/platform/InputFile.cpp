/*
 * Finds, checks and opens input files so that only regular files are read. ReadInputFile builds on
 * OpenInputFile, which reports why it refused, and adds a size limit around the read.
 * FindFileAnyCase tries the path as given, then other spellings of its last part, from names read
 * earlier or from the folder itself, and passes each candidate through IsReadableFile.
 * SettledStampOf works on a file already open and gives its identity only once its last change is
 * old enough.
 */
#include "core/platform/InputFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#ifdef Q_OS_UNIX
#include <dirent.h>
#endif
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace platform {

bool IsReadableFile(const QString& path) {
    if (path.isEmpty()) return false;
#ifdef Q_OS_UNIX
    // stat follows links, so a link to a regular file passes and a dangling one fails. Only the
    // kind of file is checked, not the permission to read it.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
#else
    return QFileInfo(path).isFile();
#endif
}

bool OpenInputFile(QFile& file, const QString& path, InputProblem* problem, QString* error) {
    // Each refusal goes through here. `problem` is written unconditionally and must not be null;
    // `error` may be.
    auto fail = [&](InputProblem p, const QString& why) {
        *problem = p;
        if (error) *error = why;
        return false;
    };
    if (path.isEmpty()) return fail(InputProblem::Missing, QStringLiteral("no file named"));
#ifdef Q_OS_UNIX
    // A device is never opened (some act when they are); the check after the open, made
    // without blocking, holds for what was opened, should the name change meanwhile.
    const QByteArray native = QFile::encodeName(path);
    struct stat named {};
    // When stat itself fails the code goes on to open, whose errno then tells a missing file from
    // an unreadable one.
    if (::stat(native.constData(), &named) == 0 && !S_ISREG(named.st_mode)) return fail(InputProblem::NotAFile, QString());
    // O_NONBLOCK lets the open of a FIFO return without a writer, O_NOCTTY keeps a terminal from
    // becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs started
    // later.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        // ENOTDIR means that a part of the path before the name is no folder, so the file cannot
        // exist there. Other errors, such as EACCES, count as unreadable.
        return fail(e == ENOENT || e == ENOTDIR ? InputProblem::Missing : InputProblem::Unreadable,
                    QString::fromLocal8Bit(std::strerror(e)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(InputProblem::NotAFile, QString());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From a successful open on, the QFile owns the descriptor and closes it; until then each
    // failure path has to close it itself.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(InputProblem::Unreadable, file.errorString());
    }
    *problem = InputProblem::None;
    return true;
#else
    if (!QFileInfo::exists(path)) return fail(InputProblem::Missing, QStringLiteral("no such file"));
    if (!IsReadableFile(path)) return fail(InputProblem::NotAFile, QString());
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(InputProblem::Unreadable, file.errorString());
    *problem = InputProblem::None;
    return true;
#endif
}

InputBytes ReadInputFile(const QString& path, qint64 limit) {
    InputBytes in;
    QFile file;
    if (!OpenInputFile(file, path, &in.problem, &in.error)) return in;
    // A file already too large is refused before any of it is read; one of exactly `limit` bytes
    // is accepted.
    if (file.size() > limit) {
        in.problem = InputProblem::TooLarge;
        return in;
    }
    // One byte more than allowed tells a file that grew past the limit meanwhile.
    in.bytes = file.read(limit + 1);
    // With a limit of 100 the read asks for 101 bytes, and getting all 101 means too large. Both
    // failures clear the bytes, so a caller never sees part of a file.
    if (file.error() != QFileDevice::NoError) {
        in.problem = InputProblem::Unreadable;
        in.error = file.errorString();
        in.bytes.clear();
    } else if (in.bytes.size() > limit) {
        in.problem = InputProblem::TooLarge;
        in.bytes.clear();
    }
    return in;
}

QString FindFileAnyCase(const QString& path) {
    return FindFileAnyCase(path, nullptr);
}

QString FindFileAnyCase(const QString& path, const FolderNames* names) {
#ifdef Q_OS_UNIX
    // The names read earlier serve only if they were really read and their folder matches this
    // path's byte for byte; otherwise the folder is read below.
    if (names && names->read) {
        const QByteArray native = QFile::encodeName(path);
        const qsizetype slash = native.lastIndexOf('/');
        // "a.csv" gives ".", "/a.csv" gives "/" and "/d/a.csv" gives "/d", the forms in which the
        // folder of `names` is compared.
        const QByteArray folder = slash < 0    ? QByteArrayLiteral(".")
                                  : slash == 0 ? QByteArrayLiteral("/")
                                               : native.left(slash);
        if (folder == names->folder) {
            const QString name = QFileInfo(path).fileName();
            if (name.isEmpty()) return QString();
            QStringList entries;
            bool exact = false;
            for (const QByteArray& n : names->names) {
                const QString entry = QFile::decodeName(n);
                if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
                exact = exact || entry == name;
                entries.append(entry);
            }
            if (entries.isEmpty()) return QString();
            // The exact name first; several other spellings are rare: the folder's own order.
            if (exact && IsReadableFile(path)) return path;
            // One spelling settles the search here. If it equals the path, the check above has
            // already refused it. Several spellings fall through to the folder read below, which
            // puts them in name order.
            if (entries.size() == 1) {
                const QString found = path.left(path.size() - name.size()) + entries[0];
                return found != path && IsReadableFile(found) ? found : QString();
            }
        }
    }
#else
    Q_UNUSED(names);
#endif
    if (IsReadableFile(path)) return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty()) return QString();
    QDir folder = info.dir();
    // Mostly there is no other spelling (a route without a profile): the folder is read once,
    // unsorted; names in several spellings are taken in name order.
    QStringList entries;
#ifdef Q_OS_UNIX
    // Entries of any kind are collected, folders too; IsReadableFile sorts them out in the last
    // loop. A folder that cannot be opened leaves the list empty, and the result is then an empty
    // string.
    if (DIR* dir = ::opendir(QFile::encodeName(folder.path()).constData())) {
        while (const dirent* e = ::readdir(dir)) {
            const QString entry = QFile::decodeName(e->d_name);
            if (entry.compare(name, Qt::CaseInsensitive) == 0) entries.append(entry);
        }
        ::closedir(dir);
    }
#else
    for (QDirIterator it(folder.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); it.hasNext();) {
        it.next();
        if (it.fileName().compare(name, Qt::CaseInsensitive) == 0) entries.append(it.fileName());
    }
#endif
    // The sorted listing replaces the matches with the folder's whole contents, which is why the
    // loop below compares each name again.
    if (entries.size() > 1) {
        folder.setSorting(QDir::Name);
        entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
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
    // A QFile that is not open has the handle -1 and gets no stamp.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return std::nullopt;
    auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    const qint64 changed = ns(st.st_ctim);
    // A file changed at 10.4 s and asked about at 11.2 s is only 0.8 s old and gets no stamp; from
    // 11.4 s on it does. A change time ahead of the clock gives a negative age and no stamp
    // either.
    if (ns(now) - changed < 1'000'000'000) return std::nullopt;
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), ns(st.st_mtim), changed};
#else
    Q_UNUSED(file);
    return std::nullopt;
#endif
}

} // namespace platform
