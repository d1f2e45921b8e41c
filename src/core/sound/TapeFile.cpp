/*
 * Reads and writes tape records as lines of CP932 bytes. For a load, ReadUsable fetches a bounded
 * part of the file, CountLines counts its lines, and ReadRecords fills the records through
 * FieldReader. In the other direction, Write formats each record with FormatRecord, which refuses
 * text that breaks the line format or the code page. Delimiters are searched as raw bytes before
 * decoding; this works because the second byte of a two-byte CP932 character is never a comma,
 * quote, blank or line end.
 */
#include "core/sound/TapeFile.h"

#include "core/platform/Cp932.h"
#include "core/platform/Numeric.h"
#include "core/platform/RuntimeError.h"

#include <QIODevice>
#include <algorithm>

namespace TapeFile {
namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

QByteArray ReadUsable(QIODevice& file) {
    // A file of known size needs no buffer of the whole bound (QIODevice::read allocates it).
    const qint64 want =
        file.isSequential() ? MaxBytes + 1 : std::clamp<qint64>(file.size() - file.pos() + 1, 1, MaxBytes + 1);
    // One byte more than the bound may be asked for, so a result longer than MaxBytes shows that
    // the file goes on past it.
    QByteArray bytes = file.read(want);
    if (bytes.size() > MaxBytes) {
        // Cut after the last line end within the bound (a CR LF split by it counts as CR).
        qsizetype end = MaxBytes;
        // With no line end within the bound, end reaches 0 and the result is empty.
        while (end > 0 && !isLineEnd(bytes[end - 1]))
            --end;
        // Applies when the CR is the bound's last byte: the LF after it is the extra byte read,
        // and keeping the pair whole makes the result one byte longer than MaxBytes.
        if (end > 0 && bytes[end - 1] == '\r' && bytes[end] == '\n') ++end;
        bytes.truncate(end);
    }
    // The end of line MaxRecords, as CountLines counts lines.
    int32_t lines = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!isLineEnd(bytes[i])) continue;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        if (++lines == MaxRecords) {
            bytes.truncate(i + 1);
            break;
        }
    }
    bytes.squeeze();
    return bytes;
}

