#include "core/stepping/mdlRoute.h"

#include "core/platform/Cp932.h"
#include "core/platform/InputFile.h"
#include "core/platform/MessageBox.h"
#include "core/platform/Numeric.h"
#include "core/platform/RuntimeError.h"
#include "core/platform/SaveTogether.h"
#include "core/stepping/FareFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace mdlRoute {

const QString MsgNoData = QStringLiteral("指定した系統のデータがありません...");
const QString MsgCountZero = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
const QString MsgSectionTooLarge =
    QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

QString ProfileUnreadableText(const QString& fileName, const QString& why) {
    return QStringLiteral("この系統のプロファイル %1 を読めないため、プロファイルなし（整理券は50番まで）で表示します。"
                          "\r\n\r\n%2")
        .arg(fileName, why);
}

namespace {

// The profile beside the fare file: none where there is none, a warning where it cannot
// be read. Never stops the load.
RouteProfile ReadProfileBeside(platform::Host& host, const QString& farePath,
                               const platform::FolderNames& folder) {
    const QString path = RouteProfile::PathFor(farePath);
    const QString found = platform::FindFileAnyCase(path, &folder);
    if (found.isEmpty()) return {};
    const platform::InputBytes in = platform::ReadInputFile(found, qint64(16) << 20);
    QString why;
    std::optional<RouteProfile> profile;
    if (!in.ok())
        why = in.error.isEmpty() ? QStringLiteral("読めないファイルです。") : in.error;
    else
        profile = RouteProfile::Read(in.bytes, &why);
    if (profile) return std::move(*profile);
    platform::MsgBoxWithDetails(host, ProfileUnreadableText(QFileInfo(found).fileName(), why),
                                QStringLiteral("ファイル：") +
                                    QDir::toNativeSeparators(QFileInfo(found).absoluteFilePath()));
    return {};
}

void checkRow(int row) {
    if (row < 1 || row > FareFile::MaxRecords)
        throw platform::RuntimeError(platform::RuntimeError::SubscriptOutOfRange);
}

bool isSeparator(QChar c) {
#ifdef Q_OS_WIN
    return c == u'\\' || c == u'/';
#else
    return c == u'/';
#endif
}

} // namespace

void ClearStopTable(RouteState& route, int fromRow) {
    for (int r = std::max(fromRow, 1); r <= FareFile::MaxRecords; ++r) {
        StopRecord& row = route.StopTable[r];
        if (row.StopName.isDetached())
            row.StopName.truncate(0);
        else
            row.StopName.clear();
        row.TicketNo = 0;
        row.Cols.fill(0);
    }
}

void SetStopCell(RouteState& route, int row, int col, const QString& value) {
    checkRow(row);
    if (col == 1) {
        route.StopTable[row].StopName = value;
        return;
    }
    SetStopCell(route, row, col, static_cast<int>(platform::CInt(platform::Val(value))));
}

void SetStopCell(RouteState& route, int row, int col, int value) {
    checkRow(row);
    if (col < 1 || col > StopRecord::ColumnCount + 2)
        throw platform::RuntimeError(platform::RuntimeError::SubscriptOutOfRange);
    if (col == 1) {
        route.StopTable[row].StopName = QString::number(value);
        return;
    }
    if (value < -32768 || value > 32767) throw platform::RuntimeError(platform::RuntimeError::Overflow);
    const auto v = static_cast<int16_t>(value);
    if (col == 2)
        route.StopTable[row].TicketNo = v;
    else
        route.StopTable[row].Cols[col - 2] = v;
}

void SetStopRow(RouteState& route, int row, const FareFile::RecordView& record) {
    checkRow(row);
    StopRecord& r = route.StopTable[row];
    platform::DecodeCp932Into(r.StopName, record.nameBytes);
    r.TicketNo = record.ticketNo;
    record.copyCols(&r.Cols[1]);
}

QString BaseName(const QString& routeNo) {
    const double v = platform::Val(routeNo);
    return QString::number(static_cast<long long>(v));
}

QString WithSeparator(const QString& folder) {
    if (folder.isEmpty() || isSeparator(folder.back())) return folder;
    return folder + QDir::separator();
}

