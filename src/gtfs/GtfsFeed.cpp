/*
 * Loads the text tables of a transit feed into memory and answers questions about its trips, stops
 * and fares. Open() lets a Loader fill a Data object table by table, turning ids into positions in
 * vectors, and wraps it in a GtfsFeed only if no error was collected. The order of the tables
 * matters, as later ones refer to ids of earlier ones. A row that is merely unusable is left out
 * with a warning. After loading, the queries only read Data.
 */
#include "gtfs/GtfsFeed.h"

#include "gtfs/GtfsCsv.h"
#include "gtfs/GtfsSource.h"

#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

// The tables of the feed. Ids are kept as raw UTF-8 bytes, and the tables refer to each other by
// position in these vectors, so stops, routes and trips must not be reordered or erased once their
// index is filled.
struct GtfsFeed::Data {
    struct Stop {
        QByteArray id;
        QString name;
        QString reading;
        int zone = 0;
        // Where the name and the reading were found, for later messages. The reading's line and
        // column stay 0 when the stop has no reading.
        int nameLine = 0, nameColumn = 0, readingLine = 0, readingColumn = 0;
    };
    struct Route {
        QByteArray id;
        QString name;
    };
    struct Trip {
        QByteArray id;
        int route = 0;
        QString headsign;
        // The message about the first row whose stop is unknown; empty when there was no such row.
        // The trip stays in the list either way.
        QString problem;
        // end is one past the last row. A trip without rows keeps 0 and 0, an empty range.
        uint32_t begin = 0, end = 0; // range in stopTimes
    };
    struct StopTime {
        int32_t trip, stop, sequence, line;
        // One byte is enough, because the loader accepts only 0 to 3 here.
        int8_t pickup, dropOff;
    };

    std::vector<Stop> stops;
    std::vector<Route> routes;
    std::vector<Trip> trips;
    std::vector<StopTime> stopTimes; // sorted by trip, then stop_sequence
    QHash<QByteArray, int> stopIndex, routeIndex, tripIndex;
    QHash<QByteArray, int> zoneIndex;        // zone 0 is "any zone"
    std::unordered_map<uint64_t, int> fares; // key(route + 1 or 0, origin, destination) -> lowest price

    // Packs three numbers into one: 21 bits for the destination, 21 for the origin and the route
    // above them. key(1, 2, 3) is 2^42 + 2 * 2^21 + 3. A zone number of 2^21 or more would run
    // into its neighbour, which is why the loader checks MaxZones.
    static uint64_t key(int routePlusOne, int origin, int destination) {
        return (static_cast<uint64_t>(routePlusOne) << 42) | (static_cast<uint64_t>(origin) << 21) |
               static_cast<uint64_t>(destination);
    }
    // Numbers zone names from 1 in the order they are first met. An unseen name is added, not
    // refused, so this also changes the table when called for a fare rule.
    int zone(std::string_view name) {
        if (name.empty()) return 0;
        auto it =
            zoneIndex.constFind(QByteArray::fromRawData(name.data(), static_cast<qsizetype>(name.size())));
        if (it != zoneIndex.cend()) return it.value();
        const int z = static_cast<int>(zoneIndex.size()) + 1;
        // The key must be a real copy here: name may point into the CSV reader's record, which the
        // next row overwrites. The lookup above can borrow it.
        zoneIndex.insert(QByteArray(name.data(), static_cast<qsizetype>(name.size())), z);
        return z;
    }
    // Finds the price by trying the most specific rule first. For route 4 from zone 2 to zone 3
    // the keys are (5,2,3), (5,2,0), (5,0,3), (5,0,0), and then the same four with 0 for the
    // route. The first hit counts, even if a later one is cheaper, so a rule for the route with
    // open zones goes before a general rule naming both zones.
    std::optional<int> fare(int route, int origin, int destination) const {
        for (int r : {route + 1, 0}) {
            for (auto [o, d] : {std::pair{origin, destination}, {origin, 0}, {0, destination}, {0, 0}}) {
                auto it = fares.find(key(r, o, d));
                if (it != fares.end()) return it->second;
            }
        }
        return std::nullopt;
    }
    GtfsTripInfo info(const Trip& t) const {
        GtfsTripInfo i;
        i.tripId = QString::fromUtf8(t.id);
        i.routeId = QString::fromUtf8(routes[static_cast<size_t>(t.route)].id);
        i.routeName = routes[static_cast<size_t>(t.route)].name;
        i.headsign = t.headsign;
        i.stopCount = static_cast<int>(t.end - t.begin);
        i.problem = t.problem;
        // Without rows there is no first or last stop, and both names stay empty.
        if (t.end > t.begin) {
            i.firstStopName = stops[static_cast<size_t>(stopTimes[t.begin].stop)].name;
            i.lastStopName = stops[static_cast<size_t>(stopTimes[t.end - 1].stop)].name;
        }
        return i;
    }
};

