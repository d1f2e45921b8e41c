#pragma once

#include <QRect>

// Where things sit on the modern board, in pixels of its client area: a header with the
// route number, the destination and the clock; the stop-name strip with the stops after it
// beside it; a bar with the signs of the fares shown; and a grid of fare cells sized to the
// route's ticket count.
namespace ModernLayout {

constexpr int Width = 1152;
constexpr int Height = 648;
constexpr int MaxTickets = 150;

QRect HeaderRect();
QRect RouteBoxRect();
QRect DestinationRect();
QRect ClockRect();
// The strip at its own size, as on the classic board (432 × 58).
QRect StripRect();
QRect NextStopsRect();
QRect SignBarRect();
QRect GridRect();

// A grid of fare cells: each a band with the ticket number over `lines` lines of fares.
struct Grid {
    int tickets = 0;
    int columns = 0;
    int rows = 0;
    int lines = 1;
    int cellWidth = 0;
    int cellHeight = 0;
    int fontPixels = 0; // the fares' text; the band's is smaller
    QRect area;         // the cells as laid, within GridRect()

    // Ticket k (1 to tickets): row by row, left to right.
    QRect cell(int ticket) const;
    int bandHeight() const;
    // Line i (0 first) of a cell's fares.
    QRect line(int ticket, int i) const;
};

// The grid that shows `tickets` cells (clamped to 1..150) of `lines` lines each with the
// largest text: ten or a multiple of five to a row where there are that many (as boards
// count), no more rows than fit.
Grid GridFor(int tickets, int lines);

} // namespace ModernLayout
