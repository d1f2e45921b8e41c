#pragma once

#include "core/session/Session.h"
#include "support/StubHost.h"
#include "ui/app/Forms.h"
#include "ui/sound/mdlKz_Tape.h"

#include <functional>

namespace testsupport {

// The session the test windows share, as main's is (it outlives them).
inline Session& TestSession() {
    static Session session;
    return session;
}
inline RouteState& Route() {
    return TestSession().route;
}
inline TapeState& Tape() {
    return TestSession().tape;
}
inline SettingsState& Settings() {
    return TestSession().settings;
}

// The windows in tests: the application's, except that the start-up's and the quit's reach
// into the control panel, the settings file and the announcement tape does nothing unless a
// test asks for it here. The hooks are reset before each test.
class TestWiring : public Forms {
public:
    TestWiring() : Forms(TestSession(), Stub()) {}

    std::function<QWidget*()> showControlPanel; // for example ShowRealPanel()
    std::function<void()> loadSettings;
    std::function<void()> saveSettings;
    std::function<bool()> initSpeechEngine;
    std::function<void()> releaseSpeechEngine;
    std::function<mdlKz_Tape::BroadcastLoad(const QString&, const QString&)> loadBroadcastData;

    void Reset() {
        showControlPanel = nullptr;
        loadSettings = nullptr;
        saveSettings = nullptr;
        initSpeechEngine = nullptr;
        releaseSpeechEngine = nullptr;
        loadBroadcastData = nullptr;
    }

    // The application's own steps, for a test to put back.
    std::function<QWidget*()> ShowRealPanel() {
        return [this] { return ShowPanel(); };
    }
    std::function<void()> RealLoadSettings() {
        return [this] { Forms::LoadSettings(); };
    }
    std::function<void()> RealSaveSettings() {
        return [this] { Forms::SaveSettings(); };
    }
    // The announcement tape as the application has it.
    void UseRealTape() {
        initSpeechEngine = [this] { return Forms::InitSpeechEngine(); };
        loadBroadcastData = [this](const QString& folder, const QString& base) {
            return Forms::LoadBroadcastData(folder, base);
        };
    }

    QWidget* ShowControlPanel() override { return showControlPanel ? showControlPanel() : nullptr; }
    void LoadSettings() override {
        if (loadSettings) loadSettings();
    }
    void SaveSettings() override {
        if (saveSettings) saveSettings();
    }
    bool InitSpeechEngine() override { return initSpeechEngine ? initSpeechEngine() : false; }
    void ReleaseSpeechEngine() override {
        if (releaseSpeechEngine) releaseSpeechEngine();
    }
    mdlKz_Tape::BroadcastLoad LoadBroadcastData(const QString& folder, const QString& baseName) override {
        return loadBroadcastData ? loadBroadcastData(folder, baseName) : mdlKz_Tape::BroadcastLoad::Unchanged;
    }
};

// The windows of the tests, made afresh where a test destroys them.
inline TestWiring& Wiring() {
    static TestWiring wiring;
    return wiring;
}

} // namespace testsupport
