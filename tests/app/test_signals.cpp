// SIGTERM, SIGINT and SIGHUP end the real program as its quit does after the question's Yes,
// also after a sound has opened the audio device.
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(QuitSignals, EndTheRunWithTheSettingsSavedAfterASound) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QTemporaryDir dir;
        // The settings file lies beside the program: a copy of it in a folder of its own.
        const QString program = dir.filePath(QStringLiteral("faravel"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(FARAVEL_PATH), program));
        // and the sound module beside it, as in the build tree.
        const QString module = QStringLiteral("/libfaravel_sound.so");
        ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(FARAVEL_PATH)).absolutePath() + module, dir.path() + module));
        const QString ini = dir.filePath(QStringLiteral("faravel.in4"));
        // The demo settings name a sound for the route set.
        ASSERT_TRUE(QFile::copy(QStringLiteral(FARAVEL_SAMPLES_DIR "/faravel-demo.in4"), ini));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QDateTime old = QDateTime::currentDateTime().addDays(-1);
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        f.close();

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QStringLiteral(FARAVEL_SAMPLES_DIR));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, {QStringLiteral("--route"), QStringLiteral("0")});
        ASSERT_TRUE(p.waitForStarted());
        // Start-up, then the route set with its sound and its three-second wait.
        EXPECT_FALSE(p.waitForFinished(5000)) << "still running before the signal";
        ::kill(static_cast<pid_t>(p.processId()), signal);
        const bool ended = p.waitForFinished(10000);
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        ASSERT_TRUE(ended) << "signal " << signal << " ended nothing: " << p.readAll().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(p.exitCode(), 0) << signal;
        EXPECT_GT(QFileInfo(ini).lastModified(), old.addSecs(3600))
            << "the settings were saved, signal " << signal;
        EXPECT_GT(QFileInfo(ini).size(), 500) << signal;
    }
}

} // namespace
