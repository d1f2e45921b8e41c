#pragma once

#include "gtfs/GtfsMessage.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class GtfsSource;

// One trip of a feed, as a list of trips shows it.
struct GtfsTripInfo {
    QString tripId;
    QString routeId;
    QString routeName; // route_short_name and route_long_name, either or both
    QString headsign;
    QString firstStopName;
    QString lastStopName;
    int stopCount = 0;
    QString problem; // why the trip cannot become a route (a stop the feed lacks); empty when it can
};

// One stop_time of a trip, in stop_sequence order.
struct GtfsTripStop {
    QString stopId;
    QString stopName;
    QString reading; // ja-Hrkt reading from translations.txt; empty when the feed has none
    int sequence = 0;
    int pickupType = 0; // 1: no pickup there
    int dropOffType = 0;
    int line = 0;     // line of stop_times.txt
    int nameLine = 0; // where the name stands: line and column of stops.txt
    int nameColumn = 0;
    int readingLine = 0; // and the reading: line and column of translations.txt (0 without one)
    int readingColumn = 0;
};

// A GTFS (GTFS-JP) feed read from a folder or a .zip: the stops, routes, trips,
// stop_times, fares and ja-Hrkt readings that route data is made of. The files are
// read as streams, so a large feed is held only in this compact form.
class GtfsFeed {
public:
    struct OpenResult {
        std::unique_ptr<GtfsFeed> feed; // null when the feed could not be read
        GtfsMessages errors;            // why not; each names file, line and column
        GtfsMessages warnings;          // rows left out and the like; the feed is usable
        bool ok() const { return feed != nullptr; }
    };

    // `path` is a folder holding the .txt files or a .zip of them.
    static OpenResult Open(const QString& path);
    // The same from files given some other way (the source is read, not kept).
    static OpenResult Open(GtfsSource& source);

    ~GtfsFeed();

    // Every trip (or those of one route), sorted by route_id then trip_id.
    std::vector<GtfsTripInfo> Trips(const QString& routeId = QString()) const;
    bool HasRoute(const QString& routeId) const;
    bool HasTrip(const QString& tripId) const;
    std::optional<GtfsTripInfo> Trip(const QString& tripId) const;

    // The trip's stop_times in stop_sequence order (a stop visited twice is there twice).
    std::vector<GtfsTripStop> TripStops(const QString& tripId) const;

    // The price from one stop to another on the trip's route: the route's own rule for
    // the two stops' zones (zone_id, else stop_id), else a rule without route_id.
    // Empty origin_id or destination_id in a rule matches any zone, after the exact
    // pair. Empty when no rule applies.
    std::optional<int> Fare(const QString& tripId, const QString& fromStopId, const QString& toStopId) const;

    // Every fare between the trip's rows at once: element a * n + r is the fare from
    // row a to row r (0-based, n rows as TripStops gives them).
    std::vector<std::optional<int>> TripFares(const QString& tripId) const;

    // Internal tables; opaque to callers.
    struct Data;

private:
    explicit GtfsFeed(std::unique_ptr<Data> data);
    std::unique_ptr<Data> d;
};
