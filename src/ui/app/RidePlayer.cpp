/*
 * Turns a route into a timed list of panel button presses and carries them out one by one on the
 * display clock. The panel's signal that a stop is shown leads to reading the route's profile;
 * PlanRide then works out the presses without touching the panel, and Start stores them. From
 * there PressNext keeps itself going: it runs the press next in line or waits, and books its own
 * next call until the list is used up. Planned times count from the ride's start, so startMs_ has
 * to be set before the first PressNext.
 */
#include "ui/app/RidePlayer.h"

#include "core/platform/Host.h"
#include "core/stepping/PanelActions.h"
#include "core/stepping/RouteProfile.h"
#include "core/stepping/mdlRoute.h"
#include "ui/settings/frmOption.h"
#include "ui/sound/mdlKz_Tape.h"
#include "ui/stepping/frmCtl.h"

#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// How often a press that must wait (an announcement still speaking, the panel busy) looks again.
constexpr int RetryMs = 100;
// A tape press may first play its sound and only then speak: the next press gives it this long.
constexpr int AfterTapePressMs = 500;

void Say(const QString& text) {
    std::fputs(qUtf8Printable(text + u'\n'), stderr);
}

} // namespace

RidePlayer::RidePlayer(platform::Host& host, frmCtl& ctl, const frmOption& settings, Options options,
                       QObject* parent)
    : QObject(parent), host_(host), ctl_(ctl), settings_(settings), options_(options) {}

void RidePlayer::CallAfter(qint64 ms) {
    platform::DisplayClock& clock = host_.Clock();
    clock.CallAt(clock.Now() + ms, this, [this] { PressNext(); });
}

RidePlayer::~RidePlayer() = default;

RidePlayer::Plan RidePlayer::PlanRide(int firstRow, int stopCount, const std::vector<int16_t>& stepFlags,
                                      int tapePos, const std::optional<RouteProfile>& profile,
                                      const Options& options) {
    Plan plan;
    // The speed divides every time below, so zero or a negative one counts as 1.
    const double speed = options.speed > 0 ? options.speed : 1;
    // Seconds from the ride's start of each row's departure and arrival.
    std::vector<double> departure(static_cast<size_t>(std::max(stopCount, 0)) + 2, 0.0);
    std::vector<double> arrival(departure.size(), 0.0);
    bool timed = false;
    if (profile && firstRow < stopCount) {
        timed = true;
        // Rows count from 1, the profile's stops from 0. A stop with only one of its two times
        // uses that one for both, so its arrival and departure coincide.
        const auto at = [&](int row, bool leaving) -> std::optional<int> {
            if (row < 1 || static_cast<size_t>(row) > profile->stops.size()) return std::nullopt;
            const RouteProfile::Stop& s = profile->stops[static_cast<size_t>(row - 1)];
            const QString first = leaving ? s.departure() : s.arrival();
            const QString other = leaving ? s.arrival() : s.departure();
            if (std::optional<int> t = RouteProfile::Seconds(first)) return t;
            return RouteProfile::Seconds(other);
        };
        const std::optional<int> start = at(firstRow, false);
        int last = start.value_or(0);
        for (int row = firstRow; row <= stopCount && timed; ++row) {
            // Nobody leaves the terminus, so its arrival stands in for the departure; the ride's
            // time zero is the first stop's arrival, where it has one.
            const std::optional<int> leaves = row < stopCount ? at(row, true) : at(row, false);
            const std::optional<int> arrives = row > firstRow ? at(row, false) : start;
            // Times must never run backwards. A missing start is caught here on the first row,
            // before *start is read below.
            if (!leaves || !arrives || *arrives < last || *leaves < *arrives) {
                plan.note = tr("the route profile has no time, or one earlier than the stop before, at "
                               "stop %1: the ride steps every %2 s.")
                                .arg(row)
                                .arg(options.intervalSeconds / speed);
                // One bad row drops the profile for the whole ride; the rows already filled in are
                // overwritten by the interval times.
                timed = false;
                break;
            }
            arrival[static_cast<size_t>(row)] = (*arrives - *start) / speed;
            departure[static_cast<size_t>(row)] = (*leaves - *start) / speed;
            last = *leaves;
        }
    }
    if (!timed) {
        // With 10 s at speed 2 the interval is 5 s: the first stop is left at 5 s, the second
        // reached at 7.5 s and left at 10 s.
        const double interval = options.intervalSeconds / speed;
        for (int row = firstRow; row <= stopCount; ++row) {
            const double k = row - firstRow;
            departure[static_cast<size_t>(row)] = (k + 1) * interval;
            // Halfway between the stop's departure and the next's, the bus is at the stop.
            arrival[static_cast<size_t>(row)] = row == firstRow ? 0 : (k + 0.5) * interval;
        }
    }
    const auto ms = [](double seconds) { return static_cast<qint64>(std::llround(seconds * 1000)); };
    // Index 0 is a filler, so a list holding just that gives 0 records and every step becomes a
    // DataStep.
    const int count = static_cast<int>(stepFlags.size()) - 1;
    int pos = tapePos + 1;
    const auto steps = [&](int p) { return stepFlags[static_cast<size_t>(p)] == 1; };
    // The opening records, at the first stop.
    for (; pos <= count && !steps(pos); ++pos)
        plan.presses.push_back({0, PanelAction::TapeNext});
    // At the top of each round pos is at a stepping record or past the last one. With flags 0, 1,
    // 0, 1 for records 1 to 4 and three stops, record 1 plays at once, 2 at the first departure, 3
    // at the second stop's arrival and 4 at its departure.
    for (int row = firstRow; row < stopCount; ++row) {
        if (pos <= count && steps(pos)) {
            plan.presses.push_back({ms(departure[static_cast<size_t>(row)]), PanelAction::TapeNext});
            // The records that follow without a step are for the stop the board now shows.
            for (++pos; pos <= count && !steps(pos); ++pos)
                plan.presses.push_back({ms(arrival[static_cast<size_t>(row) + 1]), PanelAction::TapeNext});
        } else {
            // The records have run out before the terminus: the remaining stops are stepped
            // without them.
            plan.presses.push_back({ms(departure[static_cast<size_t>(row)]), PanelAction::DataStep});
        }
    }
    return plan;
}

