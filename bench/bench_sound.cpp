// Figures of the sound player and the speech engine, heard through SDL's disk driver
// (it writes the mixed output to a file in real time):
//  - an announcement: from Speak to the first sample of speech in the output, against
//    open_jtalk alone rendering the same whole line (interleaved pairs, medians);
//  - a MIDI sound: how long the mixer library's own rendering lasts against ours, and
//    how long a synchronous play of it waits;
//  - an asynchronous play of three minutes of MIDI: how long the call takes;
//  - the first sound once the device has closed in a silence: the play call opens it;
//  - the first MIDI sound of a run, which loads the synthesiser's module, against the next.
// Run: build/bench/bench_sound [pairs]   (needs open_jtalk for the speech figures;
//      SDL_AUDIODRIVER=dummy build/bench/bench_sound gives the MIDI figures on the silent driver)
#include "core/platform/Host.h"
#include "core/sound/SoundDecoder.h"
#include "core/sound/SoundDevice.h"
#include "core/sound/SpeechText.h"
#include "core/sound/mdlSndAPI.h"
#include "support/StubHost.h"
#include "ui/sound/SpeechEngineOpenJTalk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <thread>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#ifdef FARAVEL_HAVE_SDL2_MIXER
#include <SDL_mixer.h>
#endif
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A synchronous play, waited for as its caller's display clock does: polled until it has ended.
void PlayAndWait(const QString& path, const char* channel) {
    bool ended = false;
    mdlSndAPI::PlayOnChannel(testsupport::Stub().Clock(), path, QString::fromLatin1(channel), true, 0,
                             [&] { ended = true; });
    auto* manual = dynamic_cast<platform::ManualClock*>(&testsupport::Stub().Clock());
    while (!ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (manual) manual->Advance(1);
    }
}


QTemporaryDir& Dir() {
    static QTemporaryDir d;
    return d;
}
QString Out() {
    return Dir().filePath(QStringLiteral("mixed.raw"));
}

// Milliseconds until the output file holds a sample above `level` past byte `from`.
qint64 UntilSample(qint64 from, int level, const QElapsedTimer& clock, qint64 limitMs = 20000) {
    QFile f(Out());
    while (clock.elapsed() < limitMs) {
        QCoreApplication::processEvents();
        if (f.isOpen() || f.open(QIODevice::ReadOnly)) {
            f.seek(from & ~qint64(3));
            const QByteArray b = f.readAll();
            for (qsizetype i = 0; i + 1 < b.size(); i += 2) {
                const int s =
                    static_cast<int16_t>(static_cast<uint8_t>(b[i]) | static_cast<uint8_t>(b[i + 1]) << 8);
                if (std::abs(s) > level) return clock.elapsed();
            }
            from += b.size() & ~qsizetype(3);
        }
        QThread::usleep(500);
    }
    return -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void Speech(int pairs) {
    const auto voice = SpeechEngineOpenJTalk::FindInstalled();
    if (!voice) {
        std::printf("speech: open_jtalk is not installed, skipped\n");
        return;
    }
    const QString lines[] = {
        QStringLiteral("次は、市役所前です。お降りの方は、お近くのボタンでお知らせください。"),
        QStringLiteral("本日は、中央交通の路線バスをご利用いただきまして、まことにありがとうございます。"
                       "このバスは、北台車庫行きです。"),
    };
    SpeechEngineOpenJTalk engine(*voice, testsupport::Stub());
    for (const QString& line : lines) {
        std::vector<double> alone, first, audible;
        for (int i = 0; i < pairs; ++i) {
            // open_jtalk alone, the whole line.
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            QElapsedTimer t;
            t.start();
            p.start(voice->program,
                    SpeechEngineOpenJTalk::Arguments(*voice, {}, Dir().filePath("alone.wav")));
            p.write(line.toUtf8() + "\n");
            p.closeWriteChannel();
            p.waitForFinished(60000);
            alone.push_back(static_cast<double>(t.elapsed()));

            // The engine: Speak to the first sample it puts out, then to the first audible one.
            const qint64 from = QFileInfo(Out()).size();
            t.restart();
            engine.Speak(line);
            first.push_back(static_cast<double>(UntilSample(from, 0, t)));
            audible.push_back(static_cast<double>(UntilSample(from, SpeechText::SilenceLevel, t)));
            engine.Stop();
        }
        const double a = Median(alone), f = Median(first), h = Median(audible);
        std::printf("speech \"%s\" (%lld bytes): open_jtalk alone %.0f ms; Speak to first sample %.0f ms "
                    "(%.2fx), to first audible sample %.0f ms\n",
                    qPrintable(line.left(12)), static_cast<long long>(line.toUtf8().size()), a, f, f / a, h);
    }
}

QByteArray Vlq(uint32_t n) {
    QByteArray b(1, static_cast<char>(n & 0x7F));
    while (n >>= 7)
        b.prepend(static_cast<char>((n & 0x7F) | 0x80));
    return b;
}
QByteArray Midi(int notes) {
    QByteArray track = Vlq(0) + QByteArray("\xC0\x00", 2);
    for (int i = 0; i < notes; ++i)
        track += Vlq(0) + QByteArray("\x90\x3C\x64", 3) + Vlq(480) + QByteArray("\x80\x3C\x40", 3);
    track += Vlq(0) + QByteArray("\xFF\x2F\x00", 3);
    const uint32_t n = static_cast<uint32_t>(track.size());
    const char len[4] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                         static_cast<char>(n)};
    return QByteArray("MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk", 18) + QByteArray(len, 4) + track;
}

