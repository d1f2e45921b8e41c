#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

class QPainter;

// Our seven-segment digit faces, standing in for "Kz_DegitA/B/C": A classic
// hexagonal segments, B slanted segments, C thin rounded segments. Every character
// that takes a position (digits, blank, minus, anything else as a blank) advances
// by exactly one position, so lit text lines up over the unlit "8"s; "." takes no
// position and lights the decimal point of the position before it.
class DigitPainter {
public:
    enum Segment { A, B, C, D, E, F, G, DP, SegmentCount };

    DigitPainter(int16_t degitStyle, int16_t degitSize, bool bold, int charExtra);

    // Width of one position including the extra spacing, and of a text.
    int Pitch() const { return advance_ + charExtra_; }
    int TextWidth(const QString& text) const;
    int Height() const { return height_; }

    // Draws the text with the top-left of its first position at (x, y), segments
    // only (the background stays as it is).
    void DrawText(QPainter& p, int x, int y, const QString& text, const QColor& color) const;

    // Bit i set when segment i is lit for the character; 0 for a blank.
    static uint8_t SegmentsOf(QChar c);
    // A point well inside segment `s` of the position whose top-left is (x, y).
    QPointF SegmentProbe(int x, int y, Segment s) const;

    // What the face of a cell shows: the background, and unless only cleared, the
    // unlit "8"s and the display text right-aligned to `faceWidth`.
    struct Face {
        uint32_t backColor = 0x808080;
        bool drawn = false;
        int16_t keta = 4;
        int16_t degitStyle = 0;
        int16_t degitSize = 0;
        bool bold = true;
        int charExtra = 0;
        uint32_t baseColor = 0x969696;
        uint32_t digitColor = 0x72D2F8;
        QString text;
        int faceWidth = 0;
        bool operator==(const Face&) const = default;
    };
    // Renders the face into the image (its device pixel ratio sets the resolution).
    static void DrawFace(QImage& image, const Face& face);
    // Draws ahead a face that is to show soon, into the faces DrawFace keeps finished, so that
    // showing it only copies it.
    static void PrepareFace(const Face& face, QSize pixels, qreal dpr, QImage::Format format);

private:
    static void Render(QImage& image, const Face& face);
    QPainterPath GlyphPath(uint8_t mask) const;

    int advance_;
    int charExtra_;
    int height_;
    std::array<QPainterPath, SegmentCount> segments_;
    std::array<QPointF, SegmentCount> probes_;
};
