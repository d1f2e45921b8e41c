#pragma once

#include "core/sound/SoundDevice.h"
#include "core/sound/SpeechEngine.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace platform {
class Host;
}

class QProcess;

// Open JTalk renders an announcement piece by piece in the background: the first
// piece plays as soon as it is ready while the next ones render, each appended to
// the speech channel of the sound player without a gap.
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

    // A long synthesis holds `host`'s display clock.
    SpeechEngineOpenJTalk(Voice voice, platform::Host& host);
    ~SpeechEngineOpenJTalk() override;

    void Speak(const QString& text) override;
    void Stop() override;
    int32_t Status() override;
    void ShowSettings(QWidget* owner, const QString& title) override;

    SpeechSettings settings;

    // Arguments for one rendering into wavPath; the text goes on standard input.
    static QStringList Arguments(const Voice& voice, const SpeechSettings& settings, const QString& wavPath);

    // Where rendered pieces go, in order, and the word that none follows; tests replace them.
    std::function<bool(const SoundDevice::Pcm& piece, int volume)> queue;
    std::function<void()> endQueue;

private:
    void RenderNext();
    void Finished(QProcess* process, const QString& wavPath, bool ok);
    void EndProcess();
    void HoldTime(bool hold);

    Voice voice_;
    platform::Host& host_;
    // The renderings' folder, made at the first announcement rather than at start-up.
    std::optional<QTemporaryDir> dir_;
    QProcess* process_ = nullptr;
    QStringList pieces_; // of the announcement being spoken
    int next_ = 0;       // the piece rendering now, or to render next
    int serial_ = 0;
    bool playing_ = false;
    bool holdingTime_ = false;
};
