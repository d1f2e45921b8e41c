/*
 * Draws a cell's image at its place on the board and passes on face changes.
 */
#include "board/BoardCell.h"

#include "controls/DegitRules.h"

#include <QPainter>
#include <QWidget>

BoardCell::BoardCell(QWidget* board) : DrawnItem(board, QRect(QPoint(0, 0), DegitRules::CellPx(0, 4))) {}

qreal BoardCell::cellPixelRatio() const {
    return board()->devicePixelRatioF();
}

void BoardCell::faceChanged() {
    updateOnBoard();
    // The name is the shown text, so it may have changed too.
    nameChanged();
}

void BoardCell::paint(QPainter& painter) const {
    if (isHidden()) return;
    painter.drawImage(geometry().topLeft(), FaceImage());
}
