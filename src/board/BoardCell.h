#pragma once

#include "controls/DegitCell.h"

#include <QObject>
#include <QPixmap>
#include <QRect>

class QPainter;
class QWidget;

// A fare cell of the board. Not a widget of its own: the board has fifty and draws them
// on its surface (a widget each was most of the board's making and showing). It answers as
// the digit cell widget it replaces would: its values and face, place, visibility, a picture
// of itself, its double-click, and a screen reader's questions.
class BoardCell : public QObject, public DegitCell {
    Q_OBJECT
public:
    // `board` draws the cell and owns it.
    explicit BoardCell(QWidget* board);

    // In the board's coordinates.
    QRect geometry() const { return geometry_; }
    void setGeometry(const QRect& rect);
    QSize size() const { return geometry_.size(); }
    int width() const { return geometry_.width(); }
    int height() const { return geometry_.height(); }

    bool isHidden() const { return hidden_; }
    void setVisible(bool visible);
    void hide() { setVisible(false); }
    void show() { setVisible(true); }
    // Shown, on a board that is shown.
    bool isVisible() const;
    // Shown wherever `ancestor`, the board or a widget holding it, is.
    bool isVisibleTo(const QWidget* ancestor) const;
    // The cell as it stands on the board.
    QPixmap grab() const;

    // Draws the face with the board's painter, at its place, where it is shown.
    void paint(QPainter& painter) const;
    QWidget* board() const { return board_; }

signals:
    void DblClick();

protected:
    QSize cellSize() const override { return geometry_.size(); }
    void resizeCell(const QSize& size) override;
    qreal cellPixelRatio() const override;
    QWidget* dialogOwner() override { return board_; }
    void faceChanged() override;

private:
    QWidget* board_;
    QRect geometry_;
    bool hidden_ = false;
};
