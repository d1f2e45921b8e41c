#include "ui/controls/Kz_Degit.h"

#include "core/controls/DigitRules.h"

#include <QMouseEvent>
#include <QPainter>

Kz_Degit::Kz_Degit(platform::Host& host, QWidget* parent) : QWidget(parent), DigitCell(host) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(DigitRules::CellPx(0, 4)); // design size 780 x 300 twips
}

void Kz_Degit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, FaceImage());
}

void Kz_Degit::mousePressEvent(QMouseEvent* event) {
    // A press on the cell belongs to the cell, never to a holder that drags its window.
    event->accept();
}

void Kz_Degit::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) emit DblClick();
}
