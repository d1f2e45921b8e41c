/*
 * Joins a digit cell's face to an item its board paints. A changed face repaints the cell's place
 * and announces a new name to screen readers. That name also takes in the ticket label over the
 * cell, so the label reports its own changes through the cell.
 */
#include "ui/board/BoardCell.h"

#include "core/controls/DigitRules.h"
#include "ui/board/SeirikenLabel.h"

#include <QPainter>
#include <QWidget>

BoardCell::BoardCell(platform::Host& host, QWidget* board)
    : DrawnItem(board, QRect(QPoint(0, 0), DigitRules::CellPx(0, 4))), DigitCell(host) {}

qreal BoardCell::cellPixelRatio() const {
    return drawnPixelRatio(); // sharp at the board's scale
}

void BoardCell::faceChanged() {
    updateOnBoard();
    nameChanged();
}

void BoardCell::setTicketLabel(SeirikenLabel* label) {
    // The old label is released first, or its later changes would still be announced as this
    // cell's.
    if (ticket_) ticket_->setReadIn(nullptr);
    ticket_ = label;
    if (label) label->setReadIn(this);
    nameChanged();
}

QString BoardCell::accessibleName() const {
    QString shown = DisplayText().trimmed();
    // The label's full-width digits read as plain ones.
    const QString number = ticket_ && !ticket_->isHidden()
                               ? ticket_->text().normalized(QString::NormalizationForm_KC).trimmed()
                               : QString();
    if (number.isEmpty()) return shown;
    bool whole = false;
    const qlonglong fare = shown.toLongLong(&whole);
    // Only a whole number of zero or more is read as yen: "340" gives " 340 円", while "-5" follows
    // as plain text.
    const QString fareText = whole && fare >= 0 ? QStringLiteral(" %1 円").arg(fare)
                             : shown.isEmpty()  ? QString()
                                                : QStringLiteral(" ") + shown;
    return QStringLiteral("整理券 %1 番").arg(number) + fareText;
}

void BoardCell::paint(QPainter& painter) const {
    if (isHidden()) return;
    painter.drawImage(geometry().topLeft(), FaceImage());
}
