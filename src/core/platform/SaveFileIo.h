#pragma once
// The system calls the saves are made of, shared by the single save and the save of
// several files together. Unix only; internal to the platform folder.

#include "core/platform/InputFile.h"
#include "core/platform/RuntimeError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::saveio {

inline int NumberFor(int err) {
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

[[noreturn]] inline void Fail(int err) {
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
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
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
inline int WriteAt(int fd, const char* p, qsizetype n, off_t at) {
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

inline int ReadAt(int fd, char* p, qsizetype n, off_t at) {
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

inline int Sync(int fd) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // A file system or device that cannot sync has nothing more to write.
        if (errno == EINVAL || errno == EROFS) return 0;
        return errno;
    }
    return 0;
}

// The file a save replaces: a link is followed to the file it names.
inline QByteArray Target(const QString& path) {
    QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(native.constData(), resolved)) return QByteArray(resolved);
    }
    return native;
}

inline QByteArray FolderOf(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return file.left(slash);
}

// A fresh file beside `target`, made with the usual permissions (the umask applies). Its
// name is never one this process used before: a journal may still name a renamed one.
inline int CreateBeside(const QByteArray& target, QByteArray& tempName) {
    static std::atomic<unsigned> next{0};
    const QByteArray folder = FolderOf(target);
    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = folder + "/." + base + '.' + QByteArray::number(::getpid()) + '.' +
                   QByteArray::number(next++) + ".tmp";
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes renames and removals in the folder durable; a folder that cannot sync loses nothing.
inline void SyncFolder(const QByteArray& folder) {
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Removes the hidden temporaries beside `target` (".NAME.PID.K.tmp"), and those of
// `alsoBeside` in the same folder where given, whose process is gone: what a save that was
// killed, or lost its power, left behind. Nothing while a journal lies in the folder.
// Where `seen` is given it gets every name the folder held, when it could be read.
void RemoveStaleTemporaries(const QByteArray& target, const QByteArray& alsoBeside = {},
                            FolderNames* seen = nullptr);

// Before each step of a save: 0 to go on, or the errno the step fails with (tests only).
int Step(const char* what);

} // namespace platform::saveio
