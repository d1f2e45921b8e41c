#include "core/stepping/FareFile.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace FareFile {
namespace {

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

ReadResult ReadRecords(QByteArrayView file, int count) {
    ReadResult r;
    if (count > 0) r.records.reserve(static_cast<size_t>(count));
    qsizetype pos = 2;
    for (int i = 1; i <= count; ++i) {
        if (file.size() - pos < 2) {
            r.problem = Problem::TruncatedRecord;
            r.problemRecord = i;
            break;
        }
        const qsizetype len = readU16(file.data() + pos);
        if (file.size() - pos < FixedRecordBytes + len) {
            r.problem = Problem::TruncatedRecord;
            r.problemRecord = i;
            break;
        }
        pos += 2;
        RawRecord rec;
        rec.nameBytes = QByteArray(file.data() + pos, len);
        pos += len;
        rec.ticketNo = readI16(file.data() + pos);
        pos += 2;
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(&rec.cols[1], file.data() + pos, 2 * StopRecord::ColumnCount);
            pos += 2 * StopRecord::ColumnCount;
        } else {
            for (int c = 1; c <= StopRecord::ColumnCount; ++c, pos += 2)
                rec.cols[c] = readI16(file.data() + pos);
        }
        r.records.push_back(std::move(rec));
    }
    r.bytesUsed = pos;
    return r;
}

ReadResult Measure(QByteArrayView file, int count, std::vector<qsizetype>* offsets) {
    ReadResult r;
    if (offsets) offsets->clear();
    if (offsets && count > 0) offsets->reserve(static_cast<size_t>(count));
    qsizetype pos = 2;
    for (int i = 1; i <= count; ++i) {
        if (file.size() - pos < 2 || file.size() - pos < FixedRecordBytes + readU16(file.data() + pos)) {
            r.problem = Problem::TruncatedRecord;
            r.problemRecord = i;
            break;
        }
        if (offsets) offsets->push_back(pos);
        pos += FixedRecordBytes + readU16(file.data() + pos);
    }
    r.bytesUsed = pos;
    return r;
}

bool ReadRecordBytes(QIODevice& file, int count, QByteArray& out) {
    // A file of known size is read in one go, no further than `count` records can reach
    // (a name is at most 65,535 bytes), then cut where the records end.
    if (!file.isSequential()) {
        const qint64 most = static_cast<qint64>(std::max(count, 0)) * (FixedRecordBytes + 0xFFFF);
        const qint64 want = std::clamp<qint64>(file.size() - file.pos(), 0, most);
        const qsizetype at = out.size();
        out.resize(at + want);
        const qint64 got = file.read(out.data() + at, want);
        out.resize(at + std::max<qint64>(got, 0));
        if (got < 0) return false;
        qsizetype end = at;
        for (int i = 1; i <= count; ++i) {
            if (out.size() - end < 2 || out.size() - end < FixedRecordBytes + readU16(out.constData() + end))
                return true; // a record cut short: the file's end is where it ends
            end += FixedRecordBytes + readU16(out.constData() + end);
        }
        out.truncate(end);
        return true;
    }
    bool failed = false;
    // Reads one field onto the end of `out`; false when the file ends first.
    auto take = [&](qsizetype n) {
        const qsizetype at = out.size();
        out.resize(at + n);
        const qint64 got = file.read(out.data() + at, n);
        failed = got < 0;
        out.resize(at + std::max<qint64>(got, 0));
        return got == n;
    };
    for (int i = 1; i <= count; ++i) {
        if (!take(2)) break;
        const qsizetype len = readU16(out.constData() + out.size() - 2);
        if (!take(FixedRecordBytes - 2 + len)) break;
    }
    return !failed;
}

QByteArray Write(const std::vector<RawRecord>& records) {
    QByteArray out;
    qsizetype size = 2;
    for (const RawRecord& rec : records)
        size += FixedRecordBytes + rec.nameBytes.size();
    out.reserve(size);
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
