// The speech engine behind the tape: Open JTalk run in the background (with stand-in
// programs, then the real one where installed) and the settings dialog.
#include "core/sound/SpeechText.h"
#include "support/TestSupport.h"
#include "ui/sound/SpeechEngineDialog.h"
#include "ui/sound/SpeechEngineOpenJTalk.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A stand-in for open_jtalk: a shell script (the engine itself runs no shell).
QString script(const QTemporaryDir& dir, const QByteArray& body) {
    // The file name is fixed, so a second call with the same directory overwrites the first
    // script. Scripts find this directory again through dirname "$0" and leave their traces there.
    QString path = dir.filePath(QStringLiteral("fake_jtalk"));
    testsupport::WriteFile(path, "#!/bin/sh\n" + body);
    // The engine starts this file directly, so it needs the execute bit; the #! line then picks
    // the interpreter.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Appends its standard input (one piece) beside itself and writes a small wave
// file (four samples of 1000 at 8 kHz) where -ow points.
const QByteArray Renderer = R"(
out=""
while [ $# -gt 0 ]; do
  if [ "$1" = "-ow" ]; then out="$2"; fi
  shift
done
cat >> "$(dirname "$0")/stdin.txt"
echo "WARNING: convert_pos() chatter" >&2
printf 'RIFF\054\000\000\000WAVEfmt \020\000\000\000\001\000\001\000\100\037\000\000\200\076\000\000\002\000\020\000data\010\000\000\000\350\003\350\003\350\003\350\003' > "$out"
)";

// What the engine handed over for playing. pieces and volumes grow together, so the same index in
// both belongs to one queued piece; ends counts the calls that close the queue.
struct PlayLog {
    std::vector<SoundDevice::Pcm> pieces;
    std::vector<int> volumes;
    int ends = 0;
};

SpeechEngineOpenJTalk::Voice fakeVoice(const QString& program) {
    return {program, QStringLiteral("/nonexistent/dic"), QStringLiteral("/nonexistent/voice.htsvoice")};
}

// Replaces the engine's two output hooks, so rendered pieces land in the log instead of on the
// sound device. The hooks hold the log by reference, which lets a test watch it grow while the
// engine still works.
void installPlayLog(SpeechEngineOpenJTalk& engine, PlayLog& log) {
    engine.queue = [&log](const SoundDevice::Pcm& piece, int volume) {
        log.pieces.push_back(piece);
        log.volumes.push_back(volume);
        return true;
    };
    engine.endQueue = [&log] { ++log.ends; };
}

// Runs the event loop until the engine is idle (or the time runs out).
bool waitIdle(SpeechEngine& engine, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    // The wait has to turn the event loop rather than just sleep, since the engine works in the
    // background and its process events arrive there.
    while (engine.Status() != 0 && t.elapsed() < ms)
        QTest::qWait(10);
    // Asks the status afresh, so an engine that finishes just as the time runs out still counts as
    // idle.
    return engine.Status() == 0;
}

// A file that cannot be opened reads as a null string, which compares equal to an empty one; a
// script that never reached its cat therefore shows up as missing text.
QString readText(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

// Collects the warnings logged while alive.
struct WarningCapture {
    // Qt takes a plain function pointer as its message handler, so the lambda can capture nothing
    // and the list must be static. Every instance shares it and the constructor clears it, so use
    // one at a time.
    static inline QStringList warnings;
    QtMessageHandler previous;
    WarningCapture() {
        warnings.clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            // Messages of other types are dropped while the capture is alive; nothing is passed on
            // to the previous handler.
            if (type == QtWarningMsg) warnings << msg;
        });
    }
    ~WarningCapture() { qInstallMessageHandler(previous); }
};

