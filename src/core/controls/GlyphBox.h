#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// The hidden 18 x 18 box in which one character is drawn as ordinary text before
// its black pixels become dots. It keeps its font settings from one character
// to the next, as a picture box does.
class GlyphBox {
public:
    GlyphBox();

    // White again; the next text starts at the top.
    void Cls();

    void setFontName(const QString& family) { family_ = family; }
    const QString& fontName() const { return family_; }
    void setFontSize(double points) { points_ = points; }
    double fontSize() const { return points_; }
    void setFontBold(bool bold) { bold_ = bold; }
    bool fontBold() const { return bold_; }
    void setCurrentY(int y) { currentY_ = y; }
    int currentY() const { return currentY_; }
    // The text cell's top at the top of the face's em box (its typographic ascender)
    // rather than of its line: the CJK faces of other languages add leading above the em
    // box that would push their glyphs out of the box. The Japanese faces' two agree.
    void setEmBoxBaseline(bool on) { emBox_ = on; }
    // Strokes two pixels across become one: where a row or a column of the print holds
    // exactly two black pixels side by side, the right (lower) one goes, unless that would
    // part the stroke. The other languages' faces draw most strokes two pixels wide at the
    // box's size; thinned, their dots weigh as the Japanese faces' do. Bold thickens after.
    void setThinStrokes(bool on) { thin_ = on; }
    bool thinStrokes() const { return thin_; }

    // Draws the text in black with its cell's top-left corner at (0, currentY). Bold
    // draws the regular glyph again one pixel to the right: strokes thicken across
    // only, as on a real board, and counters stay open. A text printed into a blank box
    // is drawn once: the next time the same text, font and place come out of a table.
    void Print(const QString& text);

    // Every box pixel that is exactly black becomes a dot on `surface`, the box
    // pixel (i, j) filling the square from (x + 3i, y + 3j) to (x + 3i + 1, y + 3j + 1).
    // The surface may carry a device pixel ratio; the coordinates are logical.
    void DrawDots(QImage& surface, int x, int y, const QColor& color) const;
    // The same onto a grid of one byte per dot: box pixel (i, j) sets dot (col + i, row + j).
    void DrawDotsOnGrid(QImage& grid, int col, int row, uchar index) const;

    // The font Print uses: fixed 96 dpi pixel size, no smoothing (only exactly
    // black pixels count), full hinting so that strokes land on whole pixels; never
    // the face's bold.
    QFont font() const;
    const QImage& image() const { return image_; }

private:
    void paintText(const QString& text);
    void paintText(QImage& image, const QString& text, bool bold) const;
    QImage image_;
    bool blank_ = true;
    QString family_;
    double points_ = 14.25;
    bool bold_ = false;
    int currentY_ = 0;
    bool emBox_ = false;
    bool thin_ = false;
};
