#include "controls/ChimeiCtl_C.h"
#include "platform/Color.h"
#include "platform/Host.h"

#include "controls/ChimeiAccessible.h"
#include "controls/ChimeiLayout.h"
#include "controls/DotGlyph.h"
#include "platform/Cp932.h"
#include "platform/PropertyBag.h"
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Time one pass may count at most, so that a stalled machine makes the strip
// slower rather than jump.
constexpr qint64 MaxCountedPassMs = 100;

// Whole pixels of a position held in thousandths of a pixel, halves away from zero.
int toPixel(qint64 milli) {
    const qint64 px = milli >= 0 ? (milli + 500) / 1000 : -((-milli + 500) / 1000);
    return static_cast<int>(std::clamp<qint64>(px, -1000000000, 1000000000));
}

QVariant colorValue(uint32_t c) {
    return QVariant::fromValue<uint>(c);
}

// Rows of dots a surface of SurfaceHeight pixels holds on the 3-pixel pitch.
constexpr int DotRows = (ChimeiCtl_C::SurfaceHeight + DotGlyph::DotPitch - 1) / DotGlyph::DotPitch;

// The two-byte slice of a name from byte `first` (counted from 1), as text. Half
// of a split double-byte character is no character: it draws nothing.
QString Slice(const QByteArray& bytes, int first) {
    if (first < 1 || first > bytes.size()) return QString();
    QString text = platform::DecodeCp932(
        QByteArrayView(bytes).sliced(first - 1, std::min<qsizetype>(2, bytes.size() - (first - 1))));
    text.remove(QChar(0xFFFD));
    return text;
}

} // namespace

ChimeiCtl_C::ChimeiCtl_C(QWidget* parent) : ChimeiCtl_C(parent, 0x00BEFF) {}

ChimeiCtl_C::ChimeiCtl_C(QWidget* parent, uint32_t initialForeColor)
    : QWidget(parent), foreColor_(initialForeColor) {
    frameColor_ = backColor_;
    ChimeiAccessible::Install();
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(FrameWidth, SurfaceHeight);
    resetSurface(FrameWidth);
}

void ChimeiCtl_C::resetSurface(int width) {
    wide_ = width > FrameWidth;
    if (wide_) {
        surface_ = QImage();
        dots_ =
            QImage((width + DotGlyph::DotPitch - 1) / DotGlyph::DotPitch, DotRows, QImage::Format_Indexed8);
        dots_.setColorTable({platform::FromBgr(backColor_).rgb()});
        dots_.fill(0);
    } else {
        dots_ = QImage();
        const qreal dpr = devicePixelRatioF();
        surface_ = QImage(static_cast<int>(std::ceil(width * dpr)),
                          static_cast<int>(std::ceil(SurfaceHeight * dpr)), QImage::Format_RGB32);
        surface_.setDevicePixelRatio(dpr);
        surface_.fill(platform::FromBgr(backColor_));
    }
    surfaceWidth_ = width;
    update();
}

void ChimeiCtl_C::clearStrip() {
    if (wide_) {
        dots_.setColorTable({platform::FromBgr(backColor_).rgb()});
        dots_.fill(0);
    } else {
        surface_.fill(platform::FromBgr(backColor_));
    }
    frameColor_ = backColor_;
    update();
}

uchar ChimeiCtl_C::dotIndex(uint32_t color) {
    const QRgb rgb = platform::FromBgr(color).rgb();
    QList<QRgb> table = dots_.colorTable();
    for (qsizetype i = 1; i < table.size(); ++i)
        if (table[i] == rgb) return static_cast<uchar>(i);
    if (table.size() >= 256) return 255; // a name in more colours than that keeps its last one
    table.append(rgb);
    dots_.setColorTable(table);
    return static_cast<uchar>(table.size() - 1);
}