TEST(OpenJTalk, ArgumentsNameTheDictionaryVoiceSpeedAndOutputButNeverTheText) {
    SpeechSettings s;
    s.speed = 150;
    const QStringList args =
        SpeechEngineOpenJTalk::Arguments(fakeVoice("/usr/bin/open_jtalk"), s, "/tmp/o.wav");
    EXPECT_EQ(args, (QStringList{"-x", "/nonexistent/dic", "-m", "/nonexistent/voice.htsvoice", "-r", "1.50",
                                 "-ow", "/tmp/o.wav"}));
    s.speed = 10; // out of range is held to the slider's ends
    // Index 5 is the value after -r: -x, dictionary, -m, voice and -r take 0 to 4. A speed of 10
    // is raised to 50 percent, written as 0.50.
    EXPECT_EQ(SpeechEngineOpenJTalk::Arguments(fakeVoice("x"), s, "o.wav")[5], "0.50");
}

TEST(OpenJTalk, EachPieceGoesOnStandardInputAndPlaysInOrderWithoutChatter) {
    QTemporaryDir dir;
    SpeechEngineOpenJTalk engine(fakeVoice(script(dir, Renderer)), testsupport::Stub());
    PlayLog log;
    installPlayLog(engine, log);
    engine.settings.volume = 70;
    WarningCapture warnings;
    // Characters a shell would act on stay plain text.
    const QString first = QStringLiteral("次は、市役所前です。");
    const QString second = QStringLiteral("$(touch pwned); `touch pwned2` \"'");
    engine.Speak(first + second);
    EXPECT_EQ(engine.Status(), 1) << "speaking starts at once, in the background";
    ASSERT_TRUE(waitIdle(engine));
    // The full stop that ends the first string is the only split point, so the two strings come
    // back as two pieces.
    ASSERT_EQ(log.pieces.size(), 2u);
    EXPECT_EQ(log.pieces[0].rate, 8000);
    // The script's data bytes \350\003 are 0xE8 0x03, little-endian for 0x03E8, which is 1000.
    EXPECT_EQ(log.pieces[0].samples, (std::vector<int16_t>{1000, 1000, 1000, 1000}));
    EXPECT_EQ(log.volumes, (std::vector<int>{70, 70}));
    EXPECT_EQ(log.ends, 1) << "the last piece lets the channel drain";
    // The script appends on each run, so the file shows both the order of the runs and the line
    // feed that ends each piece.
    EXPECT_EQ(readText(dir.filePath("stdin.txt")), first + u'\n' + second + u'\n');
    // Had a shell run the text, touch would have made its file in the working directory, which may
    // be the test's own or the script's; both are checked.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned")));
    EXPECT_TRUE(warnings.warnings.isEmpty()) << "the synthesiser's warnings stay out of sight when it works";
}

TEST(OpenJTalk, ALongTextIsSpokenWholeInPiecesTheSynthesiserCanRead) {
    QTemporaryDir dir;
    SpeechEngineOpenJTalk engine(fakeVoice(script(dir, Renderer)), testsupport::Stub());
    PlayLog log;
    installPlayLog(engine, log);
    // 3,600 bytes in one run without a full stop, then a line of its own.
    QString text;
    // Each round adds five characters of three UTF-8 bytes, so 100 rounds give 1,500 bytes; the
    // lines added after the loop take the text past the 1500 asserted below.
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("市役所前、");
    text += QStringLiteral("終点\r\nお忘れ物のないようご注意ください");
    ASSERT_GT(text.toUtf8().size(), 1500);
    engine.Speak(text);
    ASSERT_TRUE(waitIdle(engine));
    const QStringList read = readText(dir.filePath("stdin.txt")).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(read.size(), 3);
    // Joining the pieces must give back the text without its line breaks, which proves that no
    // character was lost, repeated or cut in the middle of its UTF-8 bytes.
    EXPECT_EQ(read.join(QString()), QString(text).remove(u'\r').remove(u'\n'));
    for (const QString& piece : read)
        EXPECT_LE(piece.toUtf8().size(), SpeechText::MaxPieceBytes);
    EXPECT_EQ(log.pieces.size(), static_cast<size_t>(read.size()));
}

