/*
 * Forwards event processing, waits and clock reads to the host, so one object governs them.
 */
#include "platform/Wait.h"

#include "platform/Host.h"

namespace platform {

void DoEvents() {
    host().DoEvents();
}

void Sleep(int milliseconds) {
    host().Sleep(milliseconds);
}

qint64 MonotonicMs() {
    return host().MonotonicMs();
}

QDateTime Now() {
    return host().Now();
}

} // namespace platform