namespace {

constexpr int MaxMessagesPerFile = 50;
// The largest number that fits the 21 bits key() gives a zone.
constexpr int MaxZones = (1 << 21) - 1;

// Makes a copy, for ids that are stored or outlive the current record.
QByteArray bytes(std::string_view s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
// Borrows the characters without copying. Good for a lookup while the record is current, but not
// as a stored key.
QByteArray view(std::string_view s) {
    return QByteArray::fromRawData(s.data(), static_cast<qsizetype>(s.size()));
}
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<long long> wholeNumber(std::string_view s) {
    s = trimmed(s);
    // from_chars does not accept a leading plus sign, so it is taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must fill the whole text: "12a" stops at the a and is refused, as is a number too
    // large for long long.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Reads the feed's files one after another, collecting messages.
class Loader {
public:
    Loader(GtfsSource& source, GtfsFeed::Data& d, GtfsMessages& errors, GtfsMessages& warnings)
        : source_(source), d(d), errors_(errors), warnings_(warnings) {}

    // Trips need the routes, stop times need trips and stops, rules need the prices, and readings
    // are attached to stops already loaded. The optional tables come last, and an error in one of
    // them does not keep the next from being read, so more problems show up in one run.
    void Run() {
        readStops();
        readRoutes();
        readTrips();
        if (!errors_.empty()) return; // stop_times would only repeat them
        readStopTimes();
        if (!errors_.empty()) return;
        readFareAttributes();
        readFareRules();
        readTranslations();
    }

private:
    // Opens a file and reads its header; checks the required columns. Null when
    // the file is missing (an error when `required`) or unusable.
    std::unique_ptr<GtfsCsv> open(const QString& name, bool required,
                                  std::initializer_list<const char*> columns) {
        QString why;
        GtfsSource::Reader reader = source_.OpenFile(name, &why);
        if (!reader) {
            // A reason given by the source means the file could not be opened; no reason is taken
            // as a missing file, which is fine for an optional table.
            if (!why.isEmpty())
                error({name, 0, 0, {}, QStringLiteral("cannot be opened: %1").arg(why)});
            else if (required)
                error({name, 0, 0, {}, QStringLiteral("the feed has no such file; it is required")});
            return nullptr;
        }
        auto csv = std::make_unique<GtfsCsv>(name, std::move(reader));
        perFile_ = 0;
        if (!csv->ReadHeader()) {
            error(*csv->Error());
            return nullptr;
        }
        bool ok = true;
        // The loop does not stop at the first missing column, so one run names them all.
        for (const char* c : columns) {
            if (csv->Column(c) < 0) {
                error({name, 1, 0, {}, QStringLiteral("the column %1 is missing").arg(QLatin1String(c))});
                ok = false;
            }
        }
        return ok ? std::move(csv) : nullptr;
    }
    // Has to follow a Next() loop, which ends in the same way at the end of the file and on a
    // failure. False means the table was cut short.
    bool finished(GtfsCsv& csv) {
        if (csv.Error()) error(withSourceError(*csv.Error()));
        // With 53 messages counted for a file and a limit of 50, the line added says 3 more.
        if (perFile_ > MaxMessagesPerFile)
            warnings_.push_back(
                {csv.FileName(),
                 0,
                 0,
                 {},
                 QStringLiteral("%1 more messages like these").arg(perFile_ - MaxMessagesPerFile)});
        return !csv.Error();
    }
    GtfsMessage withSourceError(GtfsMessage m) const {
        // Recognises a read failure by the exact words GtfsCsv::fill() uses. If that text changes,
        // this one has to change with it, or the source's reason is lost.
        if (!source_.ReadError().isEmpty() && m.text == QLatin1String("the file cannot be read"))
            m.text += QStringLiteral(": ") + source_.ReadError();
        return m;
    }
    void error(const GtfsMessage& m) {
        if (++perFile_ <= MaxMessagesPerFile) errors_.push_back(m);
    }
    void warn(const GtfsMessage& m) {
        if (++perFile_ <= MaxMessagesPerFile) warnings_.push_back(m);
    }

    // A text field as UTF-8; an error when it is not.
    QString text(GtfsCsv& csv, int column) {
        const std::string_view f = csv.Field(column);
        // Stateless makes a field that breaks off inside a character an error too, instead of
        // leaving the decoder waiting for more bytes.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString s = decoder(QByteArrayView(f.data(), static_cast<qsizetype>(f.size())));
        if (decoder.hasError()) error(csv.At(column, QStringLiteral("the text is not UTF-8")));
        // The text is returned even after an error, so the caller can go on with the row and find
        // further problems. An absent column gives an empty text and no error.
        return s;
    }
    // Three outcomes: the number, the caller's `empty` value for a blank field or absent column,
    // or nothing after an error has been reported.
    std::optional<int> smallNumber(GtfsCsv& csv, int column, int lowest, int highest, int empty) {
        const std::string_view f = trimmed(csv.Field(column));
        if (f.empty()) return empty;
        const auto v = wholeNumber(f);
        if (!v || *v < lowest || *v > highest) {
            error(csv.At(column, QStringLiteral("\"%1\" is not a whole number from %2 to %3")
                                     .arg(QString::fromUtf8(bytes(f)))
                                     .arg(lowest)
                                     .arg(highest)));
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }
    std::optional<QByteArray> id(GtfsCsv& csv, int column) {
        // The id is not trimmed: ids are compared byte for byte, so "12" and " 12" are two
        // different ones.
        const std::string_view f = csv.Field(column);
        if (f.empty()) {
            error(csv.At(column, QStringLiteral("the value is empty; it is required")));
            return std::nullopt;
        }
        return bytes(f);
    }

    void readStops() {
        auto csv = open(QStringLiteral("stops.txt"), true, {"stop_id", "stop_name"});
        if (!csv) return;
        // An optional column that is absent becomes -1, for which Field() gives an empty text. The
        // rows below need no special case for it; the other tables rely on this as well.
        const int cId = csv->Column("stop_id"), cName = csv->Column("stop_name"),
                  cZone = csv->Column("zone_id");
        while (csv->Next()) {
            auto sid = id(*csv, cId);
            if (!sid) continue;
            if (d.stopIndex.contains(*sid)) {
                warn(csv->At(cId, QStringLiteral("the stop %1 appears again; the first one is used")
                                      .arg(QString::fromUtf8(*sid))));
                continue;
            }
            GtfsFeed::Data::Stop s;
            s.name = text(*csv, cName);
            s.nameLine = csv->Line();
            s.nameColumn = cName + 1;
            // A stop without a zone gets its own id as the zone name. A fare rule with S1 as its
            // origin_id then applies to the stop S1 even if the feed has no zones.
            const std::string_view z = csv->Field(cZone);
            s.zone =
                d.zone(z.empty() ? std::string_view(sid->constData(), static_cast<size_t>(sid->size())) : z);
            s.id = *sid;
            // The size before push_back is the position the stop is about to get, so these two
            // lines must keep their order.
            d.stopIndex.insert(s.id, static_cast<int>(d.stops.size()));
            d.stops.push_back(std::move(s));
            // Stops before zone numbers can outgrow their bits in key().
            if (d.zoneIndex.size() >= MaxZones) {
                error(csv->At(cId, QStringLiteral("too many stops and zones")));
                return;
            }
        }
        finished(*csv);
    }

    void readRoutes() {
        auto csv = open(QStringLiteral("routes.txt"), true, {"route_id"});
        if (!csv) return;
        const int cId = csv->Column("route_id"), cShort = csv->Column("route_short_name"),
                  cLong = csv->Column("route_long_name");
        while (csv->Next()) {
            auto rid = id(*csv, cId);
            if (!rid) continue;
            if (d.routeIndex.contains(*rid)) {
                warn(csv->At(cId, QStringLiteral("the route %1 appears again; the first one is used")
                                      .arg(QString::fromUtf8(*rid))));
                continue;
            }
            const QString shortName = text(*csv, cShort), longName = text(*csv, cLong);
            GtfsFeed::Data::Route r;
            r.id = *rid;
            // If either name is empty, joining them yields the other alone; otherwise "12" and
            // "Harbour" become "12 Harbour".
            r.name = shortName.isEmpty() || longName.isEmpty() ? shortName + longName
                                                               : shortName + QLatin1Char(' ') + longName;
            d.routeIndex.insert(r.id, static_cast<int>(d.routes.size()));
            d.routes.push_back(std::move(r));
        }
        finished(*csv);
    }

    void readTrips() {
        auto csv = open(QStringLiteral("trips.txt"), true, {"route_id", "trip_id"});
        if (!csv) return;
        const int cRoute = csv->Column("route_id"), cId = csv->Column("trip_id"),
                  cHeadsign = csv->Column("trip_headsign");
        while (csv->Next()) {
            // Both ids are read before the test, so a row lacking both gets both messages.
            auto tid = id(*csv, cId);
            auto rid = id(*csv, cRoute);
            if (!tid || !rid) continue;
            const auto route = d.routeIndex.constFind(*rid);
            // The trip is not indexed, so its rows in stop_times.txt will be left out with
            // warnings as well.
            if (route == d.routeIndex.cend()) {
                warn(csv->At(cRoute, QStringLiteral("routes.txt has no route %1; the trip is left out")
                                         .arg(QString::fromUtf8(*rid))));
                continue;
            }
            if (d.tripIndex.contains(*tid)) {
                warn(csv->At(cId, QStringLiteral("the trip %1 appears again; the first one is used")
                                      .arg(QString::fromUtf8(*tid))));
                continue;
            }
            GtfsFeed::Data::Trip t;
            t.id = *tid;
            t.route = route.value();
            t.headsign = text(*csv, cHeadsign);
            d.tripIndex.insert(t.id, static_cast<int>(d.trips.size()));
            d.trips.push_back(std::move(t));
        }
        finished(*csv);
    }

    // Collects the rows of all trips in file order, then sorts them and gives each trip its range.
    // Trips and stops must be complete by now, since rows are matched against them.
    void readStopTimes() {
        auto csv = open(QStringLiteral("stop_times.txt"), true, {"trip_id", "stop_id", "stop_sequence"});
        if (!csv) return;
        const int cTrip = csv->Column("trip_id"), cStop = csv->Column("stop_id"),
                  cSeq = csv->Column("stop_sequence"), cPickup = csv->Column("pickup_type"),
                  cDropOff = csv->Column("drop_off_type");
        while (csv->Next()) {
            const std::string_view tripField = csv->Field(cTrip), stopField = csv->Field(cStop);
            const auto trip = d.tripIndex.constFind(view(tripField));
            const auto stop = d.stopIndex.constFind(view(stopField));
            // -1 lies outside the allowed range, so a blank stop_sequence can be told from a bad
            // number, which has already been reported. Blank pickup and drop-off types simply
            // count as 0.
            const auto seq = smallNumber(*csv, cSeq, 0, INT32_MAX, -1);
            const auto pickup = smallNumber(*csv, cPickup, 0, 3, 0);
            const auto dropOff = smallNumber(*csv, cDropOff, 0, 3, 0);
            if (!seq || !pickup || !dropOff) continue;
            if (*seq < 0) {
                error(csv->At(cSeq, QStringLiteral("the value is empty; it is required")));
                continue;
            }
            // The trip is checked before the stop, because an unknown stop is recorded on the
            // trip.
            if (trip == d.tripIndex.cend()) {
                warn(csv->At(cTrip, QStringLiteral("trips.txt has no trip %1; the row is left out")
                                        .arg(QString::fromUtf8(bytes(tripField)))));
                continue;
            }
            if (stop == d.stopIndex.cend()) {
                // A trip with a stop we do not know cannot become a route; the others still can.
                const GtfsMessage m = csv->At(
                    cStop,
                    QStringLiteral("stops.txt has no stop %1").arg(QString::fromUtf8(bytes(stopField))));
                QString& problem = d.trips[static_cast<size_t>(trip.value())].problem;
                warn({m.file, m.line, m.column, m.field,
                      m.text + QStringLiteral("; the trip %1 cannot be converted")
                                   .arg(QString::fromUtf8(d.trips[static_cast<size_t>(trip.value())].id))});
                // Only the first unknown stop is kept as the trip's problem; the warnings name the
                // later ones too.
                if (problem.isEmpty()) problem = m.toString();
                continue;
            }
            d.stopTimes.push_back({trip.value(), stop.value(), *seq, csv->Line(),
                                   static_cast<int8_t>(*pickup), static_cast<int8_t>(*dropOff)});
        }
        if (!finished(*csv)) return;
        // Puts the rows of a trip side by side, as the ranges require, in order of travel. Being
        // stable, it leaves rows with equal trip and sequence in file order.
        std::stable_sort(d.stopTimes.begin(), d.stopTimes.end(), [](const auto& a, const auto& b) {
            return a.trip != b.trip ? a.trip < b.trip : a.sequence < b.sequence;
        });
        for (size_t i = 0; i < d.stopTimes.size(); ++i) {
            const auto& st = d.stopTimes[i];
            auto& t = d.trips[static_cast<size_t>(st.trip)];
            // With rows for trips 0, 0 and 2, trip 0 gets the range 0 to 2, trip 2 gets 2 to 3,
            // and trip 1 keeps its empty one.
            if (i == 0 || d.stopTimes[i - 1].trip != st.trip) t.begin = static_cast<uint32_t>(i);
            t.end = static_cast<uint32_t>(i + 1);
            // Two equal numbers leave the order of the stops undecided, so this is an error and
            // not a warning. The message is built by hand because the reader has passed the end
            // and At() would give the wrong line.
            if (i > 0 && d.stopTimes[i - 1].trip == st.trip && d.stopTimes[i - 1].sequence == st.sequence)
                error({csv->FileName(), std::max(st.line, d.stopTimes[i - 1].line), cSeq + 1,
                       QStringLiteral("stop_sequence"),
                       QStringLiteral("the trip %1 has stop_sequence %2 twice (lines %3 and %4)")
                           .arg(QString::fromUtf8(t.id))
                           .arg(st.sequence)
                           .arg(std::min(st.line, d.stopTimes[i - 1].line))
                           .arg(std::max(st.line, d.stopTimes[i - 1].line))});
        }
    }

    // Fills prices_ for readFareRules(). Without this table the feed still loads, but every fare
    // rule is then left out for want of a price.
    void readFareAttributes() {
        auto csv = open(QStringLiteral("fare_attributes.txt"), false, {"fare_id", "price"});
        if (!csv) return;
        const int cId = csv->Column("fare_id"), cPrice = csv->Column("price");
        while (csv->Next()) {
            auto fid = id(*csv, cId);
            if (!fid) continue;
            const std::string_view p = trimmed(csv->Field(cPrice));
            double v = 0;
            const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
            // "230.00" passes as 230 and "230.5" does not. Writing !(v >= 0) instead of v < 0 also
            // refuses "nan", which from_chars can read; infinity fails the upper limit.
            if (p.empty() || ec != std::errc() || end != p.data() + p.size() || !(v >= 0) || v > 32767 ||
                v != std::floor(v)) {
                error(csv->At(cPrice, QStringLiteral("\"%1\" is not a price in whole yen from 0 to 32767")
                                          .arg(QString::fromUtf8(bytes(p)))));
                continue;
            }
            if (prices_.contains(*fid)) {
                warn(csv->At(cId, QStringLiteral("the fare %1 appears again; the first one is used")
                                      .arg(QString::fromUtf8(*fid))));
                continue;
            }
            prices_.insert(*fid, static_cast<int>(v));
        }
        finished(*csv);
    }

    // Turns each usable rule into an entry of `fares`, with 0 for a route or zone the rule leaves
    // open. Its counterpart is Data::fare(), which looks for those zeros.
    void readFareRules() {
        auto csv = open(QStringLiteral("fare_rules.txt"), false, {"fare_id"});
        if (!csv) return;
        const int cId = csv->Column("fare_id"), cRoute = csv->Column("route_id"),
                  cOrigin = csv->Column("origin_id"), cDestination = csv->Column("destination_id"),
                  cContains = csv->Column("contains_id");
        int withContains = 0;
        while (csv->Next()) {
            const std::string_view fid = csv->Field(cId);
            const auto price = prices_.constFind(view(fid));
            if (price == prices_.cend()) {
                warn(csv->At(cId, QStringLiteral("fare_attributes.txt has no fare %1; the rule is left out")
                                      .arg(QString::fromUtf8(bytes(fid)))));
                continue;
            }
            if (!csv->Field(cContains).empty()) {
                // Counted here and reported once at the end, instead of one warning per rule.
                ++withContains;
                continue;
            }
            int routePlusOne = 0;
            const std::string_view rid = csv->Field(cRoute);
            if (!rid.empty()) {
                const auto route = d.routeIndex.constFind(view(rid));
                if (route == d.routeIndex.cend()) {
                    warn(csv->At(cRoute, QStringLiteral("routes.txt has no route %1; the rule is left out")
                                             .arg(QString::fromUtf8(bytes(rid)))));
                    continue;
                }
                // Shifted by one because route position 0 is a real route, while 0 in the key
                // stands for any route.
                routePlusOne = route.value() + 1;
            }
            const int o = d.zone(csv->Field(cOrigin)), dest = d.zone(csv->Field(cDestination));
            // Rules can bring in zone names that no stop has, so the limit is tested again, before
            // the numbers go into key().
            if (d.zoneIndex.size() >= MaxZones) {
                error(csv->At(cOrigin, QStringLiteral("too many stops and zones")));
                return;
            }
            auto [it, inserted] =
                d.fares.try_emplace(GtfsFeed::Data::key(routePlusOne, o, dest), price.value());
            // Several rules may cover the same route and zones; the lowest price stays. With 210
            // first and 180 later, the fare is 180.
            if (!inserted) it->second = std::min(it->second, price.value());
        }
        if (!finished(*csv)) return;
        if (withContains > 0)
            warnings_.push_back({csv->FileName(), 0, 0, QStringLiteral("contains_id"),
                                 QStringLiteral("%1 rules given by contains_id are not used; fares come from "
                                                "origin_id and destination_id")
                                     .arg(withContains)});
    }

    // Adds kana readings to the stops. Two layouts are understood, told apart by their columns:
    // table_name marks one and trans_id the other, and table_name decides if both are there. An
    // unknown layout costs only the readings, so it is a warning.
    void readTranslations() {
        const QString name = QStringLiteral("translations.txt");
        auto csv = open(name, false, {});
        if (!csv) return;
        const bool current = csv->Column("table_name") >= 0;
        const bool first = csv->Column("trans_id") >= 0;
        if (!current && !first) {
            warn({name,
                  1,
                  0,
                  {},
                  QStringLiteral("neither table_name nor trans_id is a column; the readings are not used")});
            return;
        }
        struct Reading {
            QString text;
            int line = 0, column = 0;
        };
        QHash<QByteArray, Reading> byStopId;
        QHash<QString, Reading> byName;
        const int cLang = csv->Column(current ? "language" : "lang"), cText = csv->Column("translation");
        const int cTable = csv->Column("table_name"), cField = csv->Column("field_name"),
                  cRecord = csv->Column("record_id"), cValue = csv->Column("field_value"),
                  cTransId = csv->Column("trans_id");
        if (cLang < 0 || cText < 0) {
            warn({name,
                  1,
                  0,
                  {},
                  QStringLiteral("the column %1 is missing; the readings are not used")
                      .arg(cText < 0 ? QStringLiteral("translation")
                           : current ? QStringLiteral("language")
                                     : QStringLiteral("lang"))});
            return;
        }
        QHash<QString, Reading> byNameCurrent;
        while (csv->Next()) {
            // ja-Hrkt is the language tag for Japanese written in kana; rows in other languages
            // are passed over.
            if (QLatin1String(view(csv->Field(cLang)))
                    .compare(QLatin1String("ja-Hrkt"), Qt::CaseInsensitive) != 0)
                continue;
            if (current) {
                if (csv->Field(cTable) != "stops" || csv->Field(cField) != "stop_name") continue;
                const Reading reading{text(*csv, cText), csv->Line(), cText + 1};
                // A record_id names one stop, so it goes before field_value, which applies to
                // every stop of that name. A row with neither is dropped. insert() replaces, so
                // for a repeated key the last row counts, unlike with repeated stops.
                if (!csv->Field(cRecord).empty())
                    byStopId.insert(bytes(csv->Field(cRecord)), reading);
                else if (!csv->Field(cValue).empty())
                    byNameCurrent.insert(text(*csv, cValue), reading);
            } else {
                byName.insert(text(*csv, cTransId), Reading{text(*csv, cText), csv->Line(), cText + 1});
            }
        }
        if (!finished(*csv)) return;
        for (auto& s : d.stops) {
            // Points into one of the hashes, which must not change inside this loop. The reading
            // for the stop's own id is preferred to one found by name; of the two name tables at
            // most one is filled, depending on the layout.
            const Reading* r = nullptr;
            if (auto it = byStopId.constFind(s.id); it != byStopId.cend())
                r = &it.value();
            else if (auto n = byNameCurrent.constFind(s.name); n != byNameCurrent.cend())
                r = &n.value();
            else if (auto o = byName.constFind(s.name); o != byName.cend())
                r = &o.value();
            if (!r) continue;
            s.reading = r->text;
            s.readingLine = r->line;
            s.readingColumn = r->column;
        }
    }

    GtfsSource& source_;
    GtfsFeed::Data& d;
    GtfsMessages& errors_;
    GtfsMessages& warnings_;
    // Fare id to price in yen. Needed only while loading, so it is kept here and not in Data.
    QHash<QByteArray, int> prices_;
    int perFile_ = 0;
};

// Trip and route ids in the order a person expects: runs of digits by their value.
bool naturalLess(const QByteArray& a, const QByteArray& b) {
    // Walks both ids together. For T2 and T10 the letters match, then the digit runs 2 and 10 are
    // compared as numbers, so T2 comes first, where plain byte order would put T10 first.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i] >= '0' && a[i] <= '9', db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei] >= '0' && a[ei] <= '9')
                ++ei;
            while (ej < b.size() && b[ej] >= '0' && b[ej] <= '9')
                ++ej;
            qsizetype si = i, sj = j;
            // Skips leading zeros but leaves the last digit, so that 000 still compares as 0.
            while (si < ei - 1 && a[si] == '0')
                ++si;
            while (sj < ej - 1 && b[sj] == '0')
                ++sj;
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare digit by digit. Nothing is converted, so a run of any length cannot
            // overflow.
            if (ei - si != ej - sj) return ei - si < ej - sj;
            const int c = std::memcmp(a.constData() + si, b.constData() + sj, static_cast<size_t>(ei - si));
            if (c != 0) return c < 0;
            i = ei;
            j = ej;
        } else {
            // Compared as unsigned, so that the bytes of non-ASCII characters sort after ASCII
            // whether char is signed or not.
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    // Reached by ids that are equal by value, such as 07 and 7. Byte order decides, so two
    // different ids do not count as equal and the sorted order is fixed.
    return a < b;
}

} // namespace

GtfsFeed::GtfsFeed(std::unique_ptr<Data> data) : d(std::move(data)) {}
// Defined here, after Data, because destroying Data needs its full definition.
GtfsFeed::~GtfsFeed() = default;

GtfsFeed::OpenResult GtfsFeed::Open(const QString& path) {
    OpenResult r;
    QString why;
    std::unique_ptr<GtfsSource> source = GtfsSource::Open(path, &why);
    if (!source) {
        r.errors.push_back({path, 0, 0, {}, QStringLiteral("cannot be read as a feed: %1").arg(why)});
        return r;
    }
    // The source is closed when this returns. The feed does not need it afterwards, as all that is
    // stored in Data was copied.
    return Open(*source);
}

GtfsFeed::OpenResult GtfsFeed::Open(GtfsSource& source) {
    OpenResult r;
    auto data = std::make_unique<Data>();
    Loader(source, *data, r.errors, r.warnings).Run();
    // With an error in the list the feed stays null and the half-filled Data is dropped. Warnings
    // alone do not prevent a feed, so callers may get both.
    if (r.errors.empty()) r.feed.reset(new GtfsFeed(std::move(data)));
    return r;
}

// An empty routeId asks for the trips of all routes; an unknown one gives an empty list. Trips
// with a problem are listed too, with its text in their info.
std::vector<GtfsTripInfo> GtfsFeed::Trips(const QString& routeId) const {
    int only = -1;
    if (!routeId.isEmpty()) {
        const auto it = d->routeIndex.constFind(routeId.toUtf8());
        if (it == d->routeIndex.cend()) return {};
        only = it.value();
    }
    std::vector<const Data::Trip*> picked;
    for (const Data::Trip& t : d->trips)
        if (only < 0 || t.route == only) picked.push_back(&t);
    // Sorts pointers and leaves d->trips as it is, since tripIndex and the stop times hold
    // positions in it.
    std::sort(picked.begin(), picked.end(), [this](const Data::Trip* a, const Data::Trip* b) {
        const QByteArray& ra = d->routes[static_cast<size_t>(a->route)].id;
        const QByteArray& rb = d->routes[static_cast<size_t>(b->route)].id;
        if (ra != rb) return naturalLess(ra, rb);
        return naturalLess(a->id, b->id);
    });
    std::vector<GtfsTripInfo> out;
    out.reserve(picked.size());
    for (const Data::Trip* t : picked)
        out.push_back(d->info(*t));
    return out;
}

bool GtfsFeed::HasRoute(const QString& routeId) const {
    return d->routeIndex.contains(routeId.toUtf8());
}

bool GtfsFeed::HasTrip(const QString& tripId) const {
    // Also true for a trip that has a problem or no stops; Trip() tells more.
    return d->tripIndex.contains(tripId.toUtf8());
}

std::optional<GtfsTripInfo> GtfsFeed::Trip(const QString& tripId) const {
    const auto it = d->tripIndex.constFind(tripId.toUtf8());
    if (it == d->tripIndex.cend()) return std::nullopt;
    return d->info(d->trips[static_cast<size_t>(it.value())]);
}

// The stops in order of stop_sequence. An unknown trip gives an empty list, and so does a trip
// without rows; HasTrip() tells them apart. Rows with an unknown stop are missing from the list,
// so check the trip's problem first.
std::vector<GtfsTripStop> GtfsFeed::TripStops(const QString& tripId) const {
    std::vector<GtfsTripStop> out;
    const auto it = d->tripIndex.constFind(tripId.toUtf8());
    if (it == d->tripIndex.cend()) return out;
    const Data::Trip& t = d->trips[static_cast<size_t>(it.value())];
    for (uint32_t i = t.begin; i < t.end; ++i) {
        const Data::StopTime& st = d->stopTimes[i];
        const Data::Stop& s = d->stops[static_cast<size_t>(st.stop)];
        // The values are matched to the members of GtfsTripStop by position, so a change to their
        // order there has to be made here too.
        out.push_back({QString::fromUtf8(s.id), s.name, s.reading, st.sequence, st.pickup, st.dropOff,
                       st.line, s.nameLine, s.nameColumn, s.readingLine, s.readingColumn});
    }
    return out;
}

// Nothing is returned both for an unknown id and when no rule fits. The trip serves only to find
// the route: whether it calls at the two stops, and in which order, is not checked.
std::optional<int> GtfsFeed::Fare(const QString& tripId, const QString& fromStopId,
                                  const QString& toStopId) const {
    const auto t = d->tripIndex.constFind(tripId.toUtf8());
    const auto a = d->stopIndex.constFind(fromStopId.toUtf8());
    const auto b = d->stopIndex.constFind(toStopId.toUtf8());
    if (t == d->tripIndex.cend() || a == d->stopIndex.cend() || b == d->stopIndex.cend()) return std::nullopt;
    return d->fare(d->trips[static_cast<size_t>(t.value())].route,
                   d->stops[static_cast<size_t>(a.value())].zone,
                   d->stops[static_cast<size_t>(b.value())].zone);
}

// Gives the fares between all pairs of the trip's stops as one n by n table, row by row, with the
// boarding stop as the row. With 3 stops, the fare from stop 1 to stop 2, counted from 0, is at 1
// * 3 + 2 = 5. Pairs against the direction of travel and from a stop to itself are looked up as
// well. Positions are those of TripStops(), so a stop served twice has two rows.
std::vector<std::optional<int>> GtfsFeed::TripFares(const QString& tripId) const {
    const auto it = d->tripIndex.constFind(tripId.toUtf8());
    if (it == d->tripIndex.cend()) return {};
    const Data::Trip& t = d->trips[static_cast<size_t>(it.value())];
    const size_t n = t.end - t.begin;
    std::vector<std::optional<int>> out(n * n);
    for (size_t a = 0; a < n; ++a) {
        const int za = d->stops[static_cast<size_t>(d->stopTimes[t.begin + a].stop)].zone;
        for (size_t r = 0; r < n; ++r)
            out[a * n + r] =
                d->fare(t.route, za, d->stops[static_cast<size_t>(d->stopTimes[t.begin + r].stop)].zone);
    }
    return out;
}
