#pragma once

#include "core/controls/ChimeiTurns.h"
#include "core/controls/GlyphBox.h"

namespace platform {
class Host;
}

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class PropertyBag;
class ServerPicture;
}
class QPainter;

// The stop-name strip without the "次は" prefix: a name drawn as amber dots,
// laid out over eight cells, or scrolled from right to left when it is longer.
// ChimeiCtl_C2 adds the prefix.
class ChimeiCtl_C : public QWidget {
    Q_OBJECT
public:
    // Its passes run on the host's display clock.
    explicit ChimeiCtl_C(platform::Host& host, QWidget* parent = nullptr);
    ~ChimeiCtl_C() override;

    static constexpr int FrameWidth = 432;
    static constexpr int FrameHeight = 58;
    static constexpr int SurfaceHeight = 56;
    // Nominal scroll passes per second: the surface moves Speed / 200 pixels per
    // nominal pass, so Speed 1 moves one 54-pixel cell a second.
    static constexpr int NominalPassesPerSecond = 10800;

    // Shows the name and returns at once; a name that scrolls runs on the display clock
    // (core/platform/DisplayClock.h): its start wait (holding the user's input), then the
    // move, pass after pass, until a name that fits.
    void SetChimei(const QString& strText);
    // Shows each name in turn, on the display clock, as `Rotation()` times them: the
    // rotation of the modern board (SetChimei leaves it). A name in Chinese or Korean, or
    // one with characters code page 932 lacks, is drawn from Unicode by the same dot rules,
    // in its language's face. Empty names are left out; one name stands, scrolling if long.
    // Its start waits hold no input: nothing of the classic board's blocking wait is kept.
    void SetChimeiTurns(const QList<ChimeiTurn>& turns);
    const QList<ChimeiTurn>& Turns() const { return turnNames_; }
    // Where SetChimei asks for a name's turns (the modern board sets it); an empty list,
    // an empty name or no source keeps the classic strip.
    using TurnsSource = std::function<QList<ChimeiTurn>(const QString& name)>;
    void setTurnsSource(TurnsSource source) { turnsSource_ = std::move(source); }
    const ChimeiRotation& Rotation() const { return rotation_; }
    // From the next turn on.
    void setRotation(const ChimeiRotation& rotation) { rotation_ = rotation; }
    // The turn shown at display time `ms` (at or after the last frame), -1 outside a rotation.
    int TurnAt(qint64 ms) const;
    void Refresh();
    void DrawDot54(int32_t X, int32_t Y, const QString& strText);
    // Prints the characters of a name ahead into the glyph table, so that showing it later
    // only copies them. The strip shown stays as it is.
    void PrepareName(const QString& text) const;

    uint32_t BackColor() const { return backColor_; }
    void setBackColor(uint32_t c);
    uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(uint32_t c) { foreColor_ = c; }
    int16_t Speed() const { return speed_; }
    // From the next frame of a running scroll on.
    void setSpeed(int16_t v);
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

    // Where the surface stands at display time `ms` (at or after the last frame shown),
    // and the strip as it shows then: a function of the name, the settings and the time
    // since the pass began, so that a ride can be drawn at any time, faster than real time.
    int SurfaceXAt(qint64 ms) const;
    // The strip as it shows now, into a painter whose origin is its frame's corner.
    void paintShown(QPainter& p) const;
    // Shown `scale` times its size (its board's): the same frame, painted at that scale.
    void setPaintScale(int scale);
    int paintScale() const { return paintScale_; }
    QImage FrameAt(qint64 ms) const;

    // Keeps the strip standing where it is (counted), as while a synchronous sound plays;
    // the scroll goes on from there when the last hold ends.
    void HoldStill();
    void ReleaseStill();

