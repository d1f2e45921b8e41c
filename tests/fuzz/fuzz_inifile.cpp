// Feeds arbitrary bytes to the settings-file reader; what it reads must write back
// to the same fields.
#include "settings/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const IniFile::ReadResult r = IniFile::Read(bytes);
    if (r.bytesUsed > bytes.size()) std::abort();
    if (!r.complete) return 0;
    if (r.bytesUsed < IniFile::FixedBytes) std::abort();

    // A text that decoded to a character code page 932 cannot hold (a broken byte
    // sequence) is refused by the writer; everything else comes back field for field.
    const IniFile::WriteResult w = IniFile::Write(r.settings);
    if (!w.bytes) {
        if (w.field.isEmpty()) std::abort();
        return 0;
    }
    const IniFile::ReadResult again = IniFile::Read(*w.bytes);
    if (!again.complete || again.bytesUsed != w.bytes->size()) std::abort();
    IniFile::Settings expected = r.settings;
    expected.StoredCellCount = IniFile::CellCount;
    if (!(again.settings == expected)) std::abort();
    return 0;
}
