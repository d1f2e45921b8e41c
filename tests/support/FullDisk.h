#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A small tmpfs mounted in a temporary folder, for saves onto a full disk. Mounting
// needs root (as CI runs); elsewhere ready() is false and reason() says why, for
// GTEST_SKIP().
class FullDisk {
public:
    explicit FullDisk(int kilobytes = 64);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool ready() const { return mounted_; }
    const QString& reason() const { return reason_; }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Takes every free byte with a filler file; release() gives them back.
    void fill();
    void release();
    // Files in the mount other than the filler.
    QStringList entries() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString reason_;
};

} // namespace testsupport
