#include "platform/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace platform {
namespace {

void RealSleep(int ms) {
    if (ms <= 0) {
        QThread::yieldCurrentThread();
        return;
    }
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    // Paint and timer events still run; user input waits in the queue until the
    // end. The loop sleeps until an event or the deadline arrives: no spinning.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void RealDoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

qint64 RealMonotonic() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

SleepFn& sleepFn() {
    static SleepFn f = RealSleep;
    return f;
}
DoEventsFn& doEventsFn() {
    static DoEventsFn f = RealDoEvents;
    return f;
}
MonotonicFn& monotonicFn() {
    static MonotonicFn f = RealMonotonic;
    return f;
}
NowFn& nowFn() {
    static NowFn f = [] { return QDateTime::currentDateTime(); };
    return f;
}

template <typename F, typename D> F swapIn(F& slot, F fn, D fallback) {
    F previous = std::move(slot);
    slot = fn ? std::move(fn) : F(fallback);
    return previous;
}

} // namespace

void DoEvents() {
    doEventsFn()();
}
void Sleep(int milliseconds) {
    sleepFn()(milliseconds);
}
qint64 MonotonicMs() {
    return monotonicFn()();
}
QDateTime Now() {
    return nowFn()();
}

SleepFn SetSleep(SleepFn fn) {
    return swapIn(sleepFn(), std::move(fn), RealSleep);
}
DoEventsFn SetDoEvents(DoEventsFn fn) {
    return swapIn(doEventsFn(), std::move(fn), RealDoEvents);
}
MonotonicFn SetMonotonic(MonotonicFn fn) {
    return swapIn(monotonicFn(), std::move(fn), RealMonotonic);
}
NowFn SetNow(NowFn fn) {
    return swapIn(nowFn(), std::move(fn), [] { return QDateTime::currentDateTime(); });
}

} // namespace platform
