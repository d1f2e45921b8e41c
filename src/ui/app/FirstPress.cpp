/*
 * An event filter on the application object sees each press before its receiver does, runs the
 * stored action once and then schedules its own deletion.
 */
#include "ui/app/FirstPress.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

void FirstPress::Run(std::function<void()> action) {
    new FirstPress(std::move(action));
}

FirstPress::FirstPress(std::function<void()> action)
    : QObject(QCoreApplication::instance()), action_(std::move(action)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstPress::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        QCoreApplication::instance()->removeEventFilter(this);
        // The member is emptied before the call, so nothing is left to run twice.
        if (action_) std::exchange(action_, nullptr)();
        deleteLater();
        break;
    default:
        break;
    }
    return false;
}
