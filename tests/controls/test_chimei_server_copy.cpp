// A long name's scroll on a real X display, where the server copies each frame from the
// columns painted ahead instead of a repaint: what shows after every frame is the frame
// the strip paints for that time, and a window that covered it leaves no older picture.
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(ChimeiServerCopy, EveryFrameOnScreenIsTheFramePainted) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    QProcess x;
    // Xvfb picks a free display and names it on the given descriptor once it listens.
    x.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                     QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                     QStringLiteral("tcp")});
    QByteArray display;
    QElapsedTimer t;
    t.start();
    while (!display.endsWith('\n') && t.elapsed() < 20000 && x.state() != QProcess::NotRunning) {
        x.waitForReadyRead(200);
        display += x.readAllStandardOutput();
    }
    ASSERT_TRUE(display.endsWith('\n')) << "Xvfb did not start";

    QProcess check;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(display.trimmed()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" STRIP_COPY_CHECK_LSAN));
    check.setProcessEnvironment(env);
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral(STRIP_COPY_CHECK_PATH), QStringList());
    const bool ended = check.waitForFinished(60000);
    const std::string said = check.readAll().toStdString();
    x.terminate();
    x.waitForFinished(5000);
    ASSERT_TRUE(ended) << said;
    if (check.exitCode() == 77) GTEST_SKIP() << said;
    EXPECT_EQ(check.exitCode(), 0) << said;
}