    // For tests and benchmarks: the surface with its dots in pixels (at the device
    // pixel ratio), its place in the frame at the last frame, and whether the last name
    // ended the scroll (false on a strip that has shown no name yet).
    QImage SurfaceImage() const;
    int SurfaceX() const { return surfaceX_; }
    int SurfaceWidth() const { return s_.width; }
    bool StopScroll() const { return stopScroll_; }
    GlyphBox& Glyph() { return glyph_; }
    // The name last given to SetChimei.
    const QString& Text() const { return text_; }
    // True while a name scrolls.
    bool Scrolling() const { return scrolling_; }
    // True during a pass's start wait.
    bool StartWaiting() const { return scrolling_ && pass_.phase == Pass::Waiting; }
    // Bytes the surface holds, for the memory bound of long names.
    qsizetype SurfaceBytes() const { return s_.pixels.sizeInBytes() + s_.dots.sizeInBytes(); }
    // Frames of a scroll the display server copied from the columns painted ahead, with no
    // repaint (ui/platform/ServerPicture.h); 0 where the display has no such copy.
    int ServerFrames() const { return serverFrames_; }

    QSize sizeHint() const override { return QSize(FrameWidth, SurfaceHeight); }

signals:
    // A rotation's turn began showing (its first turn too), from the clock's dispatch.
    void TurnShown(int index);

protected:
    ChimeiCtl_C(platform::Host& host, QWidget* parent, uint32_t initialForeColor);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The prefix mode the layout uses; the plain strip has none.
    virtual int16_t prefixMode() const { return 0; }
    virtual void drawPrefix() {}
    // Prints the prefix's characters into `box` as drawPrefix does, drawing nothing.
    virtual void preparePrefix(GlyphBox&) const {}

    void paintEvent(QPaintEvent* event) override;
    // The frame with the surface shown at x.
    void paintStrip(QPainter& p, int x) const { paintStrip(p, s_, x); }

