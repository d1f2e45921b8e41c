/*
 * Drives display time from two precise timers: a repeating one while frames are wanted and a
 * single-shot one for the next scheduled call. Each timeout brings now_ up to date, dispatches,
 * then rearms both timers.
 */
#include "ui/app/DesktopClock.h"

#include "core/platform/Host.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

DesktopClock::DesktopClock() {
    frame_.setTimerType(Qt::PreciseTimer);
    wake_.setTimerType(Qt::PreciseTimer);
    wake_.setSingleShot(true);
    QObject::connect(&frame_, &QTimer::timeout, [this] {
        Sync();
        dispatching_ = true;
        Dispatch(now_, true);
        dispatching_ = false;
        Rearm();
    });
    QObject::connect(&wake_, &QTimer::timeout, [this] {
        Sync();
        dispatching_ = true;
        Dispatch(now_, false);
        dispatching_ = false;
        Rearm();
    });
}

void DesktopClock::Sync() {
    const qint64 real = platform::RealMonotonicMs();
    // The first reading sets the starting point, so display time begins at 0.
    if (lastReal_ < 0) lastReal_ = real;
    qint64 step = real - lastReal_;
    lastReal_ = real;
    // While frames run, a 250 ms stall adds just 100 ms.
    if (WantsFrames()) step = std::min(step, MaxFrameStepMs);
    now_ += std::max<qint64>(0, step);
}

qint64 DesktopClock::Now() {
    Sync();
    return now_;
}

void DesktopClock::Changed() {
    // Changes made during a dispatch wait for the Rearm that follows it.
    if (!dispatching_) Rearm();
}

void DesktopClock::Rearm() {
    if (WantsFrames()) {
        if (!frame_.isActive()) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            const qreal hz = std::clamp<qreal>(screen ? screen->refreshRate() : 60.0, 30.0, 240.0);
            Sync(); // the time before the first frame is not a stall
            // 60 Hz gives 17 ms.
            frame_.start(std::max(1, qRound(1000.0 / hz)));
        }
    } else {
        frame_.stop();
    }
    if (const auto next = NextCall()) {
        Sync();
        // Capped at a day to fit the timer's int.
        wake_.start(static_cast<int>(std::clamp<qint64>(*next - now_, 0, 24 * 3600 * 1000)));
    } else {
        wake_.stop();
    }
}
