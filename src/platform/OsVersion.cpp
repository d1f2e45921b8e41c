#include "platform/OsVersion.h"

#include <QOperatingSystemVersion>

namespace platform {
namespace {

// Every system this runs on today is of the NT kind in that record's terms.
OsVersion RealVersion() {
    OsVersion v;
    v.platformId = 2;
    int major = QOperatingSystemVersion::current().majorVersion();
    v.major = major > 0 ? major : 6;
    if (v.major == 4) v.major = 5; // a Linux 4.x kernel is not Windows NT 4
    return v;
}

std::function<OsVersion()>& fn() {
    static std::function<OsVersion()> f = RealVersion;
    return f;
}

} // namespace

OsVersion GetOsVersion() {
    return fn()();
}

std::function<OsVersion()> SetOsVersion(std::function<OsVersion()> f) {
    auto previous = std::move(fn());
    fn() = f ? std::move(f) : std::function<OsVersion()>(RealVersion);
    return previous;
}

} // namespace platform
