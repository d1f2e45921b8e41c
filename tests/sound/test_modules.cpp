// Sound and speech stay out of the program's start-up: their libraries are named only by
// modules that lie beside the program and answer with the table the program expects.
#include "core/sound/SoundBackend.h"
#include "ui/sound/SpeechEngineQt.h"

#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

TEST(Modules, ProgramNamesNoSoundOrSpeechLibrary) {
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty()) GTEST_SKIP() << "no readelf";
    QProcess p;
    p.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(FARAVEL_PATH)});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString dynamic = QString::fromLocal8Bit(p.readAllStandardOutput());
    ASSERT_TRUE(dynamic.contains(QStringLiteral("libQt6Core"))) << dynamic.toStdString();
    for (const char* lib : {"SDL2", "fluidsynth", "mpg123", "sndfile", "TextToSpeech"})
        EXPECT_FALSE(dynamic.contains(QLatin1String(lib), Qt::CaseInsensitive))
            << "the program itself links " << lib << ":\n" << dynamic.toStdString();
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
#ifdef FARAVEL_HAVE_QT_TTS
    QLibrary speech(bin + QStringLiteral("/libfaravel_speech_qt.so"));
    ASSERT_TRUE(speech.load()) << speech.errorString().toStdString();
    // Not called: the platform's service may start a speech server.
    EXPECT_NE(speech.resolve(FARAVEL_SPEECH_QT_ENTRY), nullptr);
#endif
}

} // namespace
