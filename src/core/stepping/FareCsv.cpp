#include "core/stepping/FareCsv.h"

#include "core/platform/Cp932.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QStringDecoder>
#include <functional>
#include <optional>
#include <utility>

namespace FareCsv {
namespace {

// Messages, in Japanese where a translation is installed (the editor's windows, faretool
// under a Japanese locale).
class Text {
    Q_DECLARE_TR_FUNCTIONS(FareCsv)
};

constexpr int DataColumns = StopRecord::ColumnCount;
constexpr qint64 ChunkBytes = 64 * 1024;
// A name of 65535 code page 932 bytes and 151 numbers fit many times over.
constexpr qsizetype MaxRowChars = 1'000'000;

struct Row {
    int line = 0;
    QStringList fields;
};

// RFC 4180 with CR LF, LF or CR; quoted fields may hold commas, quotes and line breaks.
// Fed one character at a time, so a file is never held whole: each row is handed on
// as soon as it ends.
class RowSplitter {
public:
    RowSplitter(std::vector<Error>& errors, std::function<bool(Row&&)> onRow)
        : errors_(errors), onRow_(std::move(onRow)) {
        row_.line = 1;
    }
    // False once the row handler asked to stop.
    bool feed(QChar c) {
        if (stopped_) return false;
        if (inQuotes_) {
            if (pendingQuote_) {
                pendingQuote_ = false;
                if (c == u'"') {
                    field_ += u'"';
                    return true;
                }
                inQuotes_ = false;
                afterQuote_ = true;
                // the character after a closing quote is read as outside the quotes
            } else {
                if (c == u'"') {
                    pendingQuote_ = true;
                } else {
                    if (c == u'\n') ++line_;
                    field_ += c;
                }
                return true;
            }
        }
        const bool lfAfterCr = afterCr_ && c == u'\n';
        afterCr_ = c == u'\r';
        if (lfAfterCr) return true; // the CR already ended the row
        if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            endRow();
            ++line_;
            row_.line = line_;
        } else if (c == u'"' && !fieldStarted_) {
            inQuotes_ = true;
            fieldStarted_ = true;
        } else {
            if (afterQuote_) {
                errors_.push_back({line_, static_cast<int>(row_.fields.size()) + 1,
                                   Text::tr("text after the closing quote")});
                afterQuote_ = false;
            }
            field_ += c;
            fieldStarted_ = true;
        }
        return !stopped_;
    }
    void finish() {
        if (stopped_) return;
        if (inQuotes_ && !pendingQuote_)
            errors_.push_back({row_.line, static_cast<int>(row_.fields.size()) + 1,
                               Text::tr("a quoted field is not closed")});
        endRow();
    }
    // Characters of the row being read, its fields so far included.
    qsizetype rowChars() const { return rowChars_ + field_.size(); }
    int line() const { return line_; }

private:
    void endField() {
        rowChars_ += field_.size();
        row_.fields << field_;
        field_.clear();
        fieldStarted_ = afterQuote_ = false;
    }
    void endRow() {
        endField();
        const bool blank = row_.fields.size() == 1 && row_.fields[0].isEmpty();
        if (!blank && !onRow_(std::move(row_))) stopped_ = true;
        row_ = Row{};
        rowChars_ = 0;
    }

    std::vector<Error>& errors_;
    std::function<bool(Row&&)> onRow_;
    Row row_;
    QString field_;
    qsizetype rowChars_ = 0;
    bool inQuotes_ = false, pendingQuote_ = false, fieldStarted_ = false, afterQuote_ = false;
    bool afterCr_ = false, stopped_ = false;
    int line_ = 1;
};

std::optional<int16_t> parseI16(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return int16_t{0};
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok || v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int16_t>(v);
}

QString quoted(const QString& s) {
    const bool needs = s.contains(u',') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r') ||
                       (!s.isEmpty() && (s.front().isSpace() || s.back().isSpace()));
    if (!needs) return s;
    QString out = s;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString describeChar(const QString& text, qsizetype at) {
    const char32_t cp = text.at(at).isHighSurrogate() && at + 1 < text.size()
                            ? QChar::surrogateToUcs4(text[at], text[at + 1])
                            : text[at].unicode();
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&cp, 1),
             QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, u'0'));
}

} // namespace

QString Error::toString() const {
    return QCoreApplication::translate("FareCsv", "line %1, column %2: %3")
        .arg(line)
        .arg(column)
        .arg(message);
}

QByteArray Header() {
    QByteArray h("name,ticket");
    for (int c = 1; c <= DataColumns; ++c)
        h += ',' + QByteArray::number(c);
    return h;
}

