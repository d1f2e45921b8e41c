#pragma once
// Stand-ins for the clock, the waits and the event pumping, so that the strip's
// scroll runs without real time and a test can step in at any pass.

#include "controls/ChimeiCtl_C.h"
#include "platform/Wait.h"
#include "support/StubHost.h"

#include <QEvent>
#include <QObject>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

class ScrollHarness {
public:
    qint64 now = 1000;
    int frameMs = 5; // what each frame wait adds to the clock
    int frames = 0;  // frame waits so far: one per scroll pass
    int maxFrames = 50000;
    std::vector<int> sleeps;
    std::function<void()> onDoEvents;
    std::function<void(int)> onSleep;

    ScrollHarness() {
        prevClock_ = std::exchange(testsupport::Stub().monotonic, [this] { return now; });
        prevSleep_ = std::exchange(testsupport::Stub().sleep, [this](int ms) {
            sleeps.push_back(ms);
            now += ms;
            if (onSleep) onSleep(ms);
        });
        prevEvents_ = std::exchange(testsupport::Stub().doEvents, [this] {
            if (onDoEvents) onDoEvents();
        });
        prevFrame_ = std::exchange(testsupport::Stub().frameWait, [this](int) {
            ++frames;
            now += frameMs;
            if (frames > maxFrames) throw std::runtime_error("the scroll did not end");
        });
    }
    ~ScrollHarness() {
        testsupport::Stub().monotonic = prevClock_;
        testsupport::Stub().sleep = prevSleep_;
        testsupport::Stub().doEvents = prevEvents_;
        testsupport::Stub().frameWait = prevFrame_;
    }
    ScrollHarness(const ScrollHarness&) = delete;
    ScrollHarness& operator=(const ScrollHarness&) = delete;

private:
    testsupport::StubHost::MonotonicFn prevClock_;
    testsupport::StubHost::SleepFn prevSleep_;
    testsupport::StubHost::DoEventsFn prevEvents_;
    testsupport::StubHost::FrameWaitFn prevFrame_;
};

// Records the surface's x at every paint of a shown strip.
class PaintLog : public QObject {
public:
    explicit PaintLog(ChimeiCtl_C* strip) : strip_(strip) { strip->installEventFilter(this); }
    std::vector<int> xs;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == strip_ && e->type() == QEvent::Paint) xs.push_back(strip_->SurfaceX());
        return false;
    }

private:
    ChimeiCtl_C* strip_;
};
