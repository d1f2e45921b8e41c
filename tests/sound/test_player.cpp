// The real sound player on SDL's mixer (the dummy driver plays in real time without
// a sound card): what each channel plays, waits, decoding bounds and the MIDI end.
#include "core/sound/SoundDecoder.h"
#include "core/sound/SoundDevice.h"
#include "core/sound/mdlSndAPI.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using testsupport::Le16;
using testsupport::Le32;

// A sine tone as a PCM wave file: `bits` 8 or 16, mono.
QByteArray wav(double seconds, int rate = 22050, int bits = 16) {
    const int frames = static_cast<int>(seconds * rate);
    QByteArray data;
    data.reserve(frames * bits / 8);
    for (int i = 0; i < frames; ++i) {
        const double v = std::sin(i * 2 * M_PI * 440 / rate) * 0.5;
        if (bits == 8)
            data.append(static_cast<char>(128 + static_cast<int>(v * 127)));
        else
            data.append(Le16(static_cast<int>(v * 32767)));
    }
    const int block = bits / 8;
    return "RIFF" + Le32(36 + data.size()) + "WAVEfmt " + Le32(16) + Le16(1) + Le16(1) + Le32(rate) +
           Le32(rate * block) + Le16(block) + Le16(bits) + "data" + Le32(data.size()) + data;
}

QByteArray vlq(uint32_t n) {
    QByteArray b(1, static_cast<char>(n & 0x7F));
    while (n >>= 7)
        b.prepend(static_cast<char>((n & 0x7F) | 0x80));
    return b;
}
QByteArray be32(uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    return QByteArray(b, 4);
}
// A format-0 MIDI file of one track (events already carry their delta times).
QByteArray midi(const QByteArray& events, int division = 480) {
    const QByteArray track = events + vlq(0) + QByteArray("\xFF\x2F\x00", 3);
    return "MThd" + be32(6) + QByteArray("\x00\x00\x00\x01", 4) +
           QByteArray(1, static_cast<char>(division >> 8)) + QByteArray(1, static_cast<char>(division)) +
           "MTrk" + be32(static_cast<uint32_t>(track.size())) + track;
}
// Piano middle C held `ticks` (480 per half second at the default tempo).
QByteArray note(uint32_t ticks) {
    return midi(vlq(0) + QByteArray("\xC0\x00", 2) + vlq(0) + QByteArray("\x90\x3C\x64", 3) + vlq(ticks) +
                QByteArray("\x80\x3C\x40", 3));
}

class Player : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString& name, const QByteArray& bytes) {
        QString path = dir.filePath(name);
        testsupport::WriteFile(path, bytes);
        return path;
    }
    QString playing(const char* channel) {
        return SoundDevice::NowPlaying(SoundDevice::ChannelIndex(QString::fromLatin1(channel)));
    }
    void TearDown() override { mdlSndAPI::CloseAllSounds(testsupport::Stub()); }
    // Milliseconds until a synchronous play of the file says it has ended, the display
    // clock kept on real time meanwhile.
    qint64 syncPlay(const QString& path) {
        QElapsedTimer t;
        t.start();
        bool ended = false;
        mdlSndAPI::PlaySoundFile(testsupport::Stub(), path, QStringLiteral("S2"), true, 0,
                                 [&] { ended = true; });
        EXPECT_FALSE(ended) << "the play returns at once";
        while (!ended && t.elapsed() < 20000) {
            QTest::qWait(1);
            testsupport::Stub().clock().Advance(1);
        }
        return t.elapsed();
    }
};

TEST_F(Player, EachChannelPlaysOneFileAndANewPlayReplacesIt) {
    // Long enough to be still sounding on a busy machine.
    const QString a = file("a.wav", wav(20)), b = file("b b.Wav", wav(20)), c = file("c.wav", wav(20));
    mdlSndAPI::PlaySoundFile(testsupport::Stub(), a, "S1", false, 0);
    mdlSndAPI::PlaySoundFile(testsupport::Stub(), b, "S1", false,
                             0); // blanks in the path, extension in mixed case
    mdlSndAPI::PlaySoundFile(testsupport::Stub(), c, "S3", false, 0);
    QTest::qWait(300);
    EXPECT_EQ(playing("S1"), b) << "the second play on a channel ends the first";
    EXPECT_EQ(playing("S3"), c);
    mdlSndAPI::PlaySoundFile(testsupport::Stub(), a, "S2", false, 0);
    QTest::qWait(300);
    EXPECT_EQ(playing("S2"), a);
    EXPECT_EQ(playing("S3"), c) << "a play on S2 leaves S3 playing";
    EXPECT_EQ(playing("S4"), QString());

    mdlSndAPI::CloseAllSounds(testsupport::Stub());
    for (const char* ch : {"S1", "S2", "S3", "S4"})
        EXPECT_EQ(playing(ch), QString()) << ch;
}

