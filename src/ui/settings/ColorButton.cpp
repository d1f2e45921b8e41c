/*
 * Paints a push button's bevel with the held colour inside it, and repaints and signals only when
 * that colour really changes.
 */
#include "ui/settings/ColorButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {}

void ColorButton::setBackColor(uint32_t color) {
    // The top byte is dropped before comparing, so 0xFF0000FF and 0x000000FF count as the same
    // colour.
    color &= 0x00FFFFFF;
    if (color == color_) return;
    color_ = color;
    update();
    emit colorChanged(color);
}

void ColorButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    p.drawControl(QStyle::CE_PushButtonBevel, opt);
    // The face inside the bevel takes the colour; a pressed button shifts with it.
    QRect face = rect().adjusted(3, 3, -3, -3);
    if (isDown()) face.translate(1, 1);
    // Red is the lowest byte: 0x000080FF paints red 255, green 128, blue 0.
    p.fillRect(face, QColor(color_ & 0xFF, (color_ >> 8) & 0xFF, (color_ >> 16) & 0xFF));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(-1, -1, 1, 1);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
