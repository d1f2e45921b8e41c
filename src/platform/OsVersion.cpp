/*
 * Passes the version query to the host, which supplies the record.
 */
#include "platform/OsVersion.h"

#include "platform/Host.h"

namespace platform {

OsVersion GetOsVersion() {
    return host().GetOsVersion();
}

} // namespace platform
