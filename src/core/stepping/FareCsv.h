#pragma once

#include "core/stepping/FareFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;

// The text form of a fare data file, for people who write route data: UTF-8 CSV
// with the header name,ticket,1,2,...,150 and one row per stop.
namespace FareCsv {

struct Error {
    int line = 0;   // 1-based line of the CSV where the row starts
    int column = 0; // 1-based CSV column (1 name, 2 ticket, 3.. data columns 1..)
    QString message;
    QString toString() const;
};

struct ParseResult {
    std::vector<FareFile::RawRecord> records;
    std::vector<Error> errors;
    bool ok() const { return errors.empty(); }
};

// Reads the CSV. Columns left off the end of a row are 0. Every problem is
// reported with its line and column; records are valid only when ok(). The file is
// read a line at a time and never held whole; reading ends at the first row past a
// route's 301 stops (reported), at invalid UTF-8, and at a row longer than any
// stop's row can be.
ParseResult Parse(QIODevice& utf8);
ParseResult Parse(const QByteArray& utf8);

// The CSV for a file's records. Fails (empty optional, `why` filled) for a name
// that is not valid code page 932.
std::optional<QByteArray> Format(const std::vector<FareFile::RawRecord>& records, QString* why);

// Everything check finds in a fare data file, one line each; the first line is the
// record count. `problems` counts the lines that are problems, not notes.
QStringList Check(const QByteArray& file, int* problems);

QByteArray Header();

} // namespace FareCsv
