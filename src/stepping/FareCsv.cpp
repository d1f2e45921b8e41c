/*
 * Converts fare records to and from CSV text and examines the binary fare file. Parse decodes the
 * UTF-8, splits it into rows and turns each into a raw record, collecting errors as it goes;
 * records are returned beside errors, so a caller has to look at the errors before using them.
 * Format goes the other way and gives up at the first name it cannot decode. Check reports its
 * findings as text and counts problems apart from mere notes.
 */
#include "stepping/FareCsv.h"

#include "platform/Cp932.h"

#include <optional>

namespace FareCsv {
namespace {

constexpr int DataColumns = StopRecord::ColumnCount;

struct Row {
    // The line the row begins on; a quoted field with line breaks can make the row end further
    // down.
    int line = 0;
    QStringList fields;
};

// RFC 4180 with CR LF or LF; quoted fields may hold commas, quotes and line breaks.
std::vector<Row> splitRows(const QString& text, std::vector<Error>& errors) {
    std::vector<Row> rows;
    Row row;
    QString field;
    // fieldStarted lets a quote open a quoted field only as the field's first character, so a"b
    // keeps its quote as plain text. afterQuote is set between a closing quote and the next comma
    // or line end, where further text is an error.
    bool inQuotes = false, fieldStarted = false, afterQuote = false;
    int line = 1;
    row.line = 1;
    auto endField = [&] {
        row.fields << field;
        field.clear();
        fieldStarted = afterQuote = false;
    };
    auto endRow = [&] {
        endField();
        // An empty line arrives as one empty field and is dropped, while a line holding just a
        // comma has two fields and stays a row.
        const bool blank = row.fields.size() == 1 && row.fields[0].isEmpty();
        if (!blank) rows.push_back(row);
        row = Row{};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"') {
                // A doubled quote inside quotes stands for one: "a""b" reads as a"b. A single one
                // closes the field.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                    afterQuote = true;
                }
            } else {
                // Only the line feed counts here, so a CR LF inside a quoted field advances the
                // line number once.
                if (c == u'\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is consumed as one line end; a CR on its own ends the row too.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            endRow();
            ++line;
            row.line = line;
        } else if (c == u'"' && !fieldStarted) {
            inQuotes = true;
            fieldStarted = true;
        } else {
            if (afterQuote) {
                // Reported once per closing quote, since the flag is cleared, and the stray text
                // is still added to the field.
                errors.push_back({line, static_cast<int>(row.fields.size()) + 1,
                                  QStringLiteral("text after the closing quote")});
                afterQuote = false;
            }
            field += c;
            fieldStarted = true;
        }
    }
    if (inQuotes)
        errors.push_back({row.line, static_cast<int>(row.fields.size()) + 1,
                          QStringLiteral("a quoted field is not closed")});
    // Takes in a last row that has no line end. After a final line end it produces one empty
    // field, which is dropped as blank.
    endRow();
    return rows;
}

// An empty or blank field counts as 0. The number is parsed as int first, so 40000 is recognised
// as out of range and gives nullopt instead of wrapping.
std::optional<int16_t> parseI16(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return int16_t{0};
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok || v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int16_t>(v);
}

// Writes a field so that splitRows reads the same text back: a"b becomes "a""b". Leading or
// trailing white space also brings quotes.
QString quoted(const QString& s) {
    const bool needs = s.contains(u',') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r') ||
                       (!s.isEmpty() && (s.front().isSpace() || s.back().isSpace()));
    if (!needs) return s;
    QString out = s;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString describeChar(const QString& text, qsizetype at) {
    // A character outside the 16-bit range takes two QChars; the pair is joined so the message
    // names one code point, not half of it.
    const char32_t cp = text.at(at).isHighSurrogate() && at + 1 < text.size()
                            ? QChar::surrogateToUcs4(text[at], text[at + 1])
                            : text[at].unicode();
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&cp, 1),
             QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, u'0'));
}

} // namespace

QString Error::toString() const {
    return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
}

QByteArray Header() {
    QByteArray h("name,ticket");
    for (int c = 1; c <= DataColumns; ++c)
        h += ',' + QByteArray::number(c);
    return h;
}

