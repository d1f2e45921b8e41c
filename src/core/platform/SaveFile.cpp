#include "core/platform/SaveFile.h"

#include "core/platform/RuntimeError.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include "core/platform/SaveFileIo.h"
#else
#include <QDir>
#include <QSaveFile>
#endif

namespace platform {

#ifdef Q_OS_UNIX
using namespace saveio;

namespace {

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

    RemoveStaleTemporaries(target);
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
    SyncFolder(FolderOf(target));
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
