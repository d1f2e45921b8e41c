#pragma once

#include <QRect>

// Where things sit on the board, in pixels of its 652 × 342 client area.
namespace BoardLayout {

constexpr int Width = 652;
constexpr int Height = 342;
constexpr int CellCount = 50;

// Fare cell k (1 to 50): row ⌈k / 10⌉, column ((k − 1) mod 10) + 1.
QRect CellRect(int k);
// Ticket-number label k (1 to 50), 255 twips above its cell.
QRect LabelRect(int k);
QRect StripRect();
// The page a route of more than fifty tickets shows, under the strip's left end.
QRect PageSignRect();

// Hidden controls.
QRect HiddenCellRect();
QRect HiddenLabelRect();
QRect ClockRect(int index); // TimeDegit(0) hours, (1) minutes

} // namespace BoardLayout
