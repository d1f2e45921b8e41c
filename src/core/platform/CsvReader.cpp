/*
 * Splits a stream of bytes into CSV records while holding one chunk of it. fill() replaces the
 * used-up chunk, and readRecordAs runs a state machine over the bytes, gathering the text without
 * its enclosing quotes in fields_ and the end offset of each field in ends_, from which Field cuts
 * its views. ReadRecord returns records as they stand, while Next and NextWhere first run over
 * blank lines, and NextWhere can also reject a plain record without splitting it. The first
 * failure stays in failure_ and stops all later reading.
 */
#include "core/platform/CsvReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {
namespace {

constexpr size_t ChunkSize = 64 * 1024;

// Bytes of the form 10xxxxxx. Counting the other bytes counts characters: E3 81 82 is three bytes
// but one character.
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string_view CsvReader::Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
bool CsvReader::IsUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        // Narrowed for four lead bytes: E0 9F BF would spell U+07FF, which fits in two bytes, F0
        // 8F BF BF would spell U+FFFF, ED A0 80 is the surrogate U+D800 and F4 90 80 80 is
        // U+110000.
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The lead byte counts too: with E3 81 at the end, two bytes remain and more is 2, so the
        // character is cut short.
        if (end - p <= more) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int i = 2; i <= more; ++i)
            if (!continuation(static_cast<char>(p[i]))) return false;
        p += more + 1;
    }
    return true;
}

CsvReader::CsvReader(Source source, Options options)
    : source_(std::move(source)), options_(options), chunk_(ChunkSize) {}

// Call it only when pos_ has reached size_, since the old bytes are overwritten. True means that
// at least one byte is ready at pos_.
bool CsvReader::fill() {
    if (eof_) return false;
    pos_ = size_ = 0;
    // The first chunk holds at least three bytes when the data does, so that a
    // byte order mark can be seen whole.
    do {
        const int64_t n = source_(chunk_.data() + size_, static_cast<int64_t>(chunk_.size() - size_));
        if (n < 0) {
            // Bytes gathered for this chunk before the error are dropped along with it, and eof_
            // keeps the source from being asked again.
            fail(Problem::CannotRead, physicalLine_, 0);
            eof_ = true;
            size_ = 0;
            return false;
        }
        if (n == 0) eof_ = true;
        size_ += static_cast<size_t>(n);
    } while (!started_ && !eof_ && size_ < 3);
    if (!started_) {
        started_ = true;
        if (size_ >= 3 && chunk_[0] == '\xEF' && chunk_[1] == '\xBB' && chunk_[2] == '\xBF') pos_ = 3;
    }
    // Reached when the first chunk was a byte order mark and nothing else. started_ is set by now,
    // so the second call cannot come here again.
    if (pos_ >= size_ && !eof_) return fill();
    return pos_ < size_;
}

void CsvReader::fail(Problem problem, int64_t line, int column) {
    // The first problem wins; a later one would be a consequence of it.
    if (!failure_) failure_ = Note{problem, line, column, line_};
}

void CsvReader::note(Problem problem, int64_t line, int column) {
    notes_.push_back({problem, line, column, line_});
}

std::vector<CsvReader::Note> CsvReader::TakeNotes() {
    return std::exchange(notes_, {});
}

void CsvReader::countCharacters(const char* bytes, size_t n) {
    characters_ += static_cast<size_t>(std::count_if(bytes, bytes + n, [](char c) { return !continuation(c); }));
}


// The line end after a record's last field: CR LF counts as one, also split over two chunks.
void CsvReader::endRecord(char c) {
    if (c == '\r') {
        // Refilling is harmless here because the record's text is already in fields_. If the
        // source fails at this point, the finished record is still returned and the next call
        // returns false.
        if (pos_ >= size_) fill();
        if (pos_ < size_ && chunk_[pos_] == '\n') ++pos_;
    }
    ++physicalLine_;
    ends_.push_back(fields_.size());
}

bool CsvReader::readRecord() {
    return options_.limitInCharacters ? readRecordAs<true>() : readRecordAs<false>();
}

