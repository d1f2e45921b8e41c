/*
 * Wraps platform::CsvReader for one file of a feed: it keeps the header, finds columns by name and
 * turns the reader's failures into messages with file, line and column. ReadHeader has to come
 * first, because Column, NextWhere and At work with the header it stores.
 */
#include "core/gtfs/GtfsCsv.h"

#include "core/gtfs/GtfsText.h"

#include <utility>

GtfsCsv::GtfsCsv(QString fileName, GtfsSource::Reader reader)
    : file_(std::move(fileName)), csv_(std::move(reader), {.recordLimit = MaxRecordBytes}) {}

// Builds the message at the first call after a failure and keeps it in the mutable error_, so that
// later calls return the same one. An error set by ReadHeader takes precedence.
const std::optional<GtfsMessage>& GtfsCsv::Error() const {
    const auto& failure = csv_.Failure();
    if (!failure || error_) return error_;
    GtfsMessage m;
    m.file = file_;
    m.line = failure->line;
    m.column = failure->column;
    switch (failure->problem) {
    case platform::CsvReader::Problem::CannotRead:
        m.text = QStringLiteral("the file cannot be read");
        break;
    case platform::CsvReader::Problem::UnclosedQuote:
        m.text = QStringLiteral("a quoted field has no closing quote");
        break;
    case platform::CsvReader::Problem::TextAfterQuote:
        m.text = QStringLiteral("a quote inside a quoted field must be doubled (\"\")");
        break;
    case platform::CsvReader::Problem::TooLong:
    case platform::CsvReader::Problem::NotUtf8: // not checked here
        m.text = GtfsText::RecordTooLong(csv_.RecordLimit());
        break;
    }
    error_ = m;
    return error_;
}

bool GtfsCsv::ReadHeader() {
    if (!csv_.ReadRecord()) {
        // No record and no failure means the file ended at once, which the reader itself does not
        // count as an error.
        if (!csv_.Failure()) error_ = GtfsMessage{file_, 1, 0, {}, QStringLiteral("the file is empty; it needs a header line")};
        return false;
    }
    header_.clear();
    rawHeader_.clear();
    for (int i = 0; i < FieldCount(); ++i) {
        // Names are stored trimmed for Column() to compare, while rawHeader_ keeps each field as
        // it came, for quoting in messages.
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

bool GtfsCsv::Next() {
    return csv_.Next();
}

bool GtfsCsv::NextWhere(int column, std::string_view value) {
    // The header's size goes along so that the reader can also stop at records with another number
    // of fields.
    return csv_.NextWhere(column, value, header_.size());
}

GtfsMessage GtfsCsv::At(int column, const QString& text) const {
    GtfsMessage m;
    m.file = file_;
    m.line = Line();
    // Columns are 0-based in code and 1-based in messages; -1 thus becomes 0, and no field name is
    // filled in.
    m.column = column + 1;
    if (column >= 0 && static_cast<size_t>(column) < header_.size())
        m.field = QString::fromStdString(header_[static_cast<size_t>(column)]);
    m.text = text;
    return m;
}
