#pragma once

#include <QImage>

class QPainter;

// The built-in panel picture behind the board's controls: a black board with a
// thin light frame, the large "次は", the grey window of the stop-name strip with
// the child-fare note, and the white-ruled grid of ticket-number and fare fields.
namespace PanelArt {

// 652 × 342 logical pixels, drawn at the given device-pixel ratio.
QImage DrawBuiltinPanel(qreal devicePixelRatio = 1.0);

// The window icon: a small fare display.
QImage DrawIcon(int size);
// The same icon onto any paint device (the menu's scalable icon), size × size.
void PaintIcon(QPainter& p, qreal size);

} // namespace PanelArt
