#pragma once

#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <algorithm>

// Qt's raster engine hands a blend of some hundred spans or more (a gradient, an
// antialiased edge, a translucent line a span a pixel) to its thread pool and waits until
// the pool's threads have done it: where the cores are busy each hand-off costs
// milliseconds, more than a small widget's whole paint. Painted a band at a time, every
// blend stays under that on this thread; the clip changes no pixel.
namespace platform {

// `paint` (drawing with `p`) once for each band of rows of `area`.
template <typename Paint>
void PaintInBands(QPainter& p, const QRect& area, Paint&& paint) {
    constexpr int Rows = 12;
    for (int y = area.top(); y <= area.bottom(); y += Rows) {
        p.save();
        p.setClipRect(QRect(area.left(), y, area.width(), std::min(Rows, area.bottom() + 1 - y)), Qt::IntersectClip);
        paint();
        p.restore();
    }
}

// The same in bands of columns for a paint that makes its own painter on `widget` (a base
// class's paintEvent): the device's clip is narrowed to each band in turn.
template <typename Paint>
void PaintInColumnBands(QWidget& widget, Paint&& paint) {
    constexpr int Columns = 24;
    QPaintEngine* engine = nullptr;
    {
        QPainter probe(&widget);
        engine = probe.paintEngine();
    }
    const QRegion whole = engine ? engine->systemClip() : QRegion();
    if (whole.isEmpty()) {
        paint();
        return;
    }
    const QRect bounds = whole.boundingRect();
    for (int x = bounds.left(); x <= bounds.right(); x += Columns) {
        engine->setSystemClip(whole & QRect(x, bounds.top(), Columns, bounds.height()));
        paint();
    }
    engine->setSystemClip(whole);
}

} // namespace platform
