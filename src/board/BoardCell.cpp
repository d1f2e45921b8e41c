#include "board/BoardCell.h"

#include "controls/DegitRules.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QPainter>
#include <QWidget>

namespace {

// What a screen reader is told of a cell: static text, the fare it shows, a child of
// the board.
class CellAccessible : public QAccessibleObject {
public:
    explicit CellAccessible(BoardCell* cell) : QAccessibleObject(cell) {}
    const BoardCell* cell() const { return static_cast<const BoardCell*>(object()); }

    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? cell()->DisplayText().trimmed() : QString();
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !cell()->isVisible();
        return s;
    }
    QRect rect() const override {
        const QWidget* board = cell()->board();
        return QRect(board->mapToGlobal(cell()->geometry().topLeft()), cell()->geometry().size());
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(cell()->board());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* CellInterface(const QString& className, QObject* object) {
    if (className == QLatin1StringView(BoardCell::staticMetaObject.className()))
        return new CellAccessible(static_cast<BoardCell*>(object));
    return nullptr;
}

} // namespace

BoardCell::BoardCell(QWidget* board)
    : QObject(board), board_(board), geometry_(QPoint(0, 0), DegitRules::CellPx(0, 4)) {
    static const bool installed = [] {
        QAccessible::installFactory(CellInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void BoardCell::setGeometry(const QRect& rect) {
    if (rect == geometry_) return;
    if (!hidden_) board_->update(geometry_);
    geometry_ = rect;
    if (!hidden_) board_->update(geometry_);
}

void BoardCell::resizeCell(const QSize& size) {
    setGeometry(QRect(geometry_.topLeft(), size));
}

void BoardCell::setVisible(bool visible) {
    if (hidden_ == !visible) return;
    hidden_ = !visible;
    board_->update(geometry_);
}

bool BoardCell::isVisible() const {
    return !hidden_ && board_->isVisible();
}

bool BoardCell::isVisibleTo(const QWidget* ancestor) const {
    return !hidden_ && (ancestor == board_ || board_->isVisibleTo(ancestor));
}

QPixmap BoardCell::grab() const {
    return board_->grab(geometry_);
}

qreal BoardCell::cellPixelRatio() const {
    return board_->devicePixelRatioF();
}

void BoardCell::faceChanged() {
    if (!hidden_) board_->update(geometry_);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void BoardCell::paint(QPainter& painter) const {
    if (hidden_) return;
    painter.drawImage(geometry_.topLeft(), FaceImage());
}
