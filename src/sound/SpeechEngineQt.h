#pragma once

#include "sound/SpeechEngine.h"

#include <memory>

class QTextToSpeech;

// The platform's text-to-speech service, where Open JTalk is not installed.
class SpeechEngineQt : public SpeechEngine {
public:
    // None when the service has no working engine.
    static std::unique_ptr<SpeechEngineQt> Create();
    ~SpeechEngineQt() override;

    void Speak(const QString& text) override;
    void Stop() override;
    int32_t Status() override;
    void ShowSettings(QWidget* owner, const QString& title) override;

    SpeechSettings settings;

private:
    explicit SpeechEngineQt(std::unique_ptr<QTextToSpeech> tts);
    void Apply();
    std::unique_ptr<QTextToSpeech> tts_;
};