TEST(OpenJTalk, StopKillsARunningSynthesis) {
    QTemporaryDir dir;
    // exec puts sleep in the shell's place, so killing the process ends the sleep itself and
    // leaves no child running.
    SpeechEngineOpenJTalk engine(fakeVoice(script(dir, "exec sleep 30\n")), testsupport::Stub());
    PlayLog log;
    installPlayLog(engine, log);
    QElapsedTimer t;
    t.start();
    engine.Speak(QStringLiteral("長い放送"));
    // Gives the script time to start, so that the stop meets a running process.
    QTest::qWait(100);
    EXPECT_EQ(engine.Status(), 1);
    engine.Stop();
    EXPECT_EQ(engine.Status(), 0);
    EXPECT_LT(t.elapsed(), 5000) << "the stop does not wait for the synthesis";
    // Turns the event loop once more after the stop, so a late result that was still queued would
    // show in the log.
    QTest::qWait(100);
    EXPECT_TRUE(log.pieces.empty());
}

TEST(OpenJTalk, StopAndANewAnnouncementCancelThePiecesNotYetRendered) {
    QTemporaryDir dir;
    // Each piece takes a while to render.
    SpeechEngineOpenJTalk engine(fakeVoice(script(dir, "sleep 0.3\n" + Renderer)), testsupport::Stub());
    PlayLog log;
    installPlayLog(engine, log);
    engine.Speak(QStringLiteral("一つ目です。二つ目です。三つ目です。"));
    QElapsedTimer t;
    t.start();
    while (log.pieces.empty() && t.elapsed() < 10000)
        QTest::qWait(5);
    // Renderings lie at least 0.3 s apart and the loop looks every 5 ms, so it catches the moment
    // when exactly one piece is done.
    ASSERT_EQ(log.pieces.size(), 1u) << "the first piece plays while the rest render";
    engine.Stop();
    EXPECT_EQ(engine.Status(), 0);
    // Longer than the two remaining 0.3 s renderings together, so pieces that had survived the
    // stop would have arrived by now.
    QTest::qWait(800);
    EXPECT_EQ(log.pieces.size(), 1u);

    engine.Speak(QStringLiteral("四つ目です。五つ目です。"));
    // The log still holds the piece from before the stop, so a size of 2 means the first piece of
    // this announcement has arrived. The timer was not restarted; its 10 s cover both loops.
    while (log.pieces.size() < 2 && t.elapsed() < 10000)
        QTest::qWait(5);
    engine.Speak(QStringLiteral("六つ目です。"));
    ASSERT_TRUE(waitIdle(engine));
    EXPECT_EQ(log.pieces.size(), 3u);
    // The script sleeps before it reads its input, so a piece cancelled during the sleep leaves no
    // line here.
    EXPECT_EQ(readText(dir.filePath("stdin.txt")),
              QStringLiteral("一つ目です。\n四つ目です。\n六つ目です。\n"))
        << "the pieces after a stop or a new announcement are never rendered";
}

TEST(OpenJTalk, ANewAnnouncementReplacesOneStillRendering) {
    QTemporaryDir dir;
    // The first rendering is slow; the second is quick.
    const QByteArray body = "if [ -e \"$(dirname \"$0\")/first\" ]; then" + Renderer +
                            "else touch \"$(dirname \"$0\")/first\"; exec sleep 30; fi\n";
    // The first run finds no marker file, creates it and sleeps; the next run finds the marker and
    // renders.
    SpeechEngineOpenJTalk engine(fakeVoice(script(dir, body)), testsupport::Stub());
    PlayLog log;
    installPlayLog(engine, log);
    engine.Speak(QStringLiteral("一"));
    // The first script must have made its marker before it is replaced. Otherwise the second run
    // would take the slow branch too and sleep for 30 s, past the 20 s that waitIdle allows.
    QTest::qWait(200);
    engine.Speak(QStringLiteral("二"));
    ASSERT_TRUE(waitIdle(engine));
    ASSERT_EQ(log.pieces.size(), 1u);
    // The slow branch never reads its input, so only the second announcement can be in the file.
    EXPECT_EQ(readText(dir.filePath("stdin.txt")), QStringLiteral("二\n"));
}

