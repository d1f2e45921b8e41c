#pragma once
// The strip on the test host's display clock: display time moves only when a test
// runs it on, so a test can look at the strip at any millisecond.

#include "core/platform/DisplayClock.h"
#include "support/StubHost.h"
#include "ui/controls/ChimeiCtl_C.h"

#include <QEvent>
#include <QObject>
#include <vector>

class ScrollHarness {
public:
    platform::ManualClock& clock = testsupport::Stub().clock();
    explicit ScrollHarness(int frameMs = 5) { clock.frameMs = frameMs; }
    qint64 now() const { return clock.Now(); }
    // On by `ms` of display time, frame by frame.
    void run(qint64 ms) { clock.Advance(ms); }
    // On to display time `at`.
    void runTo(qint64 at) { clock.Advance(at - clock.Now()); }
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
