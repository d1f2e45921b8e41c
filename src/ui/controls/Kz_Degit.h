#pragma once

#include "ui/controls/DigitCell.h"

#include <QWidget>

// The digit cell as a widget of its own (the options' sample cell, a cell on any form).
class Kz_Degit : public QWidget, public DigitCell {
    Q_OBJECT

public:
    explicit Kz_Degit(platform::Host& host, QWidget* parent = nullptr);

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    QSize cellSize() const override { return size(); }
    void resizeCell(const QSize& size) override { resize(size); }
    qreal cellPixelRatio() const override { return devicePixelRatioF(); }
    QWidget* dialogOwner() override { return this; }
    void faceChanged() override { update(); }
};
