/*
 * Forwards each clock and time query to the host; nothing is cached here.
 */
#include "platform/Wait.h"

#include "platform/Host.h"

namespace platform {

DisplayClock& Clock() {
    return host().Clock();
}

qint64 MonotonicMs() {
    return host().MonotonicMs();
}

QDateTime Now() {
    return host().Now();
}

} // namespace platform
