#pragma once

#include "sound/SpeechEngine.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

class QProcess;

// Open JTalk renders each announcement into a WAV file in the background; the WAV
// then plays on the speech channel of the sound player.
class SpeechEngineOpenJTalk : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    struct Voice {
        QString program;    // the open_jtalk executable
        QString dictionary; // folder of the naist-jdic dictionary
        QString voice;      // the .htsvoice file
    };
    // Where the packages put them; empty when any part is missing.
    static std::optional<Voice> FindInstalled();

    explicit SpeechEngineOpenJTalk(Voice voice);
    ~SpeechEngineOpenJTalk() override;

    void Speak(const QString& text) override;
    void Stop() override;
    int32_t Status() override;
    void ShowSettings(QWidget* owner, const QString& title) override;

    SpeechSettings settings;

    // Arguments for one rendering into wavPath; the text goes on standard input.
    static QStringList Arguments(const Voice& voice, const SpeechSettings& settings, const QString& wavPath);
    // The file of the last rendering (kept until the next one or the engine's end).
    QString LastWav() const { return lastWav_; }
    // Plays a finished rendering; tests replace it.
    std::function<bool(const QString& wavPath, int volume)> play;

private:
    void Finished(QProcess* process, const QString& wavPath, bool ok);
    void EndProcess();

    Voice voice_;
    QTemporaryDir dir_;
    QProcess* process_ = nullptr;
    QString lastWav_;
    int serial_ = 0;
    bool playing_ = false;
};
