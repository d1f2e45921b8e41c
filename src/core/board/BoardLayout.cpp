/*
 * Turns cell numbers and fixed places on the board into pixel rectangles by passing twip
 * coordinates through platform::TwipRect.
 */
#include "core/board/BoardLayout.h"

#include "core/platform/Twips.h"

namespace BoardLayout {
namespace {

constexpr int ColumnLeft[10] = {1020, 1875, 2730, 3570, 4425, 5265, 6120, 6975, 7815, 8670};
constexpr int CellTop[5] = {2070, 2670, 3285, 3855, 4470};
// Labels start 255 twips above their cells but 270 in the third row (3285 − 3015), so one offset
// cannot replace this table.
constexpr int LabelTop[5] = {1815, 2415, 3015, 3600, 4215};

// Zero-based: 10 gives row 0, 11 row 1. A k outside 1 to 50 would index past the tables.
int row(int k) {
    return (k - 1) / 10;
}
int column(int k) {
    return (k - 1) % 10;
}

} // namespace

QRect CellRect(int k) {
    return platform::TwipRect(ColumnLeft[column(k)], CellTop[row(k)], 780, 300);
}
QRect LabelRect(int k) {
    return platform::TwipRect(ColumnLeft[column(k)], LabelTop[row(k)], 780, 240);
}
QRect StripRect() {
    return platform::TwipRect(2040, 540, 6480, 840);
}
QRect PageSignRect() {
    return platform::TwipRect(2040, 1410, 3000, 270);
}
QRect HiddenCellRect() {
    return platform::TwipRect(2100, 30, 780, 300);
}
QRect HiddenLabelRect() {
    return platform::TwipRect(1185, 45, 780, 240);
}
QRect ClockRect(int index) {
    return platform::TwipRect(index == 0 ? 5445 : 5850, 30, 390, 300);
}

} // namespace BoardLayout