ParseResult Parse(QIODevice& in) {
    ParseResult result;
    bool first = true;
    // Each row becomes its record as soon as it ends; reading stops at the first row
    // past a route's length, so a huge file costs no more than a route.
    auto onRow = [&](Row&& row) {
        if (std::exchange(first, false) &&
            row.fields.value(0).trimmed().compare(QStringLiteral("name"), Qt::CaseInsensitive) == 0)
            return true; // the header
        FareFile::RawRecord rec;
        if (row.fields.size() > DataColumns + 2) {
            result.errors.push_back(
                {row.line, DataColumns + 3,
                 Text::tr("a row has at most %1 columns (name, ticket and %2 data columns)")
                     .arg(DataColumns + 2)
                     .arg(DataColumns)});
        }
        const QString name = row.fields.value(0);
        qsizetype failedAt = -1;
        if (auto bytes = platform::EncodeCp932(name, &failedAt)) {
            if (bytes->size() > 65535)
                result.errors.push_back({row.line, 1, Text::tr("the name is longer than 65535 bytes")});
            else
                rec.nameBytes = *bytes;
        } else {
            result.errors.push_back({row.line, 1,
                                     Text::tr("the name holds %1, which code page 932 cannot store")
                                         .arg(describeChar(name, failedAt))});
        }
        for (int f = 1; f < std::min<int>(static_cast<int>(row.fields.size()), DataColumns + 2); ++f) {
            const auto v = parseI16(row.fields[f]);
            if (!v) {
                result.errors.push_back(
                    {row.line, f + 1,
                     Text::tr("\"%1\" is not a whole number from -32768 to 32767").arg(row.fields[f])});
                continue;
            }
            if (f == 1)
                rec.ticketNo = *v;
            else
                rec.cols[f - 1] = *v;
        }
        result.records.push_back(std::move(rec));
        if (result.records.size() == FareFile::MaxRecords + 1) {
            result.errors.push_back(
                {row.line, 0,
                 Text::tr("more than %1 stops; the simulator loads at most %1").arg(FareFile::MaxRecords)});
            return false;
        }
        return true;
    };
    RowSplitter split(result.errors, onRow);
    QStringDecoder utf8(QStringDecoder::Utf8); // skips a byte order mark
    while (!in.atEnd()) {
        const int line = split.line();
        const QByteArray chunk = in.readLine(ChunkBytes); // a line, or a piece of a long one
        if (chunk.isEmpty()) break;
        const QString text = utf8.decode(chunk);
        if (utf8.hasError()) {
            result.errors.push_back({line, 0, Text::tr("the file is not valid UTF-8")});
            return result;
        }
        for (QChar c : text)
            if (!split.feed(c)) return result;
        if (split.rowChars() > MaxRowChars) {
            result.errors.push_back(
                {line, 0,
                 Text::tr("a row of more than %1 characters: no stop's row is that long").arg(MaxRowChars)});
            return result;
        }
    }
    split.finish();
    return result;
}

ParseResult Parse(const QByteArray& utf8) {
    QBuffer buffer;
    buffer.setData(utf8);
    buffer.open(QIODevice::ReadOnly);
    return Parse(buffer);
}

std::optional<QByteArray> Format(const std::vector<FareFile::RawRecord>& records, QString* why) {
    QByteArray out = Header() + '\n';
    int n = 0;
    for (const FareFile::RawRecord& rec : records) {
        ++n;
        if (!platform::IsValidCp932(rec.nameBytes)) {
            if (why) *why = Text::tr("record %1: the name is not valid code page 932").arg(n);
            return std::nullopt;
        }
        QString line = quoted(platform::DecodeCp932(rec.nameBytes));
        line += u',' + QString::number(rec.ticketNo);
        for (int c = 1; c <= DataColumns; ++c)
            line += u',' + QString::number(rec.cols[c]);
        out += line.toUtf8() + '\n';
    }
    return out;
}

QStringList Check(const QByteArray& file, int* problems) {
    QStringList out;
    int bad = 0;
    const auto count = FareFile::ReadCount(file);
    if (!count) {
        out << Text::tr("the file is 1 byte long: the record count needs 2");
        if (problems) *problems = 1;
        return out;
    }
    out << Text::tr("%1 records").arg(*count);
    if (*count == 0) {
        out << Text::tr("problem: the record count is 0; the simulator refuses the route as unregistered");
        ++bad;
    } else if (*count < 0) {
        out << Text::tr("problem: the record count %1 is negative").arg(*count);
        ++bad;
    } else if (*count == 1) {
        out << Text::tr("note: with a single record no section can be set (section must be below the count)");
    }
    if (*count > FareFile::MaxRecords) {
        out << Text::tr("problem: the record count %1 is above %2; the simulator refuses the file")
                   .arg(*count)
                   .arg(FareFile::MaxRecords);
        ++bad;
    }
    const FareFile::ReadResult r = FareFile::ReadRecords(file, std::max<int>(0, *count));
    int n = 0;
    for (const FareFile::RawRecord& rec : r.records) {
        ++n;
        if (!platform::IsValidCp932(rec.nameBytes)) {
            out << Text::tr("problem: record %1: the name is not valid code page 932").arg(n);
            ++bad;
            continue;
        }
        const QString name = platform::DecodeCp932(rec.nameBytes);
        const auto again = platform::EncodeCp932(name);
        if (again && *again != rec.nameBytes) {
            // Find the first character whose bytes differ from Windows' own code for it.
            qsizetype pos = 0;
            for (qsizetype i = 0; i < name.size(); ++i) {
                const QByteArray own = platform::EncodeCp932(name.mid(i, 1)).value_or(QByteArray());
                const QByteArray stored = rec.nameBytes.mid(pos, own.size());
                if (own != stored) {
                    out << Text::tr("note: record %1: \"%2\" is stored as 0x%3; Windows writes 0x%4 "
                                    "(to-csv and from-csv will change it)")
                               .arg(n)
                               .arg(name[i])
                               .arg(QString::fromLatin1(stored.toHex().toUpper()))
                               .arg(QString::fromLatin1(own.toHex().toUpper()));
                    break;
                }
                pos += own.size();
            }
        }
    }
    if (r.problem != FareFile::Problem::None) {
        out << Text::tr("problem: record %1: the file ends before the record is complete (%2 of %3 records "
                        "are whole)")
                   .arg(r.problemRecord)
                   .arg(r.records.size())
                   .arg(*count);
        ++bad;
    } else if (r.bytesUsed < file.size() && *count > 0) {
        out << Text::tr("note: %1 bytes after the last record are not read").arg(file.size() - r.bytesUsed);
    }
    if (problems) *problems = bad;
    return out;
}

} // namespace FareCsv
