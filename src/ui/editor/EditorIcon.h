#pragma once

#include <QImage>

class QPainter;

// The route editor's icon: a fare table (a triangle of cells) with a pencil, in the
// board icon's colours, painted at any size onto any device.
namespace EditorIcon {

void Paint(QPainter& p, qreal size);
QImage Draw(int size);

} // namespace EditorIcon
