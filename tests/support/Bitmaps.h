#pragma once
// Bitmap files made to order for the tests of the panel pictures, and Qt's own reading
// of them to hold a decode against.
#include "support/TestSupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace testsupport {

// A bitmap as a paint program might write one. Pixel bytes are odd on purpose: no two
// channels alike, so a swapped channel or a shifted row shows; padding bytes are not
// zero, so a reader that takes them for pixels shows too.
struct Spec {
    int width = 5;
    int height = 3; // negative: top-down
    int infoSize = 40;
    int gap = 0; // bytes between the headers and the pixels
    int bits = 24;
    int compression = 0;
    int planes = 1;
    int dotsX = 2835, dotsY = 3780;
    qint64 offsetDelta = 0; // added to the pixels' offset in the header
    qint64 cut = 0;         // bytes cut off the end
    int rows = -1;          // rows written, where not all
    quint32 v5Reserved = 0;
};

inline uchar Byte(int x, int y, int channel) {
    return static_cast<uchar>(x * 37 + y * 101 + channel * 71 + 13);
}

inline QByteArray Make(const Spec& s) {
    const int h = std::abs(s.height);
    const int rowBytes = ((s.width * s.bits + 31) / 32) * 4;
    const int dataAt = 14 + s.infoSize + s.gap;
    QByteArray info = testsupport::Le32(s.infoSize);
    info += testsupport::Le32(s.width) + testsupport::Le32(s.height);
    info += testsupport::Le16(s.planes) + testsupport::Le16(s.bits);
    info += testsupport::Le32(s.compression) + testsupport::Le32(qint64(rowBytes) * h);
    info += testsupport::Le32(s.dotsX) + testsupport::Le32(s.dotsY);
    info += testsupport::Le32(0) + testsupport::Le32(0);
    if (s.infoSize >= 108) {
        // Masks (an alpha mask too: Qt ignores them all for these pixels), "sRGB", no
        // end points or gamma.
        for (qint64 mask : {0x00FF0000LL, 0x0000FF00LL, 0x000000FFLL, 0xFF000000LL})
            info += testsupport::Le32(mask);
        info += testsupport::Le32(0x73524742);
        info += QByteArray(48, '\0');
    }
    if (s.infoSize >= 124) {
        info += testsupport::Le32(4) + testsupport::Le32(0) + testsupport::Le32(0);
        info += testsupport::Le32(s.v5Reserved);
    }
    info.resize(s.infoSize, '\x5A');
    QByteArray f("BM");
    const qint64 total = dataAt + qint64(rowBytes) * h;
    f += testsupport::Le32(total) + testsupport::Le32(0) + testsupport::Le32(dataAt + s.offsetDelta);
    f += info;
    f += QByteArray(s.gap, '\x77');
    // Rows in file order: bottom-up unless the height is negative.
    if (s.compression == 1) {
        // Run-length encoded 8-bit rows: a run of one for every pixel, then end of line.
        for (int row = 0; row < h; ++row) {
            const int y = s.height > 0 ? h - 1 - row : row;
            for (int x = 0; x < s.width; ++x)
                f.append(char(1)).append(static_cast<char>(Byte(x, y, 0)));
            f.append(char(0)).append(char(0));
        }
        f.append(char(0)).append(char(1));
        return f;
    }
    for (int row = 0; row < (s.rows < 0 ? h : s.rows); ++row) {
        const int y = s.height > 0 ? h - 1 - row : row;
        QByteArray line(rowBytes, '\xA5');
        for (int x = 0; x < s.width && x * s.bits / 8 + s.bits / 8 <= rowBytes; ++x)
            for (int c = 0; c < s.bits / 8; ++c)
                line[x * s.bits / 8 + c] = static_cast<char>(Byte(x, y, c));
        f += line;
    }
    f.chop(s.cut);
    return f;
}

inline QImage QtReads(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Equal to the byte, alpha included (QImage's == ignores an RGB32 pixel's alpha), and
// in everything else a picture carries.
inline ::testing::AssertionResult Identical(const QImage& a, const QImage& b) {
    if (a.isNull() || b.isNull()) return ::testing::AssertionFailure() << "null image";
    if (a.format() != b.format())
        return ::testing::AssertionFailure() << "format " << a.format() << " " << b.format();
    if (a.size() != b.size())
        return ::testing::AssertionFailure()
               << "size " << a.width() << "x" << a.height() << " against " << b.width() << "x" << b.height();
    const size_t rowBytes = (size_t(a.width()) * size_t(a.depth()) + 7) / 8;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0) {
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << std::hex
                                                         << a.pixel(x, y) << " against " << b.pixel(x, y);
            return ::testing::AssertionFailure() << "row " << y << " differs in its bytes";
        }
    if (a.colorTable() != b.colorTable()) return ::testing::AssertionFailure() << "colour table";
    if (a.dotsPerMeterX() != b.dotsPerMeterX() || a.dotsPerMeterY() != b.dotsPerMeterY())
        return ::testing::AssertionFailure()
               << "dots per metre " << a.dotsPerMeterX() << "/" << a.dotsPerMeterY() << " against "
               << b.dotsPerMeterX() << "/" << b.dotsPerMeterY();
    if (a.devicePixelRatio() != b.devicePixelRatio()) return ::testing::AssertionFailure() << "pixel ratio";
    if (a.colorSpace() != b.colorSpace()) return ::testing::AssertionFailure() << "colour space";
    if (a.textKeys() != b.textKeys()) return ::testing::AssertionFailure() << "text keys";
    if (a.offset() != b.offset()) return ::testing::AssertionFailure() << "offset";
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
