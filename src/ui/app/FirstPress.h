#pragma once

#include <QObject>
#include <functional>

// Runs an action once, at the user's first press (a mouse button, a key or a touch) on any
// of the application's windows, before the press is handled: work that only a use of the
// windows needs starts then, not while nothing is asked of them.
class FirstPress : public QObject {
public:
    // Deletes itself once the action has run.
    static void Run(std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FirstPress(std::function<void()> action);

    std::function<void()> action_;
};
