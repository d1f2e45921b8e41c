/*
 * Keeps timed calls, frame callbacks and held input events, and runs them from Dispatch, which a
 * driving clock calls with the time it has reached. Callbacks may add or cancel entries and start
 * holds while Dispatch runs, so it looks at the tables afresh at each step. Input caught by the
 * filter waits in held_ until the last hold ends and goes out from a later Dispatch. ManualClock
 * is its own driver, stepping now_ from one call or frame time to the next.
 */
#include "core/platform/DisplayClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <algorithm>
#include <limits>
#include <vector>

namespace platform {

// Keeps the user's input to the windows back while a hold is on.
class DisplayClock::InputFilter : public QObject {
public:
    explicit InputFilter(DisplayClock& clock) : clock_(clock) {}
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!clock_.InputHeld() || !event->isInputEvent()) return false;
        if (!receiver->isWidgetType() && !receiver->isWindowType()) return false;
        // A window that runs its own loop (a message box, a dialog) always answers: it
        // may be what the hold waits for.
        if (QGuiApplication::modalWindow()) return false;
        // A copy is kept because the event itself belongs to Qt and does not outlive its delivery.
        // The receiver may be destroyed while it waits, which its QPointer shows.
        clock_.held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
        event->accept(); // taken: no parent is offered it
        return true;
    }

private:
    DisplayClock& clock_;
};

DisplayClock::DisplayClock() = default;

DisplayClock::~DisplayClock() {
    if (filter_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(filter_.get());
}

DisplayClock::Id DisplayClock::CallAt(qint64 at, const QObject* context, std::function<void()> fn) {
    const Id id = next_++;
    // The flag tells a call made without a context from one whose context has died, as the pointer
    // is null in both cases.
    calls_.emplace(id, Call{at, const_cast<QObject*>(context), context != nullptr, std::move(fn)});
    Changed();
    return id;
}

DisplayClock::Id DisplayClock::EveryFrame(const QObject* context, std::function<void(qint64)> fn) {
    const Id id = next_++;
    frames_.emplace(id, Frame{const_cast<QObject*>(context), context != nullptr, std::move(fn)});
    Changed();
    return id;
}

void DisplayClock::Cancel(Id id) {
    // Both tables draw on one counter, so an id is in one of them at most.
    if (calls_.erase(id) + frames_.erase(id) > 0) Changed();
}

bool DisplayClock::WantsFrames() const {
    return !frames_.empty();
}

std::optional<qint64> DisplayClock::NextCall() const {
    std::optional<qint64> next;
    for (const auto& [id, call] : calls_)
        if (!next || call.at < *next) next = call.at;
    // The lowest possible time makes a driver wake at once, ahead of any call.
    if (replayDue_ && holds_ == 0) return std::numeric_limits<qint64>::min();
    return next;
}

void DisplayClock::HoldInput() {
    if (holds_++ > 0) return;
    if (!filter_) filter_ = std::make_unique<InputFilter>(*this);
    // Installed last, it sees each event before the application's other filters.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(filter_.get());
}

void DisplayClock::ReleaseInput() {
    // A release without a hold is ignored, so the count never goes below zero.
    if (holds_ == 0 || --holds_ > 0) return;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(filter_.get());
    // Delivered from the clock's dispatch, not inside whatever released the hold.
    if (!held_.empty()) {
        replayDue_ = true;
        Changed();
    }
}

void DisplayClock::ReplayInput() {
    replayDue_ = false;
    // A held click may start another hold: what came after it waits again, still first.
    while (!held_.empty() && holds_ == 0) {
        // Taken off the queue before delivery, so a handler that gets back here does not deliver
        // it twice.
        Held h = std::move(held_.front());
        held_.pop_front();
        if (h.receiver) QCoreApplication::sendEvent(h.receiver, h.event.get());
    }
    if (!held_.empty() && holds_ == 0) replayDue_ = true;
}

void DisplayClock::Dispatch(qint64 now, bool frame) {
    for (;;) {
        if (replayDue_ && holds_ == 0) {
            ReplayInput();
            continue;
        }
        auto due = calls_.end();
        // The strict comparison leaves ties to the lower id, the one asked for first: of 3 at 50,
        // 5 at 20 and 6 at 20, the order is 5, 6, 3.
        for (auto it = calls_.begin(); it != calls_.end(); ++it)
            if (it->second.at <= now && (due == calls_.end() || it->second.at < due->second.at)) due = it;
        if (due == calls_.end()) break;
        // Removed before it runs, so the callback may freely ask for or cancel calls. One that
        // repeats itself must ask for a time after now, or this loop does not end.
        Call call = std::move(due->second);
        calls_.erase(due);
        if (!call.hasContext || call.context) call.fn();
    }
    if (frame) {
        // The ids are fixed beforehand: a callback added during this frame waits for the next.
        std::vector<Id> ids;
        ids.reserve(frames_.size());
        for (const auto& [id, f] : frames_)
            ids.push_back(id);
        for (Id id : ids) {
            auto it = frames_.find(id);
            if (it == frames_.end()) continue; // cancelled by an earlier one
            if (it->second.hasContext && !it->second.context) {
                frames_.erase(it);
                continue;
            }
            const std::function<void(qint64)> fn = it->second.fn; // it may cancel itself
            fn(now);
        }
    }
    Changed();
}

void ManualClock::Advance(qint64 ms) {
    const qint64 end = now_ + std::max<qint64>(0, ms);
    Dispatch(now_, false);
    while (now_ < end) {
        qint64 next = end;
        bool frame = false;
        if (WantsFrames()) {
            // The next multiple of frameMs after now_: from 10, Advance(30) with 16 ms frames
            // stops at 16, 32 and 40, the last without a frame.
            const qint64 f = (now_ / frameMs + 1) * frameMs;
            if (f <= next) {
                next = f;
                frame = true;
            }
        }
        // A call at the very time of a frame does not split the step; Dispatch runs it before the
        // frame callbacks.
        if (const auto call = NextCall(); call && *call > now_ && *call < next) {
            next = *call;
            frame = false;
        }
        now_ = next;
        if (frame) ++frames;
        Dispatch(now_, frame);
    }
}

void ManualClock::FrameAt(qint64 at) {
    Dispatch(now_, false);
    while (const auto call = NextCall()) {
        if (*call > at) break;
        now_ = std::max(now_, *call);
        Dispatch(now_, false);
    }
    // A time already passed draws its frame at now_, as display time never runs backwards.
    now_ = std::max(now_, at);
    ++frames;
    Dispatch(now_, true);
}

bool ManualClock::AdvanceToNextCall(qint64 limit) {
    const auto call = NextCall();
    if (!call) return false;
    // An overdue call gives 0, which still runs it. True means that a call was waiting, not that
    // it ran: one 90000 ms away is still waiting after a limit of 60000.
    Advance(std::clamp<qint64>(*call - now_, 0, limit));
    return true;
}

} // namespace platform