void RidePlayer::StartAtNextStopShown() {
    // Whichever comes first: the route set's first stop, or its refusal.
    auto shown = std::make_shared<QMetaObject::Connection>();
    // Both handlers share the two connections, so whichever runs first cuts both and the ride
    // starts, or is refused, only once.
    auto refused = std::make_shared<QMetaObject::Connection>();
    *shown = connect(&ctl_, &frmCtl::StopShown, this, [this, shown, refused] {
        disconnect(*shown);
        disconnect(*refused);
        host_.Clock().CallAt(host_.Clock().Now(), this, [this] { LoadProfileAndStart(); });
    });
    *refused = connect(&ctl_, &frmCtl::RouteSetRefused, this, [this, shown, refused] {
        disconnect(*shown);
        disconnect(*refused);
        finished_ = true;
        if (atRefused) atRefused();
    });
}

void RidePlayer::LoadProfileAndStart() {
    const RouteState& route = ctl_.route();
    const QString folder =
        mdlRoute::WithSeparator(route.RunFolder.isEmpty() ? settings_.fareFolder() : route.RunFolder);
    const QString path =
        RouteProfile::PathFor(folder + mdlRoute::BaseName(route.RouteNo) + QStringLiteral(".hy3"));
    // Stays empty when the file is missing, unreadable or malformed, and the ride then steps at
    // the interval; only a missing file goes unreported.
    std::optional<RouteProfile> profile;
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        QString why;
        if (!file.open(QIODevice::ReadOnly))
            Say(tr("--play: %1 cannot be read (%2): the ride steps at the interval.").arg(path, file.errorString()));
        else if (!(profile = RouteProfile::Read(file.read(1 << 24), &why)))
            Say(tr("--play: %1 is not a route profile (%2): the ride steps at the interval.").arg(path, why));
    }
    Start(profile);
}

void RidePlayer::Start(const std::optional<RouteProfile>& profile) {
    std::vector<int16_t> flags(1, 0);
    // Broadcast data the panel cannot speak (no speech engine) leaves the ride to the data steps.
    const QPushButton* tapeNext = ctl_.ActionButton(PanelAction::TapeNext);
    const TapeState& tape = ctl_.tape();
    if (mdlKz_Tape::GetTapeCount(tape) > 0 && tapeNext && tapeNext->isEnabled())
        for (int p = 1; p <= mdlKz_Tape::GetTapeCount(tape); ++p)
            flags.push_back(mdlKz_Tape::GetStepFlag(tape, p));
    const RouteState& route = ctl_.route();
    // CurStop + 1 is the row now shown, counted from 1 as PlanRide expects.
    const Plan plan =
        PlanRide(route.CurStop + 1, route.StopCount, flags, mdlKz_Tape::GetTapePos(tape), profile, options_);
    if (!plan.note.isEmpty()) Say(QStringLiteral("--play: ") + plan.note);
    presses_ = plan.presses;
    next_ = 0;
    finished_ = false;
    startMs_ = host_.Clock().Now();
    PressNext();
}

void RidePlayer::PressNext() {
    if (next_ >= presses_.size()) {
        // Without a quit to perform the ride is over as soon as the last press is made, even if
        // its announcement still speaks.
        if (!options_.quitAtEnd || !atEnd) {
            finished_ = true;
            return;
        }
        // The last announcement is heard to its end.
        if (mdlKz_Tape::Speaking(ctl_.tape())) {
            CallAfter(RetryMs);
            return;
        }
        finished_ = true;
        atEnd();
        return;
    }
    const Press press = presses_[next_];
    // Measured from the ride's start, not from the last press, so a delay is caught up: a press
    // due at 5 s but held until 7 s leaves one due at 10 s on time, and one due at 6 s follows as
    // soon as it can.
    const qint64 wait = startMs_ + press.atMs - host_.Clock().Now();
    if (wait > 0) {
        CallAfter(wait);
        return;
    }
    const QPushButton* button = ctl_.ActionButton(press.action);
    // A driver waits for the announcement, and for a button that is off (the display cleared).
    if (mdlKz_Tape::Speaking(ctl_.tape()) || (button && !button->isEnabled())) {
        CallAfter(RetryMs);
        return;
    }
    ctl_.RunAction(press.action);
    ++next_;
    // Even after 0 ms the next press goes through all the checks above again.
    CallAfter(press.action == PanelAction::TapeNext ? AfterTapePressMs : 0);
}
