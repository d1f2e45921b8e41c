#include "platform/Cp932.h"

#include <cerrno>
#include <iconv.h>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// iconv descriptors are not thread-safe; the UI thread is the only user, but the
// tools and fuzzers call in from plain main(), so keep one guarded pair.
struct Converter {
    iconv_t handle;
    std::mutex lock;
    Converter(const char* to, const char* from) : handle(iconv_open(to, from)) {}
    ~Converter() {
        if (handle != reinterpret_cast<iconv_t>(-1)) iconv_close(handle);
    }
    void reset() { iconv(handle, nullptr, nullptr, nullptr, nullptr); }
};

Converter& encoder() {
    static Converter c("CP932", "UTF-16LE");
    return c;
}
Converter& decoder() {
    static Converter c("UTF-16LE", "CP932");
    return c;
}

// Bytes that may start a double-byte character in CP932.
bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

} // namespace

std::optional<QByteArray> EncodeCp932(const QString& text) { return EncodeCp932(text, nullptr); }

std::optional<QByteArray> EncodeCp932(const QString& text, qsizetype* failedAt) {
    if (failedAt) *failedAt = -1;
    if (text.isEmpty()) return QByteArray();
    Converter& c = encoder();
    std::lock_guard guard(c.lock);
    c.reset();
    // A UTF-16 unit needs at most two bytes in CP932.
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    if (iconv(c.handle, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
        if (failedAt) *failedAt = (static_cast<qsizetype>(text.size()) * 2 - static_cast<qsizetype>(inLeft)) / 2;
        return std::nullopt;
    }
    out.truncate(outPtr - out.data());
    return out;
}

QByteArray EncodeCp932Lossy(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        auto bytes = EncodeCp932(text.mid(i, len));
        out += bytes ? *bytes : QByteArray("?");
        i += len - 1;
    }
    return out;
}

QString DecodeCp932(QByteArrayView bytes) {
    if (bytes.isEmpty()) return QString();
    Converter& c = decoder();
    std::lock_guard guard(c.lock);
    c.reset();
    QString out;
    out.reserve(bytes.size());
    std::vector<char16_t> buf(static_cast<size_t>(bytes.size()) + 4);
    const char* src = bytes.data();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        char* in = const_cast<char*>(src);
        char* outPtr = reinterpret_cast<char*>(buf.data());
        size_t outLeft = buf.size() * 2;
        size_t before = left;
        size_t r = iconv(c.handle, &in, &left, &outPtr, &outLeft);
        out.append(reinterpret_cast<const QChar*>(buf.data()),
                   (reinterpret_cast<char16_t*>(outPtr) - buf.data()));
        src += before - left;
        if (r == static_cast<size_t>(-1)) {
            // Invalid or truncated sequence: one replacement for the offending
            // character (a lead byte takes its trail byte with it when that trail
            // is itself not a valid start), then resynchronise.
            out.append(QChar(0xFFFD));
            size_t skip = 1;
            auto lead = static_cast<unsigned char>(src[0]);
            if (isLeadByte(lead) && left >= 2) {
                auto trail = static_cast<unsigned char>(src[1]);
                if (trail >= 0x40 && trail <= 0xFC && trail != 0x7F) skip = 2;
            }
            src += skip;
            left -= skip;
            c.reset();
        }
    }
    return out;
}

bool IsValidCp932(QByteArrayView bytes) { return !DecodeCp932(bytes).contains(QChar(0xFFFD)); }

} // namespace platform
