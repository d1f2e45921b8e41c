#include "core/platform/ScreenPlace.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>

namespace platform {

QPoint BottomRightPlace(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    const QSize outer = window.frameGeometry().size();
    return QPoint(area.width() - outer.width(), area.height() - outer.height());
}

namespace {

const QString PlacerName = QStringLiteral("faravel-frame-placer");
// The window manager frames a window as it maps it; one that has not after this long adds no frame.
constexpr int FrameWaitMs = 3000;
constexpr int FramePollMs = 20;

bool FrameKnown(const QWidget& window) {
    return window.frameGeometry().topLeft() != window.geometry().topLeft();
}

// Takes the place again once the frame is known. Qt tells no change of the frame alone
// (the client stays where it was), so the frame is looked for while the window shows.
class FramePlacer : public QObject {
public:
    FramePlacer(QWidget& window, QPoint place) : QObject(&window), window_(window), place_(place) {
        setObjectName(PlacerName);
        if (window.isVisible())
            Start();
        else
            window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && !timer_.isActive()) Start();
        return false;
    }
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != timer_.timerId()) return;
        if (FrameKnown(window_)) {
            if (window_.pos() != place_) window_.move(place_);
        } else if (!shown_.hasExpired(FrameWaitMs)) {
            return;
        }
        timer_.stop();
        deleteLater();
    }

private:
    void Start() {
        shown_.start();
        timer_.start(FramePollMs, this);
    }

    QWidget& window_;
    QPoint place_;
    QBasicTimer timer_;
    QElapsedTimer shown_;
};

} // namespace

void MoveFrameTo(QWidget& window, QPoint place) {
    delete window.findChild<QObject*>(PlacerName, Qt::FindDirectChildrenOnly);
    // Right at once where Qt knows the frame already, or where there is none.
    window.move(place);
    if (!FrameKnown(window) && !window.windowFlags().testFlag(Qt::FramelessWindowHint))
        new FramePlacer(window, place);
}

} // namespace platform
