/*
 * Watches windows through an event filter and strikes each off waiting_ at its first paint event
 * or its destruction. Striking off the last one, or the limit timer running out, leads to Fire,
 * which queues the action on the event loop and then has the object delete itself.
 */
#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

void AfterFirstPaint::Run(std::initializer_list<QWidget*> windows, std::chrono::milliseconds limit,
                          std::function<void()> action) {
    // No pointer is kept: the object is a child of the application, which must exist by now for
    // that.
    new AfterFirstPaint(windows, limit, std::move(action));
}

AfterFirstPaint::AfterFirstPaint(std::initializer_list<QWidget*> windows, std::chrono::milliseconds limit,
                                 std::function<void()> action)
    : QObject(QCoreApplication::instance()), action_(std::move(action)), limit_(new QTimer(this)) {
    for (QWidget* w : windows) {
        waiting_.push_back(w);
        w->installEventFilter(this);
        // A window that goes before it paints is waited for no longer.
        connect(w, &QObject::destroyed, this, [this](QObject* gone) {
            waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), gone), waiting_.end());
            if (waiting_.empty()) Fire();
        });
    }
    limit_->setSingleShot(true);
    connect(limit_, &QTimer::timeout, this, [this] { Fire(); });
    limit_->start(limit);
    // With no windows given, the action still runs from the event loop and not inside Run.
    if (waiting_.empty()) Fire();
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        const auto it = std::find(waiting_.begin(), waiting_.end(), watched);
        if (it != waiting_.end()) {
            watched->removeEventFilter(this);
            waiting_.erase(it);
            if (waiting_.empty()) Fire();
        }
    }
    // The filter sees the event before the window does, so false must be returned for the window
    // to paint at all.
    return false;
}

void AfterFirstPaint::Fire() {
    // A window destroyed between this call and the deletion finds waiting_ empty and comes here
    // again.
    if (fired_) return;
    fired_ = true;
    limit_->stop();
    for (QObject* w : waiting_)
        w->removeEventFilter(this);
    waiting_.clear();
    // After the paint in hand has been handed to the display.
    QTimer::singleShot(0, this, [this] {
        action_();
        deleteLater();
    });
}
