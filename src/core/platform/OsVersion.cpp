/*
 * Forwards the version query to the object host() returns and keeps no state here.
 */
#include "core/platform/OsVersion.h"

#include "core/platform/Host.h"

namespace platform {

OsVersion GetOsVersion() {
    return host().GetOsVersion();
}

} // namespace platform
