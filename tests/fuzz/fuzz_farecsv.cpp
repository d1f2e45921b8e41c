// Feeds arbitrary bytes to the fare data CSV reader (the lenient side of the one CSV
// reader): what it accepts is written back and read again to the same records, and it
// reads the same when the bytes come a few at a time.
#include "core/stepping/FareCsv.h"
#include "core/stepping/FareFile.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

// A device that hands out a few bytes a read, so that records cross chunk ends.
class Trickle : public QBuffer {
protected:
    qint64 readData(char* data, qint64 max) override {
        step_ = step_ % 13 + 1;
        return QBuffer::readData(data, std::min<qint64>(max, step_));
    }

private:
    qint64 step_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const FareCsv::ParseResult whole = FareCsv::Parse(bytes);
    Trickle trickle;
    trickle.setData(bytes);
    trickle.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const FareCsv::ParseResult pieces = FareCsv::Parse(trickle);
    if (whole.ok() != pieces.ok() || whole.errors.size() != pieces.errors.size()) std::abort();
    if (whole.records.size() > static_cast<size_t>(FareFile::MaxRecords) + 1) std::abort();
    if (!whole.ok()) return 0;
    if (FareFile::Write(whole.records) != FareFile::Write(pieces.records)) std::abort();
    QString why;
    const std::optional<QByteArray> csv = FareCsv::Format(whole.records, &why);
    if (!csv) std::abort(); // every name read was encoded to code page 932
    const FareCsv::ParseResult again = FareCsv::Parse(*csv);
    if (!again.ok() || FareFile::Write(again.records) != FareFile::Write(whole.records)) std::abort();
    return 0;
}
