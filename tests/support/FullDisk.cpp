/*
 * Gives tests a disk that really runs out of space, by mounting a size-limited tmpfs over a
 * temporary folder. The constructor either mounts it or records a reason, and the destructor
 * unmounts only what was mounted. fill() and release() create and delete one filler file, which
 * entries() leaves out.
 */
#include "support/FullDisk.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/mount.h>
#endif

namespace testsupport {

namespace {
const char* const Filler = "filler";
}

FullDisk::FullDisk(int kilobytes) {
#if defined(__linux__)
    if (::geteuid() != 0) {
        reason_ = QStringLiteral("a full disk is a small tmpfs, and mounting one needs root");
        return;
    }
    const QByteArray where = QFile::encodeName(dir_.path());
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) != 0) {
        reason_ =
            QStringLiteral("cannot mount a tmpfs here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
#else
    (void)kilobytes;
    reason_ = QStringLiteral("a full disk is a tmpfs, which only Linux mounts");
#endif
}

FullDisk::~FullDisk() {
#if defined(__linux__)
    // Runs before dir_ is destroyed, so the temporary folder is no longer a mount point when it is
    // removed. MNT_DETACH lets this work even while a file there is open.
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
#endif
}

// Call only when ready() is true; otherwise the folder lies on the ordinary disk, and that is what
// would be filled.
void FullDisk::fill() {
    const QByteArray path = QFile::encodeName(filePath(QString::fromLatin1(Filler)));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    const QByteArray chunk(512, 'x');
    while (::write(fd, chunk.constData(), static_cast<size_t>(chunk.size())) > 0) {
    }
    // Whatever is left is smaller than a chunk: take it byte by byte.
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
}

void FullDisk::release() {
    QFile::remove(filePath(QString::fromLatin1(Filler)));
}

QStringList FullDisk::entries() const {
    QStringList names = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QString::fromLatin1(Filler));
    return names;
}

} // namespace testsupport
