/*
 * Turns fare records into CSV text and back, and lists what is wrong with a binary fare file.
 * Parse takes one row at a time from the CSV reader, encodes the name to code page 932 and the
 * numbers to 16 bits, and collects errors instead of stopping at the first. Format does the
 * reverse and gives up at the first name that is not valid. Check works on the binary form through
 * FareFile and reports in lines of text.
 */
#include "core/stepping/FareCsv.h"

#include "core/platform/Cp932.h"
#include "core/platform/CsvReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <optional>
#include <utility>

namespace FareCsv {
namespace {

// Messages, in Japanese where a translation is installed (the editor's windows, faretool
// under a Japanese locale).
class Text {
    Q_DECLARE_TR_FUNCTIONS(FareCsv)
};

// A CSV row has two fields before these, so field f (counted from 0) holds data column f - 1 and a
// full row has 152 fields.
constexpr int DataColumns = StopRecord::ColumnCount;
// A name of 65535 code page 932 bytes and 151 numbers fit many times over.
constexpr size_t MaxRowChars = 1'000'000;

// Blank text is 0, the same as a column left off the row. Spaces around a number are dropped, and
// text such as 1.5 or 32768 gives nullopt rather than a cut-off value.
std::optional<int16_t> parseI16(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return int16_t{0};
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok || v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int16_t>(v);
}

// Adds quotes only where a comma, a quote, a line break or an outer space needs them. Inner quotes
// are doubled before the outer pair goes on, or that pair would be doubled too: a"b becomes
// "a""b".
QString quoted(const QString& s) {
    const bool needs = s.contains(u',') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r') ||
                       (!s.isEmpty() && (s.front().isSpace() || s.back().isSpace()));
    if (!needs) return s;
    QString out = s;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

// Joins a surrogate pair into one code point, so that a character beyond U+FFFF is named whole.
// The number is padded to four digits, as in U+00E9. `at` must lie inside the text.
QString describeChar(const QString& text, qsizetype at) {
    const char32_t cp = text.at(at).isHighSurrogate() && at + 1 < text.size()
                            ? QChar::surrogateToUcs4(text[at], text[at + 1])
                            : text[at].unicode();
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&cp, 1),
             QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, u'0'));
}

} // namespace

// Column 0 stands for the row as a whole, as with too many stops or invalid UTF-8, and is printed
// as 0.
QString Error::toString() const {
    return QCoreApplication::translate("FareCsv", "line %1, column %2: %3")
        .arg(line)
        .arg(column)
        .arg(message);
}

// Format starts its output with this row. Parse recognises it by the first field alone, so the
// other headings are not compared.
QByteArray Header() {
    QByteArray h("name,ticket");
    for (int c = 1; c <= DataColumns; ++c)
        h += ',' + QByteArray::number(c);
    return h;
}

