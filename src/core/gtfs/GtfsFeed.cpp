/*
 * Loads the text files of a GTFS feed into indexed tables and answers questions on trips, stops
 * and fares from them. Open runs a Loader, which reads stops, routes and trips ahead of the files
 * that refer to them, because references are stored as positions in the vectors of Data. An error
 * means that no feed is returned; warnings go along with a usable one. The queries look an id up
 * in the hashes and then work on positions. Older fares are found through route and zone keys,
 * Fares v2 through leg rules, areas and products.
 */
#include "core/gtfs/GtfsFeed.h"

#include "core/gtfs/GtfsCsv.h"
#include "core/gtfs/GtfsSource.h"
#include "core/gtfs/GtfsText.h"
#include "core/platform/Cp932.h"
#include "core/stepping/FareFile.h"

#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <tuple>
#include <unordered_set>
#include <utility>

// The vectors hold the records, and the hashes lead from an id, as the bytes in the file, to a
// position in them. A record must therefore not be moved or removed once its position has been
// handed out. stopTimes is the exception: it is sorted after reading, and Trip::begin and end, the
// positions that point into it, are set after the sort.
struct GtfsFeed::Data {
    struct Stop {
        QByteArray id;
        QString name;
        QString reading;
        // Names in the other languages, by language code as spelled in the loader's own list.
        QMap<QString, QString> names;
        // A number from zone(). A stop without a zone_id has a zone named after its stop_id.
        int zone = 0;
        // Where the texts stand in their files, lines and columns counted from 1, for messages
        // about them. The reading's place stays 0 while there is no reading.
        int nameColumn = 0, readingColumn = 0;
        int64_t nameLine = 0, readingLine = 0;
    };
    struct Route {
        QByteArray id;
        QString name, shortName;
    };
    struct Trip {
        QByteArray id;
        int route = 0;
        QString headsign, headsignReading;
        QMap<QString, QString> headsignNames;
        // The first reason found why the trip cannot become a route, empty if there is none. The
        // trip stays in the tables and shows the reason in its GtfsTripInfo.
        QString problem;
        // The end is not included. Both stay 0 for a trip none of whose rows were kept, which
        // reads as an empty range.
        uint32_t begin = 0, end = 0; // range in stopTimes
        // The summary of its rows, kept or not.
        int64_t count = 0;
        // Opposite extremes, so that a first row with stop_sequence 0 replaces both.
        int32_t firstSequence = INT32_MAX, lastSequence = -1;
        int firstStop = -1, lastStop = -1;
        int32_t firstDeparture = -1; // seconds after midnight
        int service = -1;            // in services, by trips.txt's service_id
        // Rows stored in stopTimes, held at MaxKeptRows, while count goes on with the rows that
        // are not stored.
        int kept = 0;
        bool countAtLeast = false; // the rows were not all read: `count` is a lower bound
    };
    struct StopTime {
        // Trip and stop are positions in the vectors above, not ids.
        int32_t trip, stop, sequence;
        int8_t pickup, dropOff;
        int64_t line;
        int32_t arrival, departure; // seconds after midnight; -1 where the row has none
    };
    struct Fare {
        QByteArray id;
        int price = 0;
        QString currency; // empty when in yen
        int64_t line = 0;
        int column = 0;
    };

    std::vector<Stop> stops;
    std::vector<Route> routes;
    std::vector<Trip> trips;
    std::vector<StopTime> stopTimes; // sorted by trip, then stop_sequence
    QHash<QByteArray, int> stopIndex, routeIndex, tripIndex;
    QHash<QByteArray, int> zoneIndex; // zone 0 is "any zone"
    // Trip ids from trips.txt that could not be used, each with the first reason. Rows of
    // stop_times.txt for them are then passed over without another warning.
    QHash<QByteArray, QString> leftOut;
    int64_t tripRecords = 0;
    QString firstLeftOut;
    std::vector<Fare> fareList;
    QHash<QByteArray, int> fareIndex;
    // key(route + 1 or 0, origin, destination) -> the fares of the rules given for it
    std::unordered_map<uint64_t, std::vector<int32_t>> rules;
    std::unordered_set<int> ruledRoutes;   // route + 1, or 0 for rules without route_id
    std::unordered_set<uint64_t> ruledZones; // key(route + 1 or 0, 0, zone); zone 0: every zone

