#pragma once

#include <QImage>

class QPainter;

// The built-in panel picture behind the board's controls: a black board with a
// thin light frame, the large "次は", the grey window of the stop-name strip with
// the child-fare note, and the white-ruled grid of ticket-number and fare fields.
namespace PanelArt {

// How a panel is printed. The built-in one has the large 次は; a board whose strip
// puts 次は before the name itself carries a small "Next" there instead. Lit from
// behind, the print glows and the ticket-number fields show a faint light.
struct Look {
    bool printedNext = true;
    int backlight = 0; // 0 unlit, 1 lit, 2 lit brighter
};

// 652 × 342 logical pixels, drawn at the given device-pixel ratio.
QImage DrawPanel(const Look& look, qreal devicePixelRatio = 1.0);
inline QImage DrawBuiltinPanel(qreal devicePixelRatio = 1.0) {
    return DrawPanel(Look{}, devicePixelRatio);
}

// The window icon: a small fare display.
QImage DrawIcon(int size);
// The board's window icon (64 × 64), drawn once on whichever thread asks first; the
// start-up draws it on another core while the board is made.
const QImage& BoardIcon();
// The same icon onto any paint device (the menu's scalable icon), size × size.
void PaintIcon(QPainter& p, qreal size);

} // namespace PanelArt
