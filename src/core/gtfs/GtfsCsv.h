#pragma once

#include "core/gtfs/GtfsMessage.h"
#include "core/gtfs/GtfsSource.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads one CSV file of a feed record by record from a stream (RFC 4180: quoted
// fields may hold commas, doubled quotes and line breaks), UTF-8 with or without a
// byte order mark, CR LF or LF. Only a chunk of the file is held at a time.
class GtfsCsv {
public:
    GtfsCsv(QString fileName, GtfsSource::Reader reader);

    // Reads the header record. False (and Error()) when the file is unreadable or
    // has no header.
    bool ReadHeader();
    // The column of a header name (names compared without surrounding blanks), -1
    // when the file has no such column.
    int Column(std::string_view name) const;
    const std::vector<std::string>& Header() const { return header_; }
    // The header as it stands in the file, its fields joined by commas.
    const std::string& RawHeader() const { return rawHeader_; }

    // The next record; false at the end of the file or on an error (see Error()).
    // Blank lines are skipped.
    bool Next();
    // The next record whose field `column` is `value`, or whose field count is not
    // the header's (for the caller to report); the others are passed over without
    // being split into fields.
    bool NextWhere(int column, std::string_view value);
    // A record longer than this (its fields together) is refused: no real feed comes
    // near it, and a damaged or crafted file must not exhaust memory.
    static constexpr size_t MaxRecordBytes = 1 << 20;
    void SetRecordLimit(size_t bytes) { recordLimit_ = bytes; }
    int FieldCount() const { return static_cast<int>(ends_.size()); }
    // The field of the current record; empty for a column the record does not reach
    // or for -1.
    std::string_view Field(int column) const;
    int64_t Line() const { return line_; } // line where the current record starts
    // A field without the spaces and tabs around it.
    static std::string_view Trimmed(std::string_view s);

    const std::optional<GtfsMessage>& Error() const { return error_; }
    // A message about the current record's column (0-based), naming file, line and column.
    GtfsMessage At(int column, const QString& text) const;
    const QString& FileName() const { return file_; }

private:
    bool fill();
    bool readRecord();
    void skipBlankLines();
    void endRecord(char lineEnd);
    void fail(int64_t line, int column, const QString& text);

    QString file_;
    GtfsSource::Reader reader_;
    std::vector<char> chunk_;
    size_t pos_ = 0, size_ = 0;
    bool eof_ = false, started_ = false;
    int64_t physicalLine_ = 1;
    int64_t line_ = 0;
    std::string fields_;       // the record's fields one after another
    std::vector<size_t> ends_; // where each field ends in fields_
    std::vector<std::string> header_;
    std::string rawHeader_;
    size_t recordLimit_ = MaxRecordBytes;
    std::optional<GtfsMessage> error_;
};
