#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// A problem found while reading a feed or turning a trip into route data. Where it
// lies in a file, `file`, `line` and `column` say so (0 where it is not known).
struct GtfsMessage {
    QString file;     // "stop_times.txt"; empty when it concerns no one file
    int64_t line = 0; // 1-based physical line where the record starts
    int column = 0;   // 1-based column of the record
    QString field;    // the column's name from the header, when known
    QString text;

    // "stop_times.txt line 12 column 3 (stop_sequence): text", shortened where
    // parts are not known.
    QString toString() const;
};

using GtfsMessages = std::vector<GtfsMessage>;
