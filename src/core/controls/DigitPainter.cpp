#include "core/controls/DigitPainter.h"
#include "core/platform/Color.h"

#include "core/controls/DigitRules.h"

#include <QCache>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Shape of one face, in fractions of the position (width w, height h).
struct Style {
    double left, right; // digit edges, of w (before any slant)
    double margin;      // above and below the digit, of h
    double thickness;   // segment thickness, of h
    double boldFactor;  // thickness multiplier when bold
    double gap;         // between segment ends, of h
    double slant;       // horizontal shift per pixel of height
    bool rounded;       // rounded ends instead of pointed ones
    double dpX;         // decimal point centre, of w
    double dpRadius;    // in thicknesses
};

constexpr Style kStyles[3] = {
    // A: classic hexagonal segments
    {0.11, 0.80, 0.10, 0.104, 1.22, 0.016, 0.0, false, 0.905, 0.6},
    // B: slanted segments with pointed ends
    {0.15, 0.78, 0.10, 0.100, 1.22, 0.016, 0.12, false, 0.88, 0.6},
    // C: thin segments with rounded ends
    {0.13, 0.80, 0.09, 0.062, 1.32, 0.040, 0.0, true, 0.905, 0.85},
};

QPainterPath HexSegment(QPointF a, QPointF b, double t, double gap) {
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF n(-d.y(), d.x());
    const double h = t / 2;
    const QPointF a1 = a + d * gap, b1 = b - d * gap;
    QPolygonF poly;
    poly << a1 << a1 + d * h + n * h << b1 - d * h + n * h << b1 << b1 - d * h - n * h << a1 + d * h - n * h;
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

QPainterPath RoundSegment(QPointF a, QPointF b, double t, double gap) {
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF a1 = a + d * gap, b1 = b - d * gap;
    const double h = t / 2;
    QRectF r = QRectF(a1, b1).normalized().adjusted(-h, -h, h, h);
    QPainterPath path;
    path.addRoundedRect(r, h, h);
    return path;
}

} // namespace

DigitPainter::DigitPainter(int16_t degitStyle, int16_t degitSize, bool bold, int charExtra)
    : charExtra_(std::max(0, charExtra)) {
    const QSize pos = DigitRules::PositionPx(degitSize);
    // The extra spacing comes out of the glyph's own advance so that a position
    // stays exactly one digit wide and the lit text still covers the unlit "8"s.
    advance_ = std::max(1, pos.width() - charExtra_);
    height_ = pos.height();
    const Style& s = kStyles[DigitRules::FaceIndex(degitStyle)];
    const double w = advance_, h = height_;
    // Bold strokes grow about the same centre lines, as a bold face's do.
    const double t = h * s.thickness * (bold ? s.boldFactor : 1.0);
    const double half = h * s.thickness / 2, gap = h * s.gap;
    // The face is drawn one pixel above the cell; the glyph sits one pixel lower in
    // its box so the digits come out centred.
    const double top = 1 + h * s.margin, bottom = 1 + h - h * s.margin;
    const double left = w * s.left, right = w * s.right;
    const double xl = left + half, xr = right - half;
    const double yt = top + half, ym = (top + bottom) / 2, yb = bottom - half;

    const std::array<std::pair<QPointF, QPointF>, 7> lines = {{
        {{xl, yt}, {xr, yt}}, // a
        {{xr, yt}, {xr, ym}}, // b
        {{xr, ym}, {xr, yb}}, // c
        {{xl, yb}, {xr, yb}}, // d
        {{xl, ym}, {xl, yb}}, // e
        {{xl, yt}, {xl, ym}}, // f
        {{xl, ym}, {xr, ym}}, // g
    }};
    const QTransform slant(1, 0, -s.slant, 1, s.slant * ym, 0);
    for (int i = 0; i < 7; ++i) {
        const auto [p0, p1] = lines[i];
        QPainterPath seg = s.rounded ? RoundSegment(p0, p1, t, gap) : HexSegment(p0, p1, t, gap);
        segments_[i] = slant.map(seg);
        probes_[i] = slant.map((p0 + p1) / 2);
    }
    const double r = t * s.dpRadius;
    const QPointF dp(w * s.dpX, bottom - r);
    QPainterPath dot;
    dot.addEllipse(slant.map(dp), r, r);
    segments_[DP] = dot;
    probes_[DP] = slant.map(dp);
    for (auto& seg : segments_)
        seg.setFillRule(Qt::WindingFill);
}

