#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// How an engine speaks; its settings dialog edits these.
struct SpeechSettings {
    int speed = 100;  // percent of the voice's normal rate, 50 to 200
    int volume = 100; // percent, 0 to 100
};

// The text-to-speech engine behind the announcement tape: the four operations the
// tape uses. Speech runs in the background; Speak returns at once.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    virtual void Speak(const QString& text) = 0;
    // Ends a running announcement, if any.
    virtual void Stop() = 0;
    // 1 while an announcement is being prepared or spoken, otherwise 0.
    virtual int32_t Status() = 0;
    // The engine's own modal settings dialog.
    virtual void ShowSettings(QWidget* owner, const QString& title) = 0;
};