TEST_F(Player, FilesThatAreNotPlayedLeaveOrCloseTheChannelAsTheirCaseSays) {
    const QString tone = file("tone.wav", wav(20)); // long enough for a busy machine
    const QString wave = file("tone.wave", wav(3)); // AVE: not one of the three
    const QString midiLong = file("song.midi", note(480));
    const QString garbage = file("noise.wav", QByteArray(4000, 'x'));
    struct Case {
        QString path;
        bool stillPlaying; // what the channel's earlier sound does
    } cases[] = {
        {QString(), true},                   // an empty box: nothing is sent
        {dir.filePath("missing.wav"), true}, // no such file
        {dir.path(), true},                  // a folder is no file
        {wave, false},                       // the channel is closed first
        {midiLong, false},
        {garbage, false}, // opened, unreadable: silent
    };
    for (const Case& c : cases) {
        mdlSndAPI::PlaySoundFile(testsupport::Stub(), tone, "S1", false, 0);
        QTest::qWait(100);
        ASSERT_EQ(playing("S1"), tone);
        mdlSndAPI::PlaySoundFile(testsupport::Stub(), c.path, "S1", false, 0);
        QTest::qWait(200);
        EXPECT_EQ(playing("S1"), c.stillPlaying ? tone : QString()) << c.path.toStdString();
    }
}

TEST_F(Player, ASynchronousPlayWaitsForTheSoundAndAnAsynchronousOneReturnsAtOnce) {
    const qint64 ms = syncPlay(file("one.wav", wav(0.6)));
    EXPECT_GE(ms, 550);
    EXPECT_LT(ms, 1100);
    EXPECT_EQ(playing("S2"), QString()) << "ended when the wait ended";

    // Three minutes of MIDI take a good part of a second to render.
    QByteArray events = vlq(0) + QByteArray("\xC0\x00", 2);
    for (int i = 0; i < 360; ++i)
        events += vlq(0) + QByteArray("\x90\x3C\x64", 3) + vlq(480) + QByteArray("\x80\x3C\x40", 3);
    const QString song = file("song.mid", midi(events));
    QElapsedTimer t;
    t.start();
    mdlSndAPI::PlaySoundFile(testsupport::Stub(), song, "S3", false, 0);
    EXPECT_LT(t.elapsed(), 100) << "decoding happens off the caller's thread";
    EXPECT_EQ(playing("S3"), song);
    // Closing while it still decodes ends it at once; nothing starts later.
    mdlSndAPI::CloseAllSounds(testsupport::Stub());
    QTest::qWait(1500);
    EXPECT_EQ(playing("S3"), QString());
}

// The audio thread of SDL's device, by the name SDL gives it.
int AudioThreads() {
    int n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(t + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("SDLAudio")) ++n;
    }
    return n;
}

// An open device wakes the program many times a second: it closes once all is silent,
// and the next sound opens it again and plays whole.
TEST_F(Player, TheDeviceClosesWhenSilentAndOpensAgainForTheNextSound) {
    const QString beep = file("beep.wav", wav(0.2));
    mdlSndAPI::PlaySoundFile(testsupport::Stub(), beep, "S1", false, 0);
    QTest::qWait(100);
    ASSERT_EQ(AudioThreads(), 1) << "the device is open while it sounds";
    QElapsedTimer t;
    t.start();
    while (AudioThreads() > 0 && t.elapsed() < 8000)
        QTest::qWait(100);
    EXPECT_EQ(AudioThreads(), 0) << "silent for seconds, the device stays open";
    EXPECT_GE(t.elapsed(), 2000) << "closed before the silence had lasted";

    EXPECT_GE(syncPlay(file("again.wav", wav(0.5))), 450) << "the next sound plays whole";
    EXPECT_EQ(AudioThreads(), 1);
}

// Sounds started together decode on threads of their own: each makes SDL's converters at
// once. In a fresh process (as the test runner starts each case) the first streams are where
// SDL chooses its converters, which it does without a lock.
TEST_F(Player, SoundsDecodedTogetherAllDecode) {
    const QString tone = file("tone.wav", wav(0.2));
    const QString other = file("other.wav", wav(0.2, 11025, 8));
    constexpr int Threads = 12;
    std::vector<SoundDecoder::Status> status(Threads, SoundDecoder::Status::Unreadable);
    std::atomic<int> waiting = Threads;
    std::vector<std::thread> threads;
    threads.reserve(Threads);
    for (int i = 0; i < Threads; ++i)
        threads.emplace_back([&, i] {
            --waiting;
            while (waiting > 0) {
            }
            status[static_cast<size_t>(i)] = SoundDecoder::Decode(i % 2 ? other : tone, "WAV", {44100, 2}).status;
        });
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < Threads; ++i)
        EXPECT_EQ(status[static_cast<size_t>(i)], SoundDecoder::Status::Ok) << i;
}

