/*
 * Measures and slices text by its code page 932 bytes; the QString overloads encode first, then
 * share the byte versions.
 */
#include "core/companion/ByteString.h"

#include "core/platform/Cp932.h"

#include <algorithm>
#include <climits>

namespace companion {

int LenB_ASCII(const QString& text) {
    return LenB_ASCII(platform::EncodeCp932Lossy(text));
}

QString MidB_ASCII(const QString& text, int first, int count) {
    if (first < 1 || count <= 0) return QString();
    return MidB_ASCII(platform::EncodeCp932Lossy(text), first, count);
}

int LenB_ASCII(QByteArrayView cp932) {
    return static_cast<int>(std::min<qsizetype>(cp932.size(), INT_MAX));
}

QString MidB_ASCII(QByteArrayView cp932, int first, int count) {
    if (first < 1 || count <= 0 || first > cp932.size()) return QString();
    // With 5 bytes, first 5 and count 2, min(2, 5 - 4) = 1 keeps the slice in range.
    return platform::DecodeCp932(cp932.sliced(first - 1, std::min<qsizetype>(count, cp932.size() - (first - 1))));
}

} // namespace companion
