/*
 * Turns fares, list choices and data columns into cell values.
 */
#include "stepping/DispRules.h"

namespace DispRules {

DegitValue Fare(int16_t fare, bool lateNight, int keta) {
    if (!lateNight || fare == -1) return DegitValue(fare);
    const int doubled = 2 * static_cast<int>(fare);
    // Doubled as int, 20000 gives 40000, above 32767, so a keta of 4 yields "----"; a keta below 1
    // still yields one sign.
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

} // namespace DispRules
