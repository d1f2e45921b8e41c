/*
 * Writes timed lines to standard error during start-up, and nothing when the environment variable
 * is unset or empty. The first call into it settles whether tracing is on and, if the launcher
 * gave no time, where zero lies, so the first Mark belongs at the very start of main. WatchWindows
 * adds an application-wide event filter that reports through the same Mark.
 */
#include "ui/app/StartupTrace.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

struct Trace {
    bool on = false;
    long long origin = 0;
};

long long NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long long ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

const Trace& State() {
    static const Trace trace = [] {
        Trace t;
        const char* value = std::getenv("FARAVEL_STARTUP_TRACE");
        if (!value || !*value) return t;
        t.on = true;
        char* end = nullptr;
        const long long launch = std::strtoll(value, &end, 10);
        // The whole value must be a positive number to count as the launch time; "yes" or "12ab"
        // makes this moment the origin.
        t.origin = (end && *end == '\0' && launch > 0) ? launch : NowNs();
        return t;
    }();
    return trace;
}

class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose || type == QEvent::UpdateRequest) {
            auto* w = qobject_cast<QWindow*>(watched);
            // Exposes and update requests share one count per window: two exposes and one update
            // use up its three marks.
            if (w && ++marks_[w] <= 3) {
                const QByteArray what = (type == QEvent::Expose ? "expose " : "update ") + w->title().toUtf8();
                StartupTrace::Mark(what.constData());
            }
        } else if (type == QEvent::Paint) {
            // The window's own paint opens its first frame; its children's follow it.
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow() && ++marks_[w] <= 2) {
                const QByteArray what = QByteArray("paint ") + w->metaObject()->className();
                StartupTrace::Mark(what.constData());
            }
        }
        // False lets the event go on to its receiver.
        return false;
    }

private:
    QHash<QObject*, int> marks_; // the first few of each window: later ones are no start-up
};

} // namespace

namespace StartupTrace {

bool On() {
    return State().on;
}

void Mark(const char* what) {
    const Trace& t = State();
    if (!t.on) return;
    // The cpu column is the calling thread's own time since that thread began, not since the
    // origin; where only the first column grows, the thread was not running.
    std::fprintf(stderr, "trace %8.2f ms  cpu %7.2f  %s\n", (NowNs() - t.origin) / 1e6, ThreadCpuNs() / 1e6, what);
}

void WatchWindows() {
    if (!On() || !qApp) return;
    qApp->installEventFilter(new Watcher(qApp));
}

} // namespace StartupTrace