void ChimeiCtl_C::drawBoxDots(const GlyphBox& box, int x, int y, uint32_t color) {
    if (wide_) {
        // Every cell of a wide surface stands on the dot pitch.
        box.DrawDotsOnGrid(dots_, x / DotGlyph::DotPitch, y / DotGlyph::DotPitch, dotIndex(color));
    } else {
        box.DrawDots(surface_, x, y, platform::FromBgr(color));
    }
    update();
}

QImage ChimeiCtl_C::SurfaceImage() const {
    if (!wide_) return surface_;
    const qreal dpr = devicePixelRatioF();
    QImage image(static_cast<int>(std::ceil(surfaceWidth_ * dpr)),
                 static_cast<int>(std::ceil(SurfaceHeight * dpr)), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(platform::FromBgr(backColor_));
    QPainter p(&image);
    const QList<QRgb> table = dots_.colorTable();
    for (int j = 0; j < dots_.height(); ++j) {
        const uchar* row = dots_.constScanLine(j);
        for (int i = 0; i < dots_.width(); ++i)
            if (row[i] != 0)
                p.fillRect(QRect(DotGlyph::DotPitch * i, DotGlyph::DotPitch * j, DotGlyph::DotSize,
                                 DotGlyph::DotSize),
                           QColor::fromRgb(table.value(row[i])));
    }
    return image;
}

// Background on the gaps between dots: drawn over the dot grid scaled to the pitch,
// it leaves each dot its 2 x 2 pixels.
const QImage& ChimeiCtl_C::gapMask(qreal dpr) const {
    const QRgb back = platform::FromBgr(backColor_).rgb();
    const int w = (FrameWidth / DotGlyph::DotPitch + 2) * DotGlyph::DotPitch;
    const int h = DotRows * DotGlyph::DotPitch;
    const QSize device(static_cast<int>(std::ceil(w * dpr)), static_cast<int>(std::ceil(h * dpr)));
    if (gapMask_.size() != device || gapMask_.devicePixelRatio() != dpr ||
        gapMask_.pixel(device.width() - 1, 0) != back) {
        gapMask_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
        gapMask_.setDevicePixelRatio(dpr);
        gapMask_.fill(Qt::transparent);
        QPainter p(&gapMask_);
        for (int x = DotGlyph::DotSize; x < w; x += DotGlyph::DotPitch)
            p.fillRect(QRect(x, 0, DotGlyph::DotPitch - DotGlyph::DotSize, h), QColor::fromRgb(back));
        for (int y = DotGlyph::DotSize; y < h; y += DotGlyph::DotPitch)
            p.fillRect(QRect(0, y, w, DotGlyph::DotPitch - DotGlyph::DotSize), QColor::fromRgb(back));
    }
    return gapMask_;
}

void ChimeiCtl_C::setBackColor(uint32_t c) {
    backColor_ = c;
    clearStrip();
}

void ChimeiCtl_C::setAppearance(int16_t v) {
    // The frame has no border, so the look itself shows nothing; the surface is painted anew.
    appearance_ = v;
    const uint32_t frame = frameColor_;
    clearStrip();
    frameColor_ = frame;
}

void ChimeiCtl_C::setFontBold(bool v) {
    fontBold_ = v;
    glyph_.setFontBold(v);
}

void ChimeiCtl_C::Refresh() {
    repaint();
}

void ChimeiCtl_C::DrawDot54(int32_t X, int32_t Y, const QString& strText) {
    glyph_.Cls();
    if (strText.isEmpty()) return;
    const QString text = DotGlyph::HorizontalForm(strText);
    glyph_.setFontName(DotGlyph::FamilyFor(fontMode_, DotGlyph::CharCode(text)));
    glyph_.setFontBold(fontBold_);
    glyph_.setCurrentY(0);
    glyph_.Print(text);
    drawBoxDots(glyph_, X, Y, foreColor_);
}

void ChimeiCtl_C::SetChimei(const QString& strText) {
    // A name given while this one waited for events is the newer one: this one draws nothing.
    const quint64 serial = ++nameSerial_;
    platform::DoEvents();
    if (serial != nameSerial_) return;
    clearStrip();
    text_ = strText;
    ChimeiAccessible::Shown(this, strText.isEmpty() || prefixMode() == 0 ? strText
                                                                       : QStringLiteral("次は ") + strText);
    if (strText.isEmpty()) return;

    surfaceX_ = 0;
    // The name is encoded once; every cell is a slice of those bytes.
    const QByteArray bytes = platform::EncodeCp932Lossy(strText);
    const int n = static_cast<int>(std::min<qsizetype>(bytes.size(), INT_MAX));
    const ChimeiLayout::Layout layout = ChimeiLayout::ForName(n, prefixMode() != 0);
    resetSurface(layout.surfaceWidth);
    if (prefixMode() != 0) drawPrefix();
    for (int i = 1; i <= layout.slices; ++i)
        DrawDot54(layout.firstX + layout.pitch * (i - 1), 0, Slice(bytes, 2 * i - 1));
    platform::DoEvents();
    if (serial != nameSerial_) return;

    stopScroll_ = true;
    restartScroll_ = false;
    if (layout.scrolls) {
        stopScroll_ = false;
        // A loop already running takes the new name from its start, so names that
        // scroll one after another never nest loops without end.
        if (Scrolling()) {
            restartScroll_ = true;
            return;
        }
        ScrollChimei();
    }
}

double ChimeiCtl_C::frameMs() const {
    const qreal hz = screen() ? screen()->refreshRate() : 60.0;
    return 1000.0 / std::clamp<qreal>(hz, 30.0, 240.0);
}

void ChimeiCtl_C::waitForFrame() {
    const double period = frameMs();
    // Wait for the next tick of a steady grid, so late passes do not shift the rate.
    const double since = static_cast<double>(platform::MonotonicMs() - frameAnchor_);
    const double next = (std::floor(since / period) + 1.0) * period;
    platform::host().WaitForFrame(std::max(1, static_cast<int>(std::ceil(next - since))));
}

void ChimeiCtl_C::ScrollChimei() {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(scrollDepth_);
    // Seen right after any point where handlers ran: a later name that fits ends the
    // loop there, before the surface is moved again.
    auto ended = [this] {
        if (!stopScroll_) return false;
        surfaceX_ = 0;
        update();
        return true;
    };

    for (;;) { // once per name the loop shows
        restartScroll_ = false;
        surfaceX_ = 0;
        Refresh();
        platform::Sleep(scrollStartWait_);
        if (speed_ == 0) setSpeed(1);
        platform::DoEvents();
        if (ended()) return;
        if (restartScroll_) continue;
        emit scrollStarted();
        if (ended()) return;
        if (restartScroll_) continue;

        // The position in thousandths of a pixel, kept exact: Speed / 200 pixels per
        // nominal pass is Speed * NominalPassesPerSecond / 200 thousandths per millisecond.
        qint64 position = 0;
        qint64 last = platform::MonotonicMs();
        frameAnchor_ = last;
        while (!restartScroll_) {
            if (ended()) return;
            const qint64 beforeEvents = platform::MonotonicMs();
            platform::DoEvents();
            if (ended()) return;
            if (restartScroll_) break;
            const qint64 inEvents = platform::MonotonicMs() - beforeEvents;
            // A handler run from here (a nested name, a dialog, a blocking wait) holds
            // the scroll where it is, as it holds the whole loop; that time never counts.
            // Two frames' grace keeps a busy machine's short stalls on the clock.
            if (inEvents > 2 * frameMs()) last += inEvents;
            waitForFrame();
            if (ended()) return;
            if (restartScroll_) break;

            // Speed / 200 pixels per nominal pass, however many real frames that takes.
            const qint64 now = platform::MonotonicMs();
            const qint64 counted = std::clamp<qint64>(now - last, 0, MaxCountedPassMs);
            last = now;
            position -= static_cast<qint64>(speed_) * counted * NominalPassesPerSecond / 200;
            surfaceX_ = toPixel(position);
            repaint();

            if (static_cast<float>(surfaceX_ + surfaceWidth_) <= static_cast<float>(-FrameWidth)) {
                surfaceX_ = 0;
                position = 0;
                update();
                platform::DoEvents();
                if (ended()) return;
                if (restartScroll_) break;
                platform::Sleep(scrollStartWait_);
                last = platform::MonotonicMs();
            }
        }
    }
}

void ChimeiCtl_C::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect frame(0, 0, FrameWidth, FrameHeight);
    p.fillRect(frame, platform::FromBgr(frameColor_));
    // The surface lies one pixel above the frame's top; only its visible part is copied.
    const QRect placed(surfaceX_, -1, surfaceWidth_, SurfaceHeight);
    const QRect visible = placed & frame;
    if (visible.isEmpty()) return;
    if (wide_) {
        // The visible columns of dots, each grown to the pitch, then the gaps between them.
        const int pitch = DotGlyph::DotPitch;
        const int c0 = (visible.left() - surfaceX_) / pitch;
        const int c1 = std::min(dots_.width() - 1, (visible.right() - surfaceX_) / pitch);
        if (c1 < c0) return;
        const QRect target(surfaceX_ + pitch * c0, -1, pitch * (c1 - c0 + 1), pitch * dots_.height());
        p.setClipRect(visible);
        p.drawImage(target, dots_, QRect(c0, 0, c1 - c0 + 1, dots_.height()));
        p.drawImage(target.topLeft(), gapMask(devicePixelRatioF()));
        return;
    }
    const qreal dpr = surface_.devicePixelRatio();
    const QRectF source(QPointF(visible.topLeft() - placed.topLeft()) * dpr, QSizeF(visible.size()) * dpr);
    p.drawImage(QRectF(visible), surface_, source);
}

