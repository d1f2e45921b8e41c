// Feeds arbitrary bytes to the settings-file reader; what it reads must write back
// to the same bytes, and to the same fields when its texts are encoded afresh.
#include "core/settings/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const IniFile::ReadResult r = IniFile::Read(bytes);
    if (r.bytesUsed > bytes.size()) std::abort();
    if (!r.complete) return 0;
    if (r.bytesUsed < IniFile::FixedBytes) std::abort();

    // Every text read is written back as its own bytes, so the file comes back byte for
    // byte, but for the cell count, always written as 50.
    const IniFile::WriteResult w = IniFile::Write(r.settings);
    if (!w.bytes) std::abort();
    QByteArray expected = bytes.first(r.bytesUsed).toByteArray();
    const qsizetype count = r.bytesUsed - 2 - 6 * IniFile::CellCount;
    expected[count] = char(IniFile::CellCount);
    expected[count + 1] = 0;
    if (*w.bytes != expected) std::abort();

    // Texts read afresh (no stored bytes) come back field for field, or are refused
    // when they decoded to a character code page 932 cannot hold.
    IniFile::Settings fresh = r.settings;
    fresh.Stored = {};
    const IniFile::WriteResult plain = IniFile::Write(fresh);
    if (!plain.bytes) {
        if (plain.field.isEmpty()) std::abort();
        return 0;
    }
    const IniFile::ReadResult again = IniFile::Read(*plain.bytes);
    if (!again.complete || again.bytesUsed != plain.bytes->size()) std::abort();
    fresh.StoredCellCount = IniFile::CellCount;
    if (!(again.settings == fresh)) std::abort();
    return 0;
}