    // GTFS Fares v2.
    enum class Rider { Adult, Child, Other };
    enum class Medium { Cash, Ic, Other };
    struct Product {
        // The defaults are the meaning of a product that names neither a rider category nor a
        // medium: the adult's fare in cash.
        Rider rider = Rider::Adult;
        Medium medium = Medium::Cash;
        int amount = 0; // below 0: a transfer's discount, no leg's fare
    };
    struct LegRule {
        QByteArray network, from, to, product; // empty: any
        QByteArray fromTime, toTime;           // timeframe groups; empty: any hour
        int priority = 0;
    };
    struct Timeframe {
        QByteArray group;
        int service = -1;
        // Without times in the file a timeframe covers the whole day, from 0 to 86400.
        int32_t start = 0, end = 24 * 3600; // seconds of the day, the end not included
    };
    // The days of a service_id (calendar.txt and calendar_dates.txt), as days since 1970-01-01.
    struct Service {
        uint8_t weekdays = 0; // bit 0 Monday .. bit 6 Sunday
        // The last day before the first makes an empty range, so a service described by
        // calendar_dates.txt alone runs just on its added days.
        int32_t first = 0, last = -1;
        std::vector<int32_t> added, removed; // sorted
        // An added date counts first, even on a day that is also listed as removed. Other days
        // must lie in the range, fall on a running weekday and not be removed. Both lists have to
        // be sorted, as the binary searches depend on it.
        bool runs(int32_t day) const {
            if (std::binary_search(added.begin(), added.end(), day)) return true;
            // Monday is 0. Day 0 gives 3, Thursday; day -4 gives -1 from the first remainder, and
            // adding 7 makes it 6, Sunday. Without that step, days before 1970 would shift by a
            // negative count.
            const int weekday = static_cast<int>(((day + 3) % 7 + 7) % 7); // 1970-01-01 was a Thursday
            return day >= first && day <= last && (weekdays >> weekday & 1) &&
                   !std::binary_search(removed.begin(), removed.end(), day);
        }
    };
    bool v2 = false;
    bool v2Priorities = false; // fare_leg_rules.txt has rule_priority: empty fields match anything
    QHash<QByteArray, std::vector<Product>> products;
    std::vector<LegRule> legRules;
    QHash<QByteArray, QList<QByteArray>> stopAreas; // stop_id -> its areas
    QHash<QByteArray, QList<QByteArray>> routeNetworks; // route_id -> its networks
    std::vector<Timeframe> timeframes; // only where a leg rule names a timeframe group
    std::vector<Service> services;
    QHash<QByteArray, int> serviceIndex;
    // Gives the position of a service_id and makes an empty entry at its first mention. Trips and
    // timeframes register their services this way, and readCalendars fills in just the registered
    // ones, so it has to run after both. An empty id gives -1.
    int service(std::string_view id) {
        if (id.empty()) return -1;
        const QByteArray key(id.data(), static_cast<qsizetype>(id.size()));
        if (auto it = serviceIndex.constFind(key); it != serviceIndex.cend()) return it.value();
        serviceIndex.insert(key, static_cast<int>(services.size()));
        services.emplace_back();
        return static_cast<int>(services.size()) - 1;
    }
    // The first `most` days the service runs, in order.
    std::vector<int32_t> days(int service, size_t most) const {
        std::vector<int32_t> out;
        if (service < 0) return out;
        const Service& s = services[static_cast<size_t>(service)];
        // With a weekday set a running day comes within a week but for removed ones, so a
        // range of centuries costs no more than the days wanted.
        for (int32_t day = s.first; s.weekdays != 0 && day <= s.last && out.size() < most; ++day)
            if (s.runs(day)) out.push_back(day);
        // Added days can lie before the range or repeat days found in it, so both sets are merged,
        // sorted and freed of duplicates before the cut. With two days wanted, a range giving 10
        // and 11 and an added day 5, the result is 5 and 10.
        out.insert(out.end(), s.added.begin(), s.added.end());
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        if (out.size() > most) out.resize(most);
        return out;
    }
    // The timeframe groups holding `seconds` (past 24:00:00 on a later day) of service day
    // `day`; with `anyDay`, by the time of day alone.
    QList<QByteArray> timeframesAt(int32_t day, int32_t seconds, bool anyDay) const {
        constexpr int32_t Day = 24 * 3600;
        // Moves times past midnight to the date they really fall on: 25:10:00 is 90600 seconds, so
        // on service day 100 it becomes date 101 and 4200 seconds, 01:10:00.
        const int32_t date = day + seconds / Day, time = seconds % Day;
        QList<QByteArray> out;
        for (const Timeframe& f : timeframes)
            if (time >= f.start && time < f.end &&
                (anyDay || (f.service >= 0 && services[static_cast<size_t>(f.service)].runs(date))) &&
                !out.contains(f.group))
                out.push_back(f.group);
        // Sorted so that two results can be compared with ==, whatever the order of the timeframes
        // in the file.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Writes a day count as YYYY-MM-DD, reversing the loader's day(). Day 0 gives era 4, day
    // 135080 of the era, year 369 of the era and day 306 of the year, from which 1970-01-01
    // follows.
    static QString date(int32_t days) {
        // The civil date of a day count, years from March.
        const int32_t z = days + 719468;
        // An era is 400 years of 146097 days, after which the calendar repeats. Integer division
        // rounds toward zero, so a negative count is shifted first to land in the era before.
        const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
        const int32_t doe = z - era * 146097;
        const int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        // From March on, five months in a row have 153 days together, so a linear formula finds
        // the month without a table; mp is 0 for March and 11 for February.
        const int32_t mp = (5 * doy + 2) / 153;
        const int32_t dd = doy - (153 * mp + 2) / 5 + 1;
        const int32_t m = mp < 10 ? mp + 3 : mp - 9;
        // January and February belong to the year that began the March before, so they get one
        // year more.
        const int32_t y = yoe + era * 400 + (m <= 2);
        return QStringLiteral("%1-%2-%3")
            .arg(y, 4, 10, QLatin1Char('0'))
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(dd, 2, 10, QLatin1Char('0'));
    }

    // Packs the destination into bits 0 to 20, the origin into bits 21 to 41 and the route above
    // them. A zone number of more than 21 bits would spill into its neighbour and match other
    // rules, which is why the loader stops at MaxZones. Route 0 stands for rules without a
    // route_id, hence the + 1 on real routes.
    static uint64_t key(int routePlusOne, int origin, int destination) {
        return (static_cast<uint64_t>(routePlusOne) << 42) | (static_cast<uint64_t>(origin) << 21) |
               static_cast<uint64_t>(destination);
    }
    // Gives a zone name its number and adds the name when it is new. Numbers start at 1, since 0
    // means any zone. The lookup borrows the caller's bytes, but the insertion makes a copy,
    // because the name usually points into a record that is gone after the next read.
    int zone(std::string_view name) {
        if (name.empty()) return 0;
        auto it =
            zoneIndex.constFind(QByteArray::fromRawData(name.data(), static_cast<qsizetype>(name.size())));
        if (it != zoneIndex.cend()) return it.value();
        const int z = static_cast<int>(zoneIndex.size()) + 1;
        zoneIndex.insert(QByteArray(name.data(), static_cast<qsizetype>(name.size())), z);
        return z;
    }
    // The fares of the first rule that matches (the route's own before those without
    // route_id, the exact pair before an empty origin or destination), limited to
    // `allowed` (indexed by fare; empty allows every fare).
    const std::vector<int32_t>* rule(int route, int origin, int destination,
                                     const std::vector<char>& allowed, std::vector<int32_t>& scratch) const {
        // Tries up to eight keys, and the first with an allowed fare decides; prices under later
        // keys are not compared. For zones 3 and 7 the order is (3,7), (3,0), (0,7), (0,0) with
        // the route, then the same four without it.
        for (int r : {route + 1, 0}) {
            for (auto [o, d] : {std::pair{origin, destination}, {origin, 0}, {0, destination}, {0, 0}}) {
                auto it = rules.find(key(r, o, d));
                if (it == rules.end()) continue;
                if (allowed.empty()) return &it->second;
                // The result may point to the caller's vector, so it holds until the next call
                // that gets the same one. A key whose fares are all ruled out is passed over, and
                // a wider rule may then apply.
                scratch.clear();
                for (int32_t f : it->second)
                    if (allowed[static_cast<size_t>(f)]) scratch.push_back(f);
                if (!scratch.empty()) return &scratch;
            }
        }
        return nullptr;
    }
    // The lowest price among the fares of the deciding rule, with no fare excluded. Nothing comes
    // back when no rule matches, which is not the same as a fare of 0.
    std::optional<int> fare(int route, int origin, int destination) const {
        std::vector<int32_t> scratch;
        const std::vector<int32_t>* f = rule(route, origin, destination, {}, scratch);
        if (!f) return std::nullopt;
        int lowest = INT_MAX;
        for (int32_t i : *f)
            lowest = std::min(lowest, fareList[static_cast<size_t>(i)].price);
        return lowest;
    }
    // Tells whether some rule can concern this zone, on either end: one for the route or for every
    // route that names the zone, or that leaves an origin or destination empty and so is entered
    // under zone 0.
    bool zoneRuled(int route, int zone) const {
        for (int r : {route + 1, 0})
            for (int z : {0, zone})
                if (ruledZones.count(key(r, 0, z))) return true;
        return false;
    }
    // Hours are not limited here, so 100:00:00 comes out with three digits, unlike in timeText().
    // A negative time, meaning none, gives a null string.
    static QString time(int32_t seconds) {
        if (seconds < 0) return {};
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    GtfsTripInfo info(const Trip& t) const {
        GtfsTripInfo i;
        i.tripId = QString::fromUtf8(t.id);
        i.routeId = QString::fromUtf8(routes[static_cast<size_t>(t.route)].id);
        i.routeName = routes[static_cast<size_t>(t.route)].name;
        i.routeShortName = routes[static_cast<size_t>(t.route)].shortName;
        i.headsign = t.headsign;
        i.headsignReading = t.headsignReading;
        i.headsignNames = t.headsignNames;
        // The count is 64 bits wide because a file can hold more rows than an int counts; it is
        // capped and not wrapped round.
        i.stopCount = static_cast<int>(std::min<int64_t>(t.count, INT_MAX));
        i.stopCountAtLeast = t.countAtLeast;
        i.problem = t.problem;
        i.firstDeparture = time(t.firstDeparture);
        // Both stops stay -1 for a trip without a usable row, and the names are then left empty.
        if (t.firstStop >= 0) {
            i.firstStopId = QString::fromUtf8(stops[static_cast<size_t>(t.firstStop)].id);
            i.firstStopName = stops[static_cast<size_t>(t.firstStop)].name;
        }
        if (t.lastStop >= 0) {
            i.lastStopId = QString::fromUtf8(stops[static_cast<size_t>(t.lastStop)].id);
            i.lastStopName = stops[static_cast<size_t>(t.lastStop)].name;
        }
        return i;
    }
};

namespace {

constexpr int MaxMessagesPerFile = 50;
// The largest number that fits the 21 bits which Data::key() has for a zone, 2097151.
constexpr int MaxZones = (1 << 21) - 1;
// One more than a route holds: enough to refuse the trip.
constexpr int MaxKeptRows = FareFile::MaxRecords + 1;

QByteArray bytes(std::string_view s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
// Borrows the text without copying, for lookups. It must not be stored, as the bytes belong to the
// caller and a field's bytes last no longer than its record.
QByteArray view(std::string_view s) {
    return QByteArray::fromRawData(s.data(), static_cast<qsizetype>(s.size()));
}

// Accepts the text only when the number reaches to its end, so "12a", an empty field, a lone plus
// sign and a number too large for long long all give nothing. The plus sign is taken off by hand,
// because from_chars does not accept one.
std::optional<long long> wholeNumber(std::string_view s) {
    s = GtfsCsv::Trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// A price as the standard writes it: digits, perhaps a point and more digits; in whole
// yen here, so only zeros after the point.
std::optional<int> price(std::string_view s) {
    s = GtfsCsv::Trimmed(s);
    const size_t point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    // Five digits at most keep the sum below 100000, so it cannot overflow before the test against
    // 32767, the largest signed 16-bit number. "150" and "150.00" give 150; "150.5", "150." and
    // ".00" give nothing.
    if (whole.empty() || whole.size() > 5) return std::nullopt;
    if (!std::all_of(whole.begin(), whole.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (point != std::string_view::npos) {
        const std::string_view frac = s.substr(point + 1);
        if (frac.empty() || !std::all_of(frac.begin(), frac.end(), [](char c) { return c == '0'; }))
            return std::nullopt;
    }
    int v = 0;
    for (char c : whole)
        v = v * 10 + (c - '0');
    if (v > 32767) return std::nullopt;
    return v;
}

// "7:05:00" or "25:10:00": seconds after midnight; -1 when it is not such a time.
int32_t clockTime(std::string_view s) {
    s = GtfsCsv::Trimmed(s);
    int part[3] = {0, 0, 0};
    int n = 0;
    size_t digits = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            if (++digits > 3) return -1;
            part[n] = part[n] * 10 + (c - '0');
        } else if (c == ':' && n < 2 && digits > 0) {
            ++n;
            digits = 0;
        } else {
            return -1;
        }
    }
    if (n != 2 || digits != 2 || part[1] > 59 || part[2] > 59) return -1;
    return part[0] * 3600 + part[1] * 60 + part[2];
}

// Seconds after midnight as "HH:MM:SS" (the route profile's form); empty for none or past 99 hours.
QString timeText(int32_t seconds) {
    if (seconds < 0 || seconds >= 100 * 3600) return {};
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

// Reads the feed's files one after another, collecting messages.
class Loader {
public:
    Loader(GtfsSource& source, const GtfsFeed::Options& options, GtfsFeed::Data& d, GtfsMessages& errors,
           GtfsMessages& warnings)
        : source_(source), options_(options), d(d), errors_(errors), warnings_(warnings) {}

    bool cancelled() const { return cancelled_; }

    // The order follows the references: trips look up routes, stop times look up both trips and
    // stops, fare rules look up fares, and translations are laid over stops and trips already
    // there. After a cancellation nothing more is read.
    void Run() {
        // The sizes are added up first so that the callback can relate the bytes read to a total;
        // files that report no size add nothing.
        if (options_.progress) {
            for (const char* f : {"stops.txt", "routes.txt", "trips.txt", "stop_times.txt",
                                  "fare_attributes.txt", "fare_rules.txt", "translations.txt"}) {
                const int64_t size = source_.FileSize(QLatin1String(f));
                if (size > 0) total_ += size;
            }
        }
        readStops();
        readRoutes();
        readTrips();
        if (!errors_.empty() || cancelled_) return; // stop_times would only repeat them
        readStopTimes();
        if (!errors_.empty() || cancelled_) return;
        readFareAttributes();
        if (cancelled_) return;
        readFareRules();
        if (cancelled_) return;
        readTranslations();
        if (cancelled_) return;
        readFaresV2();
    }

private:
    // Opens a file and reads its header; checks the required columns. Null when
    // the file is missing (an error when `required`) or unusable. Without a column it
    // needs, an optional file is not used and one warning says so.
    std::unique_ptr<GtfsCsv> open(const QString& name, bool required,
                                  std::initializer_list<const char*> columns) {
        QString why;
        GtfsSource::Reader reader = source_.OpenFile(name, &why);
        if (!reader) {
            if (!why.isEmpty())
                error({name, 0, 0, {}, GtfsText::CannotOpen(why)});
            else if (required)
                error({name, 0, 0, {}, GtfsText::RequiredFileMissing()});
            return nullptr;
        }
        // Asks the callback before each chunk. When it declines, the read fails with -1, and
        // cancelled_ tells this apart from a damaged file. Once set, the flag makes later reads
        // fail without asking again.
        if (options_.progress) {
            reader = [this, inner = std::move(reader)](char* buffer, int64_t size) -> int64_t {
                if (cancelled_ || !options_.progress(done_, total_)) {
                    cancelled_ = true;
                    return -1;
                }
                const int64_t n = inner(buffer, size);
                if (n > 0) done_ += n;
                return n;
            };
        }
        auto csv = std::make_unique<GtfsCsv>(name, std::move(reader));
        csv->SetRecordLimit(options_.recordLimit);
        // The message count and the notes on encoding hold for one file, so they start afresh with
        // each file opened.
        perFile_ = 0;
        encodingReported_ = writtenEncodingReported_ = false;
        if (!csv->ReadHeader()) {
            // ReadHeader returns false only with an error set, so the optional can be
            // dereferenced.
            const GtfsMessage m = withSourceError(*csv->Error());
            // A cancelled read goes to the errors even for an optional file; otherwise the user's
            // own stop would be reported as a file that cannot be used.
            if (required || cancelled_)
                error(m);
            else
                dropFile(*csv, m);
            return nullptr;
        }
        bool ok = true;
        for (const char* c : columns) {
            if (csv->Column(c) >= 0) continue;
            const GtfsMessage m{name, 1, 0, {}, GtfsText::ColumnMissing(QLatin1String(c))};
            if (!required) {
                dropFile(*csv, m);
                return nullptr;
            }
            // A required file goes on through the list, so that all its missing columns are named
            // at once; an optional one is given up at the first.
            error(m);
            ok = false;
        }
        return ok ? std::move(csv) : nullptr;
    }
    // One warning for an optional file that is not used: why, what its header reads,
    // and what the conversion does without it.
    void dropFile(const GtfsCsv& csv, const GtfsMessage& why) {
        GtfsMessage m = why;
        m.text = GtfsText::OptionalFileNotUsed(why.text, QString::fromUtf8(csv.RawHeader()),
                                               consequence(csv.FileName()));
        warnings_.push_back(m);
    }
    // Picks the sentence on what the conversion lacks without the file. Names not listed here fall
    // through to the one on fares, so a new optional file with another effect needs its own case.
    static QString consequence(const QString& file) {
        if (file == QLatin1String("translations.txt")) return GtfsText::WithoutReadings();
        for (const char* v2 : {"fare_products.txt", "rider_categories.txt", "fare_media.txt", "fare_leg_rules.txt",
                               "stop_areas.txt", "route_networks.txt"})
            if (file == QLatin1String(v2)) return GtfsText::WithoutFaresV2();
        if (file == QLatin1String("timeframes.txt")) return GtfsText::WithoutTimeframes();
        if (file == QLatin1String("calendar.txt") || file == QLatin1String("calendar_dates.txt"))
            return GtfsText::WithoutCalendar();
        return GtfsText::WithoutFares();
    }
    // To be called once a file has been read through. A reader's failure becomes an error, which
    // refuses the feed. Messages past the bound are summed up in one warning: of 53 counted, 50
    // were listed and 3 are mentioned.
    bool finished(GtfsCsv& csv) {
        if (csv.Error()) error(withSourceError(*csv.Error()));
        if (perFile_ > MaxMessagesPerFile)
            warnings_.push_back({csv.FileName(), 0, 0, {}, GtfsText::MoreMessages(perFile_ - MaxMessagesPerFile)});
        return !csv.Error();
    }
    // The same for an optional file: a file that cannot be read to its end is not used.
    bool finishedOptional(GtfsCsv& csv) {
        // After a cancellation the file is not called unusable; finished() then records the
        // cancellation as an error.
        if (csv.Error() && !cancelled_) {
            dropFile(csv, withSourceError(*csv.Error()));
            return false;
        }
        return finished(csv);
    }
    GtfsMessage withSourceError(GtfsMessage m) const {
        if (cancelled_) return {{}, 0, 0, {}, GtfsText::Cancelled()};
        // Compares with the wording that GtfsCsv::Error() gives for an unreadable file. The two
        // texts must stay the same, or the source's own reason is no longer added.
        if (!source_.ReadError().isEmpty() && m.text == QLatin1String("the file cannot be read"))
            m.text += QStringLiteral(": ") + source_.ReadError();
        return m;
    }
    void error(const GtfsMessage& m) {
        // Past the file's bound on messages an error still refuses the feed: the first is kept.
        if (++perFile_ <= MaxMessagesPerFile || errors_.empty()) {
            if (perFile_ > MaxMessagesPerFile) --perFile_; // said, so not among the "more"
            errors_.push_back(m);
        }
    }
    void warn(const GtfsMessage& m) {
        if (++perFile_ <= MaxMessagesPerFile) warnings_.push_back(m);
    }

    // A record whose field count is not the header's is reported; one with fewer
    // fields (cut short, as by a bare line break) or with more that are not empty is
    // not used.
    bool shaped(GtfsCsv& csv) {
        // With three header columns, "a,b,c,," has two blank fields too many and is used with a
        // warning, while "a,b" or "a,b,c,d" is reported and not used. Callers have to skip the
        // record on false.
        const int have = csv.FieldCount(), want = static_cast<int>(csv.Header().size());
        if (have == want) return true;
        bool extraEmpty = have > want;
        for (int i = want; i < have && extraEmpty; ++i)
            extraEmpty = GtfsCsv::Trimmed(csv.Field(i)).empty();
        warn({csv.FileName(), csv.Line(), 0, {}, GtfsText::FieldCount(have, want, extraEmpty)});
        return extraEmpty;
    }

    enum class Use { Written, Display };
    // A text field as UTF-8. Not UTF-8: a text that is written into the route data
    // refuses the feed, one shown only is left out; either is said once a file, with a
    // word on converting a file saved as Shift_JIS.
    QString text(GtfsCsv& csv, int column, Use use = Use::Written) {
        const std::string_view f = csv.Field(column);
        // Stateless, so that a character cut off at the end of the field counts as an error and is
        // not held back for a next piece.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString s = decoder(QByteArrayView(f.data(), static_cast<qsizetype>(f.size())));
        if (!decoder.hasError()) return s;
        const bool shiftJis = platform::IsValidCp932(QByteArrayView(f.data(), static_cast<qsizetype>(f.size())));
        if (use == Use::Written) {
            // Goes straight into the errors, past the bound on messages, because it is said once
            // per file and has to refuse the feed.
            if (!writtenEncodingReported_) errors_.push_back(csv.At(column, GtfsText::NotUtf8(csv.FileName(), shiftJis, false)));
            writtenEncodingReported_ = true;
            // Unlike the two flags beside it, this one is not reset by open(); readTranslations
            // looks at it before applying any text.
            hasEncodingError_ = true;
        } else if (!encodingReported_) {
            warnings_.push_back(csv.At(column, GtfsText::NotUtf8(csv.FileName(), shiftJis, true)));
            encodingReported_ = true;
        }
        return {};
    }
    // The value given as `empty` stands for a blank field and may lie outside the range, as -1
    // does for stop_sequence. No result means that an error has been recorded already.
    std::optional<int> smallNumber(GtfsCsv& csv, int column, int lowest, int highest, int empty) {
        const std::string_view f = GtfsCsv::Trimmed(csv.Field(column));
        if (f.empty()) return empty;
        const auto v = wholeNumber(f);
        if (!v || *v < lowest || *v > highest) {
            error(csv.At(column, GtfsText::NotWholeNumber(QString::fromUtf8(bytes(f)), lowest, highest)));
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }
    // The id is taken byte for byte, without trimming, so " 12" and "12" are two ids. An empty one
    // is an error and not just a skipped record.
    std::optional<QByteArray> id(GtfsCsv& csv, int column) {
        const std::string_view f = csv.Field(column);
        if (f.empty()) {
            error(csv.At(column, GtfsText::EmptyValue()));
            return std::nullopt;
        }
        return bytes(f);
    }

    void readStops() {
        auto csv = open(QStringLiteral("stops.txt"), true, {"stop_id", "stop_name"});
        if (!csv) return;
        const int cId = csv->Column("stop_id"), cName = csv->Column("stop_name"),
                  cZone = csv->Column("zone_id");
        while (csv->Next()) {
            if (!shaped(*csv)) continue;
            auto sid = id(*csv, cId);
            if (!sid) continue;
            // The first stop of an id stands; a repeated one is dropped with a warning, so
            // positions already given out remain right.
            if (d.stopIndex.contains(*sid)) {
                warn(csv->At(cId, GtfsText::AppearsAgain(QStringLiteral("stop"), QString::fromUtf8(*sid))));
                continue;
            }
            GtfsFeed::Data::Stop s;
            s.name = text(*csv, cName);
            s.nameLine = csv->Line();
            s.nameColumn = cName + 1;
            // Without a zone_id the stop's own id serves as zone name, so that a fare rule can
            // name the stop itself. If the column is missing, cZone is -1 and the field reads as
            // empty.
            const std::string_view z = csv->Field(cZone);
            s.zone =
                d.zone(z.empty() ? std::string_view(sid->constData(), static_cast<size_t>(sid->size())) : z);
            s.id = *sid;
            d.stopIndex.insert(s.id, static_cast<int>(d.stops.size()));
            d.stops.push_back(std::move(s));
            // Checked after each stop, since one more zone number would no longer fit Data::key().
            if (d.zoneIndex.size() >= MaxZones) {
                error(csv->At(cId, GtfsText::TooManyZones()));
                return;
            }
        }
        finished(*csv);
    }

    void readRoutes() {
        auto csv = open(QStringLiteral("routes.txt"), true, {"route_id"});
        if (!csv) return;
        const int cId = csv->Column("route_id"), cShort = csv->Column("route_short_name"),
                  cLong = csv->Column("route_long_name"), cNetwork = csv->Column("network_id");
        while (csv->Next()) {
            if (!shaped(*csv)) continue;
            auto rid = id(*csv, cId);
            if (!rid) continue;
            if (d.routeIndex.contains(*rid)) {
                warn(csv->At(cId, GtfsText::AppearsAgain(QStringLiteral("route"), QString::fromUtf8(*rid))));
                continue;
            }
            // Both names are just shown, so text that is not UTF-8 costs a warning here and not
            // the feed.
            const QString shortName = text(*csv, cShort, Use::Display),
                          longName = text(*csv, cLong, Use::Display);
            GtfsFeed::Data::Route r;
            r.id = *rid;
            r.shortName = shortName;
            // The blank goes in only when both names exist: "12" and "Harbour Line" give "12
            // Harbour Line", and a single name stays without a stray blank.
            r.name = shortName.isEmpty() || longName.isEmpty() ? shortName + longName
                                                               : shortName + QLatin1Char(' ') + longName;
            // A route can get networks from here and from route_networks.txt; both go into the
            // same list.
            if (const std::string_view net = GtfsCsv::Trimmed(csv->Field(cNetwork)); !net.empty())
                d.routeNetworks[r.id].push_back(bytes(net));
            d.routeIndex.insert(r.id, static_cast<int>(d.routes.size()));
            d.routes.push_back(std::move(r));
        }
        finished(*csv);
    }

    // Warns for each record, but keeps the first reason per trip for LeftOut(), and the very first
    // of the feed for NoTripsReason().
    void leaveOut(const QByteArray& trip, const GtfsMessage& why) {
        warn(why);
        if (d.leftOut.contains(trip)) return;
        d.leftOut.insert(trip, why.toString());
        if (d.firstLeftOut.isEmpty()) d.firstLeftOut = why.toString();
    }

    void readTrips() {
        auto csv = open(QStringLiteral("trips.txt"), true, {"route_id", "trip_id"});
        if (!csv) return;
        const int cRoute = csv->Column("route_id"), cId = csv->Column("trip_id"),
                  cHeadsign = csv->Column("trip_headsign"), cService = csv->Column("service_id");
        while (csv->Next()) {
            // Counted before any check, so that NoTripsReason() can tell a file without records
            // from one whose trips were all left out.
            ++d.tripRecords;
            if (!shaped(*csv)) {
                if (const std::string_view t = csv->Field(cId); !t.empty())
                    leaveOut(bytes(t), {csv->FileName(), csv->Line(), 0, {},
                                        GtfsText::RecordNotUsed(csv->FileName(), csv->Line())});
                continue;
            }
            auto tid = id(*csv, cId);
            // Both ids are read before either is tested, so a record lacking both has both
            // reported.
            auto rid = id(*csv, cRoute);
            if (!tid || !rid) continue;
            const auto route = d.routeIndex.constFind(*rid);
            if (route == d.routeIndex.cend()) {
                leaveOut(*tid, csv->At(cRoute, GtfsText::NoSuchRouteForTrip(QString::fromUtf8(*rid))));
                continue;
            }
            if (d.tripIndex.contains(*tid)) {
                warn(csv->At(cId, GtfsText::AppearsAgain(QStringLiteral("trip"), QString::fromUtf8(*tid))));
                continue;
            }
            GtfsFeed::Data::Trip t;
            t.id = *tid;
            t.route = route.value();
            t.headsign = text(*csv, cHeadsign, Use::Display);
            // Registers the service even though its days are unknown yet; readCalendars fills them
            // in if timeframes need them.
            t.service = d.service(GtfsCsv::Trimmed(csv->Field(cService)));
            d.tripIndex.insert(t.id, static_cast<int>(d.trips.size()));
            d.trips.push_back(std::move(t));
        }
        finished(*csv);
    }

    void readStopTimes() {
        auto csv = open(QStringLiteral("stop_times.txt"), true, {"trip_id", "stop_id", "stop_sequence"});
        if (!csv) return;
        const int cTrip = csv->Column("trip_id"), cStop = csv->Column("stop_id"),
                  cSeq = csv->Column("stop_sequence"), cPickup = csv->Column("pickup_type"),
                  cDropOff = csv->Column("drop_off_type"), cDeparture = csv->Column("departure_time"),
                  cArrival = csv->Column("arrival_time");
        using Rows = GtfsFeed::Options::Rows;
        // With one trip wanted, the reader passes over the other trips' rows without splitting
        // them into fields, which saves most of the work on a large file.
        const bool one = options_.rows == Rows::OneTrip;
        const QByteArray only = options_.trip.toUtf8();
        const int onlyIndex = one ? d.tripIndex.value(only, -1) : -1;
        if (one && onlyIndex < 0) return; // no row can be wanted
        const std::string_view onlyView(only.constData(), static_cast<size_t>(only.size()));
        while (one ? csv->NextWhere(cTrip, onlyView) : csv->Next()) {
            const std::string_view tripField = csv->Field(cTrip);
            // NextWhere may also hand over records of other trips, because their field count is
            // off. Those go on to be reported; a well-formed row of another trip is dropped here.
            if (one && tripField != onlyView && csv->FieldCount() == static_cast<int>(csv->Header().size()))
                continue;
            // Looked up before the shape is checked, because a misshapen row must still mark the
            // trip it belongs to.
            const auto trip = d.tripIndex.constFind(view(tripField));
            if (!shaped(*csv)) {
                // A row cut short would silently shorten its trip.
                if (trip != d.tripIndex.cend()) {
                    QString& problem = d.trips[static_cast<size_t>(trip.value())].problem;
                    if (problem.isEmpty()) problem = GtfsText::RecordNotUsed(csv->FileName(), csv->Line());
                }
                continue;
            }
            if (one && tripField != onlyView) continue;
            const std::string_view stopField = csv->Field(cStop);
            const auto stop = d.stopIndex.constFind(view(stopField));
            const auto seq = smallNumber(*csv, cSeq, 0, INT32_MAX, -1);
            const auto pickup = smallNumber(*csv, cPickup, 0, 3, 0);
            const auto dropOff = smallNumber(*csv, cDropOff, 0, 3, 0);
            if (!seq || !pickup || !dropOff) continue;
            // smallNumber gives -1 for a blank field, and no number in the file can produce it, as
            // the range starts at 0. So this is a missing stop_sequence.
            if (*seq < 0) {
                error(csv->At(cSeq, GtfsText::EmptyValue()));
                continue;
            }
            if (trip == d.tripIndex.cend()) {
                // If the trip was left out in readTrips, its reason has been given there, and a
                // warning for each of its rows would add nothing.
                if (!d.leftOut.contains(view(tripField)))
                    warn(csv->At(cTrip, GtfsText::NoSuchTripForRow(QString::fromUtf8(bytes(tripField)))));
                continue;
            }
            GtfsFeed::Data::Trip& t = d.trips[static_cast<size_t>(trip.value())];
            if (stop == d.stopIndex.cend()) {
                // A trip with a stop we do not know cannot become a route; the others still can.
                const GtfsMessage m =
                    csv->At(cStop, GtfsText::NoSuchStop(QString::fromUtf8(bytes(stopField))));
                warn({m.file, m.line, m.column, m.field,
                      m.text + GtfsText::TripCannotBeConverted(QString::fromUtf8(t.id))});
                if (t.problem.isEmpty()) t.problem = m.toString();
                continue;
            }
            ++t.count;
            // Rows can come in any order, so the first and last stops are found by comparing
            // sequence numbers. Sequences 5, 2, 9 end with 2 as the first and 9 as the last.
            if (*seq < t.firstSequence) {
                t.firstSequence = *seq;
                t.firstStop = stop.value();
                t.firstDeparture = clockTime(csv->Field(cDeparture));
                // A first stop may give just its arrival; that then stands in for the departure.
                if (t.firstDeparture < 0) t.firstDeparture = clockTime(csv->Field(cArrival));
            }
            if (*seq > t.lastSequence) {
                t.lastSequence = *seq;
                t.lastStop = stop.value();
            }
            // From here on rows are stored. With Rows::None the summary above is all that is
            // wanted, and a trip past the bound goes on being counted but takes no more memory.
            if (options_.rows == Rows::None || t.kept >= MaxKeptRows) continue;
            ++t.kept;
            d.stopTimes.push_back({trip.value(), stop.value(), *seq, static_cast<int8_t>(*pickup),
                                   static_cast<int8_t>(*dropOff), csv->Line(), clockTime(csv->Field(cArrival)),
                                   clockTime(csv->Field(cDeparture))});
            // The one trip wanted has more rows than a route holds: it is refused, and the
            // rest of the file (perhaps crafted to go on and on) need not be read.
            if (one && t.kept >= MaxKeptRows) {
                t.countAtLeast = true;
                break;
            }
        }
        if (!finished(*csv)) return;
        // Puts each trip's rows together and in travel order, which the ranges set below depend
        // on. The sort is stable, so rows with the same stop_sequence stay in file order.
        std::stable_sort(d.stopTimes.begin(), d.stopTimes.end(), [](const auto& a, const auto& b) {
            return a.trip != b.trip ? a.trip < b.trip : a.sequence < b.sequence;
        });
        // The trip last reported for a repeated stop_sequence. After the sort equal numbers are
        // neighbours, so 1, 2, 2, 2, 3 shows two repeats; the exchange in the condition lets the
        // first through and stops the second.
        int32_t lastTwice = -1;
        for (size_t i = 0; i < d.stopTimes.size(); ++i) {
            const auto& st = d.stopTimes[i];
            auto& t = d.trips[static_cast<size_t>(st.trip)];
            // The first row of a trip sets the start, and each row moves the end one further, so
            // the range is complete when the next trip begins.
            if (i == 0 || d.stopTimes[i - 1].trip != st.trip) t.begin = static_cast<uint32_t>(i);
            t.end = static_cast<uint32_t>(i + 1);
            // Said once a trip: a crafted trip may repeat one row a million times.
            if (i > 0 && d.stopTimes[i - 1].trip == st.trip && d.stopTimes[i - 1].sequence == st.sequence &&
                std::exchange(lastTwice, st.trip) != st.trip)
                error({csv->FileName(), std::max(st.line, d.stopTimes[i - 1].line), cSeq + 1,
                       QStringLiteral("stop_sequence"),
                       GtfsText::SequenceTwice(QString::fromUtf8(t.id), st.sequence,
                                               std::min(st.line, d.stopTimes[i - 1].line),
                                               std::max(st.line, d.stopTimes[i - 1].line))});
        }
    }

    void readFareAttributes() {
        auto csv = open(QStringLiteral("fare_attributes.txt"), false, {"fare_id", "price"});
        if (!csv) return;
        const int cId = csv->Column("fare_id"), cPrice = csv->Column("price"),
                  cCurrency = csv->Column("currency_type");
        // Filled apart from the feed's own tables and moved over at the end, so a file given up
        // halfway leaves no fares behind.
        std::vector<GtfsFeed::Data::Fare> fares;
        QHash<QByteArray, int> index;
        while (csv->Next()) {
            if (!shaped(*csv)) continue;
            const std::string_view fid = csv->Field(cId);
            if (fid.empty()) {
                // A record without an id or a valid price drops the whole file, not just the
                // record. fareFileDropped_ then lets readFareRules say so once, where each rule
                // would otherwise complain of an unknown fare.
                dropFile(*csv, csv->At(cId, GtfsText::EmptyValue()));
                fareFileDropped_ = true;
                return;
            }
            const std::string_view p = GtfsCsv::Trimmed(csv->Field(cPrice));
            const std::optional<int> v = price(p);
            if (!v) {
                dropFile(*csv, csv->At(cPrice, GtfsText::NotAPrice(QString::fromUtf8(bytes(p)))));
                fareFileDropped_ = true;
                return;
            }
            if (index.contains(view(fid))) {
                warn(csv->At(cId, GtfsText::AppearsAgain(QStringLiteral("fare"), QString::fromUtf8(bytes(fid)))));
                continue;
            }
            GtfsFeed::Data::Fare f;
            f.id = bytes(fid);
            f.price = *v;
            const std::string_view currency = GtfsCsv::Trimmed(csv->Field(cCurrency));
            // A fare in another currency is kept with its place in the file. TripFares makes it an
            // error when a trip really uses it, so other trips are not affected.
            if (!currency.empty() && QLatin1String(view(currency)).compare(QLatin1String("JPY"), Qt::CaseInsensitive) != 0) {
                f.currency = QString::fromUtf8(bytes(currency));
                f.line = csv->Line();
                f.column = cCurrency + 1;
            }
            index.insert(f.id, static_cast<int>(fares.size()));
            fares.push_back(std::move(f));
        }
        if (!finishedOptional(*csv)) {
            fareFileDropped_ = true;
            return;
        }
        d.fareList = std::move(fares);
        d.fareIndex = std::move(index);
    }

    // Rider categories by what a board can show: the child's fare, the adult's (the default
    // category, or one named so), and others (students, seniors) it has no place for.
    static GtfsFeed::Data::Rider riderOf(const QString& id, const QString& name, bool isDefault) {
        using R = GtfsFeed::Data::Rider;
        // The id and name are searched together for words. The child's words come first and
        // outweigh the default flag; the flag in turn outweighs the lack of an adult word.
        // Anything else, a student's category for instance, is Other.
        const QString both = (id + u' ' + name).toLower();
        for (const char16_t* w : {u"child", u"kid", u"小児", u"こども", u"子ども", u"子供", u"児童"})
            if (both.contains(QStringView(w))) return R::Child;
        if (isDefault) return R::Adult;
        for (const char16_t* w : {u"adult", u"大人", u"おとな", u"一般"})
            if (both.contains(QStringView(w))) return R::Adult;
        return R::Other;
    }

    // An optional file of Fares v2 that the feed does not have (true), or one it has
    // but that cannot be used (false, said by open()).
    template <typename Read>
    bool readOptional(const char* name, std::initializer_list<const char*> columns, Read read) {
        // open() returns null both for a missing file and for an unusable one. Only the second
        // adds a message, so comparing the counts tells them apart.
        const size_t said = warnings_.size() + errors_.size();
        auto csv = open(QLatin1String(name), false, columns);
        if (!csv) return warnings_.size() + errors_.size() == said;
        read(*csv);
        return finishedOptional(*csv);
    }

    void readFaresV2() {
        // Opened first, because without products there are no Fares v2 and the other files need
        // not be touched. Its records are read further down, after the rider categories and media
        // they refer to.
        auto products = open(QStringLiteral("fare_products.txt"), false, {"fare_product_id", "amount"});
        if (!products) return;
        // Without rider_categories.txt or fare_media.txt a product that names none is the
        // adult's in cash, as the reference reads an empty category or medium.
        QHash<QByteArray, GtfsFeed::Data::Rider> riders;
        const bool ridersRead = readOptional("rider_categories.txt", {"rider_category_id"}, [&](GtfsCsv& csv) {
            const int cId = csv.Column("rider_category_id"), cName = csv.Column("rider_category_name"),
                      cDefault = csv.Column("is_default_fare_category");
            while (csv.Next()) {
                if (!shaped(csv)) continue;
                const QByteArray rid = bytes(GtfsCsv::Trimmed(csv.Field(cId)));
                riders.insert(rid, riderOf(QString::fromUtf8(rid), text(csv, cName, Use::Display),
                                           GtfsCsv::Trimmed(csv.Field(cDefault)) == "1"));
            }
        });
        if (!ridersRead) return;
        QHash<QByteArray, GtfsFeed::Data::Medium> media;
        const bool mediaRead = readOptional("fare_media.txt", {"fare_media_id", "fare_media_type"}, [&](GtfsCsv& csv) {
            const int cId = csv.Column("fare_media_id"), cType = csv.Column("fare_media_type");
            while (csv.Next()) {
                if (!shaped(csv)) continue;
                const std::optional<long long> type = wholeNumber(csv.Field(cType));
                // 0 no medium (cash to the driver) and 1 a paper ticket are the cash fare; 2, a
                // transit card, is the IC card's; bank cards (3) and apps (4) have no tier here.
                using M = GtfsFeed::Data::Medium;
                media.insert(bytes(GtfsCsv::Trimmed(csv.Field(cId))),
                             type && (*type == 0 || *type == 1) ? M::Cash : type && *type == 2 ? M::Ic : M::Other);
            }
        });
        if (!mediaRead) return;
        {
            GtfsCsv& csv = *products;
            const int cId = csv.Column("fare_product_id"), cRider = csv.Column("rider_category_id"),
                      cMedia = csv.Column("fare_media_id"), cAmount = csv.Column("amount"),
                      cCurrency = csv.Column("currency");
            // The prefixes "r" and "m" keep a rider category and a medium with the same id apart.
            QSet<QByteArray> unknown; // ids said once
            while (csv.Next()) {
                if (!shaped(csv)) continue;
                const std::string_view currency = GtfsCsv::Trimmed(csv.Field(cCurrency));
                const QByteArray pid = bytes(GtfsCsv::Trimmed(csv.Field(cId)));
                if (!currency.empty() &&
                    QLatin1String(view(currency)).compare(QLatin1String("JPY"), Qt::CaseInsensitive) != 0) {
                    warn(csv.At(cCurrency, GtfsText::V2NotInYen(QString::fromUtf8(pid), QString::fromUtf8(bytes(currency)))));
                    continue;
                }
                // A negative amount is a transfer's discount (fare_transfer_rules.txt): read, never a leg's fare.
                std::string_view amountText = GtfsCsv::Trimmed(csv.Field(cAmount));
                // The sign is taken off because price() accepts digits only; "-50" is read as 50
                // and stored as -50.
                const bool negative = !amountText.empty() && amountText.front() == '-';
                if (negative) amountText.remove_prefix(1);
                const std::optional<int> amount = price(amountText);
                if (!amount) {
                    warn(csv.At(cAmount, GtfsText::NotAPrice(QString::fromUtf8(bytes(GtfsCsv::Trimmed(csv.Field(cAmount)))))));
                    continue;
                }
                GtfsFeed::Data::Product p;
                p.amount = negative ? -*amount : *amount;
                const QByteArray rider = bytes(GtfsCsv::Trimmed(csv.Field(cRider)));
                const QByteArray medium = bytes(GtfsCsv::Trimmed(csv.Field(cMedia)));
                const auto r = riders.constFind(rider);
                const auto m = media.constFind(medium);
                if (!rider.isEmpty() && r == riders.cend() && !unknown.contains("r" + rider)) {
                    unknown.insert("r" + rider);
                    warn(csv.At(cRider, GtfsText::V2NoSuch(QStringLiteral("rider_categories.txt"), QString::fromUtf8(rider))));
                }
                if (!medium.isEmpty() && m == media.cend() && !unknown.contains("m" + medium)) {
                    unknown.insert("m" + medium);
                    warn(csv.At(cMedia, GtfsText::V2NoSuch(QStringLiteral("fare_media.txt"), QString::fromUtf8(medium))));
                }
                // An id that its file does not list counts as Other, which fills none of the four
                // fare tables, so an unclear product is not shown as the adult's or the cash fare.
                p.rider = rider.isEmpty() ? GtfsFeed::Data::Rider::Adult
                          : r != riders.cend() ? r.value() : GtfsFeed::Data::Rider::Other;
                p.medium = medium.isEmpty() ? GtfsFeed::Data::Medium::Cash
                           : m != media.cend() ? m.value() : GtfsFeed::Data::Medium::Other;
                // One product id can stand for several prices, one for each rider category and
                // medium, so they are collected in a list.
                d.products[pid].push_back(p);
            }
            if (!finishedOptional(csv)) {
                d.products.clear();
                return;
            }
        }
        // Transfers (fare_transfer_rules.txt, leg_group_id) price a change to another leg: a
        // board of one route has none to show, so they are not read.
        QHash<QByteArray, std::vector<std::pair<int64_t, int>>> timeframeUses; // group -> where the rules name it
        if (auto csv = open(QStringLiteral("fare_leg_rules.txt"), false, {"fare_product_id"})) {
            const int cNet = csv->Column("network_id"), cFrom = csv->Column("from_area_id"),
                      cTo = csv->Column("to_area_id"), cProduct = csv->Column("fare_product_id"),
                      cPriority = csv->Column("rule_priority"), cFromTime = csv->Column("from_timeframe_group_id"),
                      cToTime = csv->Column("to_timeframe_group_id");
            // The presence of the column decides, not its values: it changes how TripFaresV2 reads
            // empty fields in all the rules.
            d.v2Priorities = cPriority >= 0;
            while (csv->Next()) {
                if (!shaped(*csv)) continue;
                GtfsFeed::Data::LegRule r;
                r.network = bytes(GtfsCsv::Trimmed(csv->Field(cNet)));
                r.from = bytes(GtfsCsv::Trimmed(csv->Field(cFrom)));
                r.to = bytes(GtfsCsv::Trimmed(csv->Field(cTo)));
                r.product = bytes(GtfsCsv::Trimmed(csv->Field(cProduct)));
                r.fromTime = bytes(GtfsCsv::Trimmed(csv->Field(cFromTime)));
                r.toTime = bytes(GtfsCsv::Trimmed(csv->Field(cToTime)));
                // A blank or unreadable priority counts as 0, as does a missing column.
                r.priority = static_cast<int>(wholeNumber(csv->Field(cPriority)).value_or(0));
                // The line and column are noted now, for a warning that can be given only after
                // timeframes.txt has been read.
                if (!r.fromTime.isEmpty())
                    timeframeUses[r.fromTime].push_back({csv->Line(), cFromTime});
                if (!r.toTime.isEmpty())
                    timeframeUses[r.toTime].push_back({csv->Line(), cToTime});
                d.legRules.push_back(std::move(r));
            }
            if (!finishedOptional(*csv)) d.legRules.clear();
        }
        if (!timeframeUses.isEmpty()) readTimeframes(timeframeUses);
        // A stop can lie in several areas, so the areas are collected per stop, and a rule applies
        // if any of them fits.
        if (auto csv = open(QStringLiteral("stop_areas.txt"), false, {"area_id", "stop_id"})) {
            const int cArea = csv->Column("area_id"), cStop = csv->Column("stop_id");
            while (csv->Next())
                if (shaped(*csv))
                    d.stopAreas[bytes(GtfsCsv::Trimmed(csv->Field(cStop)))].push_back(bytes(GtfsCsv::Trimmed(csv->Field(cArea))));
            finishedOptional(*csv);
        }
        if (auto csv = open(QStringLiteral("route_networks.txt"), false, {"network_id", "route_id"})) {
            const int cNet = csv->Column("network_id"), cRoute = csv->Column("route_id");
            while (csv->Next())
                if (shaped(*csv))
                    d.routeNetworks[bytes(GtfsCsv::Trimmed(csv->Field(cRoute)))].push_back(bytes(GtfsCsv::Trimmed(csv->Field(cNet))));
            finishedOptional(*csv);
        }
        // Set last, so that each early return above leaves Fares v2 switched off.
        d.v2 = !d.products.isEmpty();
    }

    // The timeframes the leg rules name, and the days of their services. A rule naming a
    // group the file lacks never applies (said once a group).
    void readTimeframes(const QHash<QByteArray, std::vector<std::pair<int64_t, int>>>& uses) {
        QSet<QByteArray> groups;
        if (auto csv = open(QStringLiteral("timeframes.txt"), false, {"timeframe_group_id", "service_id"})) {
            const int cGroup = csv->Column("timeframe_group_id"), cStart = csv->Column("start_time"),
                      cEnd = csv->Column("end_time"), cService = csv->Column("service_id");
            std::vector<GtfsFeed::Data::Timeframe> frames;
            while (csv->Next()) {
                if (!shaped(*csv)) continue;
                GtfsFeed::Data::Timeframe f;
                f.group = bytes(GtfsCsv::Trimmed(csv->Field(cGroup)));
                // Groups that no rule names are dropped before their service is registered, which
                // keeps the calendars down to what is needed.
                if (!uses.contains(f.group)) continue;
                // Empty: the day's start or end; past 24:00:00 is not a time of the day.
                bool good = true;
                // Handles start and end alike through pointers to the two members. A blank keeps
                // the default, the day's start or end. 24:00:00 is allowed, because an end of
                // 86400 is not included in the timeframe.
                for (auto [column, slot] : {std::pair{cStart, &f.start}, {cEnd, &f.end}}) {
                    const std::string_view v = GtfsCsv::Trimmed(csv->Field(column));
                    if (v.empty()) continue;
                    const int32_t t = clockTime(v);
                    if (t < 0 || t > 24 * 3600) {
                        warn(csv->At(column, GtfsText::NotATimeOfDay(QString::fromUtf8(bytes(v)))));
                        good = false;
                        break;
                    }
                    *slot = t;
                }
                if (!good) continue;
                f.service = d.service(GtfsCsv::Trimmed(csv->Field(cService)));
                groups.insert(f.group);
                frames.push_back(std::move(f));
            }
            if (finishedOptional(*csv)) d.timeframes = std::move(frames);
            else groups.clear();
        }
        std::vector<std::tuple<int64_t, int, QByteArray>> missing; // in the order of the file
        // Groups that the rules name but no usable timeframe defines. The hash gives them in no
        // fixed order, so they are sorted by line and column of their first use before being
        // reported.
        for (auto it = uses.cbegin(); it != uses.cend(); ++it)
            if (!groups.contains(it.key()))
                missing.emplace_back(it.value().front().first, it.value().front().second, it.key());
        std::sort(missing.begin(), missing.end());
        for (const auto& [line, column, group] : missing)
            warn({QStringLiteral("fare_leg_rules.txt"), line, column + 1, {},
                  GtfsText::NoSuchTimeframe(QString::fromUtf8(group))});
        // The days matter to timeframes alone, so without any the calendar files are not opened.
        if (!d.timeframes.empty()) readCalendars();
    }

    // YYYYMMDD as days since 1970-01-01; none for anything else.
    static std::optional<int32_t> day(std::string_view s) {
        s = GtfsCsv::Trimmed(s);
        if (s.size() != 8 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        int y = 0, m = 0, dd = 0;
        std::from_chars(s.data(), s.data() + 4, y);
        std::from_chars(s.data() + 4, s.data() + 6, m);
        std::from_chars(s.data() + 6, s.data() + 8, dd);
        static constexpr int Lengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (m < 1 || m > 12 || dd < 1 || dd > Lengths[m - 1]) return std::nullopt;
        // Every fourth year has a 29 February, full centuries only when divisible by 400: 2000 and
        // 2024 have one, 1900 does not.
        if (m == 2 && dd == 29 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))) return std::nullopt;
        // Days from the civil date, counting years from March.
        y -= m <= 2;
        // The same count as in Data::date(), run the other way. For 1970-01-01 the year becomes
        // 1969, as January belongs to the March before; era 4, year 369 and day 306 give day
        // 135080 of the era, and 4 * 146097 + 135080 - 719468 is 0.
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    }

    void readCalendars() {
        const char* const weekdays[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
        if (auto csv = open(QStringLiteral("calendar.txt"), false, {"service_id", "start_date", "end_date"})) {
            int cDay[7];
            for (int i = 0; i < 7; ++i) cDay[i] = csv->Column(weekdays[i]);
            const int cId = csv->Column("service_id"), cStart = csv->Column("start_date"),
                      cEnd = csv->Column("end_date");
            while (csv->Next()) {
                if (!shaped(*csv)) continue;
                // Services that no trip and no timeframe mentions are passed over, which keeps a
                // large calendar from filling memory.
                const auto it = d.serviceIndex.constFind(view(GtfsCsv::Trimmed(csv->Field(cId))));
                if (it == d.serviceIndex.cend()) continue;
                const auto first = day(csv->Field(cStart)), last = day(csv->Field(cEnd));
                if (!first || !last) {
                    warn(csv->At(first ? cEnd : cStart, GtfsText::NotADate(QString::fromUtf8(bytes(
                                                            GtfsCsv::Trimmed(csv->Field(first ? cEnd : cStart)))))));
                    continue;
                }
                GtfsFeed::Data::Service& s = d.services[static_cast<size_t>(it.value())];
                s.first = *first;
                s.last = *last;
                // Cleared first, so a second record for the same service replaces the weekdays as
                // it does the dates, and does not add to them.
                s.weekdays = 0;
                for (int i = 0; i < 7; ++i)
                    if (GtfsCsv::Trimmed(csv->Field(cDay[i])) == "1") s.weekdays |= static_cast<uint8_t>(1 << i);
            }
            finishedOptional(*csv);
        }
        if (auto csv = open(QStringLiteral("calendar_dates.txt"), false, {"service_id", "date", "exception_type"})) {
            const int cId = csv->Column("service_id"), cDate = csv->Column("date"),
                      cType = csv->Column("exception_type");
            while (csv->Next()) {
                if (!shaped(*csv)) continue;
                const auto it = d.serviceIndex.constFind(view(GtfsCsv::Trimmed(csv->Field(cId))));
                if (it == d.serviceIndex.cend()) continue;
                const auto date = day(csv->Field(cDate));
                if (!date) {
                    warn(csv->At(cDate, GtfsText::NotADate(QString::fromUtf8(bytes(GtfsCsv::Trimmed(csv->Field(cDate)))))));
                    continue;
                }
                const std::string_view type = GtfsCsv::Trimmed(csv->Field(cType));
                GtfsFeed::Data::Service& s = d.services[static_cast<size_t>(it.value())];
                // Type 1 adds the day and type 2 removes it; other values have no effect.
                if (type == "1") s.added.push_back(*date);
                else if (type == "2") s.removed.push_back(*date);
            }
            finishedOptional(*csv);
        }
        // runs() searches these lists by halves, which gives wrong answers on unsorted ones, and
        // the file may list its dates in any order.
        for (GtfsFeed::Data::Service& s : d.services)
            for (auto* list : {&s.added, &s.removed}) {
                std::sort(list->begin(), list->end());
                list->erase(std::unique(list->begin(), list->end()), list->end());
            }
    }

    void readFareRules() {
        auto csv = open(QStringLiteral("fare_rules.txt"), false, {"fare_id"});
        if (!csv) return;
        // Without the fares each rule would be reported as naming an unknown one, so a single
        // warning takes the place of all those.
        if (fareFileDropped_) {
            warnings_.push_back({csv->FileName(), 0, 0, {}, GtfsText::RulesWithoutAttributes()});
            return;
        }
        const int cId = csv->Column("fare_id"), cRoute = csv->Column("route_id"),
                  cOrigin = csv->Column("origin_id"), cDestination = csv->Column("destination_id"),
                  cContains = csv->Column("contains_id");
        int withContains = 0;
        // Handed to the feed only when the file has been read to its end. The two ruled sets are
        // filled directly, and have to be cleared if it was not.
        decltype(d.rules) rules;
        while (csv->Next()) {
            if (!shaped(*csv)) continue;
            const std::string_view fid = csv->Field(cId);
            const auto fare = d.fareIndex.constFind(view(fid));
            if (fare == d.fareIndex.cend()) {
                warn(csv->At(cId, GtfsText::NoSuchFare(QString::fromUtf8(bytes(fid)))));
                continue;
            }
            // Such a rule depends on the zones passed through, which a key of route, origin and
            // destination cannot express. It is skipped, not treated as a plain rule, and the
            // number skipped is reported at the end.
            if (!csv->Field(cContains).empty()) {
                ++withContains;
                continue;
            }
            // Stays 0 for a rule that holds on every route; a real route is its position plus 1.
            int routePlusOne = 0;
            const std::string_view rid = csv->Field(cRoute);
            if (!rid.empty()) {
                const auto route = d.routeIndex.constFind(view(rid));
                if (route == d.routeIndex.cend()) {
                    warn(csv->At(cRoute, GtfsText::NoSuchRouteForRule(QString::fromUtf8(bytes(rid)))));
                    continue;
                }
                routePlusOne = route.value() + 1;
            }
            const int o = d.zone(csv->Field(cOrigin)), dest = d.zone(csv->Field(cDestination));
            // Rules can bring in zone names that no stop has, so the bound is tested here as well,
            // before the numbers are packed into a key.
            if (d.zoneIndex.size() >= MaxZones) {
                error(csv->At(cOrigin, GtfsText::TooManyZones()));
                return;
            }
            std::vector<int32_t>& list = rules[GtfsFeed::Data::key(routePlusOne, o, dest)];
            // A rule repeated in the file must not list its fare twice.
            if (std::find(list.begin(), list.end(), fare.value()) == list.end()) list.push_back(fare.value());
            d.ruledRoutes.insert(routePlusOne);
            // Each end is entered on its own, since zoneRuled() asks about a single stop. An empty
            // end enters zone 0, which makes every zone count as ruled.
            d.ruledZones.insert(GtfsFeed::Data::key(routePlusOne, 0, o));
            d.ruledZones.insert(GtfsFeed::Data::key(routePlusOne, 0, dest));
        }
        if (!finishedOptional(*csv)) {
            d.ruledRoutes.clear();
            d.ruledZones.clear();
            return;
        }
        d.rules = std::move(rules);
        if (withContains > 0)
            warnings_.push_back({csv->FileName(), 0, 0, QStringLiteral("contains_id"),
                                 GtfsText::ContainsIdNotUsed(withContains)});
    }

    void readTranslations() {
        const QString name = QStringLiteral("translations.txt");
        auto csv = open(name, false, {});
        if (!csv) return;
        // The table_name column marks the present form of the file and trans_id the older one. If
        // both are there, the present form is read.
        const bool current = csv->Column("table_name") >= 0;
        const bool first = csv->Column("trans_id") >= 0;
        if (!current && !first) {
            dropFile(*csv, {name, 1, 0, {}, GtfsText::NeitherTranslationForm()});
            return;
        }
        struct Reading {
            QString text;
            int64_t line = 0;
            int column = 0;
        };
        // Per language: ja-Hrkt gives the readings, the board's other languages the names.
        struct Texts {
            QHash<QByteArray, Reading> byStopId, byTripId;
            QHash<QString, Reading> byName, byNameCurrent, byHeadsign;
        };
        QMap<QString, Texts> texts;
        const int cLang = csv->Column(current ? "language" : "lang"), cText = csv->Column("translation");
        const int cTable = csv->Column("table_name"), cField = csv->Column("field_name"),
                  cRecord = csv->Column("record_id"), cValue = csv->Column("field_value"),
                  cTransId = csv->Column("trans_id");
        if (cLang < 0 || cText < 0) {
            dropFile(*csv, {name, 1, 0, {},
                            GtfsText::ColumnMissing(cText < 0 ? QStringLiteral("translation")
                                                    : current ? QStringLiteral("language")
                                                              : QStringLiteral("lang"))});
            return;
        }
        // The first entry has to stay the one for readings, because the code below compares with
        // Languages[0] to tell readings from names.
        static const QString Languages[] = {QStringLiteral("ja-Hrkt"), QStringLiteral("en"),
                                            QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant"),
                                            QStringLiteral("ko")};
        while (csv->Next()) {
            if (!shaped(*csv)) continue;
            const QString lang = QString::fromLatin1(view(csv->Field(cLang)));
            const QString* known = std::find_if(std::begin(Languages), std::end(Languages), [&](const QString& l) {
                return l.compare(lang, Qt::CaseInsensitive) == 0;
            });
            if (known == std::end(Languages)) continue;
            // Stored under the spelling of the list, so "EN" and "en" in the file end up as one
            // language.
            Texts& t = texts[*known];
            if (current) {
                const bool stopName = csv->Field(cTable) == "stops" && csv->Field(cField) == "stop_name";
                const bool headsign = csv->Field(cTable) == "trips" && csv->Field(cField) == "trip_headsign";
                if (!stopName && !headsign) continue;
                const Reading reading{text(*csv, cText), csv->Line(), cText + 1};
                // A record_id ties the text to one stop or trip. Without it, the field_value ties
                // it to all those that have this name or headsign.
                if (!csv->Field(cRecord).empty())
                    (stopName ? t.byStopId : t.byTripId).insert(bytes(csv->Field(cRecord)), reading);
                else if (!csv->Field(cValue).empty())
                    (stopName ? t.byNameCurrent : t.byHeadsign).insert(text(*csv, cValue), reading);
            } else {
                t.byName.insert(text(*csv, cTransId), Reading{text(*csv, cText), csv->Line(), cText + 1});
            }
        }
        // A text that could not be decoded has already refused the feed, so nothing is applied
        // then. The same holds when the file could not be read to its end.
        if (!finishedOptional(*csv) || hasEncodingError_) return;
        for (auto l = texts.cbegin(); l != texts.cend(); ++l) {
            const bool readings = l.key() == Languages[0];
            const Texts& t = l.value();
            for (auto& s : d.stops) {
                const Reading* r = nullptr;
                // The most specific entry wins: the stop's own id, then its name in the present
                // form, then its name in the older form.
                if (auto it = t.byStopId.constFind(s.id); it != t.byStopId.cend())
                    r = &it.value();
                else if (auto n = t.byNameCurrent.constFind(s.name); n != t.byNameCurrent.cend())
                    r = &n.value();
                else if (auto o = t.byName.constFind(s.name); o != t.byName.cend())
                    r = &o.value();
                if (!r) continue;
                if (!readings) {
                    s.names.insert(l.key(), r->text);
                    continue;
                }
                s.reading = r->text;
                s.readingLine = r->line;
                s.readingColumn = r->column;
            }
            for (auto& trip : d.trips) {
                // A trip without a headsign has nothing to translate, so not even an entry under
                // its own trip id is used.
                if (trip.headsign.isEmpty()) continue;
                const Reading* r = nullptr;
                if (auto it = t.byTripId.constFind(trip.id); it != t.byTripId.cend())
                    r = &it.value();
                else if (auto h = t.byHeadsign.constFind(trip.headsign); h != t.byHeadsign.cend())
                    r = &h.value();
                else if (auto o = t.byName.constFind(trip.headsign); o != t.byName.cend())
                    r = &o.value();
                if (!r) continue;
                if (readings)
                    trip.headsignReading = r->text;
                else
                    trip.headsignNames.insert(l.key(), r->text);
            }
        }
    }

    GtfsSource& source_;
    const GtfsFeed::Options& options_;
    GtfsFeed::Data& d;
    GtfsMessages& errors_;
    GtfsMessages& warnings_;
    // Messages counted for the file being read, including those past the bound that are not
    // listed.
    int perFile_ = 0;
    bool encodingReported_ = false, writtenEncodingReported_ = false, hasEncodingError_ = false;
    // Tells readFareRules that fare_attributes.txt was there but could not be used, which differs
    // from a feed that has none.
    bool fareFileDropped_ = false;
    bool cancelled_ = false;
    // Bytes read so far and the sum of the file sizes, both for the progress callback.
    int64_t done_ = 0, total_ = 0;
};

// Trip and route ids in the order a person expects: runs of digits by their value.
bool naturalLess(const QByteArray& a, const QByteArray& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i] >= '0' && a[i] <= '9', db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei] >= '0' && a[ei] <= '9')
                ++ei;
            while (ej < b.size() && b[ej] >= '0' && b[ej] <= '9')
                ++ej;
            // Skips leading zeros but leaves at least one digit, so "000" still counts as the
            // number 0. Without zeros a longer run is the larger number, and equal lengths compare
            // digit by digit, which works for numbers of any size.
            qsizetype si = i, sj = j;
            while (si < ei - 1 && a[si] == '0')
                ++si;
            while (sj < ej - 1 && b[sj] == '0')
                ++sj;
            if (ei - si != ej - sj) return ei - si < ej - sj;
            const int c = std::memcmp(a.constData() + si, b.constData() + sj, static_cast<size_t>(ei - si));
            if (c != 0) return c < 0;
            i = ei;
            j = ej;
        } else {
            // Compared unsigned, so that the bytes of non-ASCII text sort behind plain letters,
            // whether or not char is signed.
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    // One id has run out, so the one with less left comes first: "A" before "A1".
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    // Ids equal by value, such as "01" and "1", are settled by their bytes. Two different ids thus
    // do not count as equal, and the order of a list stays the same from run to run.
    return a < b;
}

} // namespace

GtfsFeed::GtfsFeed(std::unique_ptr<Data> data) : d(std::move(data)) {}
// Defined here because the destruction of d needs the complete Data, which is known in this file.
GtfsFeed::~GtfsFeed() = default;

GtfsFeed::OpenResult GtfsFeed::Open(const QString& path) {
    return Open(path, Options());
}

GtfsFeed::OpenResult GtfsFeed::Open(GtfsSource& source) {
    return Open(source, Options());
}

GtfsFeed::OpenResult GtfsFeed::Open(const QString& path, const Options& options) {
    OpenResult r;
    QString why;
    // The source lives until the end of this call. That is enough, as the feed keeps its own
    // copies and does not go back to the files.
    std::unique_ptr<GtfsSource> source = GtfsSource::Open(path, &why, options.entryLimit);
    if (!source) {
        r.errors.push_back({path, 0, 0, {}, GtfsText::NotAFeed(why)});
        return r;
    }
    return Open(*source, options);
}

GtfsFeed::OpenResult GtfsFeed::Open(GtfsSource& source, const Options& options) {
    OpenResult r;
    auto data = std::make_unique<Data>();
    Loader loader(source, options, *data, r.errors, r.warnings);
    loader.Run();
    if (loader.cancelled()) {
        r.cancelled = true;
        // One message replaces those gathered so far, which may come from reads cut off by the
        // cancellation.
        r.errors = {{{}, 0, 0, {}, GtfsText::Cancelled()}};
        return r;
    }
    // The one place where a feed is handed out: a single error from any file leaves it null, while
    // warnings do not matter.
    if (r.errors.empty()) r.feed.reset(new GtfsFeed(std::move(data)));
    return r;
}

std::vector<GtfsTripInfo> GtfsFeed::Trips(const QString& routeId) const {
    int only = -1;
    // An empty id asks for the trips of all routes, whereas an unknown one gives an empty list.
    if (!routeId.isEmpty()) {
        const auto it = d->routeIndex.constFind(routeId.toUtf8());
        if (it == d->routeIndex.cend()) return {};
        only = it.value();
    }
    std::vector<const Data::Trip*> picked;
    for (const Data::Trip& t : d->trips)
        if (only < 0 || t.route == only) picked.push_back(&t);
    // Sorts by route first and then by trip, both in natural order. Pointers are sorted here, so
    // the GtfsTripInfo objects with all their strings are built once, in the final order.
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
    // False also for a trip that trips.txt has but that was left out; LeftOut() gives the reason
    // for those.
    return d->tripIndex.contains(tripId.toUtf8());
}

bool GtfsFeed::HasFare(const QString& fareId) const {
    return d->fareIndex.contains(fareId.toUtf8());
}

bool GtfsFeed::HasFaresV1() const {
    return !d->fareList.empty();
}

GtfsTripFaresV2 GtfsFeed::TripFaresV2(const QString& tripId) const {
    GtfsTripFaresV2 out;
    const auto it = d->tripIndex.constFind(tripId.toUtf8());
    if (!d->v2 || it == d->tripIndex.cend()) return out;
    const Data::Trip& t = d->trips[static_cast<size_t>(it.value())];
    const size_t n = t.end - t.begin;
    out.used = true;
    // Square tables with a row per boarding stop and a column per alighting stop: with four stops,
    // the fare from stop 1 to stop 3 is at 1 * 4 + 3 = 7. Entries that are not filled mean that no
    // fare was found.
    out.adult.assign(n * n, std::nullopt);
    out.child = out.ic = out.childIc = out.adult;
    const QList<QByteArray> networks = d->routeNetworks.value(d->routes[static_cast<size_t>(t.route)].id);
    std::vector<QList<QByteArray>> areas(n);
    // A stop in no area gets an empty list, so a rule that names an area for that end cannot match
    // it.
    for (size_t i = 0; i < n; ++i)
        areas[i] = d->stopAreas.value(d->stops[static_cast<size_t>(d->stopTimes[t.begin + i].stop)].id);

    // A board shows one fare a stop for the whole trip: the timeframes that hold its
    // departure from the first stop decide, on the days it runs (most of them, where they
    // differ), and a trip running on into other timeframes keeps its departure's fares.
    QList<QByteArray> hours;
    if (!d->timeframes.empty()) {
        const auto warn = [&](const QString& text) { out.warnings.push_back({{}, 0, 0, {}, text}); };
        const int32_t departure = t.firstDeparture;
        if (departure < 0) {
            warn(GtfsText::NoDepartureForTimeframes(tripId));
        } else {
            // At most the first 366 running days are looked at, which bounds the work for services
            // that span many years.
            const std::vector<int32_t> days = d->days(t.service, 366);
            const bool anyDay = days.empty();
            int32_t on = 0;
            if (anyDay) {
                warn(GtfsText::TripDaysNotKnown(tripId));
                // The day passed here is of no account, as anyDay makes timeframesAt() go by the
                // time of day alone.
                hours = d->timeframesAt(0, departure, true);
            } else {
                // Counts how many days share the same set of timeframe groups and remembers the
                // first such day.
                struct Tally {
                    QList<QByteArray> groups;
                    size_t count = 0;
                    int32_t first = 0;
                };
                std::vector<Tally> tally;
                for (int32_t day : days) {
                    QList<QByteArray> g = d->timeframesAt(day, departure, false);
                    auto same = std::find_if(tally.begin(), tally.end(), [&](const Tally& x) { return x.groups == g; });
                    if (same == tally.end()) tally.push_back({std::move(g), 1, day});
                    else ++same->count;
                }
                // Among equal counts max_element takes the first, so a tie goes to the set met on
                // the earlier day. The list cannot be empty, because there is at least one running
                // day here.
                const Tally& most = *std::max_element(tally.begin(), tally.end(), [](const Tally& a, const Tally& b) {
                    return a.count < b.count;
                });
                hours = most.groups;
                // An actual day with the chosen groups, needed below to look up the timeframes at
                // the later stops.
                on = most.first;
                if (tally.size() > 1)
                    warn(GtfsText::TimeframesDifferByDay(tripId, Data::time(departure), static_cast<int>(most.count),
                                                         static_cast<int>(days.size()), Data::date(most.first)));
            }
            // Finds the first later stop that the trip reaches in other timeframes than those of
            // its departure. This is reported to the caller and does not change the fares. A stop
            // without a time is passed over.
            for (size_t i = 1; i < n; ++i) {
                const Data::StopTime& st = d->stopTimes[t.begin + i];
                const int32_t at = st.arrival >= 0 ? st.arrival : st.departure;
                if (at < 0 || d->timeframesAt(on, at, anyDay) == hours) continue;
                out.crossingRow = static_cast<int>(i);
                out.departure = Data::time(departure);
                out.crossingTime = Data::time(at);
                break;
            }
        }
    }

    using Rule = Data::LegRule;
    std::vector<const Rule*> match;
    for (size_t a = 0; a < n; ++a)
        for (size_t r = a + 1; r < n; ++r) {
            match.clear();
            for (const Rule& rule : d->legRules)
                if ((rule.network.isEmpty() || networks.contains(rule.network)) &&
                    (rule.from.isEmpty() || areas[a].contains(rule.from)) &&
                    (rule.to.isEmpty() || areas[r].contains(rule.to)) &&
                    (rule.fromTime.isEmpty() || hours.contains(rule.fromTime)) &&
                    (rule.toTime.isEmpty() || hours.contains(rule.toTime)))
                    match.push_back(&rule);
            if (d->v2Priorities) {
                // The highest priority wins; an empty field matches anything.
                int best = INT_MIN;
                for (const Rule* m : match) best = std::max(best, m->priority);
                // Rules of equal priority all stay, and their products then compete by price.
                std::erase_if(match, [best](const Rule* m) { return m->priority != best; });
            } else {
                // An empty field matches only what no rule names: a rule naming the value wins.
                for (QByteArray Rule::*field : {&Rule::network, &Rule::from, &Rule::to, &Rule::fromTime, &Rule::toTime})
                    if (std::any_of(match.begin(), match.end(), [field](const Rule* m) { return !(m->*field).isEmpty(); }))
                        std::erase_if(match, [field](const Rule* m) { return (m->*field).isEmpty(); });
            }
            const size_t at = a * n + r;
            // Keeps the lowest price when several rules or products fill the same slot.
            auto lower = [](std::optional<int>& slot, int v) {
                if (!slot || v < *slot) slot = v;
            };
            for (const Rule* m : match)
                for (const Data::Product& p : d->products.value(m->product)) {
                    // Negative amounts are discounts on a transfer; let through, they would win as
                    // the lowest price.
                    if (p.amount < 0) continue;
                    const bool cash = p.medium == Data::Medium::Cash, ic = p.medium == Data::Medium::Ic;
                    if (p.rider == Data::Rider::Adult && cash) lower(out.adult[at], p.amount);
                    if (p.rider == Data::Rider::Child && cash) lower(out.child[at], p.amount);
                    if (p.rider == Data::Rider::Adult && ic) lower(out.ic[at], p.amount);
                    if (p.rider == Data::Rider::Child && ic) lower(out.childIc[at], p.amount);
                }
        }
    return out;
}

std::optional<GtfsTripInfo> GtfsFeed::Trip(const QString& tripId) const {
    const auto it = d->tripIndex.constFind(tripId.toUtf8());
    if (it == d->tripIndex.cend()) return std::nullopt;
    return d->info(d->trips[static_cast<size_t>(it.value())]);
}

QString GtfsFeed::LeftOut(const QString& tripId) const {
    return d->leftOut.value(tripId.toUtf8());
}

QString GtfsFeed::NoTripsReason() const {
    // Empty as long as the feed has a trip. Otherwise it tells apart a trips.txt without records
    // and one whose records were all unusable, for which the first reason is quoted.
    if (!d->trips.empty()) return {};
    if (d->tripRecords == 0) return GtfsText::NoTripRecords();
    return GtfsText::EveryTripLeftOut(d->tripRecords, d->firstLeftOut);
}

std::vector<GtfsTripStop> GtfsFeed::TripStops(const QString& tripId) const {
    std::vector<GtfsTripStop> out;
    const auto it = d->tripIndex.constFind(tripId.toUtf8());
    if (it == d->tripIndex.cend()) return out;
    const Data::Trip& t = d->trips[static_cast<size_t>(it.value())];
    // The range is empty when the trip's rows were not stored, as with Rows::None or when the feed
    // was opened for another trip, so an empty result does not prove that the trip has no stops.
    for (uint32_t i = t.begin; i < t.end; ++i) {
        const Data::StopTime& st = d->stopTimes[i];
        const Data::Stop& s = d->stops[static_cast<size_t>(st.stop)];
        out.push_back({QString::fromUtf8(s.id), s.name, s.reading, st.sequence, st.pickup, st.dropOff,
                       st.line, s.nameLine, s.nameColumn, s.readingLine, s.readingColumn, s.names,
                       timeText(st.arrival), timeText(st.departure)});
    }
    return out;
}

std::optional<int> GtfsFeed::Fare(const QString& tripId, const QString& fromStopId,
                                  const QString& toStopId) const {
    const auto t = d->tripIndex.constFind(tripId.toUtf8());
    const auto a = d->stopIndex.constFind(fromStopId.toUtf8());
    const auto b = d->stopIndex.constFind(toStopId.toUtf8());
    // An unknown trip or stop gives no fare, just as a pair without a rule does; callers who need
    // the difference can ask HasTrip() first.
    if (t == d->tripIndex.cend() || a == d->stopIndex.cend() || b == d->stopIndex.cend()) return std::nullopt;
    return d->fare(d->trips[static_cast<size_t>(t.value())].route,
                   d->stops[static_cast<size_t>(a.value())].zone,
                   d->stops[static_cast<size_t>(b.value())].zone);
}

GtfsTripFares GtfsFeed::TripFares(const QString& tripId, const FareChoice& choice) const {
    GtfsTripFares out;
    const auto it = d->tripIndex.constFind(tripId.toUtf8());
    if (it == d->tripIndex.cend()) return out;
    const Data::Trip& t = d->trips[static_cast<size_t>(it.value())];
    const size_t n = t.end - t.begin;
    // One flag per fare, by its position in fareList. Left empty, it means that every fare may be
    // used, and rule() then skips the filtering.
    std::vector<char> allowed;
    if (!choice.fareIds.isEmpty()) {
        // Starts with everything forbidden and admits the fares named. Ids that the feed does not
        // have are ignored, so a choice of unknown ids alone finds no fare.
        allowed.assign(d->fareList.size(), 0);
        for (const QString& id : choice.fareIds)
            if (auto f = d->fareIndex.constFind(id.toUtf8()); f != d->fareIndex.cend())
                allowed[static_cast<size_t>(f.value())] = 1;
    }
    if (!choice.exceptIds.isEmpty()) {
        // Without a list of chosen fares the exclusions start from all of them. A fare that is
        // both chosen and excluded ends up excluded, because this step comes last.
        if (allowed.empty()) allowed.assign(d->fareList.size(), 1);
        for (const QString& id : choice.exceptIds)
            if (auto f = d->fareIndex.constFind(id.toUtf8()); f != d->fareIndex.cend())
                allowed[static_cast<size_t>(f.value())] = 0;
    }
    // Rules without a route_id count too, as they hold for every route.
    out.routeHasRules = d->ruledRoutes.count(t.route + 1) || d->ruledRoutes.count(0);
    out.zoned.resize(n);
    std::vector<int> zones(n);
    for (size_t a = 0; a < n; ++a) {
        zones[a] = d->stops[static_cast<size_t>(d->stopTimes[t.begin + a].stop)].zone;
        out.zoned[a] = d->zoneRuled(t.route, zones[a]);
    }
    // One entry for each pair of stops in either direction, addressed by a * n + r; a pair without
    // a rule stays empty.
    out.fares.resize(n * n);
    std::vector<char> used(d->fareList.size(), 0), refused(d->fareList.size(), 0);
    std::vector<int32_t> scratch;
    for (size_t a = 0; a < n; ++a) {
        for (size_t r = 0; r < n; ++r) {
            const std::vector<int32_t>* found = d->rule(t.route, zones[a], zones[r], allowed, scratch);
            if (!found) continue;
            int lowest = INT_MAX, highest = INT_MIN;
            for (int32_t f : *found) {
                const Data::Fare& fare = d->fareList[static_cast<size_t>(f)];
                lowest = std::min(lowest, fare.price);
                highest = std::max(highest, fare.price);
                used[static_cast<size_t>(f)] = 1;
                // The refused flag keeps a fare in another currency from being reported again for
                // each pair of stops it applies to.
                if (!fare.currency.isEmpty() && !refused[static_cast<size_t>(f)]) {
                    refused[static_cast<size_t>(f)] = 1;
                    out.errors.push_back({QStringLiteral("fare_attributes.txt"), fare.line, fare.column,
                                          QStringLiteral("currency_type"),
                                          GtfsText::NotInYen(QString::fromUtf8(fare.id), fare.currency)});
                }
            }
            out.fares[a * n + r] = lowest;
            // Pairs in the direction of travel whose rule offers different prices. All are
            // counted, but just the first is described with its stops and fares, as one example is
            // enough for a message. The lowest price has been entered for it above.
            if (a < r && lowest != highest) {
                if (out.severalPairs++ == 0) {
                    out.severalFrom = static_cast<int>(a);
                    out.severalTo = static_cast<int>(r);
                    for (int32_t f : *found)
                        out.severalFound.push_back({QString::fromUtf8(d->fareList[static_cast<size_t>(f)].id),
                                                    d->fareList[static_cast<size_t>(f)].price});
                    std::sort(out.severalFound.begin(), out.severalFound.end(),
                              [](const auto& x, const auto& y) {
                                  return x.price != y.price ? x.price < y.price : x.fareId < y.fareId;
                              });
                }
            }
        }
    }
    // Collects each fare that was offered for some pair of stops, not just those whose price was
    // the lowest, so that a choice among them can be made by id.
    for (size_t f = 0; f < used.size(); ++f)
        if (used[f]) out.classes.push_back({QString::fromUtf8(d->fareList[f].id), d->fareList[f].price});
    std::sort(out.classes.begin(), out.classes.end(),
              [](const auto& x, const auto& y) { return naturalLess(x.fareId.toUtf8(), y.fareId.toUtf8()); });
    return out;
}