TEST_F(Player, AMidiSoundEndsWithItsLastAudibleSample) {
    const QString half = file("note.mid", note(480));
    const SoundDecoder::Result r = SoundDecoder::Decode(half, "MID", {44100, 2});
    ASSERT_EQ(r.status, SoundDecoder::Status::Ok);
    const size_t frames = r.samples.size() / 2;
    EXPECT_EQ(SoundDecoder::AudibleFrames(r.samples, 2), frames) << "no silence after the music";
    // The note sounds 0.5 s and then fades; the synthesiser renders about 3 s more.
    EXPECT_GT(frames, 44100 / 2);
    EXPECT_LT(frames, 44100 * 3 / 2);

    // The wait also takes the rendering, which a busy machine slows; the silence
    // after the music would add 2.7 s.
    const qint64 ms = syncPlay(half);
    EXPECT_GE(ms, static_cast<qint64>(frames * 1000 / 44100) - 30);
    EXPECT_LT(ms, static_cast<qint64>(frames * 1000 / 44100) + 1500) << "the wait ends with the music";
}

TEST_F(Player, FilesPastTheBoundAreRefusedWithoutDecodingThem) {
    // One note-off weeks after its note-on: 44 bytes.
    const QByteArray hostile =
        midi(vlq(0) + QByteArray("\xFF\x51\x03\x07\xA1\x20", 6) + vlq(0) + QByteArray("\x90\x3C\x64", 3) +
                 vlq(0x0FFFFFFF) + QByteArray("\x80\x3C\x40", 3),
             96);
    ASSERT_EQ(hostile.size(), 44);
    // Eleven minutes of 8 kHz 8-bit mono: 5 MB on disk, 116 MB in the mixer's format.
    const QString big = file("big.wav", wav(11 * 60, 8000, 8));
    const QString bad = file("bad.mid", hostile);
    for (const QString& path : {bad, big}) {
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(SoundDecoder::Decode(path, mdlSndAPI::DeviceType(path), {44100, 2}).status,
                  SoundDecoder::Status::TooLong)
            << path.toStdString();
        EXPECT_LT(t.elapsed(), 2000) << "refused from the header, not after rendering";
        const qint64 ms = syncPlay(path);
        EXPECT_LT(ms, 2000);
        EXPECT_EQ(playing("S2"), QString()) << "silent, as an unplayable file is";
    }
    // Just inside the bound plays.
    EXPECT_EQ(SoundDecoder::Decode(file("ok.wav", wav(2, 8000, 8)), "WAV", {44100, 2}).status,
              SoundDecoder::Status::Ok);
}

TEST_F(Player, Mp3DecodesWholeOrAsFarAsItIsIntact) {
    const QString sample = QStringLiteral(FARAVEL_SAMPLES_DIR "/arrive.mp3");
    if (!QFileInfo(sample).isFile()) GTEST_SKIP() << "the sample MP3 was not made (no encoder at build time)";
    QFile f(sample);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const auto seconds = [](const SoundDecoder::Result& r) { return r.samples.size() / 2.0 / 44100; };
    const SoundDecoder::Result whole = SoundDecoder::Decode(sample, "MP3", {44100, 2});
    ASSERT_EQ(whole.status, SoundDecoder::Status::Ok);
    EXPECT_GT(seconds(whole), 1.0);
    const SoundDecoder::Result half =
        SoundDecoder::Decode(file("half.mp3", bytes.left(bytes.size() / 2)), "MP3", {44100, 2});
    ASSERT_EQ(half.status, SoundDecoder::Status::Ok) << "a cut file plays what it has";
    EXPECT_NEAR(seconds(half), seconds(whole) / 2, 0.3);
    EXPECT_EQ(SoundDecoder::Decode(file("noise.mp3", QByteArray(5000, 'x')), "MP3", {44100, 2}).status,
              SoundDecoder::Status::Unreadable);
    // The first bytes decide how a file is read, whatever its extension says.
    EXPECT_EQ(SoundDecoder::Decode(file("named.wav", bytes), "WAV", {44100, 2}).status,
              SoundDecoder::Status::Ok);
}

TEST(MidiSeconds, FollowsTempoChangesAcrossTracksAndRefusesBrokenFiles) {
    const QByteArray tempo120 = vlq(0) + QByteArray("\xFF\x51\x03\x07\xA1\x20", 6);
    const QByteArray tempo60 = QByteArray("\xFF\x51\x03\x0F\x42\x40", 6);
    struct Case {
        const char* what;
        QByteArray smf;
        double seconds;
    } cases[] = {
        {"default tempo", note(960), 1.0},
        {"running status",
         midi(vlq(0) + QByteArray("\x90\x3C\x64", 3) + vlq(480) + QByteArray("\x3C\x00", 2)), 0.5},
        {"tempo halves after a second",
         midi(tempo120 + vlq(960) + tempo60 + vlq(480) + QByteArray("\x90\x3C\x64", 3)), 2.0},
        {"a meta event's length",
         midi(vlq(0) + QByteArray("\xFF\x03\x04name", 7) + vlq(240) + QByteArray("\x90\x3C\x64", 3)), 0.25},
        {"not a MIDI file", QByteArray("RIFF....WAVE"), -1},
        {"track cut short", note(480).left(30), -1},
        {"data byte without status", midi(vlq(0) + QByteArray("\x3C\x64", 2)), -1},
        {"delta longer than four bytes", midi(QByteArray("\x81\x81\x81\x81\x01\x90\x3C\x64", 8)), -1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SoundDecoder::MidiSeconds(c.smf), c.seconds, 1e-9) << c.what;
}

} // namespace