// One record into fields_/ends_. False at the end of the data or when the reading ends.
// The bound's unit is a parameter, so the bytes' loop has no test for it.
template <bool InCharacters>
bool CsvReader::readRecordAs() {
    fields_.clear();
    ends_.clear();
    characters_ = 0;
    line_ = physicalLine_;
    enum { FieldStart, Unquoted, Quoted, QuoteInQuoted } state = FieldStart;
    bool any = false; // any byte of this record seen
    int64_t quoteLine = 0;
    char prev = 0;
    const size_t limit = options_.recordLimit; // a byte written into fields_ may alias a member
    const auto push = [&](char c) {
        fields_.push_back(c);
        if (InCharacters && !continuation(c)) ++characters_;
    };
    const auto ended = [&] {
        if (!options_.checkUtf8) return true;
        for (int i = 0; i < FieldCount(); ++i)
            if (!IsUtf8(Field(i))) {
                fail(Problem::NotUtf8, line_, i + 1);
                return false;
            }
        return true;
    };
    for (;;) {
        // Checked before each further byte or run, so fields_ can pass the limit by one chunk at
        // most. In bytes, ab,cd counts 4 of text and 1 separator: a limit of 5 lets it through, 4
        // does not.
        if ((InCharacters ? characters_ : fields_.size() + ends_.size()) > limit) {
            fail(Problem::TooLong, line_, 0);
            return false;
        }
        if (pos_ >= size_ && !fill()) break;
        if (state == Unquoted) {
            // The plain bytes of a field in one go.
            size_t end = pos_;
            while (end < size_ && chunk_[end] != ',' && chunk_[end] != '\n' && chunk_[end] != '\r' &&
                   chunk_[end] != '"')
                ++end;
            if (end > pos_) {
                fields_.append(chunk_.data() + pos_, end - pos_);
                if (InCharacters) countCharacters(chunk_.data() + pos_, end - pos_);
                prev = chunk_[end - 1];
                pos_ = end;
                continue;
            }
        }
        const char c = chunk_[pos_++];
        const char before = std::exchange(prev, c);
        any = true;
        switch (state) {
        // A comma or line end here falls through and closes an empty field: a,,b leaves the ends
        // 1, 1, 2.
        case FieldStart:
            if (c == '"') {
                state = Quoted;
                quoteLine = physicalLine_;
                break;
            }
            state = Unquoted;
            [[fallthrough]];
        case Unquoted:
            if (c == ',') {
                ends_.push_back(fields_.size());
                state = FieldStart;
            } else if (c == '\n' || c == '\r') {
                endRecord(c);
                return ended();
            } else {
                push(c);
            }
            break;
        case Quoted:
            if (c == '"') {
                state = QuoteInQuoted;
            } else {
                // CR counts at once and LF only when no CR came before it, so CR LF inside quotes
                // is one line. prev outlives the chunk, so a pair split over two chunks is counted
                // the same way. Both bytes stay in the field.
                if (c == '\r' || (c == '\n' && before != '\r')) ++physicalLine_;
                push(c);
            }
            break;
        // The quote just read was either the closing one or the first half of a doubled one, and
        // the next byte decides: "a""b" gives a"b.
        case QuoteInQuoted:
            if (c == '"') {
                push(c);
                state = Quoted;
            } else if (c == ',') {
                ends_.push_back(fields_.size());
                state = FieldStart;
            } else if (c == '\n' || c == '\r') {
                endRecord(c);
                return ended();
            } else if (options_.lenientQuotes) {
                // From here to the next comma or line end the field is plain text, later quotes
                // included: "ab"c"d" reads as abc"d" with one note.
                note(Problem::TextAfterQuote, physicalLine_, static_cast<int>(ends_.size()) + 1);
                push(c);
                state = Unquoted;
            } else {
                fail(Problem::TextAfterQuote, physicalLine_, static_cast<int>(ends_.size()) + 1);
                return false;
            }
            break;
        }
    }
    // fill() also returns false on a read error, and then the half-read record must not pass for a
    // last one without a line end.
    if (failure_) return false;
    if (state == Quoted) {
        if (!options_.lenientQuotes) {
            fail(Problem::UnclosedQuote, quoteLine, static_cast<int>(ends_.size()) + 1);
            return false;
        }
        note(Problem::UnclosedQuote, quoteLine, static_cast<int>(ends_.size()) + 1);
    }
    // No byte at all means the data ended after the previous line end, so a final line feed adds
    // no blank record. After a, at the very end any is true, and the second, empty field is closed
    // below.
    if (!any) return false;
    ends_.push_back(fields_.size());
    return ended();
}

