/*
 * Computes what the stop display's cells show, which sound a data step plays and which date a
 * ticket carries. The functions work from their arguments alone and keep no state, so they can be
 * called in any order. List choices arrive 0-based and become 1-based columns or cells here.
 */
#include "core/stepping/DispRules.h"

namespace DispRules {

DegitValue Fare(int16_t fare, bool lateNight, int keta) {
    if (!lateNight || fare == -1) return DegitValue(fare);
    // Doubling in int keeps the product whole for the range test: 16383 gives 32766 and is shown,
    // 16384 gives 32768 and becomes minus signs, four of them when keta is 4.
    const int doubled = 2 * static_cast<int>(fare);
    if (doubled < -32768 || doubled > 32767) return DegitValue(QString(std::max(1, keta), u'-'));
    return DegitValue(doubled);
}

int CellOf(int listIndex) {
    return listIndex >= 0 && listIndex <= 49 ? listIndex + 1 : 0;
}

DegitValue DataColumn(const StopRecord& row, int listIndex) {
    const int column = listIndex + 1;
    if (column < 1 || column > StopRecord::ColumnCount) return DegitValue(QString());
    return DegitValue(row.Cols[static_cast<size_t>(column)]);
}

int StopNumber(int16_t stopNo, bool countFromZero) {
    return countFromZero ? stopNo - 1 : stopNo;
}

int StepSound(bool always, const StopRecord& row, int columnListIndex) {
    if (always) return 7;
    const int column = columnListIndex + 1;
    // A column out of range counts as 0, which ends in -1 below; a value of 2 gives sound 9.
    const int v =
        column >= 1 && column <= StopRecord::ColumnCount ? row.Cols[static_cast<size_t>(column)] : 0;
    return v >= 1 && v <= 3 ? 7 + v : -1;
}

bool StepSoundAmongFares(int tickets, int column) {
    return column >= 1 && column <= tickets;
}

QString StepSoundAmongFaresText(int tickets, int column) {
    const QString head =
        QStringLiteral("この系統は整理券が%1番まであり、1～%1列目は運賃です。データ送りの音を決める%2列目も運賃の列なので、"
                       "運賃が音の番号として読まれます。\r\n")
            .arg(tickets)
            .arg(column);
    // With 12 tickets the advice is columns 13 to 150; at 150 tickets no column is left to
    // suggest.
    if (tickets >= StopRecord::ColumnCount)
        return head + QStringLiteral("150列目まで運賃で音を決める列が残っていないので、オプションの「送り・戻し時のサウンド」で"
                                     "「常に右記のサウンドを鳴らす」を選んでください。");
    return head + QStringLiteral("オプションの「送り・戻し時のサウンド」で%1～150列目のどれかを選び、音の番号をその列に"
                                 "入れてください。")
                      .arg(tickets + 1);
}

QString TicketDate(TicketDateMode mode, const QDateTime& now, const QString& routeSetDate,
                   const QString& fixedDate) {
    switch (mode) {
    case TicketDateMode::Today:
        return now.toString(QStringLiteral("MM-dd-yyyy"));
    case TicketDateMode::RouteSetDay:
        return routeSetDate;
    case TicketDateMode::Fixed:
        break;
    }
    return fixedDate;
}

} // namespace DispRules