TEST(OpenJTalk, AFailedSynthesisIsSilentAndLogsWhatTheSynthesiserSaid) {
    QTemporaryDir dir;
    // Reads all its input before failing, so the error comes from the exit code and not from a
    // broken pipe.
    const QString failing = script(dir, "cat >/dev/null; echo 'ERROR: no voice' >&2; exit 1\n");
    // Covers two ways to fail: a program that runs and exits with 1, and one that cannot be
    // started at all. Both must leave the engine idle with exactly one warning.
    for (const QString& program : {failing, dir.filePath("missing_program")}) {
        SpeechEngineOpenJTalk engine(fakeVoice(program), testsupport::Stub());
        PlayLog log;
        installPlayLog(engine, log);
        WarningCapture warnings;
        engine.Speak(QStringLiteral("放送"));
        EXPECT_TRUE(waitIdle(engine, 5000)) << program.toStdString();
        EXPECT_TRUE(log.pieces.empty()) << program.toStdString();
        ASSERT_EQ(warnings.warnings.size(), 1) << program.toStdString();
        // Only the script prints an error text; the missing program has none to look for.
        if (program == failing) {
            EXPECT_TRUE(warnings.warnings[0].contains("ERROR: no voice"));
        }
    }
}

// Drives the modal dialog once it is up, then answers it.
void whenDialogShows(std::function<void(SpeechEngineDialog&)> act) {
    // Call this before opening the dialog. Opening it blocks the caller, and the zero timer then
    // fires inside the dialog's own event loop, where it is the active modal widget.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* d = qobject_cast<SpeechEngineDialog*>(QApplication::activeModalWidget());
        // A failed assertion returns from this lambda only, which keeps a null pointer away from
        // act.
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
    // The sliders stood at 175 and 40 when the dialog was rejected, yet the settings must still
    // hold 120 and 80.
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
    SpeechEngineOpenJTalk engine(fakeVoice(script(dir, Renderer)), testsupport::Stub());
    QWidget owner;
    whenDialogShows([](SpeechEngineDialog& d) {
        d.sldSpeed->setValue(50);
        d.accept();
    });
    // Returns only after the timer above has accepted the dialog, so the settings can be checked
    // right away.
    engine.ShowSettings(&owner, QStringLiteral("音声の調節"));
    EXPECT_EQ(engine.settings.speed, 50);
}

// The real synthesis, where the packages are installed (CI installs them).
class RealOpenJTalk : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so the search runs each time. speak and
    // whole dereference this without a check; they rely on SetUp skipping the test when it is
    // empty.
    std::optional<SpeechEngineOpenJTalk::Voice> voice = SpeechEngineOpenJTalk::FindInstalled();
    void SetUp() override {
        if (!voice) GTEST_SKIP() << "open_jtalk, its dictionary or a voice is not installed";
        // Real time without a sound card, as in CI.
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    }
    // Speaks text at a speed; the pieces the engine queued.
    std::vector<SoundDevice::Pcm> speak(const QString& text, int speed = 100) {
        // A new engine for each call, so no speed or unfinished piece carries over from an earlier
        // one.
        SpeechEngineOpenJTalk engine(*voice, testsupport::Stub());
        PlayLog log;
        installPlayLog(engine, log);
        engine.settings.speed = speed;
        engine.Speak(text);
        EXPECT_TRUE(waitIdle(engine, 60000));
        return log.pieces;
    }
    // What open_jtalk alone makes of the whole text.
    std::optional<SoundDevice::Pcm> whole(const QString& text) {
        QTemporaryDir dir;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(voice->program, SpeechEngineOpenJTalk::Arguments(*voice, {}, dir.filePath("w.wav")));
        p.write(text.toUtf8() + "\n");
        // Gives the program its end of input once the text has been written.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        QFile f(dir.filePath("w.wav"));
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        return SpeechText::ReadWav(f.readAll());
    }
};

