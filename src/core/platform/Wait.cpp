/*
 * Forwards each call to the host and keeps no state here.
 */
#include "core/platform/Wait.h"

#include "core/platform/Host.h"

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
