#include "core/companion/ByteString.h"

#include "core/platform/Cp932.h"

namespace companion {

int LenB_ASCII(const QString& text) {
    return static_cast<int>(platform::EncodeCp932Lossy(text).size());
}

QString MidB_ASCII(const QString& text, int first, int count) {
    if (first < 1 || count <= 0) return QString();
    return MidB(platform::EncodeCp932Lossy(text), first, count);
}

QString MidB(QByteArrayView bytes, int first, int count) {
    if (first < 1 || count <= 0 || first > bytes.size()) return QString();
    return platform::DecodeCp932(bytes.sliced(first - 1, std::min<qsizetype>(count, bytes.size() - (first - 1))));
}

} // namespace companion
