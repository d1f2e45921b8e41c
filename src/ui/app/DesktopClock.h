#pragma once

#include "core/platform/DisplayClock.h"

#include <QTimer>

// The desktop's display clock: the monotonic clock, frames at the screen's rate while
// anything moves, and a wake-up for the next call otherwise; idle, it sleeps.
class DesktopClock : public platform::DisplayClock {
public:
    DesktopClock();
    qint64 Now() override;

    // Display time moves at most this far from one frame to the next, so a stalled
    // machine makes the strip slower rather than jump.
    static constexpr qint64 MaxFrameStepMs = 100;

protected:
    void Changed() override;

private:
    void Sync();
    void Rearm();
    QTimer frame_;
    QTimer wake_;
    qint64 now_ = 0;
    qint64 lastReal_ = -1;
    bool dispatching_ = false;
};
