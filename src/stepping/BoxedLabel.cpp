#include "stepping/BoxedLabel.h"

#include <QEvent>
#include <QPainter>

BoxedLabel::BoxedLabel(const QString& text, const QColor& box, int rightPadding, QWidget* parent)
    : QLabel(text, parent), box_(box) {
    setContentsMargins(1, 1, 1 + rightPadding, 1);
    keepIndent();
}

// Aligned text keeps half an "x" from its edge, as in a label with a frame of Qt's own.
void BoxedLabel::keepIndent() {
    setIndent(fontMetrics().horizontalAdvance(u'x') / 2);
}

void BoxedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) keepIndent();
    QLabel::changeEvent(event);
}

void BoxedLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter p(this);
    p.setPen(box_);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
