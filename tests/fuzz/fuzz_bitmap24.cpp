// Feeds arbitrary bytes to the plain 24-bit bitmap reader: whatever it reads must be, to
// the byte, the picture Qt's reader gives for the same bytes, and whatever it leaves must
// still be read through for the hash.
#include "core/board/Bitmap24.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    QImageReader::setAllocationLimit(64); // megabytes: keeps a run's pictures small
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Bitmap24::HashedReader reader(buffer);
    const std::optional<QImage> fast = Bitmap24::Decode(reader, buffer.size());
    if (!reader.finish() || reader.size() != qint64(size)) std::abort();
    const bool endsEarly = Bitmap24::PixelsEndEarly(bytes.first(std::min<qsizetype>(bytes.size(), 64)), bytes.size());
    if (!fast) return 0;
    // A bitmap read whole has all its pixels.
    if (endsEarly) std::abort();

    QBuffer again;
    again.setData(bytes);
    again.open(QIODevice::ReadOnly);
    QImageReader qtReader(&again, "bmp");
    qtReader.setAutoDetectImageFormat(false);
    const QImage qt = qtReader.read();
    if (qt.isNull() || qt.format() != fast->format() || qt.size() != fast->size()) std::abort();
    for (int y = 0; y < qt.height(); ++y)
        if (std::memcmp(qt.constScanLine(y), fast->constScanLine(y), size_t(qt.width()) * 4) != 0)
            std::abort();
    if (qt.dotsPerMeterX() != fast->dotsPerMeterX() || qt.dotsPerMeterY() != fast->dotsPerMeterY())
        std::abort();
    return 0;
}
