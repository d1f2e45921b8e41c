#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

// Where a window restored from stored coordinates may stand.
namespace platform {

// A window can be reached when a piece of at least minPiece x minPiece pixels of it
// lies on one of the screens.
bool Reachable(const QRect& window, const QList<QRect>& screens, int minPiece = 32);

// The geometries of the screens now attached.
QList<QRect> ScreenRects();

// The top-left that puts the window's outer frame into the bottom-right corner of its screen.
QPoint BottomRightPlace(const QWidget& window);

// Moves a window so that its outer frame's top-left lies at `place` (what x() and y()
// read). Until the window manager has framed a window, Qt takes the frame's place for the
// client's, and the frame would land its title and border above and left of it: the window
// is moved again once its frame is known.
void MoveFrameTo(QWidget& window, QPoint place);

} // namespace platform