// Pauses of at least 50 ms inside the speech (not before or after it), in milliseconds.
std::vector<int> pauses(const std::vector<int16_t>& s, int rate) {
    std::vector<int> out;
    // The number of samples in 50 ms, a twentieth of a second: 2400 at 48 kHz.
    const size_t min = static_cast<size_t>(rate) / 20;
    size_t i = 0;
    // Skips the silence before the speech. abs works on the sample widened to int, so -32768 is
    // handled as well.
    while (i < s.size() && std::abs(s[i]) <= SpeechText::SilenceLevel)
        ++i;
    while (i < s.size()) {
        // The samples from i up to j are one quiet run; j stays at i when the sample is loud, and
        // that empty run is dropped by the length test.
        size_t j = i;
        while (j < s.size() && std::abs(s[j]) <= SpeechText::SilenceLevel)
            ++j;
        // A quiet run that reaches the end is the silence after the speech, not a pause.
        if (j == s.size()) break;
        // At 48 kHz a run of 3600 samples gives 3600 * 1000 / 48000 = 75 ms. Short runs, such as a
        // wave passing through zero, fall below the minimum.
        if (j - i >= min) out.push_back(static_cast<int>((j - i) * 1000 / static_cast<size_t>(rate)));
        // Sample j is already known to be loud, so the search goes on behind it.
        i = j + 1;
    }
    return out;
}

TEST_F(RealOpenJTalk, RendersAnAnnouncementAndFasterIsShorter) {
    const QString text = QStringLiteral("次は、市役所前です。");
    auto length = [&](int speed) {
        size_t n = 0;
        for (const auto& p : speak(text, speed))
            n += p.samples.size();
        return n;
    };
    const size_t normal = length(100);
    EXPECT_GT(normal, 24000u) << "at least a fraction of a second of sound";
    const size_t fast = length(200);
    EXPECT_GT(fast, 0u);
    // Double speed should about halve the length; three quarters leaves room for parts that do not
    // shrink evenly.
    EXPECT_LT(fast, normal * 3 / 4);
}

TEST_F(RealOpenJTalk, JoinedPiecesPauseNoLongerThanTheWholeRendering) {
    const QString texts[] = {
        QStringLiteral("次は、市役所前です。お降りの方は、お近くのボタンでお知らせください。"
                       "バスが止まるまで席を立たないでください。"),
        // A long first sentence starts with its first clause.
        QStringLiteral("本日は、中央交通の路線バスをご利用いただきまして、まことにありがとうございます。"),
    };
    for (const QString& text : texts) {
        const std::vector<SoundDevice::Pcm> pieces = speak(text);
        const std::optional<SoundDevice::Pcm> all = whole(text);
        ASSERT_TRUE(all);
        // With a single piece there would be no join to examine.
        ASSERT_GE(pieces.size(), 2u) << text.toStdString();
        std::vector<int16_t> joined;
        for (const auto& p : pieces) {
            ASSERT_EQ(p.rate, all->rate);
            joined.insert(joined.end(), p.samples.begin(), p.samples.end());
        }
        const std::vector<int> ours = pauses(joined, all->rate), theirs = pauses(all->samples, all->rate);
        // The pauses are compared pair by pair, so both renderings must have the same number of
        // them.
        ASSERT_EQ(ours.size(), theirs.size()) << text.toStdString();
        // Each pause may exceed its counterpart by up to 30 ms; a shorter one passes.
        for (size_t i = 0; i < ours.size(); ++i)
            EXPECT_LE(ours[i], theirs[i] + 30) << "pause " << i << " of " << text.toStdString();
        // Nothing of the speech is lost at the joins.
        EXPECT_GT(joined.size(), all->samples.size() * 9 / 10);
    }
}

