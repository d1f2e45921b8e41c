#pragma once

#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QEvent;

namespace platform {

// Display time in milliseconds: what the board's moving parts follow (the strip's scroll
// and its start wait, the route set's lamp test, a synchronous sound's hold). The desktop's
// runs with the monotonic clock; a test or an offline renderer steps a ManualClock itself,
// as fast as it likes. Nothing waits on it: callbacks run from the clock's own dispatch,
// never inside the call that asks for them, so every handler returns at once.
//
// It also holds the user's input: while any hold is on, mouse and key input to the
// application's windows waits, and is then delivered in the order it came.
class DisplayClock {
public:
    using Id = quint64;

    DisplayClock();
    virtual ~DisplayClock();
    DisplayClock(const DisplayClock&) = delete;
    DisplayClock& operator=(const DisplayClock&) = delete;

    virtual qint64 Now() = 0;

    // `fn` runs once when display time has reached `at`; not if cancelled first or if
    // `context` (when given) is gone by then.
    Id CallAt(qint64 at, const QObject* context, std::function<void()> fn);
    // `fn(now)` at every display frame from the next one on, until cancelled.
    Id EveryFrame(const QObject* context, std::function<void(qint64)> fn);
    // Cancels a call or a frame callback; an unknown or spent id (and 0) is ignored.
    void Cancel(Id id);
    // Whether any frame callback is registered.
    bool WantsFrames() const;
    // The earliest time a call waits for.
    std::optional<qint64> NextCall() const;

    // Counted: input is held from the first HoldInput to the last ReleaseInput.
    void HoldInput();
    void ReleaseInput();
    bool InputHeld() const { return holds_ > 0; }

    // Counted: what the next moments sound like is being made in real time (a piece of
    // speech rendering). The desktop's clock runs on regardless; a recording steps no
    // further while any hold is on, so the piece sounds where it would have.
    void HoldTime() { ++timeHolds_; }
    void ReleaseTime() {
        if (timeHolds_ > 0) --timeHolds_;
    }
    bool TimeHeld() const { return timeHolds_ > 0; }

protected:
    // Runs every call due at `now` in the order of their times (then of asking), the
    // held input when its hold has ended, and, when `frame` is set, the frame callbacks.
    void Dispatch(qint64 now, bool frame);
    // The calls or frames changed, so a driver may wake at another time.
    virtual void Changed() {}

private:
    class InputFilter;
    struct Call {
        qint64 at;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> fn;
    };
    struct Frame {
        QPointer<QObject> context;
        bool hasContext;
        std::function<void(qint64)> fn;
    };
    void ReplayInput();

    std::map<Id, Call> calls_;
    std::map<Id, Frame> frames_;
    Id next_ = 1;
    int holds_ = 0;
    int timeHolds_ = 0;
    bool replayDue_ = false;
    std::unique_ptr<InputFilter> filter_;
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::deque<Held> held_;
    friend class InputFilter;
};

// A clock stepped by hand: tests, and rendering a ride faster than real time.
class ManualClock : public DisplayClock {
public:
    explicit ManualClock(int frameMs = 16) : frameMs(frameMs) {}
    qint64 Now() override { return now_; }
    // Moves display time on by `ms`, a frame every frameMs (frames fall on multiples of
    // it), running each call at its own time on the way. 0 runs what is due now.
    void Advance(qint64 ms);
    // Moves on to the next call (or `limit` ms at most) and runs it; false when none waits.
    bool AdvanceToNextCall(qint64 limit = 60000);
    // Moves on to `at` (no earlier than now), running each call at its own time, and
    // draws a frame there: a recording's frames fall where its frame rate puts them.
    void FrameAt(qint64 at);

    int frameMs;
    // Frames run so far.
    int frames = 0;

private:
    qint64 now_ = 0;
};

} // namespace platform
