// Sound and speech stay out of the program's start-up: their libraries are named only by
// modules that lie beside the program and answer with the table the program expects; the
// MIDI synthesiser's are named by a module of its own, which the sound module loads at the
// first MIDI sound.
#include "core/sound/MidiSynth.h"
#include "core/sound/SoundBackend.h"
#include "ui/sound/SpeechEngineQt.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

QString DynamicSection(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("readelf"), {QStringLiteral("-d"), file});
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

TEST(Modules, ProgramNamesNoSoundOrSpeechLibrary) {
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty()) GTEST_SKIP() << "no readelf";
    const QString dynamic = DynamicSection(QStringLiteral(FARAVEL_PATH));
    ASSERT_TRUE(dynamic.contains(QStringLiteral("libQt6Core"))) << dynamic.toStdString();
    for (const char* lib : {"SDL2", "fluidsynth", "mpg123", "sndfile", "TextToSpeech"})
        EXPECT_FALSE(dynamic.contains(QLatin1String(lib), Qt::CaseInsensitive))
            << "the program itself links " << lib << ":\n" << dynamic.toStdString();
    const QString bin = QFileInfo(QStringLiteral(FARAVEL_PATH)).absolutePath();
    const QString sound = DynamicSection(bin + QStringLiteral("/libfaravel_sound.so"));
    ASSERT_TRUE(sound.contains(QStringLiteral("SDL2"))) << sound.toStdString();
    EXPECT_FALSE(sound.contains(QStringLiteral("fluidsynth"), Qt::CaseInsensitive))
        << "the sound module links the MIDI synthesiser:\n" << sound.toStdString();
    EXPECT_TRUE(DynamicSection(bin + QStringLiteral("/libfaravel_midi.so")).contains(QStringLiteral("fluidsynth")));
}

TEST(Modules, LieBesideTheProgramWithTheirEntries) {
    const QString bin = QFileInfo(QStringLiteral(FARAVEL_PATH)).absolutePath();
    {
        QLibrary sound(bin + QStringLiteral("/libfaravel_sound.so"));
        ASSERT_TRUE(sound.load()) << sound.errorString().toStdString();
        auto entry = reinterpret_cast<SoundBackendEntry>(sound.resolve(FARAVEL_SOUND_BACKEND_ENTRY));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry()->version, SoundBackendVersion);
    }
    {
        QLibrary midi(bin + QStringLiteral("/libfaravel_midi.so"));
        ASSERT_TRUE(midi.load()) << midi.errorString().toStdString();
        auto entry = reinterpret_cast<MidiSynthEntry>(midi.resolve(FARAVEL_MIDI_SYNTH_ENTRY));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry()->version, MidiSynthVersion);
    }
#ifdef FARAVEL_HAVE_QT_TTS
    QLibrary speech(bin + QStringLiteral("/libfaravel_speech_qt.so"));
    ASSERT_TRUE(speech.load()) << speech.errorString().toStdString();
    // Not called: the platform's service may start a speech server.
    EXPECT_NE(speech.resolve(FARAVEL_SPEECH_QT_ENTRY), nullptr);
#endif
}

// The sound module, as the program loads it, finds the synthesiser beside itself.
TEST(Modules, TheSoundModuleSynthesisesMidiWithTheModuleBesideIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.mid"));
    {
        // Piano middle C for half a second.
        const QByteArray track = QByteArray("\x00\xC0\x00\x00\x90\x3C\x64\x83\x60\x80\x3C\x40\x00\xFF\x2F\x00", 16);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk\0\0\0", 21) + char(track.size()) + track);
    }
    const QString bin = QFileInfo(QStringLiteral(FARAVEL_PATH)).absolutePath();
    QLibrary module(bin + QStringLiteral("/libfaravel_sound.so"));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    const SoundBackend* sound = reinterpret_cast<SoundBackendEntry>(module.resolve(FARAVEL_SOUND_BACKEND_ENTRY))();
    ASSERT_EQ(sound->version, SoundBackendVersion);
    sound->offline(true); // each play decodes at once; the mix is pulled here
    ASSERT_NE(sound->play(0, QFile::encodeName(path).constData(), "MID"), 0U);
    std::vector<int16_t> mix(static_cast<size_t>(SoundBackendRate / 2 * SoundBackendChannels));
    sound->pull(mix.data(), mix.size() / SoundBackendChannels);
    sound->offline(false);
    sound->shutdown();
    EXPECT_TRUE(std::any_of(mix.begin(), mix.end(), [](int16_t v) { return std::abs(v) > 100; }))
        << "the note is silent: the MIDI module was not found";
}

} // namespace
