#pragma once

#include "core/gtfs/GtfsFeed.h"
#include "core/gtfs/GtfsMessage.h"
#include "core/sound/TapeFile.h"
#include "core/stepping/RouteProfile.h"
#include "core/stepping/StopRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A trip of a feed turned into the simulator's route data: the fare data file's rows
// and the announcement tape's broadcast data.
namespace GtfsRoute {

// A route's ticket numbers; past the board's fifty the profile says how many (`tickets`).
constexpr int MaxTickets = 150;

struct Options {
    bool perStop = false; // every row where passengers board (but the last) starts a ticket of its own
    QStringList fareIds;  // only these fares of fare_attributes.txt; empty: all, the lowest where several apply
    QStringList childFareIds; // a child's fares of their own (never an adult's): the profile's child table
};

struct Result {
    std::vector<StopRecord> rows;          // row 1 first; names, TicketNo and Cols 1 to 150
    std::vector<TapeRecord> announcements; // record 1 first
    std::vector<QString> readings;         // each row's ja-Hrkt reading, empty where the feed has none
    RouteProfile profile; // the readings, names in other languages and the headsign as destination
    std::vector<int> ticketFirstRow;       // ticket k (index k - 1) is first handed out at this row (1-based)
    int ticketCount = 0;
    int lowestFare = 0;
    std::vector<GtfsFareClass> fareClasses; // every fare that applies between the trip's stops
    GtfsMessages warnings; // e.g. pairs of stops without a fare (their cells are 0), one a cause
    GtfsMessages errors;   // any error refuses the trip: nothing is to be written
    bool ok() const { return errors.empty(); }
};

// Converts one trip. Refuses (errors) an unknown trip, more than 301 rows (known from
// the trip's count, before its rows are gathered), more than 150 tickets, a fare not in
// yen, and a name or announcement that code page 932 or the files cannot hold.
Result Convert(const GtfsFeed& feed, const QString& tripId, const Options& options = {});

// The file bytes of a converted trip (only for ok() results).
QByteArray FareFileBytes(const Result& result);
QByteArray BroadcastFileBytes(const Result& result);

// "123.hy3" and "123tp.csv" for route number "00123", as the route set names them.
QString FareFileName(const QString& routeNumber);
QString BroadcastFileName(const QString& routeNumber);

// Writes both files (and the profile N.route.json when it holds anything) into `folder` (made when missing) for the route number (1 to 5
// digits) as one save (platform::SaveTogether): a full disk or a kill leaves both old
// or, once the route is next opened, both new. Writes nothing when `result` holds
// errors; returns what went wrong, empty on success. `nothingWritten`, where given, says
// whether a failed write left both files as they were.
GtfsMessages Write(const Result& result, const QString& folder, const QString& routeNumber,
                   bool* nothingWritten = nullptr);

} // namespace GtfsRoute
