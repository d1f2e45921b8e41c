#pragma once

#include "core/platform/DisplayClock.h"

#include <QDateTime>

namespace platform {

// Each goes to the host (core/platform/Host.h).

// The display's clock: what moves on the board, and the waits, follow it.
DisplayClock& Clock();

// Monotonic milliseconds.
qint64 MonotonicMs();

// Local date and time now.
QDateTime Now();

} // namespace platform
