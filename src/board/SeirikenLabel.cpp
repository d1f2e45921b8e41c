/*
 * Draws a ticket-number label on the board's surface and answers screen readers for it. Setters
 * store the new state and ask the board to repaint the label's rectangle; the drawing itself waits
 * until paint runs with the board's painter. Visibility and font combine the label's own settings
 * with the board's, so both can change without a call here. The accessible object keeps no copy of
 * the label's state and reads it afresh at each question.
 */
#include "board/SeirikenLabel.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QPainter>
#include <QWidget>

namespace {

// What a screen reader is told of a label: static text named by its number, a child of
// the board, as it was told of the QLabel the label once was.
class LabelAccessible : public QAccessibleObject {
public:
    explicit LabelAccessible(SeirikenLabel* label) : QAccessibleObject(label) {}
    const SeirikenLabel* label() const { return static_cast<const SeirikenLabel*>(object()); }

    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? label()->text() : QString();
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !label()->isVisible();
        return s;
    }
    QRect rect() const override {
        // The label's rectangle is in board coordinates, so its corner is mapped through the board
        // to the screen coordinates Qt expects.
        const QWidget* board = label()->board();
        return QRect(board->mapToGlobal(label()->geometry().topLeft()), label()->geometry().size());
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(label()->board());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* LabelInterface(const QString& className, QObject* object) {
    if (className == QLatin1StringView(SeirikenLabel::staticMetaObject.className()))
        return new LabelAccessible(static_cast<SeirikenLabel*>(object));
    // Null for other classes lets Qt go on to the remaining factories.
    return nullptr;
}

} // namespace

SeirikenLabel::SeirikenLabel(QWidget* board) : QObject(board), board_(board) {
    // The initializer of this static runs once, with the first label, so later labels do not
    // register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(LabelInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void SeirikenLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateOnBoard();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QFont SeirikenLabel::font() const {
    return font_.resolve(board_->font());
}

void SeirikenLabel::setFont(const QFont& font) {
    font_ = font;
    updateOnBoard();
}

void SeirikenLabel::setGeometry(const QRect& rect) {
    if (rect == geometry_) return;
    // Both repaints are needed: this one clears the old place, the one after the assignment draws
    // the new one.
    updateOnBoard();
    geometry_ = rect;
    updateOnBoard();
}

void SeirikenLabel::setVisible(bool visible) {
    if (hidden_ == !visible) return;
    hidden_ = !visible;
    // Goes to the board directly because updateOnBoard skips hidden labels, and a label just
    // hidden must still be erased.
    board_->update(geometry_);
}

bool SeirikenLabel::isVisible() const {
    return !hidden_ && board_->isVisible();
}

bool SeirikenLabel::isVisibleTo(const QWidget* ancestor) const {
    return !hidden_ && (ancestor == board_ || board_->isVisibleTo(ancestor));
}

QPixmap SeirikenLabel::grab() const {
    return board_->grab(geometry_);
}

const QString& SeirikenLabel::DigitFace() {
    static const QString face = QStringLiteral("Kz_NumC1");
    return face;
}

void SeirikenLabel::setForeColor(uint32_t color) {
    foreColor_ = color;
    updateOnBoard();
}

QString SeirikenLabel::DrawnText(const QString& text) {
    QString out = text;
    // Each digit keeps its distance from zero: '３' lies three past '０' and becomes '3'. Other
    // characters pass unchanged.
    for (QChar& c : out)
        if (c >= u'０' && c <= u'９') c = QChar(u'0' + (c.unicode() - u'０'));
    return out;
}

void SeirikenLabel::updateOnBoard() const {
    if (!hidden_) board_->update(geometry_);
}

void SeirikenLabel::paint(QPainter& p) const {
    if (hidden_ || geometry_.isEmpty()) return;
    // Drawn as a widget of its own would draw it: clipped to its place, from its corner.
    p.save();
    p.setClipRect(geometry_, Qt::IntersectClip);
    p.translate(geometry_.topLeft());
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont face = font();
    p.setFont(face);
    // Red sits in the low byte: 0x00BEFF gives red 255, green 190, blue 0.
    p.setPen(QColor(foreColor_ & 0xFF, (foreColor_ >> 8) & 0xFF, (foreColor_ >> 16) & 0xFF));
    const bool digitFace = face.family() == DigitFace();
    p.drawText(QRect(QPoint(0, 0), geometry_.size()), static_cast<int>(alignment()),
               digitFace ? DrawnText(text_) : text_);
    p.restore();
}
