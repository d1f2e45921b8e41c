#pragma once

#include "core/gtfs/GtfsMessage.h"
#include "core/gtfs/GtfsSource.h"
#include "core/platform/CsvReader.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads one CSV file of a feed record by record from a stream (platform::CsvReader:
// RFC 4180, UTF-8 with or without a byte order mark, CR LF or LF), with its header and
// messages that name the file, line and column. Fields are bytes: the feed reader decodes
// each as its use asks. Only a chunk of the file is held at a time.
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
    void SetRecordLimit(size_t bytes) { csv_.SetRecordLimit(bytes); }
    int FieldCount() const { return csv_.FieldCount(); }
    // The field of the current record; empty for a column the record does not reach
    // or for -1.
    std::string_view Field(int column) const { return csv_.Field(column); }
    int64_t Line() const { return csv_.Line(); } // line where the current record starts
    // A field without the spaces and tabs around it.
    static std::string_view Trimmed(std::string_view s) { return platform::CsvReader::Trimmed(s); }

    const std::optional<GtfsMessage>& Error() const;
    // A message about the current record's column (0-based), naming file, line and column.
    GtfsMessage At(int column, const QString& text) const;
    const QString& FileName() const { return file_; }

private:
    QString file_;
    platform::CsvReader csv_;
    std::vector<std::string> header_;
    std::string rawHeader_;
    mutable std::optional<GtfsMessage> error_;
};