int32_t CountLines(QByteArrayView bytes) {
    int32_t lines = 0;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    bool open = false; // bytes seen since the last line end
    while (i < n) {
        const char c = bytes[i];
        if (c == '\r') {
            ++lines;
            open = false;
            i += (i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
        } else if (c == '\n') {
            ++lines;
            open = false;
            ++i;
        } else {
            open = true;
            ++i;
        }
    }
    return open ? lines + 1 : lines;
}

// Returns a view into the caller's bytes, not a copy, and leaves pos_ behind the delimiter. A line
// end delimits just like a comma, so a short line borrows from the next: A,1 followed by B,0,2
// reads as A, 1, B, then 0, 2 and error 62 for the missing sixth field.
QByteArrayView FieldReader::ReadField(bool* quoted) {
    if (AtEnd()) throw platform::RuntimeError(platform::RuntimeError::InputPastEndOfFile);
    const qsizetype n = bytes_.size();
    while (pos_ < n && isBlank(bytes_[pos_]))
        ++pos_;
    QByteArrayView field;
    *quoted = pos_ < n && bytes_[pos_] == '"';
    if (*quoted) {
        const qsizetype start = ++pos_;
        // Commas and line ends are part of a quoted text; without a closing quote it runs to the
        // end of the data.
        while (pos_ < n && bytes_[pos_] != '"')
            ++pos_;
        field = bytes_.sliced(start, pos_ - start);
        if (pos_ < n) ++pos_; // the closing quote
        // Anything between the closing quote and the delimiter is dropped.
        while (pos_ < n && bytes_[pos_] != ',' && !isLineEnd(bytes_[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < n && bytes_[pos_] != ',' && !isLineEnd(bytes_[pos_]))
            ++pos_;
        qsizetype end = pos_;
        while (end > start && isBlank(bytes_[end - 1]))
            --end;
        field = bytes_.sliced(start, end - start);
    }
    // Consume the delimiter: a comma, or one line end (CR LF as one).
    if (pos_ < n) {
        if (bytes_[pos_] == ',' || bytes_[pos_] == '\n') {
            ++pos_;
        } else if (bytes_[pos_] == '\r') {
            ++pos_;
            if (pos_ < n && bytes_[pos_] == '\n') ++pos_;
        }
    }
    return field;
}

QString FieldReader::ReadText() {
    bool quoted = false;
    QString text = platform::DecodeCp932(ReadField(&quoted));
    text.squeeze(); // kept for the whole run: no room left over from the decoding
    return text;
}

int16_t FieldReader::ReadInteger() {
    bool quoted = false;
    const QByteArrayView field = ReadField(&quoted);
    // Digits, signs and points are single bytes in CP932, so Latin-1 reads the number.
    return platform::CInt(platform::Val(QString::fromLatin1(field)));
}

void ReadRecords(QByteArrayView bytes, std::vector<TapeRecord>& records, int32_t& pos) {
    FieldReader reader(bytes);
    while (!reader.AtEnd()) {
        // Counted before the reading, so after an error pos names the record that failed. Slot 0
        // is never filled, so n records need n + 1 slots.
        ++pos;
        if (pos < 1 || static_cast<size_t>(pos) >= records.size())
            throw platform::RuntimeError(platform::RuntimeError::SubscriptOutOfRange);
        TapeRecord& r = records[static_cast<size_t>(pos)];
        r.Text = reader.ReadText();
        r.StepFlag = reader.ReadInteger();
        r.SoundFlag = reader.ReadInteger();
    }
}

QString TextProblem(const QString& text) {
    if (text.contains(u'\r') || text.contains(u'\n')) return QStringLiteral("改行は入れられません");
    // toLatin1 gives 0 for characters outside Latin-1, so a full-width blank at either end does
    // not call for quotes.
    const bool needsQuotes =
        text.contains(u',') || text.startsWith(u'"') ||
        (!text.isEmpty() && (isBlank(text.front().toLatin1()) || isBlank(text.back().toLatin1())));
    if (needsQuotes && text.contains(u'"'))
        return text.contains(u',')
                   ? QStringLiteral("「,」と「\"」を同じ文に入れることはできません")
                   : QStringLiteral("「\"」で始まる文や前後に空白のある文に「\"」は入れられません");
    return QString();
}

std::optional<QByteArray> FormatRecord(const TapeRecord& record, QString* why) {
    const QString problem = TextProblem(record.Text);
    if (!problem.isEmpty()) {
        if (why) *why = problem;
        return std::nullopt;
    }
    qsizetype failedAt = -1;
    const std::optional<QByteArray> text = platform::EncodeCp932(record.Text, &failedAt);
    if (!text) {
        if (why)
            *why = QStringLiteral("「%1」はコードページ932で表せません").arg(record.Text.mid(failedAt, 1));
        return std::nullopt;
    }
    // The same conditions as in TextProblem, on the encoded bytes: A,B with flags 1 and 2 becomes
    // "A,B",1,2, while a quote in mid-text needs no enclosing.
    const bool quote = text->contains(',') || text->startsWith('"') ||
                       (!text->isEmpty() && (isBlank(text->front()) || isBlank(text->back())));
    QByteArray line;
    line.reserve(text->size() + 16);
    if (quote) line += '"';
    line += *text;
    if (quote) line += '"';
    line += ',' + QByteArray::number(record.StepFlag) + ',' + QByteArray::number(record.SoundFlag);
    return line;
}

std::vector<TapeRecord> StopAnnouncements(const std::vector<QString>& spoken) {
    std::vector<TapeRecord> out;
    if (spoken.empty()) return out;
    out.reserve(spoken.size());
    // The opening line stands in for the first stop, so the result is as long as spoken: three
    // stops give the flags 0,2 then 1,1 then 1,3.
    out.push_back(
        {QStringLiteral("ご乗車ありがとうございます。このバスは、%1行きです。").arg(spoken.back()), 0, 2});
    for (size_t r = 1; r < spoken.size(); ++r) {
        const bool last = r + 1 == spoken.size();
        out.push_back({last ? QStringLiteral("次は、終点、%1です。").arg(spoken[r])
                            : QStringLiteral("次は、%1です。").arg(spoken[r]),
                       1, static_cast<int16_t>(last ? 3 : 1)});
    }
    return out;
}

std::optional<QByteArray> Write(const std::vector<TapeRecord>& records, QString* why) {
    QByteArray out;
    for (size_t i = 0; i < records.size(); ++i) {
        QString lineWhy;
        const std::optional<QByteArray> line = FormatRecord(records[i], &lineWhy);
        // One refused record refuses the whole file, so no partial one is returned; the line
        // number in the message counts from 1.
        if (!line) {
            if (why) *why = QStringLiteral("%1行目: %2").arg(i + 1).arg(lineWhy);
            return std::nullopt;
        }
        out += *line;
        out += "\r\n";
    }
    return out;
}

} // namespace TapeFile
