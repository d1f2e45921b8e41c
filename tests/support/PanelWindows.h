#pragma once

#include "core/sound/SpeechEngine.h"
#include "support/AppWindows.h"
#include "support/StubHost.h"
#include "support/TestSupport.h"
#include "support/TestWiring.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/sound/mdlKz_Tape.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

// A fare data file of `count` stops named 停1, 停2, ...: cell c (1 to 50) at stop r costs
// fare(r, c), the cells past 50 nothing.
inline QByteArray FareData(int count, const std::function<int(int stop, int cell)>& fare) {
    QByteArray f = Le16(count);
    for (int r = 1; r <= count; ++r) {
        const QByteArray name = QByteArray::fromHex("92E2") + QByteArray::number(r); // 停 and the row
        f += Le16(static_cast<int>(name.size())) + name + Le16(r);
        for (int c = 1; c <= 150; ++c)
            f += Le16(c <= 50 ? fare(r, c) : 0);
    }
    return f;
}

// The application's windows on the real announcement tape: no route and an empty tape at
// the start, the sounds played recorded, the speech engine and the OS name the test's, and
// the options' fare and broadcast folders in a folder of the test's own, its sounds named
// snd0.wav to snd10.wav. The quit ends nothing.
class PanelWindows : public AppWindows {
protected:
    struct Played {
        QString path, channel;
        bool synchronous = false;
        bool operator==(const Played&) const = default;
    };

    QTemporaryDir dir;
    MessageCapture messages;
    std::vector<Played> played;
    QString osName = QStringLiteral("Debian GNU/Linux 12 (bookworm)");

    // The engine the tape asks for; none can speak unless a test gives one.
    virtual std::unique_ptr<SpeechEngine> NewEngine() { return nullptr; }

    static TapeState& tape() { return Tape(); }

    void SetUp() override {
        ForgetRoute();
        tape().TapeRecords.assign(1, TapeRecord{});
        tape().TapeCount = tape().TapePos = 0;
        tape().SpeechAvailable = false;
        tape().Engine.reset();
        Stub().playSound = [this](const QString& p, const QString& c, bool s, int) {
            played.push_back({p, c, s});
        };
        Stub().closeSounds = [] {};
        previousFactory_ = std::exchange(Stub().createSpeechEngine, [this] { return NewEngine(); });
        previousOs_ = std::exchange(Stub().osName, [this] { return osName; });
        Wiring().UseRealTape();
        Wiring().releaseSpeechEngine = [] { mdlKz_Tape::ReleaseSpeechEngine(tape()); };
        Stub().endApplication = [] {};
        Wiring().showControlPanel = Wiring().ShowRealPanel();
    }
    void TearDown() override {
        Wiring().DestroyAll();
        tape().Engine.reset();
        Wiring().showControlPanel = nullptr;
        Wiring().initSpeechEngine = nullptr;
        Wiring().releaseSpeechEngine = nullptr;
        Stub().endApplication = nullptr;
        Stub().createSpeechEngine = previousFactory_;
        Stub().osName = previousOs_;
    }
    // The board's start-up (which loads the panel and so asks for the engine), then the
    // options' folders and sounds.
    void StartPanel() {
        Wiring().Start();
        board().show();
        options().controls().Text2[0]->setText(dir.path());
        options().controls().Text2[1]->setText(dir.path());
        for (int i = 0; i <= 10; ++i)
            options().controls().txtSelectSound[static_cast<size_t>(i)]->setText(
                QStringLiteral("snd%1.wav").arg(i));
    }

private:
    StubHost::SpeechEngineFn previousFactory_;
    StubHost::OsNameFn previousOs_;
};

} // namespace testsupport
