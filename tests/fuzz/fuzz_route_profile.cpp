// The route's profile and the editor's recovery file on arbitrary bytes: a profile read is
// written in the program's own form, which reads back the same and writes the same bytes
// again; anything refused says why.
#include "core/editor/RouteRecovery.h"
#include "core/stepping/RouteProfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QString why;
    if (const std::optional<RouteProfile> p = RouteProfile::Read(bytes, &why)) {
        const QByteArray written = p->Write();
        const std::optional<RouteProfile> again = RouteProfile::Read(written, &why);
        if (!again || !(*again == *p) || again->Write() != written) std::abort();
    } else if (why.isEmpty()) {
        std::abort();
    }

    why.clear();
    if (const std::optional<RouteRecovery> r = RouteRecovery::Read(bytes, &why)) {
        if (r->doc.stops.size() > static_cast<size_t>(FareFile::MaxRecords)) std::abort();
        const std::optional<RouteRecovery> again = RouteRecovery::Read(r->Write(), &why);
        if (!again || !(again->doc == r->doc)) std::abort();
    } else if (why.isEmpty()) {
        std::abort();
    }
    return 0;
}
