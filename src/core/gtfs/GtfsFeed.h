#pragma once

#include "core/gtfs/GtfsMessage.h"
#include "core/gtfs/GtfsSource.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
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
    QString routeShortName;
    QString headsign;
    QString headsignReading; // its ja-Hrkt reading from translations.txt, when there is one
    QMap<QString, QString> headsignNames; // in other languages ("en", "zh-Hans", "zh-Hant", "ko")
    QString firstStopId, lastStopId;
    QString firstStopName;
    QString lastStopName;
    QString firstDeparture; // departure (else arrival) time at the first stop, "07:15:00"; may be empty
    int stopCount = 0;      // its stop_times rows, whether kept or not
    bool stopCountAtLeast = false; // reading one trip stops past what a route holds: at least stopCount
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
    int64_t line = 0;     // line of stop_times.txt
    int64_t nameLine = 0; // where the name stands: line and column of stops.txt
    int nameColumn = 0;
    int64_t readingLine = 0; // and the reading: line and column of translations.txt (0 without one)
    int readingColumn = 0;
    QMap<QString, QString> names; // the name in other languages ("en", "zh-Hans", "zh-Hant", "ko")
    QString arrival, departure;   // "HH:MM:SS" as the route profile keeps them; empty where the row has none
};

// A fare that applies between stops of a trip: its fare_id and price.
struct GtfsFareClass {
    QString fareId;
    int price = 0;
    bool operator==(const GtfsFareClass&) const = default;
};

// The fares of GTFS Fares v2 (fare_products.txt with rider_categories.txt and fare_media.txt,
// matched to a trip's legs by fare_leg_rules.txt and stop_areas.txt) between the rows of
// one trip, a * n + r as GtfsTripFares: the adult's fare paid in cash (no fare medium, a
// paper ticket, or none named), the child's in cash, and the adult's and the child's by a
// transit IC card (fare_media_type 2). Empty where nothing applies; `used` false for a feed
// without them. Rules of certain hours (timeframes.txt) are those that hold the trip's
// departure from its first stop, on the days it runs.
struct GtfsTripFaresV2 {
    bool used = false;
    std::vector<std::optional<int>> adult, child, ic, childIc;
    GtfsMessages warnings; // how the trip's hours were judged, where that needs saying
    // The first row the trip reaches in other timeframes than it left in (-1 none), and the times.
    int crossingRow = -1;
    QString departure, crossingTime;
};

// Every fare between the rows of one trip, and what the conversion needs to say about them.
struct GtfsTripFares {
    std::vector<std::optional<int>> fares; // a * n + r: from row a to row r (0-based)
    bool routeHasRules = false;            // any rule of fare_rules.txt applies to the trip's route
    std::vector<char> zoned;               // per row: its stop's zone appears in such a rule
    // Pairs for which several fares of different prices apply (the lowest is taken),
    // the first of them and what was found there.
    int severalPairs = 0;
    int severalFrom = -1, severalTo = -1;
    std::vector<GtfsFareClass> severalFound;
    std::vector<GtfsFareClass> classes; // every fare that applies to some pair, by fare_id
    GtfsMessages errors;                // a fare the board cannot show (not in yen)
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
        bool cancelled = false;
        bool ok() const { return feed != nullptr; }
    };

    struct Options {
        // Which stop_times rows are kept: every trip's, one trip's, or none (the trips'
        // summaries, which a list needs, are made in every case). A trip keeps at most
        // one row more than a route holds, so its refusal still knows its count.
        enum class Rows { All, OneTrip, None } rows = Rows::All;
        QString trip; // for OneTrip
        int64_t entryLimit = GtfsSource::DefaultEntryLimit;
        size_t recordLimit = size_t{1} << 20; // bytes of one record
        // Told the bytes read so far and the feed's total (-1 unknown) as it is read;
        // returning false cancels the reading (OpenResult::cancelled).
        std::function<bool(int64_t done, int64_t total)> progress;
    };
    struct FareChoice {
        QStringList fareIds; // only these fare_ids; empty: every fare
        QStringList exceptIds; // and never these (a child's fares of their own)
    };

    // `path` is a folder holding the .txt files or a .zip of them.
    static OpenResult Open(const QString& path, const Options& options);
    static OpenResult Open(const QString& path);
    // The same from files given some other way (the source is read, not kept).
    static OpenResult Open(GtfsSource& source, const Options& options);
    static OpenResult Open(GtfsSource& source);

    ~GtfsFeed();

    // Every trip (or those of one route), sorted by route_id then trip_id.
    std::vector<GtfsTripInfo> Trips(const QString& routeId = QString()) const;
    bool HasRoute(const QString& routeId) const;
    bool HasTrip(const QString& tripId) const;
    std::optional<GtfsTripInfo> Trip(const QString& tripId) const;
    // Why a trip of trips.txt is not among the feed's trips; empty when it is or when
    // trips.txt has no such trip.
    QString LeftOut(const QString& tripId) const;
    // Why the feed has no trip at all; empty when it has one.
    QString NoTripsReason() const;
    // Whether fare_attributes.txt has the fare.
    bool HasFare(const QString& fareId) const;

    // The trip's stop_times in stop_sequence order (a stop visited twice is there twice).
    std::vector<GtfsTripStop> TripStops(const QString& tripId) const;

    // The price from one stop to another on the trip's route: the route's own rule for
    // the two stops' zones (zone_id, else stop_id), else a rule without route_id.
    // Empty origin_id or destination_id in a rule matches any zone, after the exact
    // pair. Empty when no rule applies.
    std::optional<int> Fare(const QString& tripId, const QString& fromStopId, const QString& toStopId) const;

    // Every fare between the trip's rows at once: element a * n + r is the fare from
    // row a to row r (0-based, n rows as TripStops gives them).
    GtfsTripFares TripFares(const QString& tripId, const FareChoice& choice = {}) const;
    // The trip's fares of GTFS Fares v2, where the feed has them.
    GtfsTripFaresV2 TripFaresV2(const QString& tripId) const;
    // Whether fare_attributes.txt gave any fare.
    bool HasFaresV1() const;

    // Internal tables; opaque to callers.
    struct Data;

private:
    explicit GtfsFeed(std::unique_ptr<Data> data);
    std::unique_ptr<Data> d;
};
