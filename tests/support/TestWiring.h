#pragma once

#include "app/Forms.h"
#include "sound/mdlKz_Tape.h"

#include <functional>

namespace testsupport {

// The windows' wiring in tests: the application's, except that the start-up's and the
// quit's reach into the control panel, the settings file and the announcement tape
// does nothing unless a test asks for it here. Reset before each test.
class TestWiring : public Forms::Wiring {
public:
    std::function<QWidget*()> showControlPanel; // for example Forms::ShowPanel
    std::function<void()> loadSettings;
    std::function<void()> saveSettings;
    std::function<void(const mdlKz_Tape::TapeFrame&)> initSpeechEngine;
    std::function<void()> releaseSpeechEngine;
    std::function<void(const QString&, const QString&, const mdlKz_Tape::TapeFrame&)> loadBroadcastData;

    void Reset() { *this = TestWiring(); }

    QWidget* ShowControlPanel() override { return showControlPanel ? showControlPanel() : nullptr; }
    void LoadSettings() override {
        if (loadSettings) loadSettings();
    }
    void SaveSettings() override {
        if (saveSettings) saveSettings();
    }
    void InitSpeechEngine(const mdlKz_Tape::TapeFrame& frame) override {
        if (initSpeechEngine) initSpeechEngine(frame);
    }
    void ReleaseSpeechEngine() override {
        if (releaseSpeechEngine) releaseSpeechEngine();
    }
    void LoadBroadcastData(const QString& folder, const QString& baseName,
                           const mdlKz_Tape::TapeFrame& frame) override {
        if (loadBroadcastData) loadBroadcastData(folder, baseName, frame);
    }
};

// The wiring the test main installs.
inline TestWiring& Wiring() {
    static TestWiring wiring;
    return wiring;
}

} // namespace testsupport
