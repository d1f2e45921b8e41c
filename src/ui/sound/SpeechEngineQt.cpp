/*
 * Wraps Qt's text-to-speech service as a speech engine inside a separately loaded module. The
 * exported function at the end calls Create, attaches the program's settings dialog and hands the
 * engine over. Apply carries the settings to the service, once at creation and again after an
 * accepted edit.
 */
#include "ui/sound/SpeechEngineQt.h"

#include <QLocale>
#include <QTextToSpeech>
#include <cmath>

std::unique_ptr<SpeechEngineQt> SpeechEngineQt::Create() {
    if (QTextToSpeech::availableEngines().isEmpty()) return nullptr;
    auto tts = std::make_unique<QTextToSpeech>();
    if (tts->state() == QTextToSpeech::Error) return nullptr;
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // Without a Japanese voice the service keeps its own default locale.
    if (tts->availableLocales().contains(japanese)) tts->setLocale(japanese);
    auto engine = std::unique_ptr<SpeechEngineQt>(new SpeechEngineQt(std::move(tts)));
    engine->Apply();
    return engine;
}

SpeechEngineQt::SpeechEngineQt(std::unique_ptr<QTextToSpeech> tts) : tts_(std::move(tts)) {}
SpeechEngineQt::~SpeechEngineQt() = default;

void SpeechEngineQt::Apply() {
    // The service's rate runs from -1 (half speed) to 1 (double speed).
    tts_->setRate(std::clamp(std::log2(settings.speed / 100.0), -1.0, 1.0));
    tts_->setVolume(std::clamp(settings.volume, 0, 100) / 100.0);
}

void SpeechEngineQt::Speak(const QString& text) {
    tts_->say(text);
}
void SpeechEngineQt::Stop() {
    tts_->stop();
}

int32_t SpeechEngineQt::Status() {
    return tts_->state() == QTextToSpeech::Speaking ? 1 : 0;
}

void SpeechEngineQt::ShowSettings(QWidget* owner, const QString& title) {
    if (edit && edit(owner, title, settings)) Apply();
}

// C linkage and default visibility keep the name findable when the program resolves it as a
// string.
extern "C" __attribute__((visibility("default"))) SpeechEngine*
faravel_speech_qt_create(SpeechSettingsEditor edit) {
    auto engine = SpeechEngineQt::Create();
    if (!engine) return nullptr;
    engine->edit = edit;
    return engine.release();
}
