/*
 * Works out a corner position from the screen's size and the window's size including its frame.
 */
#include "platform/ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

QPoint BottomRightPlace(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Without a screen, an 800 by 600 area is used: a 200 by 100 frame then goes to (600, 500).
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    const QSize outer = window.frameGeometry().size();
    return QPoint(area.width() - outer.width(), area.height() - outer.height());
}

} // namespace platform
