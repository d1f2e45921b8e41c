#pragma once

#include <QDateTime>

namespace platform {

// "Process pending window events" at one of the fixed points the system has.
void DoEvents();

// Each goes to the host (platform/Host.h).

// A blocking wait: no user input is delivered until it ends, but windows keep
// painting, so the desktop never shows a frozen window. Input that arrives
// meanwhile is handled after the wait.
void Sleep(int milliseconds);

// Monotonic milliseconds, for things that follow elapsed time (the strip's scroll).
qint64 MonotonicMs();

// Local date and time now.
QDateTime Now();

} // namespace platform