void MidiFigures(bool disk) {
    const QString note = Dir().filePath("note.mid"), song = Dir().filePath("song.mid");
    for (const auto& [path, notes] : {std::pair{note, 1}, std::pair{song, 360}}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(Midi(notes));
    }
    // The mixer library's own rendering, as the player used before (its own device).
    auto mixerLoad = [](const QString& path, qint64& ms) {
        ms = -1;
        double seconds = 0;
#ifdef FARAVEL_HAVE_SDL2_MIXER
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return seconds;
        Mix_Init(MIX_INIT_MID);
        QElapsedTimer t;
        t.start();
        Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
        ms = t.elapsed();
        seconds = chunk ? chunk->alen / 4.0 / 44100 : 0;
        if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
#else
        (void)path;
#endif
        return seconds;
    };
    qint64 theirMs = 0, theirSongMs = 0;
    const double theirs = mixerLoad(note, theirMs);
    const double theirSong = mixerLoad(song, theirSongMs);
    QElapsedTimer t;
    t.restart();
    const SoundDecoder::Result ours = SoundDecoder::Decode(note, "MID", {44100, 2});
    const qint64 oursMs = t.elapsed();
    const double oursS = ours.samples.size() / 2.0 / 44100;
    t.restart();
    PlayAndWait(note, "S2");
    const qint64 wait = t.elapsed();
    std::printf(
        "MIDI 0.5 s note: mixer library's chunk %.3f s (decoded in %lld ms); ours %.3f s, last audible "
        "sample at %.3f s (decoded in %lld ms); synchronous play waited %lld ms\n",
        theirs, static_cast<long long>(theirMs), oursS,
        SoundDecoder::AudibleFrames(ours.samples, 2) / 44100.0, static_cast<long long>(oursMs),
        static_cast<long long>(wait));

    t.restart();
    const SoundDecoder::Result whole = SoundDecoder::Decode(song, "MID", {44100, 2});
    const qint64 decodeMs = t.elapsed();
    t.restart();
    mdlSndAPI::PlayOnChannel(testsupport::Stub().Clock(), song, "S3", false, 0, {});
    const qint64 call = t.elapsed();
    const qint64 heard = disk ? UntilSample(QFileInfo(Out()).size(), 100, t) : -1;
    std::printf(
        "MIDI %.0f s: decoding takes %lld ms (the mixer library's own: %.0f s in %lld ms); an asynchronous "
        "play returns in %lld ms and is heard after %lld ms (-1: not measured)\n",
        whole.samples.size() / 2.0 / 44100, static_cast<long long>(decodeMs), theirSong,
        static_cast<long long>(theirSongMs), static_cast<long long>(call), static_cast<long long>(heard));
    mdlSndAPI::CloseChannels();
}

QString SilentWav(const QString& name) {
    QString path = Dir().filePath(name);
    QByteArray pcm(4410 * 2, '\0');
    auto le = [](uint32_t v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b.append(static_cast<char>(v >> (8 * i)));
        return b;
    };
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("RIFF" + le(36 + pcm.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(44100, 4) +
            le(88200, 4) + le(2, 2) + le(16, 2) + "data" + le(pcm.size(), 4) + pcm);
    return path;
}

// The first MIDI sound of a run loads the synthesiser's module: from the play call to its
// first audible sample in the output, against the next MIDI sound. A silent WAV plays first,
// so the sound module and the device are there already, as after any earlier sound. First
// in the run: nothing else has loaded the module yet.
void FirstMidi() {
    const QString note = Dir().filePath("first.mid");
    {
        QFile f(note);
        f.open(QIODevice::WriteOnly);
        f.write(Midi(1));
    }
    PlayAndWait(SilentWav("quiet.wav"), "S1");
    qint64 heard[2];
    for (qint64& ms : heard) {
        const qint64 from = QFileInfo(Out()).size();
        QElapsedTimer t;
        t.start();
        mdlSndAPI::PlayOnChannel(testsupport::Stub().Clock(), note, "S2", false, 0, {});
        ms = UntilSample(from, 100, t);
        mdlSndAPI::CloseChannels();
    }
    std::printf("first MIDI sound of the run heard after %lld ms (its module loads); the next after %lld ms\n",
                static_cast<long long>(heard[0]), static_cast<long long>(heard[1]));
}

// What the first sound pays once the device has closed (it closes after seconds of
// silence): the play call with the device open, and with it closed, which opens it.
void FirstSoundAfterClose(int rounds) {
    const QString beep = SilentWav("beep.wav");
    std::vector<double> open, closed;
    for (int i = 0; i < rounds; ++i) {
        PlayAndWait(beep, "S1"); // the device open
        QElapsedTimer t;
        t.start();
        mdlSndAPI::PlayOnChannel(testsupport::Stub().Clock(), beep, "S1", false, 0, {});
        open.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        mdlSndAPI::CloseChannels();
        SoundDevice::Shutdown(); // as the idle close leaves it
        t.restart();
        mdlSndAPI::PlayOnChannel(testsupport::Stub().Clock(), beep, "S1", false, 0, {});
        closed.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        mdlSndAPI::CloseChannels();
    }
    std::printf("play call, device open: %.2f ms; device closed (it opens first): %.2f ms (medians of %d, %s driver)\n",
                Median(open), Median(closed), rounds, qgetenv("SDL_AUDIODRIVER").constData());
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // SDL_AUDIODRIVER=dummy gives the MIDI figures on the silent driver alone.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(Out()));
    const bool disk = qgetenv("SDL_AUDIODRIVER") == "disk";
    QApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    if (disk) FirstMidi();
    MidiFigures(disk);
    FirstSoundAfterClose(pairs * 3);
    if (disk) Speech(pairs);
    SoundDevice::Shutdown();
    return 0;
}
