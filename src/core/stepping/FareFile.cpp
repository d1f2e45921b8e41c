/*
 * Reads and writes the binary fare data, a 16-bit count followed by records of varying length.
 * ReadCount comes first, since both readers take the count from their caller. RecordReader then
 * finds where the records end, over bytes in memory or bytes just read from a device, so both ways
 * report a short file alike.
 */
#include "core/stepping/FareFile.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace FareFile {
namespace {

// The pointer may be odd, since a name of odd length shifts what follows it. qFromLittleEndian can
// read unaligned bytes, which a cast to int16_t* could not do portably.
int16_t readI16(const char* p) {
    return qFromLittleEndian<qint16>(p);
}
uint16_t readU16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}

void appendI16(QByteArray& out, int16_t v) {
    char b[2];
    qToLittleEndian<qint16>(v, b);
    out.append(b, 2);
}

} // namespace

std::optional<int16_t> ReadCount(QByteArrayView file) {
    if (file.isEmpty()) return int16_t{0};
    if (file.size() < 2) return std::nullopt;
    return readI16(file.data());
}

// Column 1 is at byte 0 and column 150 at byte 298.
int16_t RecordView::col(int c) const {
    return readI16(cols + 2 * (c - 1));
}

RecordReader::RecordReader(QByteArrayView bytes, int count, qsizetype start)
    : bytes_(bytes), count_(count), pos_(start) {}

namespace {

ReadResult ResultOf(const RecordReader& reader, ReadResult r) {
    r.problem = reader.problem();
    r.problemRecord = reader.problemRecord();
    r.bytesUsed = reader.bytesUsed();
    return r;
}

} // namespace

ReadResult ReadRecords(QByteArrayView file, int count) {
    ReadResult r;
    // A negative count cast to size_t would ask for an enormous block, so only a positive one
    // reserves.
    if (count > 0) r.records.reserve(static_cast<size_t>(count));
    RecordReader reader(file, count);
    for (RecordView v; reader.next(v);) {
        RawRecord& rec = r.records.emplace_back();
        // toByteArray copies the name, so the record may outlive the file's bytes.
        rec.nameBytes = v.nameBytes.toByteArray();
        rec.ticketNo = v.ticketNo;
        v.copyCols(&rec.cols[1]);
    }
    return ResultOf(reader, std::move(r));
}

std::optional<ReadResult> ReadRecordBytes(QIODevice& file, int count, QByteArray& out) {
    const qsizetype at = out.size();
    // Where the records read end, or the one cut short.
    const auto walk = [&] {
        RecordReader reader(out, count, at);
        for (RecordView v; reader.next(v);) {
        }
        return ResultOf(reader, {});
    };
    // A file of known size is read in one go, no further than `count` records can reach
    // (a name is at most 65,535 bytes), then cut where the records end.
    if (!file.isSequential()) {
        // The product needs 64 bits: a count of 32767 gives 32767 * 65839 = 2157346513, more than
        // an int holds.
        const qint64 most = static_cast<qint64>(std::max(count, 0)) * (FixedRecordBytes + 0xFFFF);
        const qint64 want = std::clamp<qint64>(file.size() - file.pos(), 0, most);
        out.resize(at + want);
        const qint64 got = file.read(out.data() + at, want);
        // Drops the part that was not filled; after an error `out` is back to its old length.
        out.resize(at + std::max<qint64>(got, 0));
        if (got < 0) return std::nullopt;
        ReadResult r = walk();
        // A record cut short: the file's end is where it ends.
        if (r.problem == Problem::None) out.truncate(r.bytesUsed);
        return r;
    }
    bool failed = false;
    // Reads one field onto the end of `out`; false when the file ends first.
    auto take = [&](qsizetype n) {
        const qsizetype end = out.size();
        out.resize(end + n);
        const qint64 got = file.read(out.data() + end, n);
        failed = got < 0;
        out.resize(end + std::max<qint64>(got, 0));
        return got == n;
    };
    for (int i = 1; i <= count; ++i) {
        if (!take(2)) break;
        const qsizetype len = readU16(out.constData() + out.size() - 2);
        // Reads the rest of the record in one piece: with a 10-byte name, 302 + 10 = 312 bytes.
        if (!take(FixedRecordBytes - 2 + len)) break;
    }
    // Only a read error gives nullopt; a stream that ends early is reported by the walk as a
    // truncated record.
    if (failed) return std::nullopt;
    return walk();
}

QByteArray Write(const std::vector<RawRecord>& records) {
    QByteArray out;
    // Starts with the 2 bytes of the count: two records with names of 4 and 6 bytes take 2 + 308 +
    // 310 = 620.
    qsizetype size = 2;
    for (const RawRecord& rec : records)
        size += FixedRecordBytes + rec.nameBytes.size();
    out.reserve(size);
    // The count field is signed 16-bit, so there must be at most 32767 records.
    appendI16(out, static_cast<int16_t>(records.size()));
    for (const RawRecord& rec : records) {
        char len[2];
        qToLittleEndian<quint16>(static_cast<quint16>(rec.nameBytes.size()), len);
        out.append(len, 2);
        out.append(rec.nameBytes);
        appendI16(out, rec.ticketNo);
        for (int c = 1; c <= StopRecord::ColumnCount; ++c)
            appendI16(out, rec.cols[c]);
    }
    return out;
}

QString ProblemText(Problem problem, int record, int count) {
    switch (problem) {
    case Problem::None:
        return QString();
    case Problem::TruncatedCount:
        return QStringLiteral("運賃データファイルが壊れています（データの数が読めません）。");
    case Problem::TruncatedRecord:
        return QStringLiteral(
                   "運賃データファイルが途中で終わっています（%1件中%2件目のデータが不完全です）。")
            .arg(count)
            .arg(record);
    }
    return QString();
}

} // namespace FareFile
