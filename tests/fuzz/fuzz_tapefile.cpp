// Feeds arbitrary bytes to the broadcast data reader, both passes as the load runs them.
#include "core/platform/RuntimeError.h"
#include "core/sound/TapeFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int32_t lines = TapeFile::CountLines(bytes);
    if (lines < 0 || lines > static_cast<int64_t>(size)) std::abort();
    std::vector<TapeRecord> records(static_cast<size_t>(lines) + 1);
    int32_t pos = 0;
    try {
        TapeFile::ReadRecords(bytes, records, pos);
        // A clean read never starts more records than there are lines.
        if (pos > lines) std::abort();
    } catch (const platform::RuntimeError& e) {
        const int n = e.number();
        if (n != platform::RuntimeError::Overflow && n != platform::RuntimeError::InputPastEndOfFile &&
            n != platform::RuntimeError::SubscriptOutOfRange)
            std::abort();
    }
    if (records.size() != static_cast<size_t>(lines) + 1) std::abort();
    return 0;
}
