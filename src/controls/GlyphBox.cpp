/*
 * Prints text in black on a small white square image, then copies its black pixels out as dots.
 * Cls whitens the image and returns the print position to the top, and Print adds to what is
 * already there, so a new glyph needs Cls first. DrawDots paints each black pixel as a coloured
 * square on a pixel surface, while DrawDotsOnGrid stores it as one index byte. Both leave the
 * target untouched under white pixels, so the caller clears the background.
 */
#include "controls/GlyphBox.h"

#include "controls/DotGlyph.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QtEndian>
#include <cmath>

namespace {

// Pixels from the baseline to the top of the em box: the OS/2 table's typographic
// ascender; the line's ascent where the face has none.
int EmAscent(const QFont& font) {
    static QHash<QString, int> known;
    const QString key = font.key();
    const auto at = known.constFind(key);
    if (at != known.constEnd()) return *at;
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    int ascent = QFontMetrics(font).ascent();
    // The typographic ascender is the two bytes at offset 68, so the table must hold at least 70.
    // It is in font units: 880 of 1000 per em at 16 pixels gives 14.08, rounded to 14.
    if (os2.size() >= 70 && raw.unitsPerEm() > 0) {
        const auto typo = qFromBigEndian<qint16>(os2.constData() + 68);
        if (typo > 0) ascent = static_cast<int>(std::lround(typo * font.pixelSize() / raw.unitsPerEm()));
    }
    return known[key] = ascent;
}

} // namespace

GlyphBox::GlyphBox()
    : image_(DotGlyph::BoxSize, DotGlyph::BoxSize, QImage::Format_RGB32), family_(DotGlyph::GothicFamily()) {
    image_.fill(Qt::white);
}

void GlyphBox::Cls() {
    image_.fill(Qt::white);
    currentY_ = 0;
}

QFont GlyphBox::font() const {
    QFont f(family_);
    f.setPixelSize(DotGlyph::PointsToPixels(points_));
    // The dot routines accept only pure black, so grey edge pixels from antialiasing would be lost
    // as dots.
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void GlyphBox::Print(const QString& text) {
    if (text.isEmpty()) return;
    const QFont f = font();
    QPainter p(&image_);
    p.setFont(f);
    p.setPen(Qt::black);
    const int baseline = currentY_ + (emBox_ ? EmAscent(f) : QFontMetrics(f).ascent());
    p.drawText(QPoint(0, baseline), text);
    // Bold is a second pass one pixel to the right, which widens the strokes by a pixel.
    if (bold_) p.drawText(QPoint(1, baseline), text);
}

void GlyphBox::DrawDots(QImage& surface, int x, int y, const QColor& color) const {
    const qreal dpr = surface.devicePixelRatio();
    const int scale = static_cast<int>(dpr);
    // A ratio of 1.25 truncates to 1 and fails the comparison, so the painter does the scaling.
    const bool direct =
        scale == dpr && scale >= 1 &&
        (surface.format() == QImage::Format_RGB32 || surface.format() == QImage::Format_ARGB32);
    if (!direct) {
        QPainter p(&surface);
        for (int i = 0; i < DotGlyph::BoxSize; ++i)
            for (int j = 0; j < DotGlyph::BoxSize; ++j) {
                const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(j));
                if ((row[i] & 0x00FFFFFF) == 0)
                    p.fillRect(QRect(x + DotGlyph::DotPitch * i, y + DotGlyph::DotPitch * j,
                                     DotGlyph::DotSize, DotGlyph::DotSize),
                               color);
            }
        return;
    }
    // Whole device pixels: each dot's square is written straight into the surface.
    const QRgb ink = color.rgba();
    const int side = DotGlyph::DotSize * scale;
    uchar* const bits = surface.bits();
    const qsizetype stride = surface.bytesPerLine();
    for (int j = 0; j < DotGlyph::BoxSize; ++j) {
        const auto* box = reinterpret_cast<const QRgb*>(image_.constScanLine(j));
        // Scaling comes after the logical position is summed: y 6, pitch 3, j 5 and scale 2 give
        // 42.
        const int top = (y + DotGlyph::DotPitch * j) * scale;
        for (int i = 0; i < DotGlyph::BoxSize; ++i) {
            if ((box[i] & 0x00FFFFFF) != 0) continue;
            const int left = (x + DotGlyph::DotPitch * i) * scale;
            for (int dy = 0; dy < side; ++dy) {
                const int py = top + dy;
                // No painter clips here, so these bounds checks keep a partly outside box from
                // writing beyond the image.
                if (py < 0 || py >= surface.height()) continue;
                auto* out = reinterpret_cast<QRgb*>(bits + py * stride);
                for (int dx = 0; dx < side; ++dx) {
                    const int px = left + dx;
                    if (px >= 0 && px < surface.width()) out[px] = ink;
                }
            }
        }
    }
}

// Here col and row count dots, not pixels, and the grid must hold one byte per pixel.
void GlyphBox::DrawDotsOnGrid(QImage& grid, int col, int row, uchar index) const {
    for (int j = 0; j < DotGlyph::BoxSize; ++j) {
        const int gy = row + j;
        if (gy < 0 || gy >= grid.height()) continue;
        const auto* box = reinterpret_cast<const QRgb*>(image_.constScanLine(j));
        uchar* out = grid.scanLine(gy);
        for (int i = 0; i < DotGlyph::BoxSize; ++i) {
            const int gx = col + i;
            if (gx >= 0 && gx < grid.width() && (box[i] & 0x00FFFFFF) == 0) out[gx] = index;
        }
    }
}