TEST_F(RealOpenJTalk, PlaysOnItsOwnChannelUntilStopped) {
    // No play log is installed here, so the pieces go to the real sound device.
    SpeechEngineOpenJTalk engine(*voice, testsupport::Stub());
    engine.Speak(QStringLiteral("ご乗車ありがとうございます。このバスは、北台車庫行きです。"));
    QElapsedTimer t;
    t.start();
    // Ends when sound is heard, when the engine gives up or after a minute; the check below tells
    // the first case from the others.
    while (engine.Status() == 1 && !SoundDevice::SpeechPlaying() && t.elapsed() < 60000)
        QTest::qWait(10);
    if (!SoundDevice::SpeechPlaying()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    EXPECT_EQ(engine.Status(), 1);
    engine.Stop();
    // Checked with no turn of the event loop in between, so Stop itself must silence the channel.
    EXPECT_FALSE(SoundDevice::SpeechPlaying());
    EXPECT_EQ(engine.Status(), 0);
}

TEST(SpeechText, SplitsAtSentencesLineBreaksAndALongFirstClause) {
    // The rows also fix the finer rules: a closing bracket stays with its sentence, a first clause
    // is split off only when the first sentence is long, a sentence of mere punctuation joins the
    // piece before it, and blank text gives no pieces.
    struct Case {
        const char* text;
        QStringList pieces;
    } cases[] = {
        {"次は、市役所前です。", {"次は、市役所前です。"}},
        {"次は市役所前です。お降りの方はお知らせください！停車します？はい",
         {"次は市役所前です。", "お降りの方はお知らせください！", "停車します？", "はい"}},
        {"「次は」です。」続き", {"「次は」です。」", "続き"}},
        {"一行目\r\n二行目\n\n三行目\r", {"一行目", "二行目", "三行目"}},
        {"本日は、中央交通の路線バスをご利用いただきまして、ありがとうございます。次は、駅前です。",
         {"本日は、", "中央交通の路線バスをご利用いただきまして、ありがとうございます。",
          "次は、駅前です。"}},
        {"お待たせしました。……。", {"お待たせしました。……。"}},
        {"   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeechText::Split(QString::fromUtf8(c.text)), c.pieces) << c.text;
}

TEST(SpeechText, ReadsSixteenBitWavesOnly) {
    // Uncompressed mono at 48000 Hz with 16 bits a sample: 2 bytes a frame, hence 96000 bytes a
    // second.
    const QByteArray fmt = "fmt " + testsupport::Le32(16) + testsupport::Le16(1) + testsupport::Le16(1) +
                           testsupport::Le32(48000) + testsupport::Le32(96000) + testsupport::Le16(2) +
                           testsupport::Le16(16);
    const QByteArray data = "data" + testsupport::Le32(4) + testsupport::Le16(-5) + testsupport::Le16(7);
    // The size field says 3 and leaves out the padding byte. A reader that skipped only 3 bytes
    // would look for the next chunk one byte too early and miss the data.
    const QByteArray list = "LIST" + testsupport::Le32(3) + "abc" + QByteArray(1, '\0'); // odd chunk, padded
    // The RIFF size is 0 here, so the reader must not depend on it.
    const auto pcm = SpeechText::ReadWav("RIFF" + testsupport::Le32(0) + "WAVE" + fmt + list + data);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->rate, 48000);
    EXPECT_EQ(pcm->samples, (std::vector<int16_t>{-5, 7}));
    QByteArray eight = fmt;
    // The sample width is the last two bytes of the chunk, low byte first, so this turns 16 bits
    // into 8.
    eight[fmt.size() - 2] = 8;
    EXPECT_FALSE(SpeechText::ReadWav("RIFF" + testsupport::Le32(0) + "WAVE" + eight + data));
    EXPECT_FALSE(SpeechText::ReadWav("RIFF" + testsupport::Le32(0) + "WAVE" + data))
        << "data before its format";
}

} // namespace