ParseResult Parse(QIODevice& in) {
    ParseResult result;
    // Quotes are read as a person wrote them: text after a closing quote and a quote left
    // open are said and the reading goes on, so that one pass names every problem.
    platform::CsvReader csv([&in](char* buffer, int64_t size) -> int64_t { return in.read(buffer, size); },
                            {.checkUtf8 = true, .lenientQuotes = true, .recordLimit = MaxRowChars,
                             .limitInCharacters = true});
    // Moves the reader's notes into the errors. An unclosed quote is placed by its record, because
    // an open quote can take in the lines after it; text after a closing quote is placed by its
    // own line.
    const auto noted = [&] {
        for (const platform::CsvReader::Note& n : csv.TakeNotes())
            result.errors.push_back(
                n.problem == platform::CsvReader::Problem::UnclosedQuote
                    ? Error{static_cast<int>(n.record), n.column, Text::tr("a quoted field is not closed")}
                    : Error{static_cast<int>(n.line), n.column, Text::tr("text after the closing quote")});
    };
    bool first = true;
    // Each row becomes its record as soon as it ends; reading stops at the first row
    // past a route's length, so a huge file costs no more than a route.
    while (csv.Next()) {
        // Runs before the header test, so that quote problems in a header row are reported too.
        noted();
        const int line = static_cast<int>(csv.Line());
        const auto field = [&](int i) {
            const std::string_view f = csv.Field(i);
            return QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size()));
        };
        // The exchange clears the flag whatever the field holds, so only the first row can be
        // taken for a header. In a file without one, the first row is read as a stop.
        if (std::exchange(first, false) &&
            field(0).trimmed().compare(QStringLiteral("name"), Qt::CaseInsensitive) == 0)
            continue; // the header
        FareFile::RawRecord rec;
        // Field 153 is the first one too many, hence the column reported. The row's other fields
        // are still checked below.
        if (csv.FieldCount() > DataColumns + 2) {
            result.errors.push_back(
                {line, DataColumns + 3,
                 Text::tr("a row has at most %1 columns (name, ticket and %2 data columns)")
                     .arg(DataColumns + 2)
                     .arg(DataColumns)});
        }
        const QString name = field(0);
        qsizetype failedAt = -1;
        // A name that fails a test here leaves nameBytes empty, and the row goes on so that its
        // numbers are checked too. 65535 is the most the file's unsigned 16-bit length field can
        // state.
        if (auto bytes = platform::EncodeCp932(name, &failedAt)) {
            // Code page 932 has a byte for it, but the fare file's names end at one.
            if (name.contains(QChar(0)))
                result.errors.push_back(
                    {line, 1, Text::tr("the name holds a NUL character (U+0000), which a fare data file cannot store")});
            else if (bytes->size() > 65535)
                result.errors.push_back({line, 1, Text::tr("the name is longer than 65535 bytes")});
            else
                rec.nameBytes = *bytes;
        } else {
            result.errors.push_back({line, 1,
                                     Text::tr("the name holds %1, which code page 932 cannot store")
                                         .arg(describeChar(name, failedAt))});
        }
        // Ending at field 151 keeps the index below inside cols: field 2 fills cols[1] and field
        // 151 fills cols[150]. Fields the row lacks, or that do not parse, keep the record's 0.
        for (int f = 1; f < std::min<int>(csv.FieldCount(), DataColumns + 2); ++f) {
            const QString text = field(f);
            const auto v = parseI16(text);
            if (!v) {
                result.errors.push_back(
                    {line, f + 1, Text::tr("\"%1\" is not a whole number from -32768 to 32767").arg(text)});
                continue;
            }
            if (f == 1)
                rec.ticketNo = *v;
            else
                rec.cols[f - 1] = *v;
        }
        // A row with errors is stored as well, so that the count of stops stays right for the
        // limit below.
        result.records.push_back(std::move(rec));
        // True at the 302nd stop, one past the 301 allowed. Returning here leaves the rest of the
        // input unread.
        if (result.records.size() == FareFile::MaxRecords + 1) {
            result.errors.push_back(
                {line, 0,
                 Text::tr("more than %1 stops; the simulator loads at most %1").arg(FareFile::MaxRecords)});
            return result;
        }
    }
    noted(); // of a blank last row
    // The loop above ends on a failure as well as at the end of the input, so only this test tells
    // the two apart.
    if (const auto& failure = csv.Failure()) {
        const int line = static_cast<int>(failure->record);
        switch (failure->problem) {
        case platform::CsvReader::Problem::NotUtf8:
            result.errors.push_back({line, 0, Text::tr("the file is not valid UTF-8")});
            break;
        case platform::CsvReader::Problem::TooLong:
            result.errors.push_back(
                {line, 0,
                 Text::tr("a row of more than %1 characters: no stop's row is that long").arg(MaxRowChars)});
            break;
        default:
            result.errors.push_back({static_cast<int>(failure->line), 0, Text::tr("the file cannot be read")});
            break;
        }
    }
    return result;
}

// The buffer only has to live until Parse returns: the records and errors own their data and do
// not point into it.
ParseResult Parse(const QByteArray& utf8) {
    QBuffer buffer;
    buffer.setData(utf8);
    buffer.open(QIODevice::ReadOnly);
    return Parse(buffer);
}

// One invalid name fails the whole output, so a caller never gets a CSV with some stops missing.
// The record number in `why` counts from 1.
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
        // Starts at 1 because cols[0] has no column in the CSV.
        for (int c = 1; c <= DataColumns; ++c)
            line += u',' + QString::number(rec.cols[c]);
        out += line.toUtf8() + '\n';
    }
    return out;
}

// Counts problems in `bad` and only lists notes. An unreadable count ends the check at once; after
// a count out of range the walk over the records still follows, so that one run reports as much as
// it can. `problems` may be null.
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
    // An empty file gets here too, since ReadCount gives 0 for it.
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
    // A negative count reads no records. A count above the limit is used as it stands, so the
    // records past 301 are checked too.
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
        // Code page 932 has more than one code for some characters. Decoding and encoding again
        // gives the code Windows writes, so a difference means that a trip through CSV would
        // change the stored bytes.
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
                // pos counts bytes while i counts characters: in a name starting with A and あ, the
                // third character has i = 2 but pos = 3.
                pos += own.size();
            }
        }
    }
    // r.records holds only the whole records, so its size is how many came before the broken one.
    if (r.problem != FareFile::Problem::None) {
        out << Text::tr("problem: record %1: the file ends before the record is complete (%2 of %3 records "
                        "are whole)")
                   .arg(r.problemRecord)
                   .arg(r.records.size())
                   .arg(*count);
        ++bad;
    } else if (r.bytesUsed < file.size() && *count > 0) {
        // Needs a positive count: with 0 or less there is no last record for the bytes to follow.
        out << Text::tr("note: %1 bytes after the last record are not read").arg(file.size() - r.bytesUsed);
    }
    if (problems) *problems = bad;
    return out;
}

} // namespace FareCsv
