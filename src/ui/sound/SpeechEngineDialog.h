#pragma once

#include "core/sound/SpeechEngine.h"

#include <QDialog>

class QLabel;
class QSlider;

// The engine's settings dialog: the speed and volume of the voice.
class SpeechEngineDialog : public QDialog {
    Q_OBJECT
public:
    SpeechEngineDialog(QWidget* owner, const QString& title, const SpeechSettings& settings);

    SpeechSettings Settings() const;

    QSlider* sldSpeed = nullptr;
    QSlider* sldVolume = nullptr;
    QLabel* lblSpeed = nullptr;
    QLabel* lblVolume = nullptr;

    // Shows the dialog modally; the settings change only on OK.
    static bool Edit(QWidget* owner, const QString& title, SpeechSettings& settings);
};
