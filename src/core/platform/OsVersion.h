#pragma once

namespace platform {

// The operating system version record the cells look at: platform identifier
// (1 the consumer family, 2 the NT family) and major version.
struct OsVersion {
    int platformId = 2;
    int major = 6;
};

} // namespace platform