    // Clears the surface to BackColor at `width` logical pixels.
    void resetSurface(int width);
    // The glyph box's black pixels as dots with the cell corner at (x, y) of the surface.
    void drawBoxDots(const GlyphBox& box, int x, int y, uint32_t color);

private:
    platform::Host& host_;
    // A surface that fits the frame is kept in pixels. A wider one (a name that
    // scrolls) has every cell on the 3-pixel dot pitch and is kept one byte per dot,
    // so a name of any length stays small; it is drawn as dots when shown.
    struct Surface {
        QImage pixels;
        QImage dots; // indexed: 0 the background, others the colours the dots were drawn in
        bool wide = false;
        int width = FrameWidth;
        bool scrolls = false;
        // The wide surface's dots and gaps as painted, for a run of columns from tileFrom
        // (-1: none), so that each frame of a scroll is one plain copy instead of a scaled draw.
        mutable QImage tile;
        mutable int tileFrom = -1;
        mutable quint64 tileStamp = 0; // which tile painted by the strip it holds
    };
    void paintStrip(QPainter& p, const Surface& s, int x) const;
    void paintTile(const Surface& s, int from) const;
    // The part of the frame the surface at `surfaceX` covers, and where it lies in the tile
    // (painted anew where the tile does not hold it); false where nothing is copied.
    bool tileSource(const Surface& s, int surfaceX, QRect& visible, QRect& source) const;
    // A frame of the move on screen: copied by the display server where it can, else repainted.
    void showMoved();
    bool copyFrame();
    mutable quint64 tilesPainted_ = 0;
    std::unique_ptr<platform::ServerPicture> server_;
    int paintScale_ = 1;
    bool noServer_ = false;
    quint64 tileUploaded_ = 0; // the tile the server holds
    bool copied_ = false;      // the screen shows a copy the window's own picture lacks
    int serverFrames_ = 0;
    // One pass of the scroll: the start wait at x 0, then the move until the whole
    // name and a frame's width of blank have passed the left edge.
    struct Pass {
        enum Phase { Waiting, Moving } phase = Waiting;
        qint64 since = 0; // display time the phase began, or the move's last change of speed
        qint64 milli = 0; // Moving: the position at `since`, in thousandths of a pixel
        int wait = 0;     // Waiting: its length, read when the pass began
    };
    // The pass at `ms`, from `pass` with the settings as they are now; `speed` is the
    // speed it moves with (0 becomes 1 when a move begins).
    Pass PassAt(Pass pass, qint64 ms, int16_t& speed) const { return PassAt(pass, ms, speed, s_.width); }
    Pass PassAt(Pass pass, qint64 ms, int16_t& speed, int surfaceWidth) const;
    // When a pass that is at `pass` ends (its move has taken the name out), or -1 for never.
    qint64 PassEnd(const Pass& pass, int16_t speed, int surfaceWidth) const;
    // The turn of a rotation shown, from when, and the pass of its scroll.
    struct Turn {
        int index = 0;
        qint64 since = 0;
        Pass pass;
    };
    // When the turn ends, or -1 for never (a rotation of one name).
    qint64 TurnEnd(const Turn& turn, int16_t speed) const;
    Turn TurnAtTime(Turn turn, qint64 ms, int16_t& speed) const;
    void ShowTurn(int index);
    void LeaveRotation();
    // Draws a name (with the prefix where asked) on a fresh surface: through code page 932
    // as the classic strip does, or from Unicode in the language's face.
    // `turn`: a name of the modern board's rotation. A name in another language than Japanese
    // with Latin letters or Hangul is packed (ChimeiTurns::Packs); a name of an odd count of
    // units takes its last half cell as a whole one (the classic layout counts whole cells
    // only and leaves that half past the frame).
    void DrawName(const QString& text, const QString& language, bool prefix, bool turn = false);
    void DrawPacked(const QString& text, const QString& language, bool prefix);
    // Prints one cell or piece from Unicode into the box, in the first of the language's
    // faces that has it; `narrow`: a Latin letter, set a row higher.
    void PrintUnicode(const QString& cell, const QString& language);
    void PrintUnicode(const QString& cell, const QString& language, GlyphBox& box, bool narrow) const;
    static int XOf(const Pass& pass, qint64 ms, int16_t speed);
    // Display time as the strip sees it: standing still while held still.
    qint64 StripTime(qint64 clockMs) const;
    void ScrollChimei();
    void StopScrolling();
    // Brings the pass up to display time `ms` and shows it.
    void Follow(qint64 ms);
    // The clock's calls for the phase the pass is in.
    void ArmPhase();
    void DisarmPhase();
    void clearStrip();
    uchar dotIndex(uint32_t color);
    const QImage& gapMask(qreal dpr) const;

    Surface s_; // the surface shown
    mutable QImage gapMask_;
    QString text_;
    // A rotation: its names, their surfaces as drawn, and the turn shown.
    bool rotating_ = false;
    QList<ChimeiTurn> turnNames_;
    std::vector<Surface> turnSurfaces_;
    Turn turn_;
    ChimeiRotation rotation_;
    quint64 turnCall_ = 0; // the clock's call at the end of a turn
    TurnsSource turnsSource_;
    bool scrolling_ = false;
    bool stopScroll_ = false;
    Pass pass_;
    quint64 frameCall_ = 0; // the clock's frame callback while the name moves
    quint64 waitCall_ = 0;  // the clock's call at the end of a start wait
    bool holdingInput_ = false;
    int still_ = 0;
    qint64 stillSince_ = 0;
    int surfaceX_ = 0;
    uint32_t frameColor_ = 0;
    GlyphBox glyph_;

    uint32_t backColor_ = 0x808080;
    uint32_t foreColor_;
    int16_t speed_ = 5;
    int32_t scrollStartWait_ = 1500;
    int16_t mode_ = 0;
    int16_t appearance_ = 1;
    int16_t fontMode_ = 0;
    bool fontBold_ = false;
};
