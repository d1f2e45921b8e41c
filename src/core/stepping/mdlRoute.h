#pragma once

#include "core/stepping/FareFile.h"
#include "core/stepping/RouteProfile.h"
#include "core/stepping/StopRecord.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace platform {
class Host;
}

namespace mdlRoute {
// The highest section a route set takes: the last row is never where a run starts.
constexpr int MaxSection = FareFile::MaxRecords - 1;
}

// The loaded route: the stop table and the four values that go with it. The session
// holds one for the whole run; the route set loads it and the data step moves through it.
struct RouteState {
    std::array<StopRecord, FareFile::MaxRecords + 1> StopTable{}; // rows 1 to 301; row 0 unused
    int16_t StopCount = 0;
    int16_t CurStop = 0; // zero-based: the row shown is CurStop + 1
    int16_t SectionNo = 0;
    QString RouteNo;
    // This run's folder of fare and broadcast data (the command line's --routes), in place of
    // the options' folders; empty: the options' own.
    QString RunFolder;
    // The loaded route's profile (N.route.json beside its fare file), read by every completed
    // load; empty where the route has none or it could not be read.
    RouteProfile Profile;

    // Ticket numbers the loaded route uses, 1 to 150: the profile's count where it gives one,
    // else the board's fifty. Columns 1 to Tickets() of a row are the fares of those tickets.
    int Tickets() const {
        const int t = Profile.tickets();
        return t > 0 ? t : 50;
    }

    // The row shown now.
    const StopRecord& CurrentRow() const { return StopTable[static_cast<size_t>(CurStop) + 1]; }
};

namespace mdlRoute {

// Empties rows `fromRow` to 301 (every row by default). A row's text keeps its buffer
// for the next load where nothing else holds it.
void ClearStopTable(RouteState& route, int fromRow = 1);

// Column 1 is the name, 2 the ticket number, 3 to 152 the data columns 1 to 150.
// A row or column out of range raises the subscript error (9); a number that does
// not fit 16 bits raises overflow (6).
void SetStopCell(RouteState& route, int row, int col, const QString& value);
void SetStopCell(RouteState& route, int row, int col, int value);

// A whole row from its record, as setting its cells 1 to 152 in turn leaves it: the load's
// way, the name decoded into the row's own text (no allocation where it has room).
void SetStopRow(RouteState& route, int row, const FareFile::RecordView& record);

// Runs with the broadcast folder and base name once the fare file has loaded (never
// for a refused route); the announcement tape's loader.
using BroadcastLoader = std::function<void(const QString& folder, const QString& baseName)>;

// Loads the fare data file of RouteNo, checked against SectionNo. Returns true when
// the load completed; otherwise one message box has been shown and nothing changed; its
// details name the file looked for.
bool LoadRouteData(platform::Host& host, RouteState& route, const QString& fareFolder,
                   const QString& broadcastFolder, const BroadcastLoader& loader);

// The file's base name: the leading number of the route text as a plain integer.
QString BaseName(const QString& routeNo);

// A folder text with the platform's separator appended unless empty or already there.
QString WithSeparator(const QString& folder);

// Messages of the load, exactly as shown.
extern const QString MsgNoData;
extern const QString MsgCountZero;
extern const QString MsgSectionTooLarge;

// The warning of a load whose profile cannot be read (the route loads as without one).
QString ProfileUnreadableText(const QString& fileName, const QString& why);

} // namespace mdlRoute
