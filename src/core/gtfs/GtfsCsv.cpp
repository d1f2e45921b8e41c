#include "core/gtfs/GtfsCsv.h"

#include "core/gtfs/GtfsText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
constexpr size_t ChunkSize = 64 * 1024;
} // namespace

std::string_view GtfsCsv::Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

GtfsCsv::GtfsCsv(QString fileName, GtfsSource::Reader reader)
    : file_(std::move(fileName)), reader_(std::move(reader)), chunk_(ChunkSize) {}

bool GtfsCsv::fill() {
    if (eof_) return false;
    pos_ = size_ = 0;
    // The first chunk holds at least three bytes when the file does, so that a
    // byte order mark can be seen whole.
    do {
        const int64_t n = reader_(chunk_.data() + size_, static_cast<int64_t>(chunk_.size() - size_));
        if (n < 0) {
            fail(physicalLine_, 0, QStringLiteral("the file cannot be read"));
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
    if (pos_ >= size_ && !eof_) return fill();
    return pos_ < size_;
}

void GtfsCsv::fail(int64_t line, int column, const QString& text) {
    if (error_) return;
    GtfsMessage m;
    m.file = file_;
    m.line = line;
    m.column = column;
    m.text = text;
    error_ = m;
}

// The line end after a record's last field: CR LF counts as one, also split over two chunks.
void GtfsCsv::endRecord(char c) {
    if (c == '\r') {
        if (pos_ >= size_) fill();
        if (pos_ < size_ && chunk_[pos_] == '\n') ++pos_;
    }
    ++physicalLine_;
    ends_.push_back(fields_.size());
}

// One record into fields_/ends_. False at the end of the data or on an error.
bool GtfsCsv::readRecord() {
    fields_.clear();
    ends_.clear();
    line_ = physicalLine_;
    enum { FieldStart, Unquoted, Quoted, QuoteInQuoted } state = FieldStart;
    bool any = false; // any byte of this record seen
    int quoteLine = 0;
    char prev = 0;
    for (;;) {
        if (fields_.size() + ends_.size() > recordLimit_) {
            fail(line_, 0, GtfsText::RecordTooLong(recordLimit_));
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
                prev = chunk_[end - 1];
                pos_ = end;
                continue;
            }
        }
        const char c = chunk_[pos_++];
        const char before = std::exchange(prev, c);
        any = true;
        switch (state) {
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
                return true;
            } else {
                fields_.push_back(c);
            }
            break;
        case Quoted:
            if (c == '"') {
                state = QuoteInQuoted;
            } else {
                if (c == '\r' || (c == '\n' && before != '\r')) ++physicalLine_;
                fields_.push_back(c);
            }
            break;
        case QuoteInQuoted:
            if (c == '"') {
                fields_.push_back('"');
                state = Quoted;
            } else if (c == ',') {
                ends_.push_back(fields_.size());
                state = FieldStart;
            } else if (c == '\n' || c == '\r') {
                endRecord(c);
                return true;
            } else {
                fail(physicalLine_, static_cast<int>(ends_.size()) + 1,
                     QStringLiteral("a quote inside a quoted field must be doubled (\"\")"));
                return false;
            }
            break;
        }
    }
    if (error_) return false;
    if (state == Quoted) {
        fail(quoteLine, static_cast<int>(ends_.size()) + 1,
             QStringLiteral("a quoted field has no closing quote"));
        return false;
    }
    if (!any) return false;
    ends_.push_back(fields_.size());
    return true;
}

bool GtfsCsv::ReadHeader() {
    if (!readRecord()) {
        if (!error_) fail(1, 0, QStringLiteral("the file is empty; it needs a header line"));
        return false;
    }
    header_.clear();
    rawHeader_.clear();
    for (int i = 0; i < FieldCount(); ++i) {
        header_.emplace_back(Trimmed(Field(i)));
        if (i > 0) rawHeader_ += ',';
        rawHeader_ += Field(i);
    }

    return true;
}

int GtfsCsv::Column(std::string_view name) const {
    for (size_t i = 0; i < header_.size(); ++i)
        if (header_[i] == name) return static_cast<int>(i);
    return -1;
}

// Runs of line ends between records, a byte at a time without the record machinery:
// a file of nothing but line ends reads about as fast as it inflates.
void GtfsCsv::skipBlankLines() {
    bool afterCr = false;
    for (;;) {
        if (pos_ >= size_ && !fill()) return;
        const char* p = chunk_.data() + pos_;
        const char* const end = chunk_.data() + size_;
        // Eight line feeds at a time, then byte by byte.
        constexpr uint64_t Feeds = 0x0A0A0A0A0A0A0A0AULL;
        for (;;) {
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

bool GtfsCsv::Next() {
    for (;;) {
        skipBlankLines();
        if (!readRecord()) return false;
        if (ends_.size() == 1 && ends_[0] == 0) continue; // a line of blanks the skip left
        return true;
    }
}

bool GtfsCsv::NextWhere(int column, std::string_view value) {
    for (;;) {
        skipBlankLines();
        if (error_ || (pos_ >= size_ && !fill())) return false;
        // A plain record wholly inside the chunk is judged by its key field alone.
        const char* begin = chunk_.data() + pos_;
        const char* nl = static_cast<const char*>(std::memchr(begin, '\n', size_ - pos_));
        if (nl && column >= 0) {
            const char* end = nl > begin && nl[-1] == '\r' ? nl - 1 : nl;
            const auto len = static_cast<size_t>(end - begin);
            if (!std::memchr(begin, '"', len) && !std::memchr(begin, '\r', len)) {
                const char* f = begin;
                for (int i = 0; i < column && f; ++i) {
                    f = static_cast<const char*>(std::memchr(f, ',', static_cast<size_t>(end - f)));
                    if (f) ++f;
                }
                bool wanted = false;
                if (f) {
                    const char* fe = static_cast<const char*>(std::memchr(f, ',', static_cast<size_t>(end - f)));
                    wanted = std::string_view(f, static_cast<size_t>((fe ? fe : end) - f)) == value;
                }
                const auto fields = static_cast<size_t>(std::count(begin, end, ',')) + 1;
                if (!wanted && fields == header_.size()) {
                    line_ = physicalLine_++;
                    pos_ = static_cast<size_t>(nl + 1 - chunk_.data());
                    continue;
                }
            }
        }
        if (!readRecord()) return false;
        if (ends_.size() == 1 && ends_[0] == 0) continue;
        if (Field(column) == value || ends_.size() != header_.size()) return true;
    }
}

std::string_view GtfsCsv::Field(int column) const {
    if (column < 0 || static_cast<size_t>(column) >= ends_.size()) return {};
    const size_t begin = column == 0 ? 0 : ends_[static_cast<size_t>(column) - 1];
    return std::string_view(fields_).substr(begin, ends_[static_cast<size_t>(column)] - begin);
}

GtfsMessage GtfsCsv::At(int column, const QString& text) const {
    GtfsMessage m;
    m.file = file_;
    m.line = line_;
    m.column = column + 1;
    if (column >= 0 && static_cast<size_t>(column) < header_.size())
        m.field = QString::fromStdString(header_[static_cast<size_t>(column)]);
    m.text = text;
    return m;
}
