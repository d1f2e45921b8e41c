#include "core/controls/GlyphBox.h"

#include "core/controls/DotGlyph.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QtEndian>
#include <array>
#include <cmath>
#include <optional>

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
    if (os2.size() >= 70 && raw.unitsPerEm() > 0) {
        const auto typo = qFromBigEndian<qint16>(os2.constData() + 68);
        if (typo > 0) ascent = static_cast<int>(std::lround(typo * font.pixelSize() / raw.unitsPerEm()));
    }
    return known[key] = ascent;
}

struct PrintFont {
    QFont font;
    int lineAscent = 0;
    int emAscent = 0;
    QRawFont raw; // the face Qt picks for the font, for a character it holds
};

// The faces a run prints in are a handful, each held here with its ascents, so that their
// engines stay loaded from one stop to the next (Qt's own font cache lets them go).
const PrintFont& FontFor(const QString& family, int pixelSize) {
    static QHash<std::pair<QString, int>, PrintFont> fonts;
    auto it = fonts.find({family, pixelSize});
    if (it == fonts.end()) {
        if (fonts.size() >= 64) fonts.clear();
        QFont f(family);
        f.setPixelSize(pixelSize);
        f.setStyleStrategy(QFont::NoAntialias);
        f.setHintingPreference(QFont::PreferFullHinting);
        it = fonts.insert({family, pixelSize},
                          PrintFont{f, QFontMetrics(f).ascent(), EmAscent(f), QRawFont::fromFont(f)});
    }
    return *it;
}

// A printed box as rows of black pixels, bit i of row j for pixel (i, j).
using Rows = std::array<quint32, DotGlyph::BoxSize>;
static_assert(DotGlyph::BoxSize <= 32);

struct PrintKey {
    QString text;
    QString family;
    int pixelSize;
    bool bold;
    int y;
    bool emBox;
    bool thin;
    bool operator==(const PrintKey&) const = default;
};

size_t qHash(const PrintKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.family, k.pixelSize, k.bold, k.y, k.emBox, k.thin);
}

// What a run prints is a few hundred characters at most; past the bound the table starts anew.
constexpr qsizetype MaxPrinted = 512;

QHash<PrintKey, Rows>& Printed() {
    static QHash<PrintKey, Rows> table;
    return table;
}

// The box's black pixels as rows, where every pixel is black or white; else none.
std::optional<Rows> RowsOf(const QImage& box) {
    Rows rows{};
    for (int j = 0; j < DotGlyph::BoxSize; ++j) {
        const auto* line = reinterpret_cast<const QRgb*>(box.constScanLine(j));
        for (int i = 0; i < DotGlyph::BoxSize; ++i) {
            const QRgb px = line[i] & 0x00FFFFFF;
            if (px == 0)
                rows[static_cast<size_t>(j)] |= 1u << i;
            else if (px != 0x00FFFFFF)
                return std::nullopt;
        }
    }
    return rows;
}

bool Black(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && (image.pixel(x, y) & 0x00FFFFFF) == 0;
}

// Whether taking the black pixel away leaves its neighbours joined as they were: one run of
// black around it, and not the end of a stroke.
bool Removable(const QImage& image, int x, int y) {
    const bool around[8] = {Black(image, x, y - 1),     Black(image, x + 1, y - 1), Black(image, x + 1, y),
                            Black(image, x + 1, y + 1), Black(image, x, y + 1),     Black(image, x - 1, y + 1),
                            Black(image, x - 1, y),     Black(image, x - 1, y - 1)};
    int black = 0;
    int runs = 0;
    for (int i = 0; i < 8; ++i) {
        black += around[i] ? 1 : 0;
        runs += !around[i] && around[(i + 1) % 8] ? 1 : 0;
    }
    return black >= 2 && runs == 1;
}

void ThinStrokes(QImage& image) {
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x + 1 < w; ++x)
            if (!Black(image, x - 1, y) && Black(image, x, y) && Black(image, x + 1, y) && !Black(image, x + 2, y) &&
                Removable(image, x + 1, y))
                image.setPixel(x + 1, y, 0xFFFFFFFF);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y + 1 < h; ++y)
            if (!Black(image, x, y - 1) && Black(image, x, y) && Black(image, x, y + 1) && !Black(image, x, y + 2) &&
                Removable(image, x, y + 1))
                image.setPixel(x, y + 1, 0xFFFFFFFF);
}

} // namespace

