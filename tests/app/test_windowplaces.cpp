// Under a real window manager, which frames the control panel with a title and a border
// and leaves the frameless board bare, both windows come back where they were left, run
// after run, and the stored places do not move.
#include "core/platform/Twips.h"
#include "core/settings/IniFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// The stdout of a short tool run on the test's X display; empty when it fails.
QString Tool(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The top-left of the window's outer frame on the screen, once the window manager has
// framed it (it then tells the frame's extents).
std::optional<QPoint> FramePlace(const QString& title, const QProcessEnvironment& env) {
    const QString ids = Tool(
        QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title}, env);
    const QString id = ids.section(u'\n', 0, 0).trimmed();
    if (id.isEmpty()) return std::nullopt;
    const QString info = Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, env);
    const QString extents =
        Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}, env);
    const auto x = QRegularExpression(QStringLiteral("Absolute upper-left X:\\s*(-?\\d+)")).match(info);
    const auto y = QRegularExpression(QStringLiteral("Absolute upper-left Y:\\s*(-?\\d+)")).match(info);
    // left, right, top, bottom
    const auto e = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    if (!x.hasMatch() || !y.hasMatch() || !e.hasMatch()) return std::nullopt;
    return QPoint(x.captured(1).toInt() - e.captured(1).toInt(),
                  y.captured(1).toInt() - e.captured(3).toInt());
}

std::string Text(QPoint p) {
    return std::to_string(p.x()) + ", " + std::to_string(p.y());
}

struct Places {
    QPoint board, panel;
    bool operator==(const Places&) const = default;
};

Places Stored(const QString& ini) {
    QFile f(ini);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const IniFile::Settings s = IniFile::Read(f.readAll()).settings;
    return {{s.Form.Left, s.Form.Top}, {s.CtrlData.Left, s.CtrlData.Top}};
}

class XServer {
public:
    ~XServer() {
        for (QProcess* p : {&wm, &x}) {
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
            p->waitForFinished();
        }
    }
    // An empty text when both run; else why not.
    QString Start() {
        // Xvfb picks a free display and names it on the given descriptor once it listens.
        x.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
        QElapsedTimer t;
        t.start();
        QByteArray display;
        while (!display.endsWith('\n') && t.elapsed() < 20000 && x.state() != QProcess::NotRunning) {
            x.waitForReadyRead(200);
            display += x.readAllStandardOutput();
        }
        if (!display.endsWith('\n')) return QStringLiteral("Xvfb did not start");
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(display.trimmed()));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        wm.setProcessEnvironment(env);
        wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        while (t.elapsed() < 40000 && wm.state() != QProcess::NotRunning) {
            if (Tool(QStringLiteral("xprop"),
                     {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, env)
                    .contains(QStringLiteral("window id")))
                return QString();
            QThread::msleep(100);
        }
        return QStringLiteral("openbox did not take the display");
    }

    QProcess x, wm;
    QProcessEnvironment env;
};

TEST(WindowPlaces, BothComeBackWhereLeftUnderAWindowManager) {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    XServer server;
    const QString why = server.Start();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();

    // The program in a folder of its own keeps its settings beside it.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("faravel"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FARAVEL_PATH), program));
    const QString module = QStringLiteral("/libfaravel_sound.so");
    ASSERT_TRUE(
        QFile::copy(QFileInfo(QStringLiteral(FARAVEL_PATH)).absolutePath() + module, dir.path() + module));
    // The demo settings with both windows away from the start-up's corners.
    const Places left{{platform::Twips(45), platform::Twips(30)},
                      {platform::Twips(600), platform::Twips(372)}};
    QFile demo(QStringLiteral(FARAVEL_SAMPLES_DIR "/faravel-demo.in4"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    IniFile::Settings settings = IniFile::Read(demo.readAll()).settings;
    settings.Form = {left.board.x(), left.board.y()};
    settings.CtrlData.Left = left.panel.x();
    settings.CtrlData.Top = left.panel.y();
    const QString ini = dir.filePath(QStringLiteral("faravel.in4"));
    testsupport::WriteFile(ini, *IniFile::Write(settings).bytes);
    const Places onScreen{{45, 30}, {600, 372}};

    QProcessEnvironment env = server.env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QStringLiteral(FARAVEL_SAMPLES_DIR));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, QStringList());
        ASSERT_TRUE(p.waitForStarted());
        // Framed, and still for a while: the window manager and the program are done placing.
        std::optional<Places> seen, previous;
        int still = 0;
        QElapsedTimer t;
        t.start();
        while (still < 5 && t.elapsed() < 30000 && p.state() == QProcess::Running) {
            const auto board = FramePlace(QStringLiteral("^Faravel - "), env);
            const auto panel = FramePlace(QStringLiteral("^集中操作盤$"), env);
            previous = seen;
            seen = board && panel ? std::optional<Places>(Places{*board, *panel}) : std::nullopt;
            still = seen && seen == previous ? still + 1 : 0;
            QThread::msleep(100);
        }
        ASSERT_TRUE(seen) << "the windows never showed: " << p.readAll().toStdString();
        EXPECT_EQ(Text(seen->board), Text(onScreen.board));
        EXPECT_EQ(Text(seen->panel), Text(onScreen.panel));
        // The quit's save, as after the question's Yes.
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        ASSERT_TRUE(p.waitForFinished(20000)) << p.readAll().toStdString();
        const Places stored = Stored(ini);
        EXPECT_EQ(Text(stored.board), Text(left.board));
        EXPECT_EQ(Text(stored.panel), Text(left.panel));
    }
}

} // namespace
