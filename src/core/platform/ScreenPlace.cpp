/*
 * Measures how much of a window overlaps each screen, and supplies the attached screens'
 * rectangles.
 */
#include "core/platform/ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

bool Reachable(const QRect& window, const QList<QRect>& screens, int minPiece) {
    for (const QRect& screen : screens) {
        const QRect piece = window & screen;
        // Overlaps are not added up: 20 pixels on each of two screens is still short of 32.
        if (piece.width() >= minPiece && piece.height() >= minPiece) return true;
    }
    return false;
}

QList<QRect> ScreenRects() {
    QList<QRect> rects;
    if (qGuiApp)
        for (const QScreen* s : QGuiApplication::screens())
            rects.append(s->geometry());
    return rects;
}

} // namespace platform