bool CsvReader::ReadRecord() {
    return !failure_ && readRecord();
}

// Runs of line ends between records, a byte at a time without the record machinery:
// a file of nothing but line ends reads about as fast as it inflates.
void CsvReader::skipBlankLines() {
    // Lives across refills, so that a CR LF split over two chunks counts as one line.
    bool afterCr = false;
    for (;;) {
        if (pos_ >= size_ && !fill()) return;
        const char* p = chunk_.data() + pos_;
        const char* const end = chunk_.data() + size_;
        // Eight line feeds at a time, then byte by byte.
        constexpr uint64_t Feeds = 0x0A0A0A0A0A0A0A0AULL;
        for (;;) {
            // Not straight after a CR, whose LF has already been counted. The eight bytes are
            // equal, so the machine's byte order does not matter.
            while (!afterCr && end - p >= 8) {
                uint64_t word = 0;
                std::memcpy(&word, p, 8);
                if (word != Feeds) break;
                physicalLine_ += 8;
                p += 8;
            }
            if (p == end) break;
            if (*p == '\n') {
                if (!afterCr) ++physicalLine_;
                afterCr = false;
            } else if (*p == '\r') {
                ++physicalLine_;
                afterCr = true;
            } else {
                pos_ = static_cast<size_t>(p - chunk_.data());
                return;
            }
            ++p;
        }
        pos_ = size_;
    }
}

bool CsvReader::Next() {
    for (;;) {
        if (failure_) return false;
        skipBlankLines();
        if (!readRecord()) return false;
        // A line holding just "" also gives one empty field and is passed over here, though
        // ReadRecord returns it.
        if (ends_.size() == 1 && ends_[0] == 0) continue; // a line of blanks the skip left
        return true;
    }
}

bool CsvReader::NextWhere(int column, std::string_view value, size_t fields) {
    for (;;) {
        if (failure_) return false;
        skipBlankLines();
        if (failure_ || (pos_ >= size_ && !fill())) return false;
        // A plain record wholly inside the chunk is judged by its key field alone.
        const char* begin = chunk_.data() + pos_;
        const char* nl = static_cast<const char*>(std::memchr(begin, '\n', size_ - pos_));
        if (nl && column >= 0 && !options_.checkUtf8) {
            // The CR of a CR LF is left out, or the last field would never equal the value.
            const char* end = nl > begin && nl[-1] == '\r' ? nl - 1 : nl;
            const auto len = static_cast<size_t>(end - begin);
            if (!std::memchr(begin, '"', len) && !std::memchr(begin, '\r', len)) {
                const char* f = begin;
                // Steps over one comma per column: for column 2 of a,b,c the second step leaves f
                // at c. f becomes null when the commas run out.
                for (int i = 0; i < column && f; ++i) {
                    f = static_cast<const char*>(std::memchr(f, ',', static_cast<size_t>(end - f)));
                    if (f) ++f;
                }
                bool wanted = false;
                if (f) {
                    const char* fe = static_cast<const char*>(std::memchr(f, ',', static_cast<size_t>(end - f)));
                    wanted = std::string_view(f, static_cast<size_t>((fe ? fe : end) - f)) == value;
                }
                const auto count = static_cast<size_t>(std::count(begin, end, ',')) + 1;
                // Any other record goes on to readRecord, which splits it from its first byte, as
                // pos_ has not moved.
                if (!wanted && count == fields) {
                    // With no quote and no lone CR in it, the record is exactly one physical line.
                    line_ = physicalLine_++;
                    pos_ = static_cast<size_t>(nl + 1 - chunk_.data());
                    continue;
                }
            }
        }
        if (!readRecord()) return false;
        if (ends_.size() == 1 && ends_[0] == 0) continue;
        if (Field(column) == value || ends_.size() != fields) return true;
    }
}

std::string_view CsvReader::Field(int column) const {
    if (column < 0 || static_cast<size_t>(column) >= ends_.size()) return {};
    // A field starts where the one before it ends: with abc in fields_ and the ends 1, 1, 3, field
    // 1 is empty and field 2 is bc. The view points into fields_, so it lasts until the next
    // record is read.
    const size_t begin = column == 0 ? 0 : ends_[static_cast<size_t>(column) - 1];
    return std::string_view(fields_).substr(begin, ends_[static_cast<size_t>(column)] - begin);
}

} // namespace platform
