#pragma once

#include "ui/board/DrawnItem.h"
#include "ui/controls/DigitCell.h"

class SeirikenLabel;

// A fare or clock cell of the board. Not a widget of its own: the board draws them (a
// DrawnItem, read as static text named by the fare it shows), and a double-click on a shown
// cell is the cell's, as it was the cell widget's.
class BoardCell : public DrawnItem, public DigitCell {
    Q_OBJECT
public:
    // `board` draws the cell and owns it.
    explicit BoardCell(platform::Host& host, QWidget* board);

    QSize size() const { return geometry().size(); }
    int width() const { return geometry().width(); }
    int height() const { return geometry().height(); }

    void paint(QPainter& painter) const override;
    // A fare cell reads as its ticket number and its fare ("整理券 12 番 340 円"), a cell
    // without a shown number (a clock cell) as what it shows.
    QString accessibleName() const override;
    // The ticket number over the cell.
    void setTicketLabel(SeirikenLabel* label);

signals:
    void DblClick();

protected:
    QSize cellSize() const override { return geometry().size(); }
    void resizeCell(const QSize& size) override { setGeometry(QRect(geometry().topLeft(), size)); }
    qreal cellPixelRatio() const override;
    QWidget* dialogOwner() override { return board(); }
    void faceChanged() override;

private:
    SeirikenLabel* ticket_ = nullptr;
};
