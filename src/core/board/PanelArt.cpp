#include "core/board/PanelArt.h"

#include "core/board/BoardLayout.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace PanelArt {
namespace {

const QColor Board(14, 14, 16);
const QColor FrameLight(196, 198, 202);
const QColor Rule(232, 232, 232);
const QColor DigitField(128, 128, 128);
const QColor DarkSegment(104, 104, 104);
const QColor StripWindow(128, 128, 128);
// The ticket-number fields unlit, lit and lit brighter.
const QColor LitField[3] = {Qt::black, QColor(30, 32, 40), QColor(46, 50, 62)};

QFont uiFont(const QString& family, qreal pixelSize, bool bold) {
    QFont f(family);
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// A printed "8" of dark segments, as the fields of a real board show under the lamps.
void darkEight(QPainter& p, QRectF r) {
    const qreal w = r.width(), h = r.height(), t = std::max<qreal>(1.4, h * 0.13);
    const qreal x = r.left() + w * 0.18, y = r.top() + h * 0.12, sw = w * 0.64, sh = (h * 0.76) / 2;
    auto hseg = [&](qreal yy) { p.drawRect(QRectF(x + t * 0.6, yy - t / 2, sw - t * 1.2, t)); };
    auto vseg = [&](qreal xx, qreal yy) { p.drawRect(QRectF(xx - t / 2, yy + t * 0.6, t, sh - t * 1.2)); };
    hseg(y);
    hseg(y + sh);
    hseg(y + 2 * sh);
    vseg(x, y);
    vseg(x + sw, y);
    vseg(x, y + sh);
    vseg(x + sw, y + sh);
}

// Light from behind spreads round the white print: its bright parts, blurred
// (scaled down and up again), are added back onto the picture.
void Glow(QImage& img, qreal strength) {
    QImage bright(img.size(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(bright.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            to[x] = qGray(from[x]) > 170 ? from[x] : qRgb(0, 0, 0);
    }
    const QSize small = img.size() / 4;
    const QImage blur = bright.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .scaled(img.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* to = reinterpret_cast<QRgb*>(img.scanLine(y));
        const QRgb* light = reinterpret_cast<const QRgb*>(blur.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const auto add = [&](int a, int b) { return std::min(255, a + qRound(b * strength)); };
            to[x] = qRgb(add(qRed(to[x]), qRed(light[x])), add(qGreen(to[x]), qGreen(light[x])),
                         add(qBlue(to[x]), qBlue(light[x])));
        }
    }
}

} // namespace

QImage DrawPanel(const Look& look, qreal dpr) {
    using namespace BoardLayout;
    QImage img(qRound(Width * dpr), qRound(Height * dpr), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Board);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // Thin light frame with a soft inner line, like the bezel of the unit.
    p.setPen(QPen(FrameLight, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, Width - 2, Height - 2), 3, 3);
    p.setPen(QPen(QColor(70, 72, 76), 1));
    p.drawRoundedRect(QRectF(4.5, 4.5, Width - 9, Height - 9), 2, 2);

    // The large "次は" to the left of the strip, or the small "Next" of a strip that shows 次は itself.
    const QRect strip = StripRect();
    const QRect beforeStrip(14, strip.top() - 2, strip.left() - 22, strip.height() + 4);
    p.setPen(Qt::white);
    if (look.printedNext) {
        p.setFont(uiFont(QStringLiteral("ＭＳ Ｐゴシック"), 44, true));
        p.drawText(beforeStrip, Qt::AlignCenter, QStringLiteral("次は"));
    } else {
        p.setFont(uiFont(QStringLiteral("ＭＳ Ｐゴシック"), 24, true));
        p.drawText(beforeStrip, Qt::AlignCenter, QStringLiteral("Next"));
    }

    // Grey window behind the strip, slightly larger than it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 42));
    p.drawRoundedRect(QRectF(strip.adjusted(-5, -5, 5, 5)), 3, 3);
    p.setBrush(StripWindow);
    p.drawRect(strip.adjusted(-2, -2, 2, 2));

    // The child-fare note under the strip's right end.
    p.setPen(Qt::white);
    p.setFont(uiFont(QStringLiteral("ＭＳ Ｐゴシック"), 11, false));
    p.drawText(QRect(strip.left(), strip.bottom() + 6, strip.width() + 2, 16),
               Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("小児運賃は半額（5円の端数は10円に切り上げ）"));

    // The grid: each box a black ticket-number field over a grey fare field.
    const QRect first = LabelRect(1), last = CellRect(50);
    const QRect grid(first.left() - 3, first.top() - 3, last.right() - first.left() + 7,
                     last.bottom() - first.top() + 7);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int k = 1; k <= CellCount; ++k) {
        const QRect cell = CellRect(k);
        const QRect label = LabelRect(k);
        p.fillRect(QRect(label.left(), label.top(), label.width(), cell.top() - label.top()),
                   LitField[std::clamp(look.backlight, 0, 2)]);
        p.fillRect(cell, DigitField);
        p.setPen(Qt::NoPen);
        p.setBrush(DarkSegment);
        const qreal pw = cell.width() / 4.0;
        for (int d = 0; d < 4; ++d)
            darkEight(p, QRectF(cell.left() + d * pw, cell.top(), pw, cell.height()));
    }
    // White rules between the boxes and round the grid, as filled pixel columns and
    // rows: a line of pen width 1 lands half a pixel off at a device-pixel ratio of 2.
    auto box = [&](const QRect& r) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), Rule);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Rule);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), Rule);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), Rule);
    };
    box(grid);
    for (int c = 2; c <= 10; ++c) {
        const int x = (CellRect(c - 1).right() + CellRect(c).left() + 1) / 2;
        p.fillRect(QRect(x, grid.top(), 1, grid.height()), Rule);
    }
    for (int r = 1; r < 5; ++r) {
        const int y = (CellRect(r * 10).bottom() + LabelRect(r * 10 + 1).top() + 1) / 2;
        p.fillRect(QRect(grid.left(), y, grid.width(), 1), Rule);
    }

    // Left-hand column with the vertical "整理券／運賃".
    const QRect column(12, grid.top(), grid.left() - 18, grid.height());
    box(column);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::white);
    p.setFont(uiFont(QStringLiteral("ＭＳ ゴシック"), 22, true));
    const QString vertical = QStringLiteral("整理券｜運賃");
    const qreal step = column.height() / static_cast<qreal>(vertical.size() + 1);
    for (int i = 0; i < vertical.size(); ++i) {
        QRectF box(column.left(), column.top() + step * (i + 0.5), column.width(), step);
        if (vertical[i] == u'｜') {
            // The slash of "整理券／運賃" turned for vertical writing.
            p.save();
            p.setPen(QPen(Qt::white, 2));
            const QPointF c = box.center();
            p.drawLine(QPointF(c.x() + 9, c.y() - 7), QPointF(c.x() - 9, c.y() + 7));
            p.restore();
            continue;
        }
        p.drawText(box, Qt::AlignCenter, QString(vertical[i]));
    }
    p.end();
    if (look.backlight > 0) Glow(img, look.backlight == 1 ? 0.55 : 0.9);
    return img;
}

void PaintIcon(QPainter& p, qreal size) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    p.setPen(QPen(QColor(196, 198, 202), 1.5 * s));
    p.setBrush(QColor(14, 14, 16));
    p.drawRoundedRect(QRectF(1 * s, 4 * s, 30 * s, 24 * s), 3 * s, 3 * s);
    // The amber strip and a row of fare cells.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 60));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QRectF((5 + i * 4) * s, 8 * s, 2.4 * s, 2.4 * s));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            p.setBrush(QColor(128, 128, 128));
            p.drawRect(QRectF((4 + c * 8.5) * s, (15 + r * 6) * s, 7 * s, 4.5 * s));
            p.setBrush(QColor(248, 210, 114));
            p.drawRect(QRectF((8 + c * 8.5) * s, (16 + r * 6) * s, 1.2 * s, 2.6 * s));
        }
}

QImage DrawIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    PaintIcon(p, size);
    p.end();
    return img;
}

const QImage& BoardIcon() {
    static const QImage icon = DrawIcon(64);
    return icon;
}

} // namespace PanelArt
