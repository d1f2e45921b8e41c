#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <vector>

class QTimer;
class QWidget;

// Runs an action once, at the turn of the event loop after every given window has painted
// for the first time, so that what it starts cannot hold the first pictures back; after a
// limit anyway, where a window never paints (minimised, or a display that shows nothing).
class AfterFirstPaint : public QObject {
public:
    // Deletes itself once the action has run.
    static void Run(std::initializer_list<QWidget*> windows, std::chrono::milliseconds limit,
                    std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AfterFirstPaint(std::initializer_list<QWidget*> windows, std::chrono::milliseconds limit,
                    std::function<void()> action);
    void Fire();

    std::vector<QObject*> waiting_;
    std::function<void()> action_;
    QTimer* limit_;
    bool fired_ = false;
};
