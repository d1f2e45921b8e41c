/*
 * Cuts announcement text into pieces short enough to synthesise one by one, and prepares the
 * rendered audio for playing back to back. Split collects sentences, then divides a long opening
 * sentence at its first comma, and last passes every sentence through the byte limit. ReadWav
 * turns a rendered wave file into samples, and TrimTrailingSilence shortens the end of such a
 * piece. The functions share no state.
 */
#include "core/sound/SpeechText.h"

#include <QtEndian>
#include <algorithm>

namespace SpeechText {
namespace {

bool SentenceEnd(QChar c) {
    return c == u'。' || c == u'！' || c == u'？' || c == u'!' || c == u'?' || c == u'．';
}
bool Closing(QChar c) {
    return c == u'」' || c == u'』' || c == u'）' || c == u')' || c == u'】' || c == u'"' || c == u'”' ||
           c == u'’' || SentenceEnd(c);
}
bool Comma(QChar c) {
    return c == u'、' || c == u'，' || c == u',';
}
// Something the synthesiser pronounces: a letter or a digit of any script.
bool Speakable(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Splits a piece too long for one reading at the last comma or blank before the
// limit, else at the limit (never inside a surrogate pair).
void SplitLong(const QString& piece, QStringList& out) {
    QString rest = piece;
    while (rest.toUtf8().size() > MaxPieceBytes) {
        int cut = 0, bytes = 0, lastBreak = -1;
        for (; cut < rest.size(); ++cut) {
            // UTF-8 bytes per UTF-16 unit: a surrogate pair's four are all counted on its first
            // half, so a pair fits whole or not at all. With three-byte kana, 200 characters fill
            // the 600-byte limit.
            const int n = rest[cut].isHighSurrogate()   ? 4
                          : rest[cut].isLowSurrogate()  ? 0
                          : rest[cut].unicode() < 0x80  ? 1
                          : rest[cut].unicode() < 0x800 ? 2
                                                        : 3;
            if (bytes + n > MaxPieceBytes) break;
            bytes += n;
            if (Comma(rest[cut]) || rest[cut].isSpace()) lastBreak = cut + 1;
        }
        if (lastBreak > 0) cut = lastBreak;
        if (cut > 0 && cut < rest.size() && rest[cut].isLowSurrogate()) --cut;
        // At least one unit goes in each pass, or the loop would not end.
        if (cut <= 0) cut = 1;
        out << rest.left(cut);
        rest = rest.mid(cut);
    }
    if (!rest.isEmpty()) out << rest;
}

} // namespace

QStringList Split(const QString& text) {
    QStringList sentences;
    QString current;
    auto flush = [&] {
        const QString s = current.trimmed();
        current.clear();
        if (s.isEmpty()) return;
        // A run such as …… has nothing to pronounce, so it is joined to the sentence before; with
        // none before, it becomes an entry itself.
        if (!Speakable(s) && !sentences.isEmpty())
            sentences.back() += s;
        else
            sentences << s;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029') {
            flush();
            continue;
        }
        current += c;
        if (SentenceEnd(c)) {
            // 「はい。」次 gives 「はい。」 and 次: the closing quote is taken before the flush, as is the
            // second mark of ！？.
            while (i + 1 < text.size() && Closing(text[i + 1]))
                current += text[++i];
            flush();
        }
    }
    flush();
    // Pieces before the first speakable one (a lone "。") have already been kept.
    if (!sentences.isEmpty() && sentences[0].size() > FirstClauseChars) {
        const QString first = sentences[0];
        const auto comma = std::find_if(first.begin(), first.end(), Comma);
        const int at = static_cast<int>(comma - first.begin());
        // Both halves must have something to pronounce. With the comma at index 8, the first piece
        // is the 9 characters up to and including it.
        if (comma != first.end() && at + 1 < first.size() && Speakable(first.left(at)) &&
            Speakable(first.mid(at + 1))) {
            sentences[0] = first.left(at + 1);
            sentences.insert(1, first.mid(at + 1).trimmed());
        }
    }
    QStringList pieces;
    for (const QString& s : sentences)
        SplitLong(s, pieces);
    return pieces;
}

std::optional<SoundDevice::Pcm> ReadWav(const QByteArray& bytes) {
    const char* d = bytes.constData();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return std::nullopt;
    SoundDevice::Pcm pcm;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const quint32 size = qFromLittleEndian<quint32>(d + at + 4);
        const qsizetype body = at + 8;
        // A chunk that claims more than the file holds is cut to what is there, so a truncated
        // data chunk still gives its samples.
        const qsizetype avail = std::min<qsizetype>(size, bytes.size() - body);
        if (bytes.mid(at, 4) == "fmt ") {
            if (avail < 16) return std::nullopt;
            const quint16 tag = qFromLittleEndian<quint16>(d + body);
            pcm.channels = qFromLittleEndian<quint16>(d + body + 2);
            pcm.rate = static_cast<int>(qFromLittleEndian<quint32>(d + body + 4));
            const quint16 bits = qFromLittleEndian<quint16>(d + body + 14);
            if ((tag != 1 && tag != 0xFFFE) || bits != 16 || pcm.channels < 1 || pcm.channels > 8 ||
                pcm.rate <= 0)
                return std::nullopt;
            haveFormat = true;
        } else if (bytes.mid(at, 4) == "data") {
            if (!haveFormat) return std::nullopt;
            // Whole frames only: 10 bytes of stereo give 2 frames, and the last 2 bytes are
            // dropped.
            const qsizetype frames = avail / (2 * pcm.channels);
            pcm.samples.resize(static_cast<size_t>(frames * pcm.channels));
            for (size_t i = 0; i < pcm.samples.size(); ++i)
                pcm.samples[i] = qFromLittleEndian<qint16>(d + body + static_cast<qsizetype>(2 * i));
            return pcm;
        }
        // RIFF pads an odd-sized chunk with one byte: after a body of 5 bytes the next header
        // starts 6 bytes on.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

void TrimTrailingSilence(SoundDevice::Pcm& piece) {
    const size_t ch = static_cast<size_t>(std::max(piece.channels, 1));
    size_t n = piece.samples.size();
    while (n > 0 && std::abs(static_cast<int>(piece.samples[n - 1])) <= SilenceLevel)
        --n;
    // Rounded up to whole frames: in stereo, a last loud sample at index 4 gives n = 5 and 3
    // frames.
    size_t frames = (n + ch - 1) / ch;
    if (frames == 0) return; // all silence: kept as it is
    // The voice's last quiet samples fade out over this margin rather than stop.
    const size_t margin = static_cast<size_t>(piece.rate) * 15 / 1000;
    frames = std::min(frames + margin, piece.samples.size() / ch);
    piece.samples.resize(frames * ch);
}

} // namespace SpeechText
