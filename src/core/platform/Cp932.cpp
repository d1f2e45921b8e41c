#include "core/platform/Cp932.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <mutex>

namespace platform {
namespace {

// iconv descriptors are not thread-safe; the UI thread is the only user, but the
// tools and fuzzers call in from plain main(), so keep one guarded pair.
struct Converter {
    iconv_t handle;
    std::mutex lock;
    Converter(const char* to, const char* from) : handle(iconv_open(to, from)) {}
    ~Converter() {
        // (iconv_t)-1 is how iconv_open reports a failure.
        if (handle != reinterpret_cast<iconv_t>(-1)) iconv_close(handle); // NOLINT(performance-no-int-to-ptr)
    }
    void reset() { iconv(handle, nullptr, nullptr, nullptr, nullptr); }
};

Converter& encoder() {
    static Converter c("CP932", "UTF-16LE");
    return c;
}

// Bytes that may start a double-byte character in CP932.
bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace

std::optional<QByteArray> EncodeCp932(const QString& text) {
    return EncodeCp932(text, nullptr);
}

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
        if (failedAt)
            *failedAt = (static_cast<qsizetype>(text.size()) * 2 - static_cast<qsizetype>(inLeft)) / 2;
        return std::nullopt;
    }
    out.truncate(outPtr - out.data());
    return out;
}

QByteArray EncodeCp932Lossy(const QString& text) {
    // One conversion for each run of representable text, so a long name costs one
    // pass whatever its length.
    QByteArray out;
    out.reserve(text.size() * 2);
    QStringView rest(text);
    while (!rest.isEmpty()) {
        qsizetype failedAt = -1;
        const QString run = rest.toString();
        if (auto bytes = EncodeCp932(run, &failedAt)) {
            out += *bytes;
            break;
        }
        failedAt = std::clamp<qsizetype>(failedAt, 0, rest.size() - 1);
        if (failedAt > 0) out += EncodeCp932(run.left(failedAt)).value_or(QByteArray());
        out += '?';
        const qsizetype len = (rest[failedAt].isHighSurrogate() && failedAt + 1 < rest.size()) ? 2 : 1;
        rest = rest.mid(failedAt + len);
    }
    return out;
}

