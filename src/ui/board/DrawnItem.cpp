/*
 * Gives items without a widget the repainting, visibility and accessibility a widget would have.
 * Geometry is kept in the board's coordinates and turned into widget pixels when a repaint, a grab
 * or a screen reader needs it. Changes to place or visibility ask the board to repaint, and name
 * changes also travel to the item that reads this one.
 */
#include "ui/board/DrawnItem.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace {

class DrawnAccessible : public QAccessibleObject {
public:
    explicit DrawnAccessible(DrawnItem* item) : QAccessibleObject(item) {}
    const DrawnItem* item() const { return static_cast<const DrawnItem*>(object()); }

    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? item()->accessibleName() : QString();
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !item()->isVisible();
        return s;
    }
    QRect rect() const override {
        // Screen readers work in screen coordinates, so the corner is mapped from the board
        // widget; the size is already in its pixels.
        const QRect shown = item()->shownGeometry();
        return QRect(item()->board()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(item()->board());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// Asked for each class an object is, most derived first: every drawn item answers here.
QAccessibleInterface* DrawnInterface(const QString& className, QObject* object) {
    if (className == QLatin1StringView(DrawnItem::staticMetaObject.className()))
        return new DrawnAccessible(static_cast<DrawnItem*>(object));
    return nullptr;
}

} // namespace

DrawnItem::DrawnItem(QWidget* board, const QRect& geometry)
    : QObject(board), board_(board), geometry_(geometry) {
    // Factories serve the whole process, so the static installs this one once, with the first item
    // made.
    static const bool installed = [] {
        QAccessible::installFactory(DrawnInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

QRect DrawnItem::shownGeometry() const {
    // A board that is no DrawnBoard shows its coordinates unscaled, so the geometry serves as it
    // is.
    const auto* drawn = dynamic_cast<const DrawnBoard*>(board_);
    return drawn ? drawn->shownRect(geometry_) : geometry_;
}

qreal DrawnItem::drawnPixelRatio() const {
    const auto* drawn = dynamic_cast<const DrawnBoard*>(board_);
    return drawn ? drawn->drawnPixelRatio() : board_->devicePixelRatioF();
}

void DrawnItem::setGeometry(const QRect& rect) {
    if (rect == geometry_) return;
    // Runs while geometry_ still holds the old rectangle; without it the place left behind would
    // keep the old picture.
    updateOnBoard();
    geometry_ = rect;
    updateOnBoard();
}

void DrawnItem::setVisible(bool visible) {
    if (hidden_ == !visible) return;
    hidden_ = !visible;
    // Not updateOnBoard, which skips hidden items: the place of an item just hidden must be
    // repainted too.
    board_->update(shownGeometry());
    if (readIn_) readIn_->nameChanged();
}

bool DrawnItem::isVisible() const {
    return !hidden_ && board_->isVisible();
}

bool DrawnItem::isVisibleTo(const QWidget* ancestor) const {
    return !hidden_ && (ancestor == board_ || board_->isVisibleTo(ancestor));
}

QPixmap DrawnItem::grab() const {
    return board_->grab(shownGeometry());
}

void DrawnItem::updateOnBoard() const {
    if (!hidden_) board_->update(shownGeometry());
}

void DrawnItem::nameChanged() {
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    // The reader passes it on to its own reader in turn, so these links must never form a loop.
    if (readIn_) readIn_->nameChanged();
}
