#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads CSV record by record from a stream of bytes (RFC 4180: quoted fields may hold
// commas, doubled quotes and line breaks), with or without a UTF-8 byte order mark, lines
// ending in CR LF, LF or CR. Only a chunk of the stream is held at a time. The feed reader
// and the fare data CSV both read through it; their differences are the options.
class CsvReader {
public:
    // Fills `buffer` with up to `size` bytes; 0 at the end, -1 on a read error.
    using Source = std::function<int64_t(char* buffer, int64_t size)>;

    enum class Problem {
        CannotRead,    // the source said -1
        UnclosedQuote, // a quoted field runs to the end of the data
        TextAfterQuote, // a closing quote followed by anything but a comma or a line end
        TooLong,       // a record over the limit
        NotUtf8,       // a field that is not UTF-8 (only with checkUtf8)
    };
    struct Note {
        Problem problem;
        int64_t line = 0; // physical line: where the quote opened, or where the record starts
        int column = 0;   // 1-based field; 0 for the whole record
        int64_t record = 0; // where the record starts
    };

    struct Options {
        // Reading ends at a field that is not UTF-8; otherwise fields are bytes as they are.
        bool checkUtf8 = false;
        // `"ab"c` reads as abc and an unclosed quote as the field up to the end, each with a
        // note, instead of ending the reading.
        bool lenientQuotes = false;
        // A record longer than this (its fields and separators, in bytes; in characters with
        // limitInCharacters, its fields only) ends the reading: no real file comes near it,
        // and a damaged or crafted one must not exhaust memory.
        size_t recordLimit = size_t{1} << 20;
        bool limitInCharacters = false;
    };

    CsvReader(Source source, Options options);

    // The next record as it stands, a blank line being a record of one empty field; false
    // at the end of the data or when the reading ended (Failure()).
    bool ReadRecord();
    // The next record that is not blank.
    bool Next();
    // The next record whose field `column` is `value`, or whose field count is not `fields`
    // (for the caller to report); the others are passed over without being split.
    bool NextWhere(int column, std::string_view value, size_t fields);

    int FieldCount() const { return static_cast<int>(ends_.size()); }
    // The field of the current record; empty for a column it does not reach or for -1.
    std::string_view Field(int column) const;
    int64_t Line() const { return line_; } // where the current record starts
    // What ended the reading, if anything did before the end of the data.
    const std::optional<Note>& Failure() const { return failure_; }
    // Problems read past with lenientQuotes, in the order met; taken, so each is seen once.
    std::vector<Note> TakeNotes();
    void SetRecordLimit(size_t limit) { options_.recordLimit = limit; }
    size_t RecordLimit() const { return options_.recordLimit; }

    // A field without the spaces and tabs around it.
    static std::string_view Trimmed(std::string_view s);
    static bool IsUtf8(std::string_view s);

private:
    bool fill();
    bool readRecord();
    template <bool InCharacters>
    bool readRecordAs();
    void skipBlankLines();
    void endRecord(char lineEnd);
    void fail(Problem problem, int64_t line, int column);
    void note(Problem problem, int64_t line, int column);
    void countCharacters(const char* bytes, size_t n);

    Source source_;
    Options options_;
    std::vector<char> chunk_;
    size_t pos_ = 0, size_ = 0;
    bool eof_ = false, started_ = false;
    int64_t physicalLine_ = 1;
    int64_t line_ = 0;
    std::string fields_;       // the record's fields one after another
    std::vector<size_t> ends_; // where each field ends in fields_
    size_t characters_ = 0;    // of fields_, counted only for limitInCharacters
    std::optional<Note> failure_;
    std::vector<Note> notes_;
};

} // namespace platform
