#include "ui/editor/EditorIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace EditorIcon {

void Paint(QPainter& p, qreal size) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    // The sheet.
    p.setPen(QPen(QColor(120, 124, 130), 1.2 * s));
    p.setBrush(QColor(250, 250, 248));
    p.drawRoundedRect(QRectF(2 * s, 2 * s, 26 * s, 28 * s), 2 * s, 2 * s);
    // The header row and the name column in the board's dark face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 14, 16));
    p.drawRect(QRectF(4 * s, 4 * s, 22 * s, 4 * s));
    p.setBrush(QColor(255, 170, 60));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QRectF((11 + i * 4) * s, 5.2 * s, 1.8 * s, 1.8 * s));
    // The triangle: a fare under each ticket already handed out, grey cells beyond.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const QRectF cell((10 + c * 4) * s, (10 + r * 4.5) * s, 3.4 * s, 3.8 * s);
            p.setBrush(c <= r ? QColor(248, 210, 114) : QColor(206, 208, 212));
            p.drawRect(cell);
        }
    p.setBrush(QColor(150, 154, 160));
    for (int r = 0; r < 4; ++r)
        p.drawRect(QRectF(4 * s, (10 + r * 4.5) * s, 5 * s, 3.8 * s));
    // The pencil across the corner.
    p.translate(24 * s, 22 * s);
    p.rotate(45);
    p.setBrush(QColor(232, 96, 40));
    p.setPen(QPen(QColor(90, 40, 20), 0.8 * s));
    p.drawRect(QRectF(-2 * s, -10 * s, 4 * s, 14 * s));
    QPainterPath tip;
    tip.moveTo(-2 * s, 4 * s);
    tip.lineTo(2 * s, 4 * s);
    tip.lineTo(0, 8 * s);
    tip.closeSubpath();
    p.setBrush(QColor(240, 220, 180));
    p.drawPath(tip);
    p.restore();
}

QImage Draw(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    Paint(p, size);
    p.end();
    return img;
}

} // namespace EditorIcon