namespace {

// Decoding is table driven: the table is read off iconv once, so both agree
// exactly, and a route's names decode without a call per character.
struct DecodeTable {
    char16_t single[256];       // 0 = not a character
    char16_t pairs[0x7D][0xBD]; // lead 0x80..0xFC, trail 0x40..0xFC; 0 = not a character
    DecodeTable() {
        Converter c("UTF-16LE", "CP932");
        for (int b = 0; b < 256; ++b) {
            char16_t out[4] = {};
            char ch = static_cast<char>(b);
            char* ip = &ch;
            char* op = reinterpret_cast<char*>(out);
            size_t il = 1, ol = sizeof out;
            c.reset();
            const bool one = !isLeadByte(static_cast<unsigned char>(b)) &&
                             iconv(c.handle, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && il == 0 &&
                             ol == sizeof out - 2; // more than one UTF-16 unit: not in the table
            single[b] = one ? out[0] : 0;
        }
        std::memset(pairs, 0, sizeof pairs);
        for (int lead = 0x81; lead <= 0xFC; ++lead)
            if (isLeadByte(static_cast<unsigned char>(lead))) readRow(c, lead);
    }

    // A lead byte's codes in as few conversions as iconv allows: each code followed by a
    // line feed, so the units up to the next line feed are that code's alone. A code iconv
    // refuses ends the conversion there; it is none, and the row goes on after it.
    void readRow(Converter& c, int lead) {
        constexpr int Trails = 0xBD;
        char in[Trails * 3];
        for (int t = 0; t < Trails; ++t) {
            in[3 * t] = static_cast<char>(lead);
            in[3 * t + 1] = static_cast<char>(0x40 + t);
            in[3 * t + 2] = '\n';
        }
        char16_t out[Trails * 3];
        for (int next = 0; next < Trails;) {
            char* ip = in + 3 * next;
            char* op = reinterpret_cast<char*>(out);
            size_t il = size_t(Trails - next) * 3, ol = sizeof out;
            c.reset();
            const bool stopped = iconv(c.handle, &ip, &il, &op, &ol) == static_cast<size_t>(-1);
            const int error = errno;
            const size_t units = (sizeof out - ol) / 2;
            // Codes whose line feed was read are complete.
            const int done = int((ip - in) / 3) - next;
            size_t u = 0;
            for (int k = 0; k < done; ++k) {
                const size_t start = u;
                while (u < units && out[u] != u'\n')
                    ++u;
                pairs[lead - 0x80][next + k] = u - start == 1 ? out[start] : 0;
                ++u;
            }
            next += done;
            if (stopped && (error != E2BIG || done == 0)) ++next; // the code it stopped in is none
        }
    }
};

const DecodeTable& decodeTable() {
    static const DecodeTable* table = new DecodeTable;
    return *table;
}

} // namespace

namespace {

// What a byte starts: 0 a character of its own, 1 a lead byte; and whether it may trail one.
struct ByteKinds {
    bool lead[256];
    bool trail[256];
    constexpr ByteKinds() : lead(), trail() {
        for (int b = 0; b < 256; ++b) {
            lead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            trail[b] = b >= 0x40 && b <= 0xFC && b != 0x7F;
        }
    }
};
constexpr ByteKinds Kinds;

// Decodes `n` bytes into `o` (room for n units); the units written.
qsizetype DecodeUnits(const DecodeTable& t, const unsigned char* p, qsizetype n, char16_t* o) {
    char16_t* const begin = o;
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        if (!Kinds.lead[b]) {
            const char16_t u = t.single[b];
            *o++ = u ? u : u'\uFFFD';
            ++i;
        } else if (i + 1 < n && Kinds.trail[p[i + 1]]) {
            const char16_t u = t.pairs[b - 0x80][p[i + 1] - 0x40];
            *o++ = u ? u : u'\uFFFD';
            i += 2;
        } else {
            // A lead byte without a possible trail: replace it alone and resynchronise.
            *o++ = u'\uFFFD';
            ++i;
        }
    }
    return o - begin;
}

} // namespace

void DecodeCp932Into(QString& out, QByteArrayView bytes) {
    const DecodeTable& t = decodeTable();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    // A name is decoded on the stack and written only where it differs, into the text's own
    // buffer where it has room; a new buffer has room for as many units as bytes (never
    // fewer are needed), so a table reloaded row by row seldom allocates.
    char16_t local[128];
    if (n <= qsizetype(std::size(local))) {
        const qsizetype m = DecodeUnits(t, p, n, local);
        if (out.size() == m && (m == 0 || std::memcmp(out.constData(), local, size_t(m) * 2) == 0)) return;
        if (out.isDetached() && out.capacity() >= m) {
            if (out.size() != m) out.resize(m);
            std::memcpy(out.data(), local, size_t(m) * 2);
            return;
        }
        QString fresh(n, Qt::Uninitialized);
        std::memcpy(fresh.data(), local, size_t(m) * 2);
        fresh.truncate(m);
        out = std::move(fresh);
        return;
    }
    if (!out.isDetached() || out.capacity() < n) out = QString(n, Qt::Uninitialized);
    out.resize(n);
    out.truncate(DecodeUnits(t, p, n, reinterpret_cast<char16_t*>(out.data())));
}

QString DecodeCp932(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    if (n == 0) return QString();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    char16_t local[128];
    if (n <= qsizetype(std::size(local)))
        return QString(reinterpret_cast<const QChar*>(local), DecodeUnits(decodeTable(), p, n, local));
    QString out(n, Qt::Uninitialized);
    out.truncate(DecodeUnits(decodeTable(), p, n, reinterpret_cast<char16_t*>(out.data())));
    return out;
}

bool IsValidCp932(QByteArrayView bytes) {
    return !DecodeCp932(bytes).contains(QChar(0xFFFD));
}

} // namespace platform
