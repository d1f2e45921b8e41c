#include "core/board/Bitmap24.h"

#include <QHashFunctions>
#include <QIODevice>
#include <QImageReader>
#include <QtEndian>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BITMAP24_SSSE3 1
#endif

namespace Bitmap24 {

bool HashedReader::fill() {
    if (failed_) return false;
    // A file's read returns short only at its end; a device that returns less is read on,
    // so the blocks, and with them the hash, are the same however the bytes came.
    qint64 n = 0;
    while (n < BlockSize) {
        const qint64 got = device_.read(block_.data() + n, BlockSize - n);
        if (got < 0) {
            failed_ = true;
            return false;
        }
        if (got == 0) break;
        n += got;
    }
    if (n == 0) return false;
    if (hashing_) hash_ = qHash(QByteArrayView(block_.data(), n), hash_);
    size_ += n;
    have_ = n;
    at_ = 0;
    return true;
}

const uchar* HashedReader::next(qint64 n, uchar* spill) {
    if (at_ + n <= have_) {
        const auto* p = reinterpret_cast<const uchar*>(block_.data() + at_);
        at_ += n;
        return p;
    }
    qint64 done = 0;
    while (done < n) {
        if (at_ == have_ && !fill()) return nullptr;
        const qint64 take = std::min(n - done, have_ - at_);
        std::memcpy(spill + done, block_.data() + at_, static_cast<size_t>(take));
        at_ += take;
        done += take;
    }
    return spill;
}

bool HashedReader::finish() {
    at_ = have_;
    while (fill())
        at_ = have_;
    return !failed_;
}

namespace {

constexpr int FileHeaderSize = 14;

quint16 U16(const uchar* p) {
    return qFromLittleEndian<quint16>(p);
}
quint32 U32(const uchar* p) {
    return qFromLittleEndian<quint32>(p);
}
qint32 S32(const uchar* p) {
    return qFromLittleEndian<qint32>(p);
}

#ifdef BITMAP24_SSSE3
// Sixteen pixels a turn, four from each twelve bytes by one shuffle; a load takes sixteen
// bytes, so the turns stop where the last would read past the row's pixels.
__attribute__((target("ssse3"))) int ConvertRowSsse3(const uchar* from, QRgb* to, int width) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const qint64 bytes = qint64(width) * 3;
    int x = 0;
    for (; qint64(x) * 3 + 52 <= bytes; x += 16, from += 48) {
        for (int k = 0; k < 4; ++k) {
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 12 * k));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 4 * k),
                             _mm_or_si128(_mm_shuffle_epi8(in, spread), opaque));
        }
    }
    return x;
}
#endif

// One row of blue, green, red bytes as opaque 0xAARRGGBB pixels.
void ConvertRow(const uchar* from, QRgb* to, int width) {
    constexpr quint32 Opaque = 0xFF000000u;
    int x = 0;
#ifdef BITMAP24_SSSE3
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        x = ConvertRowSsse3(from, to, width);
        from += qint64(x) * 3;
    }
#endif
    // Four pixels from two overlapping eight-byte reads; each pixel's alpha byte is set
    // over whatever the shift left there.
    for (; x + 4 <= width; x += 4, from += 12) {
        const quint64 a = qFromLittleEndian<quint64>(from);     // bytes 0 to 7
        const quint64 b = qFromLittleEndian<quint64>(from + 4); // bytes 4 to 11
        to[x] = Opaque | quint32(a);
        to[x + 1] = Opaque | quint32(a >> 24);
        to[x + 2] = Opaque | quint32(b >> 16);
        to[x + 3] = Opaque | quint32(b >> 40);
    }
    for (; x < width; ++x, from += 3)
        to[x] = qRgb(from[2], from[1], from[0]);
}

} // namespace

