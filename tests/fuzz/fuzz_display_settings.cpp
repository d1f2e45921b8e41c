// The display settings file on arbitrary bytes: whatever is read is written back with every
// option in it, which reads again to the same values and writes the same bytes.
#include "core/settings/DisplaySettings.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    DisplaySettings s;
    s.read(bytes);
    if (s.refused()) return 0;
    if (!s.unsaved() && s.write() != bytes) std::abort(); // nothing changed: the bytes as read
    const QByteArray written = s.write();
    DisplaySettings again;
    again.read(written);
    if (again.refused() || again.unsaved() || again.write() != written) std::abort();
    for (const DisplaySettings::Key& k : DisplaySettings::Keys())
        if (again.value(k.id) != s.value(k.id)) std::abort();
    return 0;
}
