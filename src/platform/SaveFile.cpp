#include "platform/SaveFile.h"

#include "platform/RuntimeError.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>
#include <QSaveFile>
#endif

namespace platform {

#ifdef Q_OS_UNIX
namespace {

int NumberFor(int err) {
    switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return RuntimeError::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return RuntimeError::PathFileAccessError;
    case ENOENT:
    case ENOTDIR:
        return RuntimeError::PathNotFound;
    default:
        return RuntimeError::DeviceIoError;
    }
}

[[noreturn]] void Fail(int err) {
    throw RuntimeError(NumberFor(err));
}

// Closes on every path out, so a thrown error never leaks the descriptor.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // The close's own result: some file systems report a failed write only here.
    int close() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// 0, or the errno of the first failed write.
int WriteAt(int fd, const char* p, qsizetype n, off_t at) {
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, p, static_cast<size_t>(n), at);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (w == 0) return ENOSPC; // no progress: nothing more fits
        p += w;
        n -= w;
        at += w;
    }
    return 0;
}

int ReadAt(int fd, char* p, qsizetype n, off_t at) {
    while (n > 0) {
        const ssize_t r = ::pread(fd, p, static_cast<size_t>(n), at);
        if (r < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (r == 0) return EIO; // shorter than fstat said
        p += r;
        n -= r;
        at += r;
    }
    return 0;
}

int Sync(int fd) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // A file system or device that cannot sync has nothing more to write.
        if (errno == EINVAL || errno == EROFS) return 0;
        return errno;
    }
    return 0;
}

// The file a save replaces: a link is followed to the file it names.
QByteArray Target(const QString& path) {
    QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(native.constData(), resolved)) return QByteArray(resolved);
    }
    return native;
}

QByteArray FolderOf(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return file.left(slash);
}

// A fresh file beside `target`, made with the usual permissions (the umask applies).
int CreateBeside(const QByteArray& target, QByteArray& tempName) {
    const QByteArray folder = FolderOf(target);
    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = folder + "/." + base + '.' + QByteArray::number(::getpid()) + '.' +
                   QByteArray::number(attempt) + ".tmp";
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void InPlace(const QByteArray& target, QByteArrayView bytes) {
    Fd fd(::open(target.constData(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0) Fail(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail(errno);
    if (!S_ISREG(st.st_mode)) Fail(EISDIR);
    const off_t oldSize = st.st_size;
    QByteArray old(static_cast<qsizetype>(oldSize), Qt::Uninitialized);
    if (const int e = ReadAt(fd.get(), old.data(), old.size(), 0)) Fail(e);

    const off_t newSize = static_cast<off_t>(bytes.size());
    if (newSize > oldSize) {
        // Reserve the space before the first old byte is overwritten.
        const int e = ::posix_fallocate(fd.get(), 0, newSize);
        if (e != 0 && e != EINVAL && e != EOPNOTSUPP) {
            if (::ftruncate(fd.get(), oldSize) != 0) {
                // The size could not be put back; the old bytes are still all there.
            }
            Fail(e);
        }
    }
    auto restore = [&](int e) {
        // The old bytes fitted before, so they fit again.
        if (WriteAt(fd.get(), old.constData(), old.size(), 0) == 0 && ::ftruncate(fd.get(), oldSize) == 0)
            Sync(fd.get());
        Fail(e);
    };
    if (const int e = WriteAt(fd.get(), bytes.data(), bytes.size(), 0)) restore(e);
    if (newSize < oldSize && ::ftruncate(fd.get(), newSize) != 0) restore(errno);
    if (const int e = Sync(fd.get())) restore(e);
    if (const int e = fd.close()) Fail(e);
}

} // namespace

void SaveFile(const QString& path, QByteArrayView bytes) {
    const QByteArray target = Target(path);
    struct stat st {};
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode)) Fail(EISDIR);
        // A file marked read-only is not replaced, as the platform would not open it for writing.
        if (!(st.st_mode & S_IWUSR) || ::access(target.constData(), W_OK) != 0) Fail(EACCES);
    } else if (errno != ENOENT) {
        Fail(errno);
    } else {
        struct stat folder {};
        if (::stat(FolderOf(target).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode)) Fail(ENOENT);
    }

    QByteArray tempName;
    Fd fd(CreateBeside(target, tempName));
    if (fd.get() < 0) {
        const int e = errno;
        if (exists && (e == EACCES || e == EPERM)) {
            InPlace(target, bytes);
            return;
        }
        Fail(e);
    }
    auto discard = [&](int e) {
        ::unlink(tempName.constData());
        Fail(e);
    };
    if (exists) {
        // The new file keeps the old one's permissions and, where allowed, its owner.
        if (::fchmod(fd.get(), st.st_mode & 07777) != 0) discard(errno);
        if (::fchown(fd.get(), st.st_uid, st.st_gid) != 0) {
            // Only the owner's group may differ; the permissions already match.
        }
    }
    if (const int e = WriteAt(fd.get(), bytes.data(), bytes.size(), 0)) discard(e);
    if (const int e = Sync(fd.get())) discard(e);
    if (const int e = fd.close()) discard(e);
    if (::rename(tempName.constData(), target.constData()) != 0) discard(errno);
    // Make the rename itself durable; a folder that cannot sync loses nothing here.
    const int dir = ::open(FolderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void SaveFileInPlace(const QString& path, QByteArrayView bytes) {
    InPlace(Target(path), bytes);
}

#else // Windows and other platforms: Qt's own atomic save, unbuffered, every step checked.

namespace {

void Save(const QString& path, QByteArrayView bytes, bool directFallback) {
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        throw RuntimeError(RuntimeError::PathFileAccessError);
    if (!info.absoluteDir().exists()) throw RuntimeError(RuntimeError::PathNotFound);
    QSaveFile file(path);
    file.setDirectWriteFallback(directFallback);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw RuntimeError(RuntimeError::PathFileAccessError);
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        throw RuntimeError(RuntimeError::DiskFull);
    }
    if (!file.commit()) throw RuntimeError(RuntimeError::DeviceIoError);
}

} // namespace

void SaveFile(const QString& path, QByteArrayView bytes) {
    Save(path, bytes, true);
}

void SaveFileInPlace(const QString& path, QByteArrayView bytes) {
    Save(path, bytes, true);
}

#endif

} // namespace platform