ParseResult Parse(const QByteArray& utf8In) {
    ParseResult result;
    QByteArray utf8 = utf8In;
    if (utf8.startsWith("\xEF\xBB\xBF")) utf8.remove(0, 3);
    const QString text = QString::fromUtf8(utf8);
    // Decoding puts U+FFFD where bytes are malformed, but a file may also hold that character in
    // its own right, as EF BF BD. Its presence counts as an error only when those bytes are
    // absent.
    if (text.contains(QChar(0xFFFD)) && !utf8.contains("\xEF\xBF\xBD")) {
        int line = 1;
        for (QChar c : text) {
            if (c == QChar(0xFFFD)) break;
            if (c == u'\n') ++line;
        }
        // Column 0 marks an error that belongs to no single column.
        result.errors.push_back({line, 0, QStringLiteral("the file is not valid UTF-8")});
        return result;
    }
    std::vector<Row> rows = splitRows(text, result.errors);
    size_t first = 0;
    if (!rows.empty() &&
        rows[0].fields.value(0).trimmed().compare(QStringLiteral("name"), Qt::CaseInsensitive) == 0)
        first = 1;
    for (size_t i = first; i < rows.size(); ++i) {
        const Row& row = rows[i];
        FareFile::RawRecord rec;
        // With 150 data columns a row may have 152 fields, and the error points at the first
        // surplus one, column 153. The fields within the limit are still read.
        if (row.fields.size() > DataColumns + 2) {
            result.errors.push_back(
                {row.line, DataColumns + 3,
                 QStringLiteral("a row has at most %1 columns (name, ticket and %2 data columns)")
                     .arg(DataColumns + 2)
                     .arg(DataColumns)});
        }
        const QString name = row.fields.value(0);
        qsizetype failedAt = -1;
        if (auto bytes = platform::EncodeCp932(name, &failedAt)) {
            if (bytes->size() > 65535)
                result.errors.push_back({row.line, 1, QStringLiteral("the name is longer than 65535 bytes")});
            rec.nameBytes = *bytes;
        } else {
            result.errors.push_back({row.line, 1,
                                     QStringLiteral("the name holds %1, which code page 932 cannot store")
                                         .arg(describeChar(name, failedAt))});
        }
        // Field 1 is the ticket number and field 2 goes to cols[1], up to field 151 in cols[150];
        // cols[0] is not filled from the file. Fields missing at the end of a short row leave the
        // record's initial values.
        for (int f = 1; f < std::min<int>(static_cast<int>(row.fields.size()), DataColumns + 2); ++f) {
            const auto v = parseI16(row.fields[f]);
            if (!v) {
                result.errors.push_back(
                    {row.line, f + 1,
                     QStringLiteral("\"%1\" is not a whole number from -32768 to 32767").arg(row.fields[f])});
                continue;
            }
            if (f == 1)
                rec.ticketNo = *v;
            else
                rec.cols[f - 1] = *v;
        }
        // A row with errors is added as well, so later records keep their place and the count
        // below matches the rows.
        result.records.push_back(std::move(rec));
        // Tested for equality, so the message appears once, at the first stop over the limit,
        // however many follow.
        if (result.records.size() == FareFile::MaxRecords + 1)
            result.errors.push_back({row.line, 0,
                                     QStringLiteral("more than %1 stops; the simulator loads at most %1")
                                         .arg(FareFile::MaxRecords)});
    }
    return result;
}

std::optional<QByteArray> Format(const std::vector<FareFile::RawRecord>& records, QString* why) {
    QByteArray out = Header() + '\n';
    int n = 0;
    for (const FareFile::RawRecord& rec : records) {
        ++n;
        // Tested before decoding, since a replaced character in the text would no longer stand for
        // the stored bytes.
        if (!platform::IsValidCp932(rec.nameBytes)) {
            if (why) *why = QStringLiteral("record %1: the name is not valid code page 932").arg(n);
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
        out << QStringLiteral("the file is 1 byte long: the record count needs 2");
        if (problems) *problems = 1;
        return out;
    }
    out << QStringLiteral("%1 records").arg(*count);
    if (*count == 0) {
        out << QStringLiteral(
            "problem: the record count is 0; the simulator refuses the route as unregistered");
        ++bad;
    } else if (*count < 0) {
        out << QStringLiteral("problem: the record count %1 is negative").arg(*count);
        ++bad;
    } else if (*count == 1) {
        out << QStringLiteral(
            "note: with a single record no section can be set (section must be below the count)");
    }
    if (*count > FareFile::MaxRecords) {
        out << QStringLiteral("problem: the record count %1 is above %2; the simulator refuses the file")
                   .arg(*count)
                   .arg(FareFile::MaxRecords);
        ++bad;
    }
    // A negative count is read as 0 records, so the remaining checks still run.
    const FareFile::ReadResult r = FareFile::ReadRecords(file, std::max<int>(0, *count));
    int n = 0;
    for (const FareFile::RawRecord& rec : r.records) {
        ++n;
        const QString name = platform::DecodeCp932(rec.nameBytes);
        if (name.contains(QChar(0xFFFD))) {
            out << QStringLiteral("problem: record %1: the name is not valid code page 932").arg(n);
            ++bad;
            continue;
        }
        // Code page 932 has characters with more than one code. 0x8790 decodes to ≒, which Windows
        // encodes as 0x81E0, so decoding and encoding again reveals such a name.
        const auto again = platform::EncodeCp932(name);
        if (again && *again != rec.nameBytes) {
            // Find the first character whose bytes differ from Windows' own code for it.
            qsizetype pos = 0;
            // pos is the byte offset that matches character i. It advances by the size of Windows'
            // own code, which holds because everything before the first difference was equal, and
            // the loop stops at that difference.
            for (qsizetype i = 0; i < name.size(); ++i) {
                const QByteArray own = platform::EncodeCp932(name.mid(i, 1)).value_or(QByteArray());
                const QByteArray stored = rec.nameBytes.mid(pos, own.size());
                if (own != stored) {
                    out << QStringLiteral("note: record %1: \"%2\" is stored as 0x%3; Windows writes 0x%4 "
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
        out << QStringLiteral(
                   "problem: record %1: the file ends before the record is complete (%2 of %3 records "
                   "are whole)")
                   .arg(r.problemRecord)
                   .arg(r.records.size())
                   .arg(*count);
        ++bad;
    } else if (r.bytesUsed < file.size() && *count > 0) {
        out << QStringLiteral("note: %1 bytes after the last record are not read")
                   .arg(file.size() - r.bytesUsed);
    }
    if (problems) *problems = bad;
    return out;
}

} // namespace FareCsv