uint8_t DigitPainter::SegmentsOf(QChar c) {
    // bits a b c d e f g
    static constexpr uint8_t digits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (c >= u'0' && c <= u'9') return digits[c.unicode() - u'0'];
    if (c == u'-') return 1u << G;
    return 0;
}

int DigitPainter::TextWidth(const QString& text) const {
    int width = 0;
    for (QChar c : text)
        if (c != u'.') width += Pitch();
    return width;
}

QPainterPath DigitPainter::GlyphPath(uint8_t mask) const {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < SegmentCount; ++i)
        if (mask & (1u << i)) path.addPath(segments_[i]);
    return path;
}

void DigitPainter::DrawText(QPainter& p, int x, int y, const QString& text, const QColor& color) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    int at = x;
    for (QChar c : text) {
        if (c == u'.') {
            p.drawPath(segments_[DP].translated(at - Pitch(), y));
            continue;
        }
        if (const uint8_t mask = SegmentsOf(c)) p.drawPath(GlyphPath(mask).translated(at, y));
        at += Pitch();
    }
    p.restore();
}

QPointF DigitPainter::SegmentProbe(int x, int y, Segment s) const {
    return probes_[s] + QPointF(x, y);
}

namespace {

// What a finished face depends on: the face itself and the image it was drawn into.
struct FaceKey {
    DigitPainter::Face face;
    QSize pixels;
    qreal dpr;
    QImage::Format format;
    bool operator==(const FaceKey&) const = default;
};

size_t qHash(const FaceKey& k, size_t seed = 0) {
    const DigitPainter::Face& f = k.face;
    return qHashMulti(seed, f.backColor, f.drawn, f.keta, f.degitStyle, f.degitSize, f.bold, f.charExtra,
                      f.baseColor, f.digitColor, f.text, f.faceWidth, k.pixels.width(), k.pixels.height(),
                      k.dpr, static_cast<int>(k.format));
}

} // namespace

void DigitPainter::DrawFace(QImage& image, const Face& face) {
    // Fifty cells show few distinct faces (the same fares stop after stop), so a
    // finished face is kept and shared; the drawing itself is the same either way.
    static QCache<FaceKey, QImage> faces(512);
    const FaceKey key{face, image.size(), image.devicePixelRatio(), image.format()};
    if (const QImage* done = faces.object(key)) {
        image = *done;
        return;
    }
    Render(image, face);
    faces.insert(key, new QImage(image));
}

void DigitPainter::PrepareFace(const Face& face, QSize pixels, qreal dpr, QImage::Format format) {
    QImage image(pixels, format);
    image.setDevicePixelRatio(dpr);
    DrawFace(image, face);
}

void DigitPainter::Render(QImage& image, const Face& face) {
    image.fill(platform::FromBgr(face.backColor));
    if (!face.drawn) return;
    const DigitPainter font(face.degitStyle, face.degitSize, face.bold, face.charExtra);
    QPainter p(&image);
    // What was drawn stays within the face as it was at drawing time, as in a
    // persistent image that later grows.
    p.setClipRect(0, 0, face.faceWidth, image.height());
    const int visible = std::clamp<int>(face.faceWidth / font.Pitch() + 1, 0, std::max<int>(0, face.keta));
    font.DrawText(p, 0, -1, QString(visible, u'8'), platform::FromBgr(face.baseColor));
    font.DrawText(p, face.faceWidth - font.TextWidth(face.text), -1, face.text,
                  platform::FromBgr(face.digitColor));
}