void ChimeiCtl_C::WriteProperties(platform::PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(backColor_), colorValue(0x808080));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(foreColor_), colorValue(0x00BEFF));
    bag.WriteProperty(QStringLiteral("Speed"), int(speed_), 5);
    bag.WriteProperty(QStringLiteral("ScrollStartWait"), int(scrollStartWait_), 1500);
    bag.WriteProperty(QStringLiteral("Mode"), int(mode_), 0);
    bag.WriteProperty(QStringLiteral("Appearance"), int(appearance_), 1);
    bag.WriteProperty(QStringLiteral("FontMode"), int(fontMode_), 0);
    bag.WriteProperty(QStringLiteral("FontBold"), fontBold_, false);
}

void ChimeiCtl_C::ReadProperties(const platform::PropertyBag& bag) {
    setBackColor(bag.ReadProperty(QStringLiteral("BackColor"), colorValue(0x808080)).toUInt());
    foreColor_ = bag.ReadProperty(QStringLiteral("ForeColor"), colorValue(0x00BEFF)).toUInt();
    speed_ = static_cast<int16_t>(bag.ReadProperty(QStringLiteral("Speed"), 5).toInt());
    scrollStartWait_ = bag.ReadProperty(QStringLiteral("ScrollStartWait"), 1500).toInt();
    mode_ = static_cast<int16_t>(bag.ReadProperty(QStringLiteral("Mode"), 0).toInt());
    // Restoring sets the frame's look only; nothing is cleared.
    appearance_ = static_cast<int16_t>(bag.ReadProperty(QStringLiteral("Appearance"), 1).toInt());
    fontMode_ = static_cast<int16_t>(bag.ReadProperty(QStringLiteral("FontMode"), 0).toInt());
    setFontBold(bag.ReadProperty(QStringLiteral("FontBold"), false).toBool());
}
