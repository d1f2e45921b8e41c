#pragma once

#include "core/sound/SpeechEngine.h"

#include <memory>

class QTextToSpeech;

// The settings dialog lives in the program; the module is handed it.
using SpeechSettingsEditor = bool (*)(QWidget* owner, const QString& title, SpeechSettings& settings);

// The platform's text-to-speech service, where Open JTalk is not installed. It lives
// in a module of its own (faravel_speech_qt) that the program loads only then.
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
    SpeechSettingsEditor edit = nullptr;

private:
    explicit SpeechEngineQt(std::unique_ptr<QTextToSpeech> tts);
    void Apply();
    std::unique_ptr<QTextToSpeech> tts_;
};

// The module's entry: a new engine (owned by the caller), or nullptr when the service has none.
#define FARAVEL_SPEECH_QT_ENTRY "faravel_speech_qt_create"
using SpeechEngineQtEntry = SpeechEngine* (*)(SpeechSettingsEditor edit);
