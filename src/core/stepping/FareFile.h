#pragma once

#include "core/stepping/StopRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>
#include <cstring>

class QIODevice;
#include <optional>
#include <vector>

// The binary fare data file (.hy3): a signed 16-bit record count, then the records,
// little-endian, no header or padding. A record is the name's byte length L
// (unsigned 16-bit), L bytes of code page 932, the ticket number and 150 columns.
namespace FareFile {

constexpr int MaxRecords = 301;
constexpr int FixedRecordBytes = 2 + 2 + 2 * StopRecord::ColumnCount; // 304

// One record as stored, the name still in bytes.
struct RawRecord {
    QByteArray nameBytes;
    int16_t ticketNo = 0;
    std::array<int16_t, StopRecord::ColumnCount + 1> cols{};
};

enum class Problem { None, TruncatedCount, TruncatedRecord };

// One record where it lies in the file's bytes: valid while they are.
struct RecordView {
    QByteArrayView nameBytes;
    int16_t ticketNo = 0;
    const char* cols = nullptr; // Cols[1] to Cols[150], little-endian

    // Column c (1 to 150).
    int16_t col(int c) const;
    // Columns 1 to 150 into out[0] to out[149].
    void copyCols(int16_t* out) const {
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
            std::memcpy(out, cols, 2 * StopRecord::ColumnCount);
        else
            qFromLittleEndian<qint16>(cols, StopRecord::ColumnCount, out);
    }
};

// The one walk over a file's records: each in turn, never outside the bytes, stopping at
// the first record they cannot hold in full.
class RecordReader {
public:
    // `bytes` holds the count field at `start - 2` and the records from `start`.
    RecordReader(QByteArrayView bytes, int count, qsizetype start = 2);

    // The next record; false after `count` records or at one the bytes cut short.
    bool next(RecordView& record) {
        if (read_ >= count_ || problem_ != Problem::None) return false;
        const qsizetype left = bytes_.size() - pos_;
        const char* at = bytes_.data() + pos_;
        const qsizetype len = left < 2 ? 0 : qFromLittleEndian<quint16>(at);
        if (left < 2 || left < FixedRecordBytes + len) {
            problem_ = Problem::TruncatedRecord;
            return false;
        }
        record.nameBytes = QByteArrayView(at + 2, len);
        record.ticketNo = qFromLittleEndian<qint16>(at + 2 + len);
        record.cols = at + 4 + len;
        pos_ += FixedRecordBytes + len;
        ++read_;
        return true;
    }

    Problem problem() const { return problem_; }
    int problemRecord() const { return problem_ == Problem::None ? 0 : read_ + 1; } // 1-based
    qsizetype bytesUsed() const { return pos_; } // bytes of the records read, and what came before them
    int recordsRead() const { return read_; }

private:
    QByteArrayView bytes_;
    int count_;
    int read_ = 0;
    qsizetype pos_;
    Problem problem_ = Problem::None;
};

struct ReadResult {
    std::vector<RawRecord> records;
    Problem problem = Problem::None;
    int problemRecord = 0;   // 1-based record where the file ended early
    qsizetype bytesUsed = 0; // bytes read, count included
};

// The count as stored; 0 for an empty file; nullopt for a one-byte file.
std::optional<int16_t> ReadCount(QByteArrayView file);

// Reads `count` records after the count field. Stops at the first record the file
// cannot hold in full and reports it; never reads outside `file`.
ReadResult ReadRecords(QByteArrayView file, int count);

// Reads from `file`, just past the count field, the bytes of `count` records and
// nothing after them (a file of known size in one read, a stream record by record),
// appending them to `out`; stops early where the file ends. Where the records ended, or
// the record cut short, as ReadRecords reports it (`records` stays empty; offsets count
// from `out`'s start); none on a read error.
std::optional<ReadResult> ReadRecordBytes(QIODevice& file, int count, QByteArray& out);

// The file for the given records. Names must already be code page 932 bytes of at most 65535.
QByteArray Write(const std::vector<RawRecord>& records);

QString ProblemText(Problem problem, int record, int count);

} // namespace FareFile
