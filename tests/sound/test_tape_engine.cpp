// The speech engine behind the tape: Open JTalk run in the background (with stand-in
// programs, then the real one where installed) and the settings dialog.
#include "sound/SpeechEngineDialog.h"
#include "sound/SpeechEngineOpenJTalk.h"
#include "sound/mdlSndAPI.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A stand-in for open_jtalk: a shell script (the engine itself runs no shell).
QString script(const QTemporaryDir& dir, const QByteArray& body) {
    const QString path = dir.filePath(QStringLiteral("fake_jtalk"));
    testsupport::WriteFile(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Writes its standard input beside itself and a small file where -ow points.
const QByteArray Renderer = R"(
out=""
while [ $# -gt 0 ]; do
  if [ "$1" = "-ow" ]; then out="$2"; fi
  shift
done
cat > "$(dirname "$0")/stdin.txt"
printf 'RIFF0000WAVE' > "$out"
)";

struct PlayLog {
    QStringList wavs;
    std::vector<int> volumes;
};

SpeechEngineOpenJTalk::Voice fakeVoice(const QString& program) {
    return {program, QStringLiteral("/nonexistent/dic"), QStringLiteral("/nonexistent/voice.htsvoice")};
}

void installPlayLog(SpeechEngineOpenJTalk& engine, PlayLog& log) {
    engine.play = [&log](const QString& wav, int volume) {
        log.wavs << wav;
        log.volumes.push_back(volume);
        return false; // nothing sounds
    };
}

// Runs the event loop until the engine is idle (or the time runs out).
bool waitIdle(SpeechEngine& engine, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (engine.Status() != 0 && t.elapsed() < ms)
        QTest::qWait(10);
    return engine.Status() == 0;
}

TEST(OpenJTalk, ArgumentsNameTheDictionaryVoiceSpeedAndOutputButNeverTheText) {
    SpeechSettings s;
    s.speed = 150;
    const QStringList args =
        SpeechEngineOpenJTalk::Arguments(fakeVoice("/usr/bin/open_jtalk"), s, "/tmp/o.wav");
    EXPECT_EQ(args, (QStringList{"-x", "/nonexistent/dic", "-m", "/nonexistent/voice.htsvoice", "-r", "1.50",
                                 "-ow", "/tmp/o.wav"}));
    s.speed = 10; // out of range is held to the slider's ends
    EXPECT_EQ(SpeechEngineOpenJTalk::Arguments(fakeVoice("x"), s, "o.wav")[5], "0.50");
}

TEST(OpenJTalk, TheTextGoesOnStandardInputAndTheWavPlaysWhenReady) {
    QTemporaryDir dir;
    SpeechEngineOpenJTalk engine(fakeVoice(script(dir, Renderer)));
    PlayLog log;
    installPlayLog(engine, log);
    engine.settings.volume = 70;
    // Characters a shell would act on stay plain text.
    const QString text = QStringLiteral("次は、市役所前です。$(touch pwned); `touch pwned2` \"'");
    engine.Speak(text);
    EXPECT_EQ(engine.Status(), 1) << "speaking starts at once, in the background";
    ASSERT_TRUE(waitIdle(engine));
    ASSERT_EQ(log.wavs.size(), 1);
    EXPECT_EQ(log.wavs[0], engine.LastWav());
    EXPECT_EQ(log.volumes, std::vector<int>{70});
    QFile in(dir.filePath("stdin.txt"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(in.readAll()), text + u'\n');
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned")));
}

TEST(OpenJTalk, StopKillsARunningSynthesis) {
    QTemporaryDir dir;
    SpeechEngineOpenJTalk engine(fakeVoice(script(dir, "exec sleep 30\n")));
    PlayLog log;
    installPlayLog(engine, log);
    QElapsedTimer t;
    t.start();
    engine.Speak(QStringLiteral("長い放送"));
    QTest::qWait(100);
    EXPECT_EQ(engine.Status(), 1);
    engine.Stop();
    EXPECT_EQ(engine.Status(), 0);
    EXPECT_LT(t.elapsed(), 5000) << "the stop does not wait for the synthesis";
    QTest::qWait(100);
    EXPECT_TRUE(log.wavs.isEmpty());
}

TEST(OpenJTalk, ANewAnnouncementReplacesOneStillRendering) {
    QTemporaryDir dir;
    // The first rendering is slow; the second is quick.
    const QByteArray body = "if [ -e \"$(dirname \"$0\")/first\" ]; then" + Renderer +
                            "else touch \"$(dirname \"$0\")/first\"; exec sleep 30; fi\n";
    SpeechEngineOpenJTalk engine(fakeVoice(script(dir, body)));
    PlayLog log;
    installPlayLog(engine, log);
    engine.Speak(QStringLiteral("一"));
    QTest::qWait(200);
    engine.Speak(QStringLiteral("二"));
    ASSERT_TRUE(waitIdle(engine));
    ASSERT_EQ(log.wavs.size(), 1);
    QFile in(dir.filePath("stdin.txt"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(in.readAll()), QStringLiteral("二\n"));
}

TEST(OpenJTalk, AFailedSynthesisIsSilent) {
    QTemporaryDir dir;
    const QString failing = script(dir, "cat >/dev/null; exit 1\n");
    for (const QString& program : {failing, dir.filePath("missing_program")}) {
        SpeechEngineOpenJTalk engine(fakeVoice(program));
        PlayLog log;
        installPlayLog(engine, log);
        engine.Speak(QStringLiteral("放送"));
        EXPECT_TRUE(waitIdle(engine, 5000)) << program.toStdString();
        EXPECT_TRUE(log.wavs.isEmpty()) << program.toStdString();
    }
}

// Drives the modal dialog once it is up, then answers it.
void whenDialogShows(std::function<void(SpeechEngineDialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<SpeechEngineDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}

TEST(SpeechDialog, SlidersChangeTheSettingsOnlyOnOk) {
    QWidget owner;
    SpeechSettings s{120, 80};
    whenDialogShows([](SpeechEngineDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("音声の調節"));
        EXPECT_EQ(d.sldSpeed->value(), 120);
        EXPECT_EQ(d.lblSpeed->text(), QStringLiteral("1.20 倍"));
        d.sldSpeed->setValue(175);
        d.sldVolume->setValue(40);
        EXPECT_EQ(d.lblSpeed->text(), QStringLiteral("1.75 倍"));
        EXPECT_EQ(d.lblVolume->text(), QStringLiteral("40 %"));
        d.reject();
    });
    EXPECT_FALSE(SpeechEngineDialog::Edit(&owner, QStringLiteral("音声の調節"), s));
    EXPECT_EQ(s.speed, 120);
    EXPECT_EQ(s.volume, 80);

    whenDialogShows([](SpeechEngineDialog& d) {
        d.sldSpeed->setValue(175);
        d.sldVolume->setValue(40);
        d.accept();
    });
    EXPECT_TRUE(SpeechEngineDialog::Edit(&owner, QStringLiteral("音声の調節"), s));
    EXPECT_EQ(s.speed, 175);
    EXPECT_EQ(s.volume, 40);
}

TEST(SpeechDialog, TheEnginesSettingsOperationEditsTheSpeedItRendersWith) {
    QTemporaryDir dir;
    SpeechEngineOpenJTalk engine(fakeVoice(script(dir, Renderer)));
    QWidget owner;
    whenDialogShows([](SpeechEngineDialog& d) {
        d.sldSpeed->setValue(50);
        d.accept();
    });
    engine.ShowSettings(&owner, QStringLiteral("音声の調節"));
    EXPECT_EQ(engine.settings.speed, 50);
}

// The real synthesis, where the packages are installed (CI installs them).
class RealOpenJTalk : public ::testing::Test {
protected:
    std::optional<SpeechEngineOpenJTalk::Voice> voice = SpeechEngineOpenJTalk::FindInstalled();
    void SetUp() override {
        if (!voice) GTEST_SKIP() << "open_jtalk, its dictionary or a voice is not installed";
        // Real time without a sound card, as in CI.
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    }
    // Renders text at a speed; the size of the WAV it made.
    qint64 render(const QString& text, int speed) {
        SpeechEngineOpenJTalk engine(*voice);
        PlayLog log;
        installPlayLog(engine, log);
        engine.settings.speed = speed;
        engine.Speak(text);
        EXPECT_TRUE(waitIdle(engine, 60000));
        EXPECT_EQ(log.wavs.size(), 1);
        if (log.wavs.isEmpty()) return 0;
        QFile wav(log.wavs[0]);
        EXPECT_TRUE(wav.open(QIODevice::ReadOnly));
        EXPECT_TRUE(wav.read(12).startsWith("RIFF"));
        return wav.size();
    }
};

TEST_F(RealOpenJTalk, RendersAnAnnouncementToAWavAndFasterIsShorter) {
    const QString text = QStringLiteral("次は、市役所前です。");
    const qint64 normal = render(text, 100);
    EXPECT_GT(normal, 48000) << "at least a fraction of a second of sound";
    const qint64 fast = render(text, 200);
    EXPECT_GT(fast, 0);
    EXPECT_LT(fast, normal * 3 / 4);
}

TEST_F(RealOpenJTalk, PlaysOnItsOwnChannelUntilStopped) {
    SpeechEngineOpenJTalk engine(*voice);
    engine.Speak(QStringLiteral("ご乗車ありがとうございます。このバスは、北台車庫行きです。"));
    QElapsedTimer t;
    t.start();
    while (engine.Status() == 1 && !mdlSndAPI::SpeechPlaying() && t.elapsed() < 60000)
        QTest::qWait(10);
    if (!mdlSndAPI::SpeechPlaying()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    EXPECT_EQ(engine.Status(), 1);
    engine.Stop();
    EXPECT_FALSE(mdlSndAPI::SpeechPlaying());
    EXPECT_EQ(engine.Status(), 0);
}

} // namespace
