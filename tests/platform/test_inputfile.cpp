// The check every reader makes before it opens a file, and the lookup that finds a
// file whatever the case of its name.
#include "core/platform/InputFile.h"
#include "core/platform/SaveTogether.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

TEST(InputFile, OnlyARegularFileIsReadable) {
    QTemporaryDir dir;
    auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    testsupport::WriteFile(at("plain.in4"), "x");
    testsupport::WriteFile(at("empty.in4"), QByteArray());
    QFile::link(at("plain.in4"), at("link.in4"));
    QDir().mkpath(at("folder.in4"));
    ::mkfifo(QFile::encodeName(at("fifo.in4")).constData(), 0644);
    QFile::link(at("fifo.in4"), at("fifolink.in4"));
    QFile::link(at("gone.in4"), at("dangling.in4"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sockPath = QFile::encodeName(at("socket.in4"));
    bool haveSocket = sockPath.size() < qsizetype(sizeof addr.sun_path);
    if (haveSocket) {
        std::memcpy(addr.sun_path, sockPath.constData(), static_cast<size_t>(sockPath.size()));
        // Unbound, no socket is on disk and the check below would pass on a missing file.
        haveSocket = ::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        EXPECT_TRUE(haveSocket) << "bind: " << std::strerror(errno);
    }

    const struct {
        QString path;
        bool readable;
    } cases[] = {
        {at("plain.in4"), true},
        {at("empty.in4"), true},
        {at("link.in4"), true},
        {at("folder.in4"), false},
        {at("fifo.in4"), false},
        {at("fifolink.in4"), false},
        {at("dangling.in4"), false},
        {at("missing.in4"), false},
        {QStringLiteral("/dev/null"), false},
        {QStringLiteral("/dev/zero"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsReadableFile(c.path), c.readable) << c.path.toStdString();
    if (haveSocket) {
        EXPECT_FALSE(platform::IsReadableFile(at("socket.in4")));
    }
    ::close(sock);
}

TEST(InputFile, TheExactNameComesFirstThenAnyCase) {
    QTemporaryDir dir;
    auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    testsupport::WriteFile(at("1TP.CSV"), "a");
    testsupport::WriteFile(at("2tp.csv"), "b");
    testsupport::WriteFile(at("2TP.csv"), "c");
    QDir().mkpath(at("3TP.CSV")); // no file: passed over for the next match
    testsupport::WriteFile(at("3Tp.csv"), "d");
    ::mkfifo(QFile::encodeName(at("4TP.CSV")).constData(), 0644);

    EXPECT_EQ(platform::FindFileAnyCase(at("1tp.csv")), at("1TP.CSV"));
    EXPECT_EQ(platform::FindFileAnyCase(at("2tp.csv")), at("2tp.csv"));
    EXPECT_EQ(platform::FindFileAnyCase(at("3tp.csv")), at("3Tp.csv"));
    EXPECT_EQ(platform::FindFileAnyCase(at("4tp.csv")), QString());
    EXPECT_EQ(platform::FindFileAnyCase(at("5tp.csv")), QString());
    EXPECT_EQ(platform::FindFileAnyCase(dir.filePath(QStringLiteral("gone/1tp.csv"))), QString());

    // The folder is taken as typed; only the name's case is looked past.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_EQ(platform::FindFileAnyCase(QStringLiteral("1tp.csv")), QStringLiteral("1TP.CSV"));
    QDir::setCurrent(before);
}

// A look into the names a settling read finds what a look into the folder finds; names
// read of another folder are not taken for this one's.
TEST(InputFile, ALookInAFoldersNamesIsALookInTheFolder) {
    QTemporaryDir dir, other;
    auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    testsupport::WriteFile(at("1TP.CSV"), "a");
    testsupport::WriteFile(at("2tp.csv"), "b");
    testsupport::WriteFile(at("2TP.csv"), "c");
    QDir().mkpath(at("3TP.CSV"));
    testsupport::WriteFile(at("3Tp.csv"), "d");
    ::mkfifo(QFile::encodeName(at("4TP.CSV")).constData(), 0644);
    testsupport::WriteFile(at("6.hy3"), "e");
    QDir().mkpath(at("7tp.csv"));
    platform::FolderNames names, otherNames;
    platform::SettleSave(at("6.hy3"), &names);
    ASSERT_TRUE(names.read);
    platform::SettleSave(other.filePath(QStringLiteral("6.hy3")), &otherNames);
    ASSERT_TRUE(otherNames.read);
    for (const char* name :
         {"1tp.csv", "2tp.csv", "3tp.csv", "4tp.csv", "5tp.csv", "6.HY3", "6.hy3", "7tp.csv"}) {
        EXPECT_EQ(platform::FindFileAnyCase(at(name), &names), platform::FindFileAnyCase(at(name))) << name;
        EXPECT_EQ(platform::FindFileAnyCase(at(name), &otherNames), platform::FindFileAnyCase(at(name)))
            << name;
    }
    EXPECT_EQ(platform::FindFileAnyCase(at("1tp.csv"), &names), at("1TP.CSV"));
}

// A stamp is given only for a file left alone for a second; it names the file, not its
// path's current content, and a write takes it away at once.
TEST(InputFile, AStampOnlyForASettledFile) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.bmp")), b = dir.filePath(QStringLiteral("b.bmp"));
    testsupport::WriteFile(a, "BM-same");
    testsupport::WriteFile(b, "BM-same");
    auto stamp = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return platform::SettledStampOf(file);
    };
    EXPECT_FALSE(stamp(a)) << "just written";
    ::usleep(1'100'000);
    const auto first = stamp(a);
    ASSERT_TRUE(first);
    EXPECT_EQ(stamp(a), first);
    ASSERT_TRUE(stamp(b));
    EXPECT_NE(stamp(b), first) << "the same bytes in another file";
    testsupport::WriteFile(a, "BM-same");
    EXPECT_FALSE(stamp(a)) << "rewritten with the same bytes";
    QFile closed(a);
    EXPECT_FALSE(platform::SettledStampOf(closed));
}

// The bounded read every tool and window uses: nothing but a regular file is read, and
// never past its limit; a FIFO with no writer is refused at once.
TEST(InputFile, ReadInputFileReadsOnlyARegularFileWithinItsLimit) {
    QTemporaryDir dir;
    auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    testsupport::WriteFile(at("plain.hy3"), "0123456789");
    testsupport::WriteFile(at("empty.hy3"), QByteArray());
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo.csv")).constData(), 0644), 0);
    QDir().mkpath(at("folder.hy3"));
    using P = platform::InputProblem;
    const struct {
        QString path;
        qint64 limit;
        P problem;
        QByteArray bytes;
    } cases[] = {
        {at("plain.hy3"), 10, P::None, "0123456789"},
        {at("plain.hy3"), 9, P::TooLarge, {}},
        {at("empty.hy3"), 10, P::None, {}},
        {at("missing.hy3"), 10, P::Missing, {}},
        {at("fifo.csv"), 10, P::NotAFile, {}},
        {at("folder.hy3"), 10, P::NotAFile, {}},
        {QStringLiteral("/dev/zero"), 10, P::NotAFile, {}},
        {QStringLiteral("/dev/null"), 10, P::NotAFile, {}},
    };
    for (const auto& c : cases) {
        const platform::InputBytes in = platform::ReadInputFile(c.path, c.limit);
        EXPECT_EQ(in.problem, c.problem) << c.path.toStdString();
        EXPECT_EQ(in.bytes, c.bytes) << c.path.toStdString();
    }
    if (::geteuid() != 0) {
        testsupport::WriteFile(at("locked.hy3"), "x");
        ::chmod(QFile::encodeName(at("locked.hy3")).constData(), 0);
        const platform::InputBytes in = platform::ReadInputFile(at("locked.hy3"), 10);
        EXPECT_EQ(in.problem, P::Unreadable);
        EXPECT_FALSE(in.error.isEmpty());
    }
}
