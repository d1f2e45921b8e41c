#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Host;
}

class frmCtl;
class frmOption;
class RouteProfile;
enum class PanelAction;

// A ride that plays itself (faravel --play): from the stop the route set shows to the
// terminus, it presses the panel's buttons as a driver would. With broadcast data it
// presses the tape's 送り for each record in turn (a record that steps the board does
// so at the stop's departure); without, it presses データ送り. Each press waits until the
// announcement before it has ended and the button can be pressed.
class RidePlayer : public QObject {
    Q_OBJECT
public:
    struct Options {
        double intervalSeconds = 10; // between departures where the profile has no times
        double speed = 1;            // the ride's times run this many times faster
        bool quitAtEnd = false;
    };

    // One press of the ride, at its time in milliseconds from the ride's start.
    struct Press {
        qint64 atMs;
        PanelAction action;
        bool operator==(const Press&) const = default;
    };

    // The ride runs on the display clock, so a recorder stepping it renders the ride as it plays.
    // The route comes from the panel, its folder from the options.
    RidePlayer(platform::Host& host, frmCtl& ctl, const frmOption& settings, Options options,
               QObject* parent = nullptr);
    ~RidePlayer() override;

    // The ride starts when the panel next shows a stop (the route set's end).
    void StartAtNextStopShown();
    // The ride from the stop shown now, with `profile`'s times where every stop of it has them.
    void Start(const std::optional<RouteProfile>& profile);
    bool Finished() const { return finished_; }

    // The presses of a ride from row `firstRow` to `stopCount`, with `tape`'s step flags
    // (index 0 unused; empty: no broadcast data) from record `tapePos` + 1 on, and the
    // stops' departure and arrival seconds (empty where unknown, or none at all).
    struct Plan {
        std::vector<Press> presses;
        QString note; // why the times were not used, for the terminal; empty when they were
    };
    static Plan PlanRide(int firstRow, int stopCount, const std::vector<int16_t>& stepFlags, int tapePos,
                         const std::optional<RouteProfile>& profile, const Options& options);

    // Runs at the terminus when the options ask to quit: the panel's quit sequence.
    std::function<void()> atEnd;
    // Runs when the route set the ride waits for is refused: there is nothing to ride.
    std::function<void()> atRefused;

private:
    void PressNext();
    void CallAfter(qint64 ms);
    void LoadProfileAndStart();

    platform::Host& host_;
    frmCtl& ctl_;
    const frmOption& settings_;
    Options options_;
    std::vector<Press> presses_;
    size_t next_ = 0;
    qint64 startMs_ = 0;
    bool finished_ = false;
};
