#pragma once

#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

// A board that shows its own coordinates at a whole multiple, from an origin: where its
// drawn items appear in its widget and how many device pixels each of their pixels gets.
class DrawnBoard {
public:
    virtual ~DrawnBoard() = default;
    // A rectangle of the board's coordinates in the widget's.
    virtual QRect shownRect(const QRect& rect) const = 0;
    // Device pixels per pixel of the board's coordinates, where the items draw now.
    virtual qreal drawnPixelRatio() const = 0;
};

// Something the board draws on its surface instead of holding a widget for it (a widget
// each was most of the board's making and showing): a ticket number, a fare cell. It
// answers as the widget it stands for would: place, visibility, a picture of itself, and a
// screen reader's questions, as static text among the board's children.
class DrawnItem : public QObject {
    Q_OBJECT
public:
    // In the board's coordinates.
    QRect geometry() const { return geometry_; }
    void setGeometry(const QRect& rect);

    bool isHidden() const { return hidden_; }
    void setVisible(bool visible);
    void hide() { setVisible(false); }
    void show() { setVisible(true); }
    // Shown, on a board that is shown.
    bool isVisible() const;
    // Shown wherever `ancestor`, the board or a widget holding it, is.
    bool isVisibleTo(const QWidget* ancestor) const;
    // The item as it stands on the board.
    QPixmap grab() const;

    // Draws the item with the board's painter, at its place, where it is shown.
    virtual void paint(QPainter& painter) const = 0;
    QWidget* board() const { return board_; }
    // Where it stands in the board widget's pixels (its geometry on a board shown at 1×).
    QRect shownGeometry() const;
    // Device pixels per pixel of its geometry.
    qreal drawnPixelRatio() const;

    // What a screen reader reads of it.
    virtual QString accessibleName() const = 0;
    // `reader` reads this item's name within its own: a change is told for both.
    void setReadIn(DrawnItem* reader) { readIn_ = reader; }

protected:
    // `board` draws the item and owns it.
    explicit DrawnItem(QWidget* board, const QRect& geometry = {});
    // Its place on the board shows it again.
    void updateOnBoard() const;
    // What it reads changed: a listening screen reader is told.
    void nameChanged();

private:
    QWidget* board_;
    QRect geometry_;
    bool hidden_ = false;
    DrawnItem* readIn_ = nullptr;
};
