#pragma once

#include <QDateTime>
#include <functional>

namespace platform {

// "Process pending window events" at one of the fixed points the system has.
void DoEvents();

// A blocking wait: no user input is delivered until it ends, but windows keep
// painting, so the desktop never shows a frozen window. Input that arrives
// meanwhile is handled after the wait.
void Sleep(int milliseconds);

// Monotonic milliseconds, for things that follow elapsed time (the strip's scroll).
qint64 MonotonicMs();

// Local date and time now.
QDateTime Now();

// Test seams. Each setter returns the previous function; an empty one restores the real behaviour.
using SleepFn = std::function<void(int)>;
using DoEventsFn = std::function<void()>;
using MonotonicFn = std::function<qint64()>;
using NowFn = std::function<QDateTime()>;
SleepFn SetSleep(SleepFn fn);
DoEventsFn SetDoEvents(DoEventsFn fn);
MonotonicFn SetMonotonic(MonotonicFn fn);
NowFn SetNow(NowFn fn);

} // namespace platform