GlyphBox::GlyphBox()
    : image_(DotGlyph::BoxSize, DotGlyph::BoxSize, QImage::Format_RGB32), family_(DotGlyph::GothicFamily()) {
    image_.fill(Qt::white);
}

void GlyphBox::Cls() {
    image_.fill(Qt::white);
    blank_ = true;
    currentY_ = 0;
}

QFont GlyphBox::font() const {
    return FontFor(family_, DotGlyph::PointsToPixels(points_)).font;
}

void GlyphBox::Print(const QString& text) {
    if (text.isEmpty()) return;
    if (!blank_) {
        paintText(text);
        return;
    }
    blank_ = false;
    const PrintKey key{text, family_, DotGlyph::PointsToPixels(points_), bold_, currentY_, emBox_, thin_};
    QHash<PrintKey, Rows>& printed = Printed();
    if (const auto it = printed.constFind(key); it != printed.cend()) {
        for (int j = 0; j < DotGlyph::BoxSize; ++j) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(j));
            const quint32 row = (*it)[static_cast<size_t>(j)];
            for (int i = 0; i < DotGlyph::BoxSize; ++i)
                if (row & (1u << i)) line[i] = 0xFF000000;
        }
        return;
    }
    paintText(text);
    if (const std::optional<Rows> rows = RowsOf(image_)) {
        if (printed.size() >= MaxPrinted) printed.clear();
        printed.insert(key, *rows);
    }
}

void GlyphBox::paintText(const QString& text) {
    if (!thin_) {
        paintText(image_, text, bold_);
        return;
    }
    QImage print(image_.size(), QImage::Format_RGB32);
    print.fill(Qt::white);
    paintText(print, text, false);
    ThinStrokes(print);
    for (int j = 0; j < image_.height(); ++j) {
        const auto* from = reinterpret_cast<const QRgb*>(print.constScanLine(j));
        auto* to = reinterpret_cast<QRgb*>(image_.scanLine(j));
        for (int i = 0; i < image_.width(); ++i) {
            if ((from[i] & 0x00FFFFFF) != 0) continue;
            to[i] = 0xFF000000;
            if (bold_ && i + 1 < image_.width()) to[i + 1] = 0xFF000000;
        }
    }
}

void GlyphBox::paintText(QImage& image, const QString& text, bool bold) const {
    const PrintFont& f = FontFor(family_, DotGlyph::PointsToPixels(points_));
    QPainter p(&image);
    p.setFont(f.font);
    p.setPen(Qt::black);
    const int baseline = currentY_ + (emBox_ ? f.emAscent : f.lineAscent);
    // One character the face holds (no combining mark, which the layout places) is its glyph,
    // drawn without the layout's search through the font database, which costs more than
    // the drawing at every new name.
    const bool plain = text.size() == 1 && !text[0].isMark() && f.raw.isValid() && f.raw.supportsCharacter(text[0]);
    const QList<quint32> glyphs = plain ? f.raw.glyphIndexesForString(text) : QList<quint32>();
    if (glyphs.size() == 1 && glyphs[0] != 0) {
        QGlyphRun run;
        run.setRawFont(f.raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions({QPointF(0, 0)});
        p.drawGlyphRun(QPointF(0, baseline), run);
        if (bold) p.drawGlyphRun(QPointF(1, baseline), run);
        return;
    }
    p.drawText(QPoint(0, baseline), text);
    if (bold) p.drawText(QPoint(1, baseline), text);
}

void GlyphBox::DrawDots(QImage& surface, int x, int y, const QColor& color) const {
    const qreal dpr = surface.devicePixelRatio();
    const int scale = static_cast<int>(dpr);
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
        const int top = (y + DotGlyph::DotPitch * j) * scale;
        for (int i = 0; i < DotGlyph::BoxSize; ++i) {
            if ((box[i] & 0x00FFFFFF) != 0) continue;
            const int left = (x + DotGlyph::DotPitch * i) * scale;
            for (int dy = 0; dy < side; ++dy) {
                const int py = top + dy;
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
