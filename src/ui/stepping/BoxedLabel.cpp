#include "ui/stepping/BoxedLabel.h"

#include <QPainter>
#include <QStyleOption>

BoxedLabel::BoxedLabel(const QString& text, const QColor& box, int rightPadding, QWidget* parent)
    : QLabel(text, parent), box_(box) {
    setTextFormat(Qt::PlainText);
    setContentsMargins(1, 1, 1 + rightPadding, 1);
}

void BoxedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    const bool rightToLeft = text().isRightToLeft();
    const Qt::Alignment align =
        QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, alignment());
    // Aligned text keeps half an "x" from its edge, as in a label with a frame of Qt's own. It is
    // measured here, not when built, so that the font is first needed when the panel is on screen.
    QRect area = contentsRect();
    const int indent = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(u'x') / 2;
    if (align & Qt::AlignLeft) area.setLeft(area.left() + indent);
    if (align & Qt::AlignRight) area.setRight(area.right() - indent);
    if (align & Qt::AlignTop) area.setTop(area.top() + indent);
    if (align & Qt::AlignBottom) area.setBottom(area.bottom() - indent);
    style()->drawItemText(&p, area,
                          static_cast<int>(align) |
                              (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight),
                          opt.palette, isEnabled(), text(), foregroundRole());
    p.setPen(box_);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
