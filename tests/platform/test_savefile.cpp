// The one save of the system: the new bytes or the old file, never anything between.
#include "platform/RuntimeError.h"
#include "platform/SaveFile.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::RuntimeError;

namespace {

// Regular files only: opening the FIFO would wait for a writer.
QByteArray ReadAll(const QString& path) {
    if (!QFileInfo(path).isFile()) return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The error number SaveFile throws, 0 when it succeeds.
int SaveError(const std::function<void()>& save) {
    try {
        save();
        return 0;
    } catch (const RuntimeError& e) {
        return e.number();
    }
}

QByteArray Pattern(int size, char seed) {
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>(seed + i % 97);
    return b;
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

// Runs `body` as a user without root's right to write anywhere, so a folder's
// permissions count; returns its result, or -1 when that cannot be arranged.
int AsUnprivileged(const std::function<int()>& body, uid_t* uid = nullptr) {
    if (::geteuid() != 0) return body();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return -1;
    if (uid) *uid = nobody->pw_uid;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SaveFile, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("設定.in4"));
    platform::SaveFile(path, "first");
    EXPECT_EQ(ReadAll(path), "first");

    ::chmod(QFile::encodeName(path).constData(), 0640);
    platform::SaveFile(path, Pattern(10000, 'a'));
    EXPECT_EQ(ReadAll(path), Pattern(10000, 'a'));
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("設定.in4")}); // no temporary file left

    // A link is followed: the file it names is replaced and the link stays.
    const QString link = dir.filePath(QStringLiteral("link.in4"));
    ASSERT_TRUE(QFile::link(path, link));
    platform::SaveFile(link, "through the link");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(path), "through the link");
}

TEST(SaveFile, RefusesWhatItCannotReplaceAndLeavesItAsItWas) {
    QTemporaryDir dir;
    const struct {
        const char* what;
        std::function<QString(const QString&)> put; // makes the obstacle, returns the path to save to
        int number;
    } cases[] = {
        {"a file marked read-only",
         [](const QString& d) {
             QString p = d + QStringLiteral("/ro.in4");
             testsupport::WriteFile(p, "old");
             ::chmod(QFile::encodeName(p).constData(), 0444);
             return p;
         },
         RuntimeError::PathFileAccessError},
        {"a folder in its place",
         [](const QString& d) {
             QDir().mkpath(d + QStringLiteral("/dir.in4"));
             return d + QStringLiteral("/dir.in4");
         },
         RuntimeError::PathFileAccessError},
        {"a FIFO in its place, which must not hang",
         [](const QString& d) {
             QString p = d + QStringLiteral("/fifo.in4");
             ::mkfifo(QFile::encodeName(p).constData(), 0644);
             return p;
         },
         RuntimeError::PathFileAccessError},
        {"a folder that does not exist", [](const QString& d) { return d + QStringLiteral("/gone/x.in4"); },
         RuntimeError::PathNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.put(dir.path());
        const QByteArray before = ReadAll(path);
        const QStringList entries = Entries(dir.path());
        EXPECT_EQ(SaveError([&] { platform::SaveFile(path, "new"); }), c.number);
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_EQ(Entries(dir.path()), entries);
    }
}

TEST(SaveFile, AFullDiskIsReportedAndTheOldFileStaysByteForByte) {
    testsupport::FullDisk disk;
    if (!disk.ready()) GTEST_SKIP() << disk.reason().toStdString();
    const QString path = disk.filePath(QStringLiteral("faravel.in4"));
    const QByteArray old = Pattern(590, 'o');
    platform::SaveFile(path, old);
    disk.fill();

    // A new file beside the old one: not even its first block fits.
    EXPECT_EQ(SaveError([&] { platform::SaveFile(path, Pattern(590, 'n')); }), RuntimeError::DiskFull);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("faravel.in4")});

    // In place, growing past the file's own block: refused before an old byte is touched.
    EXPECT_EQ(SaveError([&] { platform::SaveFileInPlace(path, Pattern(20000, 'n')); }),
              RuntimeError::DiskFull);
    EXPECT_EQ(ReadAll(path), old);

    // In place, shrinking needs no space.
    platform::SaveFileInPlace(path, "short");
    EXPECT_EQ(ReadAll(path), "short");

    EXPECT_EQ(RuntimeError(RuntimeError::DiskFull).description(),
              QStringLiteral("ディスクの空き容量が不足しています。"));
}

TEST(SaveFile, AFolderThatTakesNoNewFileIsWrittenInPlaceWhenTheFileMayBe) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/faravel.in4");
    testsupport::WriteFile(path, Pattern(3000, 'o'));
    uid_t user = ::geteuid();
    // The file is the user's, the folder is not theirs to change.
    const int prepared = AsUnprivileged([] { return 0; }, &user);
    if (prepared != 0) GTEST_SKIP() << "no unprivileged user to run the save as";
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, static_cast<gid_t>(-1)), 0);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QByteArray native = QFile::encodeName(path);
    if (AsUnprivileged([&] { return ::access(native.constData(), R_OK | W_OK) == 0 ? 0 : 1; }) != 0) {
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        GTEST_SKIP() << "the temporary folder lies out of an unprivileged user's reach";
    }

    const QByteArray shorter = Pattern(100, 'n');
    const QByteArray longer = Pattern(9000, 'm');
    EXPECT_EQ(AsUnprivileged([&] { return SaveError([&] { platform::SaveFile(path, longer); }); }), 0);
    EXPECT_EQ(ReadAll(path), longer);
    EXPECT_EQ(AsUnprivileged([&] { return SaveError([&] { platform::SaveFile(path, shorter); }); }), 0);
    EXPECT_EQ(ReadAll(path), shorter);
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("faravel.in4")});

    // Neither the folder nor the file: refused, nothing changed.
    ::chmod(QFile::encodeName(path).constData(), 0444);
    EXPECT_EQ(AsUnprivileged([&] { return SaveError([&] { platform::SaveFile(path, longer); }); }),
              RuntimeError::PathFileAccessError);
    EXPECT_EQ(ReadAll(path), shorter);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}
