#pragma once

#include "controls/GlyphBox.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace platform {
class PropertyBag;
}

// The stop-name strip without the "次は" prefix: a name drawn as amber dots,
// laid out over eight cells, or scrolled from right to left when it is longer.
// ChimeiCtl_C2 adds the prefix.
class ChimeiCtl_C : public QWidget {
    Q_OBJECT
public:
    explicit ChimeiCtl_C(QWidget* parent = nullptr);

    static constexpr int FrameWidth = 432;
    static constexpr int FrameHeight = 58;
    static constexpr int SurfaceHeight = 56;
    // Nominal scroll passes per second: the surface moves Speed / 200 pixels per
    // nominal pass, so Speed 1 moves one 54-pixel cell a second.
    static constexpr int NominalPassesPerSecond = 10800;

    void SetChimei(const QString& strText);
    void Refresh();
    void DrawDot54(int32_t X, int32_t Y, const QString& strText);

    uint32_t BackColor() const { return backColor_; }
    void setBackColor(uint32_t c);
    uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(uint32_t c) { foreColor_ = c; }
    int16_t Speed() const { return speed_; }
    void setSpeed(int16_t v) { speed_ = v; }
    int32_t ScrollStartWait() const { return scrollStartWait_; }
    void setScrollStartWait(int32_t ms) { scrollStartWait_ = ms; }
    int16_t Mode() const { return mode_; }
    void setMode(int16_t v) { mode_ = v; }
    int16_t Appearance() const { return appearance_; }
    void setAppearance(int16_t v);
    int16_t FontMode() const { return fontMode_; }
    void setFontMode(int16_t v) { fontMode_ = v; }
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool v);

    virtual void WriteProperties(platform::PropertyBag& bag) const;
    virtual void ReadProperties(const platform::PropertyBag& bag);

    // For tests and benchmarks: the surface with its dots in pixels (at the device
    // pixel ratio), its place in the frame, and whether a running scroll is told to end.
    QImage SurfaceImage() const;
    int SurfaceX() const { return surfaceX_; }
    int SurfaceWidth() const { return surfaceWidth_; }
    bool StopScroll() const { return stopScroll_; }
    GlyphBox& Glyph() { return glyph_; }
    // The name last given to SetChimei.
    const QString& Text() const { return text_; }
    // True while a scroll loop runs; there is never more than one.
    bool Scrolling() const { return scrollDepth_ > 0; }
    // Bytes the surface holds, for the memory bound of long names.
    qsizetype SurfaceBytes() const { return surface_.sizeInBytes() + dots_.sizeInBytes(); }

    QSize sizeHint() const override { return QSize(FrameWidth, SurfaceHeight); }

signals:
    // A scroll loop has shown its name and begins to move it; handlers run from here
    // run inside the loop, as the loop's own event processing would run them.
    void scrollStarted();

protected:
    ChimeiCtl_C(QWidget* parent, uint32_t initialForeColor);

    // The prefix mode the layout uses; the plain strip has none.
    virtual int16_t prefixMode() const { return 0; }
    virtual void drawPrefix() {}

    void paintEvent(QPaintEvent* event) override;

    // Clears the surface to BackColor at `width` logical pixels.
    void resetSurface(int width);
    // The glyph box's black pixels as dots with the cell corner at (x, y) of the surface.
    void drawBoxDots(const GlyphBox& box, int x, int y, uint32_t color);

private:
    void ScrollChimei();
    void clearStrip();
    void waitForFrame();
    double frameMs() const;
    uchar dotIndex(uint32_t color);
    const QImage& gapMask(qreal dpr) const;

    // A surface that fits the frame is kept in pixels. A wider one (a name that
    // scrolls) has every cell on the 3-pixel dot pitch and is kept one byte per dot,
    // so a name of any length stays small; it is drawn as dots when shown.
    QImage surface_;
    QImage dots_; // indexed: 0 the background, others the colours the dots were drawn in
    bool wide_ = false;
    mutable QImage gapMask_;
    int scrollDepth_ = 0;
    bool restartScroll_ = false;
    quint64 nameSerial_ = 0; // names given so far
    QString text_;
    int surfaceX_ = 0;
    int surfaceWidth_ = FrameWidth;
    uint32_t frameColor_ = 0;
    GlyphBox glyph_;
    bool stopScroll_ = false;
    qint64 frameAnchor_ = 0;

    uint32_t backColor_ = 0x808080;
    uint32_t foreColor_;
    int16_t speed_ = 5;
    int32_t scrollStartWait_ = 1500;
    int16_t mode_ = 0;
    int16_t appearance_ = 1;
    int16_t fontMode_ = 0;
    bool fontBold_ = false;
};