bool LoadRouteData(platform::Host& host, RouteState& route, const QString& fareFolder,
                   const QString& broadcastFolder, const BroadcastLoader& loader) {
    using platform::RuntimeError;
    QString lookedFor;
    // The message as it always was; the file it is about in its details.
    const auto refuse = [&host, &lookedFor](const QString& text) {
        if (lookedFor.isEmpty()) {
            platform::MsgBox(host, text);
            return;
        }
        platform::MsgBoxWithDetails(host, text,
                                    QStringLiteral("探したファイル：") +
                                        QDir::toNativeSeparators(QFileInfo(lookedFor).absoluteFilePath()));
    };
    try {
        const QString base = BaseName(route.RouteNo);

        lookedFor = WithSeparator(fareFolder) + base + QStringLiteral(".hy3");
        // A save of the route that stopped half way is made whole before either file is read.
        // The folder is read once, for the settling and both looks into it.
        platform::FolderNames folder;
        platform::SettleSave(lookedFor, &folder);
        QString path = platform::FindFileAnyCase(lookedFor, &folder);
        if (path != lookedFor && !path.isEmpty()) platform::SettleSave(path, &folder);
        if (path.isEmpty()) {
            refuse(MsgNoData);
            return false;
        }
        lookedFor = path;

        // Only the bytes the records need are read (never what follows them), and the
        // file is closed before anything is shown.
        QByteArray bytes;
        std::optional<FareFile::ReadResult> measured;
        {
            QFile file(path);
            // Unbuffered: the records come in one read straight into `bytes`.
            if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                throw RuntimeError(RuntimeError::PathFileAccessError);
            bytes = file.read(2);
            // A count the load refuses needs no records.
            if (const auto count = FareFile::ReadCount(bytes);
                count && *count > 0 && *count <= FareFile::MaxRecords) {
                measured = FareFile::ReadRecordBytes(file, *count, bytes);
                if (!measured) throw RuntimeError(RuntimeError::DeviceIoError);
            }
            if (file.error() != QFileDevice::NoError) throw RuntimeError(RuntimeError::DeviceIoError);
        }

        const std::optional<int16_t> count = FareFile::ReadCount(bytes);
        if (!count)
            throw RuntimeError(RuntimeError::InputPastEndOfFile,
                               FareFile::ProblemText(FareFile::Problem::TruncatedCount, 0, 0));
        if (*count == 0) {
            refuse(MsgCountZero);
            return false;
        }
        // count - 1 in 16 bits: the lowest count overflows.
        const int countLess1 = *count - 1;
        if (countLess1 < -32768) throw RuntimeError(RuntimeError::Overflow);
        if (countLess1 < route.SectionNo) {
            refuse(MsgSectionTooLarge);
            return false;
        }
        // Checked before the table is touched, so a too-long file never leaves the
        // new route's first rows under the old route's count.
        if (*count > FareFile::MaxRecords) throw RuntimeError(RuntimeError::SubscriptOutOfRange);

        // Every record is checked to be whole before the table is touched (the read walked them).
        if (measured && measured->problem != FareFile::Problem::None)
            throw RuntimeError(RuntimeError::InputPastEndOfFile,
                               FareFile::ProblemText(measured->problem, measured->problemRecord, *count));

        // Rows 1 to count are written whole, so only the rows past them need clearing:
        // what clearing the table and then setting each cell comes to.
        FareFile::RecordReader records(bytes, *count);
        int r = 0;
        for (FareFile::RecordView record; records.next(record);)
            SetStopRow(route, ++r, record);
        ClearStopTable(route, r + 1);
        route.StopCount = *count;
        route.CurStop = static_cast<int16_t>(route.SectionNo - 1);
        route.Profile = ReadProfileBeside(host, path, folder);
        // Only a route that loaded brings its announcements: a refused one leaves the
        // tape stepping with the board it belongs to.
        lookedFor = WithSeparator(broadcastFolder) + base + QStringLiteral("tp.csv");
        if (loader) loader(WithSeparator(broadcastFolder), base);
        return true;
    } catch (const platform::RuntimeError& e) {
        refuse(e.description());
        return false;
    } catch (const std::bad_alloc&) {
        refuse(platform::RuntimeError::DescriptionOf(platform::RuntimeError::OutOfMemory));
        return false;
    }
}

} // namespace mdlRoute