std::optional<QImage> Decode(HashedReader& in, qint64 fileSize) {
    // The file header and the info header's own size, then the rest of the info header.
    uchar header[FileHeaderSize + 124];
    const uchar* start = in.next(FileHeaderSize + 4, header);
    if (!start) return std::nullopt;
    if (start != header) std::memcpy(header, start, FileHeaderSize + 4);
    if (header[0] != 'B' || header[1] != 'M') return std::nullopt;
    // Qt reads the offset as a signed number and an offset inside the headers as none.
    const qint64 dataAt = S32(header + 10);
    const quint32 infoSize = U32(header + 14);
    // The Windows 3.x header and its version 4 and 5 successors, which Qt reads alike for
    // these pixels; the core and OS/2 headers are left to it.
    if (infoSize != 40 && infoSize != 108 && infoSize != 124) return std::nullopt;
    const qint64 headersEnd = FileHeaderSize + qint64(infoSize);
    const qint64 rest = qint64(infoSize) - 4;
    const uchar* info = in.next(rest, header + FileHeaderSize + 4);
    if (!info) return std::nullopt;
    if (info != header + FileHeaderSize + 4) std::memcpy(header + FileHeaderSize + 4, info, size_t(rest));

    const uchar* bi = header + FileHeaderSize;
    const qint32 width = S32(bi + 4);
    const qint32 height = S32(bi + 8);
    const quint16 planes = U16(bi + 12);
    const quint16 bits = U16(bi + 14);
    const quint32 compression = U32(bi + 16);
    const qint32 dotsX = S32(bi + 24);
    const qint32 dotsY = S32(bi + 28);
    if (planes != 1 || bits != 24 || compression != 0) return std::nullopt;
    // Some versions of Qt refuse a version 5 header whose reserved field is set.
    if (infoSize == 124 && U32(bi + 120) != 0) return std::nullopt;
    if (width <= 0 || height == 0 || height == INT_MIN) return std::nullopt;
    const qint64 w = width;
    const qint64 h = height < 0 ? -qint64(height) : qint64(height);
    if (w * h > qint64(16384) * 16384) return std::nullopt; // what newer Qt versions refuse
    const int limitMb = QImageReader::allocationLimit();
    if (limitMb > 0 && w * h * 4 >= qint64(limitMb) * 1024 * 1024) return std::nullopt;
    const qint64 rowBytes = (w * 3 + 3) & ~qint64(3);
    if (dataAt < headersEnd || dataAt > fileSize || (fileSize - dataAt) / rowBytes < h) return std::nullopt;

    // A row that straddles two blocks is gathered here.
    std::vector<uchar> spill;
    try {
        spill.resize(size_t(rowBytes));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    // Whatever lies between the headers and the pixels (a colour table, masks, a gap).
    for (qint64 gap = dataAt - headersEnd; gap > 0;) {
        const qint64 step = std::min(gap, qint64(spill.size()));
        if (!in.next(step, spill.data())) return std::nullopt;
        gap -= step;
    }

    QImage image(int(w), int(h), QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    // Set as Qt's reader sets them: a zero leaves the image's default.
    image.setDotsPerMeterX(dotsX);
    image.setDotsPerMeterY(dotsY);
    uchar* const pixels = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const bool bottomUp = height > 0;
    for (qint64 row = 0; row < h; ++row) {
        const uchar* from = in.next(rowBytes, spill.data());
        if (!from) return std::nullopt; // the file shrank while it was read
        const qint64 y = bottomUp ? h - 1 - row : row;
        ConvertRow(from, reinterpret_cast<QRgb*>(pixels + y * stride), int(w));
    }
    return image;
}

} // namespace Bitmap24

namespace Bitmap24 {

bool PixelsEndEarly(QByteArrayView head, qint64 fileSize) {
    const auto* p = reinterpret_cast<const uchar*>(head.data());
    if (head.size() < FileHeaderSize + 4) return true;
    const quint32 infoSize = U32(p + 14);
    qint64 width = 0, height = 0;
    quint32 bits = 0, compression = 0;
    if (infoSize == 12) { // the core header: 16-bit sizes
        if (head.size() < FileHeaderSize + 12) return true;
        width = U16(p + 18);
        height = U16(p + 20);
        bits = U16(p + 24);
    } else if (infoSize >= 40) {
        if (head.size() < FileHeaderSize + 40) return true;
        width = S32(p + 18);
        height = S32(p + 22);
        bits = U16(p + 28);
        compression = U32(p + 30);
    } else {
        return false;
    }
    // Run-length pixels have no size to know ahead; a size the reader refuses is its to refuse.
    if ((compression != 0 && compression != 3 && compression != 6) || width <= 0 || height == 0 || bits == 0 ||
        bits > 32)
        return false;
    const qint64 dataAt = S32(p + 10);
    if (dataAt <= 0) return false;
    const qint64 rows = height < 0 ? -height : height;
    // Qt's reader reads every row whole, its padding too.
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return dataAt > fileSize || (fileSize - dataAt) / rowBytes < rows;
}

} // namespace Bitmap24
