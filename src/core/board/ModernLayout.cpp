/*
 * Places the modern board's parts in fixed pixel boxes and fits the fare grid into the height left
 * under the sign bar. GridFor tries several column counts, keeps the one that allows the largest
 * text, then sizes and centres the cells. The Grid it returns holds the numbers that cell,
 * bandHeight and line calculate from.
 */
#include "core/board/ModernLayout.h"

#include <algorithm>
#include <cmath>

namespace ModernLayout {
namespace {

constexpr int Margin = 12;
constexpr int Gap = 3;
constexpr int MaxFontPixels = 34;

// A fare of five digits and its cell's padding, in fractions of the font's pixel size.
constexpr double WidthPerPixel = 5 * 0.62;
constexpr int WidthPadding = 8;
constexpr double BandPerPixel = 0.62;
constexpr double LinePerPixel = 1.08;
constexpr int HeightPadding = 4;

} // namespace

QRect HeaderRect() {
    return QRect(0, 0, Width, 76);
}
QRect RouteBoxRect() {
    return QRect(Margin, 10, 150, 56);
}
QRect DestinationRect() {
    return QRect(Margin + 150 + 16, 6, 680, 64);
}
QRect ClockRect() {
    return QRect(Width - Margin - 250, 6, 250, 64);
}
QRect StripRect() {
    return QRect(Margin + 8, 86, 432, 58);
}
QRect NextStopsRect() {
    // QRect::right() is the last pixel inside, hence the + 1: 451 + 1 + 24 starts this box at 476.
    const int left = StripRect().right() + 1 + 24;
    return QRect(left, 82, Width - Margin - left, 68);
}
QRect SignBarRect() {
    return QRect(Margin, 158, Width - 2 * Margin, 34);
}
QRect GridRect() {
    const int top = SignBarRect().bottom() + 1 + 6;
    return QRect(Margin, top, Width - 2 * Margin, Height - Margin - top);
}

// Ticket 12 in ten columns gives k 11, so row 1, column 1. A default Grid has 0 columns and would
// divide by zero here.
QRect Grid::cell(int ticket) const {
    const int k = ticket - 1;
    const int r = k / columns;
    const int c = k % columns;
    return QRect(area.left() + c * (cellWidth + Gap), area.top() + r * (cellHeight + Gap), cellWidth,
                 cellHeight);
}

int Grid::bandHeight() const {
    return std::max(12, int(std::lround(fontPixels * BandPerPixel)) + 2);
}

// Whole-pixel division leaves any remainder empty below the last line.
QRect Grid::line(int ticket, int i) const {
    const QRect c = cell(ticket);
    const int top = c.top() + bandHeight();
    const int h = (c.height() - bandHeight()) / lines;
    return QRect(c.left(), top + i * h, c.width(), h);
}

Grid GridFor(int tickets, int lines) {
    tickets = std::clamp(tickets, 1, MaxTickets);
    lines = std::max(1, lines);
    const QRect room = GridRect();
    Grid best;
    best.tickets = tickets;
    best.lines = lines;
    double bestFont = -1;
    // Ten to a row, or a multiple of five: whichever gives the largest text, the fewer
    // columns where equal.
    for (int columns : {10, 15, 20, 25, 30}) {
        const int c = std::min(columns, tickets);
        const int rows = (tickets + c - 1) / c;
        const int w = (room.width() - Gap * (c - 1)) / c;
        const int h = (room.height() - Gap * (rows - 1)) / rows;
        const double byWidth = (w - WidthPadding) / WidthPerPixel;
        // The 2 is the one bandHeight adds. Fifty tickets of two lines in ten columns have h 85,
        // so 79 / 2.78 allows 28.4 pixels, less than the width's 32.9.
        const double byHeight = (h - HeightPadding - 2) / (BandPerPixel + LinePerPixel * lines);
        const double font = std::min({byWidth, byHeight, double(MaxFontPixels)});
        if (font > bestFont) {
            bestFont = font;
            best.columns = c;
            best.rows = rows;
        }
        // With all tickets in one row, larger candidates would only be cut to the same column
        // count.
        if (c == tickets) break;
    }
    best.fontPixels = std::max(6, int(std::floor(bestFont)));
    // Cells no larger than their text asks for, the grid centred across.
    const int needW = int(std::ceil(best.fontPixels * WidthPerPixel)) + WidthPadding;
    // bandHeight reads fontPixels, so the size must be settled before this.
    const int needH = best.bandHeight() + int(std::ceil(best.fontPixels * LinePerPixel * lines)) + HeightPadding;
    const int roomW = (room.width() - Gap * (best.columns - 1)) / best.columns;
    const int roomH = (room.height() - Gap * (best.rows - 1)) / best.rows;
    // A single ticket of one line needs 114 pixels across and gets 171, not the room's 1128.
    best.cellWidth = std::min(roomW, needW * 3 / 2);
    best.cellHeight = std::min(roomH, needH + needH / 3);
    const int gridW = best.columns * best.cellWidth + Gap * (best.columns - 1);
    best.area = QRect(room.left() + (room.width() - gridW) / 2, room.top(), gridW,
                      best.rows * best.cellHeight + Gap * (best.rows - 1));
    return best;
}

} // namespace ModernLayout
