// faretool: converts fare data files (.hy3) to and from CSV, checks them, and makes
// route data from a GTFS feed.
#include "core/gtfs/GtfsFeed.h"
#include "core/gtfs/GtfsRoute.h"
#include "core/platform/Host.h"
#include "core/platform/InputFile.h"
#include "core/platform/QtTranslation.h"
#include "core/platform/RuntimeError.h"
#include "core/platform/SaveFile.h"
#include "core/platform/SaveTogether.h"
#include "core/stepping/FareCsv.h"
#include "core/stepping/FareFile.h"
#include "core/stepping/RouteProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

namespace {

// Our texts, translated where the user's language is Japanese.
class Text {
    // Gives Text::tr the context "faretool", the same one that QT_TRANSLATE_NOOP marks Usage and
    // Reference with. If the two differed, the lookup of those texts would fail and they would
    // stay in English.
    Q_DECLARE_TR_FUNCTIONS(faretool)
};

// The usage, then the reference below it.
const char* const Usage = QT_TRANSLATE_NOOP("faretool", R"(Usage: faretool to-csv FILE.hy3
  or:  faretool from-csv FILE.csv -o FILE.hy3
  or:  faretool check FILE.hy3 [--step-sound-column N]
  or:  faretool gtfs FEED --list [--route ROUTE_ID]
  or:  faretool gtfs FEED --trip TRIP_ID --route-number N -o FOLDER [--per-stop]
                            [--fare-id ID[,ID...]] [--child-fare-id ID[,ID...]]
  or:  faretool --help | --version | COMMAND --help

  to-csv     print the fare data file as CSV (UTF-8)
  from-csv   write the binary fare data file
  check      report the record count and every problem
  gtfs       --list: list the trips of a GTFS feed; --trip: make route N's fare
             data and broadcast data from one trip of the feed
  --help     show this text
  --version  show the version number
)");

// The reference that follows the usage.
const char* const Reference = QT_TRANSLATE_NOOP("faretool", R"(
A fare data file holds one route: for each stop its name, the ticket number
handed out there and 150 data columns; columns 1 to 50 are the fares shown in
the board's fifty cells while the bus is at that stop (-1 is passed to the cell
as it is). The route number is the file name: route 00123 reads 123.hy3.

CSV form: a header row "name,ticket,1,2,...,150", then one row per stop in the
order the bus serves them. Quote a name that holds a comma, a quote or a line
break ("" stands for a quote inside it). Columns left off the end of a row are
0; an empty cell is 0. Every number is a whole number from -32768 to 32767.
Names must be storable in code page 932 (Windows-31J); at most 301 stops.

from-csv writes nothing when the CSV has a problem or no stop at all (an empty
file; a route needs at least one stop): it names the line and the column of each
problem and exits with status 1; a write that fails (a full disk,
a read-only file) says why and leaves the previous file as it was. to-csv followed by from-csv gives
back the same bytes for every valid file. Where code page 932 has two codes for
one character (such as 髙 at 0xFBFC and 0xEEE0) both read, from-csv writes
Windows' own choice and check says where a file uses the other one.

check exits with status 1 when it finds a problem (count 0, negative or above
301, a file shorter than its count, a name that is not code page 932); notes
(trailing bytes, the other code of a duplicated character) do not change it.
Where the route's profile N.route.json gives more tickets than fifty, columns 1
to that count are their fares, and check warns when the step-sound column
(--step-sound-column N, the demo's 150 unless given) is one of them.

gtfs reads a GTFS feed (GTFS-JP, 標準的なバス情報フォーマット): a folder of .txt
files or a .zip of them. It needs stops.txt, routes.txt, trips.txt and
stop_times.txt; fare_attributes.txt, fare_rules.txt and translations.txt are used
when present; other files and columns are ignored. Files are UTF-8 CSV (a byte
order mark, CR LF and quoted fields are fine, columns in any order). A problem
in the feed is reported with its file, line and column. An optional file that
cannot be used (a damaged header or record) is left out with one warning that
says what the conversion does without it; a record whose field count is not
the header's is reported and, when cut short, not used. A record longer than
1 MB or a zip entry inflating past 1 GiB refuses the feed.

  --list prints one line per trip, sorted by route then trip:
    trip_id, route_id, route name, headsign, first departure time,
    "first stop → last stop", "N stops" (separated by tabs)
  --route ROUTE_ID lists the trips of that route only.
  A feed without a trip says why and exits with status 1.

  --trip TRIP_ID --route-number N -o FOLDER writes N.hy3 and Ntp.csv (N as the
  control panel's 系統 reads it: 00012 writes 12.hy3) into FOLDER:
  - rows: the trip's stop_times in stop_sequence order (a stop served twice is
    two rows), named from stops.txt; at most 301.
  - fares: from row a to row r, the price of the fare rule of the trip's route
    with origin_id the zone of a's stop and destination_id that of r's stop (a
    stop's zone is its zone_id, else its stop_id); a rule without route_id
    applies where the route has none; an empty origin_id or destination_id
    matches any zone. Where several fares apply to one pair (fare classes) the
    lowest is used and a warning names them; --fare-id ID[,ID...] uses only the
    fares named; --child-fare-id ID[,ID...] names a child's fares of their own,
    which go to the profile N.route.json and never to the cells. Prices are plain decimal numbers; a fare whose currency_type
    is not JPY refuses the trip. GTFS Fares v2 (fare_products.txt with
    rider_categories.txt and fare_media.txt, matched by fare_leg_rules.txt and
    stop_areas.txt) gives the profile a child's fares (a rider category named
    as children) and the IC card's (fare_media_type 2), and the cells the
    adult's cash fares where the feed has no fare_attributes.txt.
  - ticket numbers (fare sections): a row with pickup_type 1 and the last row
    hand out no ticket. The first row where passengers board starts ticket 1; a later one
    starts the next ticket unless its fare to every later row equals the fare
    from the current ticket's first row (a missing fare counts as a value of its
    own). --per-stop gives every boarding row but the last a ticket of its
    own. A trip of 51 to 150 tickets writes its count into the profile
    N.route.json (tickets), and columns 51 to 150 hold the fares of tickets 51
    to 150 (the board turns through them fifty at a time); a trip that needs
    more than 150 tickets is refused.
  - fare cells: at row r, ticket k's column is 0 before ticket k is handed out,
    the trip's lowest fare at the row that hands it out, then the fare from
    that row to row r (0 where the feed has no rule, with one warning for
    each cause).
    TicketNo is the ticket handed out at the row (0 where none); the columns
    past the last ticket are 0.
  - broadcast data (CP932, "text,StepFlag,SoundFlag" a line): an opening
    announcement (sound 2), then "次は、…です。" for every row from the second,
    "次は、終点、…です。" for the last (sound 1, for the last 3), each with
    StepFlag 1 so that the tape's 送り also steps the board. A loop (its last
    stop its first) is announced by its trip_headsign when it has one. Stops are spoken by
    their ja-Hrkt reading from translations.txt (either form: trans_id,lang,
    translation or table_name,field_name,language,translation,record_id,
    field_value), else by their name.
  A name or reading that code page 932 cannot hold, or that holds a control
  character, is reported and refused; so is a trip of more than 301 stops.
  On any refusal nothing is written and the status is 1; warnings (such as a
  pair of stops without a fare) are printed and the files are written.
)");

void err(const QString& s) {
    // Diagnostics go to stderr, which keeps the CSV of to-csv and the trip list of gtfs usable
    // when stdout is redirected to a file.
    std::fprintf(stderr, "faretool: %s\n", qUtf8Printable(s));
}

QString SaveFailure(int number) {
    // Turns the number carried by a RuntimeError into words for fromCsv. A number without a case
    // of its own is reported as a plain input/output error.
    switch (number) {
    case platform::RuntimeError::DiskFull:
        return Text::tr("the disk is full");
    case platform::RuntimeError::PathNotFound:
        return Text::tr("the folder does not exist");
    case platform::RuntimeError::PathFileAccessError:
        return Text::tr("the file is read-only, not a plain file, or its folder may not be written");
    default:
        return Text::tr("input/output error");
    }
}

// Far more than any fare data file holds (301 stops with the longest names).
constexpr qint64 MaxFareFileBytes = 64 * 1024 * 1024;

QString InputFailure(const platform::InputBytes& in) {
    // Only two problems get a text here; for the others the caller's `error` string is passed on,
    // so it has to be filled in by whoever opened or read the file.
    switch (in.problem) {
    case platform::InputProblem::NotAFile:
        return QStringLiteral("not a regular file (a folder, device or FIFO is not read)");
    case platform::InputProblem::TooLarge:
        return QStringLiteral("larger than any fare data file (%1 MB at most)").arg(MaxFareFileBytes / (1024 * 1024));
    default:
        return in.error;
    }
}

// A fare data file as it stands once any save of it that stopped half way is completed.
std::optional<QByteArray> readAll(const QString& path) {
    // Has to come before the read, or the bytes could be those from before an interrupted save was
    // completed.
    platform::SettleSave(path);
    platform::InputBytes in = platform::ReadInputFile(path, MaxFareFileBytes);
    if (!in.ok()) {
        err(QStringLiteral("%1: %2").arg(path, InputFailure(in)));
        return std::nullopt;
    }
    // A member of a local object is not moved by a plain return, so the explicit move spares a
    // copy of the whole file.
    return std::move(in.bytes);
}

int toCsv(const QString& path) {
    // Every step that can refuse the file comes before the single write to stdout. A failure
    // therefore leaves stdout empty and gives status 1, and no half of a CSV is printed.
    const auto bytes = readAll(path);
    if (!bytes) return 1;
    // The count is read by itself first, so that a file too short for it and a negative count each
    // get their own message before any record is read.
    const auto count = FareFile::ReadCount(*bytes);
    if (!count) {
        err(Text::tr("%1: the file is too short to hold a record count").arg(path));
        return 1;
    }
    // Only a negative count is refused at this point; 0 goes on to the steps below.
    if (*count < 0) {
        err(Text::tr("%1: the record count %2 is negative").arg(path).arg(*count));
        return 1;
    }
    const FareFile::ReadResult r = FareFile::ReadRecords(*bytes, *count);
    // Any problem from ReadRecords is reported as a record cut short, with the number of the
    // record where reading stopped.
    if (r.problem != FareFile::Problem::None) {
        err(Text::tr("%1: record %2: the file ends before the record is complete")
                .arg(path)
                .arg(r.problemRecord));
        return 1;
    }
    QString why;
    const auto csv = FareCsv::Format(r.records, &why);
    if (!csv) {
        err(QStringLiteral("%1: %2").arg(path, why));
        return 1;
    }
    // A warning only: the records beyond the limit are still converted, and the status stays 0.
    if (*count > FareFile::MaxRecords)
        err(Text::tr("%1: warning: %2 records; the simulator loads at most %3")
                .arg(path)
                .arg(*count)
                .arg(FareFile::MaxRecords));
    // Written by length and not through printf, so the bytes go out exactly as Format made them.
    std::fwrite(csv->constData(), 1, static_cast<size_t>(csv->size()), stdout);
    return 0;
}

int fromCsv(const QString& in, const QString& out) {
    // Read a line at a time: a file far larger than a route is refused at its 302nd row.
    QFile csv;
    // Serves only to carry the problem and the error text to InputFailure; its bytes stay empty,
    // since Parse reads from `csv` directly.
    platform::InputBytes opened;
    if (!platform::OpenInputFile(csv, in, &opened.problem, &opened.error)) {
        err(QStringLiteral("%1: %2").arg(in, InputFailure(opened)));
        err(Text::tr("%1 not written").arg(out));
        return 1;
    }
    const FareCsv::ParseResult r = FareCsv::Parse(csv);
    // Two cases share this branch. With errors, each one is printed; with a clean parse and no
    // rows, the loop prints nothing and the "no stops" line explains the refusal. Either way `out`
    // has not been touched yet.
    if (!r.ok() || r.records.empty()) {
        for (const FareCsv::Error& e : r.errors)
            err(QStringLiteral("%1: %2").arg(in, e.toString()));
        if (r.ok()) err(Text::tr("%1: no stops; a route needs at least one stop").arg(in));
        err(Text::tr("%1 not written").arg(out));
        return 1;
    }
    try {
        // The first step that touches the output, reached only with at least one record and no
        // parse error. SaveFile reports failure by throwing, and the handler turns that into a
        // message and status 1.
        platform::SaveFile(out, FareFile::Write(r.records));
    } catch (const platform::RuntimeError& e) {
        err(Text::tr("%1 not written: %2; the previous file, if any, is unchanged")
                .arg(out, SaveFailure(e.number())));
        return 1;
    }
    return 0;
}

// What the route's profile beside it says about its columns: its ticket count, and
// whether the fares reach the column the step sound is chosen by.
QStringList checkProfile(const QString& farePath, int stepSoundColumn) {
    // The name is matched whatever its letter case. A route without a profile is normal, so
    // finding none adds no line to the report.
    const QString path = platform::FindFileAnyCase(RouteProfile::PathFor(farePath));
    if (path.isEmpty()) return {};
    const QString name = QFileInfo(path).fileName();
    // The limit is 16 * 2^20 = 16777216 bytes; the cast makes the shift happen in 64 bits.
    const platform::InputBytes in = platform::ReadInputFile(path, qint64(16) << 20);
    // `why` holds the reason from whichever step failed: the read here, or RouteProfile::Read
    // below, which runs only on bytes that were read in full.
    QString why = in.ok() ? QString() : InputFailure(in);
    std::optional<RouteProfile> profile;
    if (in.ok()) profile = RouteProfile::Read(in.bytes, &why);
    // Reported as a note. Nothing in this function touches the problem count in check, so a bad
    // profile does not change the exit status.
    if (!profile)
        return {Text::tr("note: %1 cannot be read as a route profile (%2); the simulator loads the route "
                         "with 50 tickets")
                    .arg(name, why)};
    const int tickets = profile->tickets();
    // A profile may be there without giving a ticket count; zero or less is taken as that, and
    // there is nothing to say about the columns.
    if (tickets <= 0) return {};
    // Both places marked %1 are filled by the first arg, so 80 tickets reads "80 tickets (...):
    // columns 1 to 80".
    QStringList out{Text::tr("%1 tickets (%2): columns 1 to %1 are their fares").arg(tickets).arg(name)};
    // Columns 1 to `tickets` are fares. With 80 tickets, column 150 is free and the line above is
    // all that is said; column 60 is a fare, so the warning below suggests 81 to 150. When the
    // tickets fill every column there is none to suggest, hence the separate text.
    if (stepSoundColumn > tickets) return out;
    if (tickets >= StopRecord::ColumnCount)
        out << Text::tr("warning: every column is a fare, so none is left for the step sound (column %1); "
                        "let every step play one sound")
                   .arg(stepSoundColumn);
    else
        out << Text::tr("warning: the step-sound column %1 is one of the fares; put the step-sound numbers "
                        "in a column from %2 to 150 and choose it in the options")
                   .arg(stepSoundColumn)
                   .arg(tickets + 1);
    return out;
}

// The report is the result of this command, so it goes to stdout, each line led by the path. Only
// a file that cannot be read is reported on stderr.
int check(const QString& path, int stepSoundColumn) {
    const auto bytes = readAll(path);
    if (!bytes) return 1;
    int problems = 0;
    // Check both returns the lines and sets `problems`. The exit status rests on that number
    // alone, so notes and the profile's warnings leave it at 0.
    QStringList lines = FareCsv::Check(*bytes, &problems);
    lines += checkProfile(path, stepSoundColumn);
    for (const QString& line : lines)
        std::printf("%s: %s\n", qUtf8Printable(path), qUtf8Printable(line));
    return problems ? 1 : 0;
}

// check FILE [--step-sound-column N]: the column the options choose the step sound by,
// the demo's 150 unless told.
int check(const QStringList& args) {
    int column = StopRecord::ColumnCount;
    QString file;
    // Starts at 1 because args[0] is the command's own name.
    for (qsizetype i = 1; i < args.size(); ++i) {
        // As the last argument the option has no value, so this test fails. The leading dash then
        // keeps it from being taken as the file, and it ends in the usage error.
        if (args[i] == QLatin1String("--step-sound-column") && i + 1 < args.size()) {
            bool ok = false;
            column = args[++i].toInt(&ok);
            // toInt gives 0 for text that is not a number, and `ok` tells that failure apart. The
            // range matters because checkProfile compares the column with the ticket count.
            if (!ok || column < 1 || column > StopRecord::ColumnCount) {
                err(Text::tr("check: --step-sound-column takes a column from 1 to 150, not %1").arg(args[i]));
                return 1;
            }
        } else if (file.isEmpty() && !args[i].startsWith(u'-')) {
            file = args[i];
        } else {
            // Clearing the name sends an unknown option or a second file to the usage message
            // below, even if a good file name came earlier.
            file.clear();
            break;
        }
    }
    if (file.isEmpty()) {
        err(Text::tr("check: give FILE.hy3 [--step-sound-column N]"));
        return 1;
    }
    return check(file, column);
}

void printMessages(const GtfsMessages& messages, bool warning) {
    // Used for warnings, which let the command go on, and for errors, after which the caller
    // itself returns 1; this function decides nothing about the status.
    for (const GtfsMessage& m : messages)
        err(warning ? Text::tr("warning: %1").arg(m.toString()) : m.toString());
}

int gtfs(const QStringList& args) {
    // The work goes in stages: collect the options, refuse combinations that make no sense, open
    // the feed, then either list its trips or convert one. Files are written only by
    // GtfsRoute::Write near the end, so each earlier return leaves the output folder as it was.
    QString feedPath, trip, routeId, routeNumber, out;
    QStringList fareIds, childFareIds;
    bool list = false, perStop = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that needs a value but stands last matches none of its branches and is
        // reported as incomplete. The value itself is not examined: "--trip --list" takes "--list"
        // as the trip's ID.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--list")) {
            list = true;
        } else if (a == QLatin1String("--per-stop")) {
            perStop = true;
        } else if (a == QLatin1String("--route") && hasValue) {
            routeId = args[++i];
        } else if (a == QLatin1String("--trip") && hasValue) {
            trip = args[++i];
        } else if (a == QLatin1String("--route-number") && hasValue) {
            routeNumber = args[++i];
        } else if (a == QLatin1String("-o") && hasValue) {
            out = args[++i];
        } else if (a == QLatin1String("--fare-id") && hasValue) {
            // IDs add up over repeated options and empty parts are skipped, so "A,,B" gives A and
            // B. For the options with a single value, the last one given wins.
            for (const QString& id : args[++i].split(u',', Qt::SkipEmptyParts))
                fareIds << id.trimmed();
        } else if (a == QLatin1String("--child-fare-id") && hasValue) {
            for (const QString& id : args[++i].split(u',', Qt::SkipEmptyParts))
                childFareIds << id.trimmed();
        } else if (!a.startsWith(u'-') && feedPath.isEmpty()) {
            // Only the first argument without a dash is the feed; a second one falls through to
            // the error.
            feedPath = a;
        } else {
            err(Text::tr("gtfs: unknown or incomplete option: %1").arg(a));
            return 1;
        }
    }
    // The trip ID alone selects conversion, so an empty value after --trip counts as no trip
    // given.
    const bool convert = !trip.isEmpty();
    // `list == convert` refuses both modes at once as well as neither. Options belonging to the
    // other mode are refused too, not ignored: --per-stop with --list, for example, or --route
    // with --trip.
    if (feedPath.isEmpty() || list == convert || (convert && (routeNumber.isEmpty() || out.isEmpty())) ||
        (list && (perStop || !routeNumber.isEmpty() || !out.isEmpty() || !fareIds.isEmpty() || !childFareIds.isEmpty())) ||
        (convert && !routeId.isEmpty())) {
        err(Text::tr("gtfs: give FEED --list [--route ROUTE_ID], or FEED --trip TRIP_ID --route-number N "
                     "-o FOLDER [--per-stop] [--fare-id ID[,ID...]] [--child-fare-id ID[,ID...]]"));
        return 1;
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // Checked before the feed is opened, so a bad number is reported without reading a large feed
    // first. "00012" passes; "123456" and "12a" do not.
    if (convert && !digits.match(routeNumber).hasMatch()) {
        err(Text::tr("gtfs: the route number \"%1\" is not 1 to 5 digits").arg(routeNumber));
        return 1;
    }

    // A list needs each trip's summary, a conversion the rows of its trip alone.
    GtfsFeed::Options load;
    load.rows = list ? GtfsFeed::Options::Rows::None : GtfsFeed::Options::Rows::OneTrip;
    // Empty when listing, where no trip's rows are asked for.
    load.trip = trip;
    const GtfsFeed::OpenResult opened = GtfsFeed::Open(feedPath, load);
    // Printed whether or not the feed could be opened, since a warning may help to explain the
    // errors that follow.
    printMessages(opened.warnings, true);
    if (!opened.ok()) {
        printMessages(opened.errors, false);
        if (convert) err(Text::tr("nothing written"));
        return 1;
    }
    // Refers into `opened`, which therefore has to live until the function ends. The feed may only
    // be used after the ok() test above.
    const GtfsFeed& feed = *opened.feed;
    if (list) {
        // The checks go from the particular to the general and back: a route the feed does not
        // know, a feed without trips, then a known route without trips. Each gets its own message
        // and status 1, so an empty list is never printed as a success.
        if (!routeId.isEmpty() && !feed.HasRoute(routeId)) {
            err(Text::tr("the feed has no route %1").arg(routeId));
            return 1;
        }
        if (const QString why = feed.NoTripsReason(); !why.isEmpty()) {
            err(why);
            return 1;
        }
        // An empty routeId means that no filter was given.
        const std::vector<GtfsTripInfo> trips = feed.Trips(routeId);
        if (trips.empty()) {
            err(Text::tr("the route %1 has no trip").arg(routeId));
            return 1;
        }
        // One line of seven tab-separated fields for each trip; the sixth joins the first and last
        // stop with an arrow. The temporaries behind qUtf8Printable live until printf returns, so
        // the pointers stay good during the call.
        for (const GtfsTripInfo& t : trips)
            std::printf("%s\t%s\t%s\t%s\t%s\t%s → %s\t%d stops\n", qUtf8Printable(t.tripId),
                        qUtf8Printable(t.routeId), qUtf8Printable(t.routeName), qUtf8Printable(t.headsign),
                        qUtf8Printable(t.firstDeparture), qUtf8Printable(t.firstStopName),
                        qUtf8Printable(t.lastStopName), t.stopCount);
        return 0;
    }

    // The same test as for a list, but here the user expected files and is told that none were
    // written.
    if (const QString why = feed.NoTripsReason(); !why.isEmpty()) {
        err(why);
        err(Text::tr("nothing written"));
        return 1;
    }
    GtfsRoute::Options options;
    options.perStop = perStop;
    options.fareIds = fareIds;
    options.childFareIds = childFareIds;
    // Works out the rows, tickets and announcements in memory; nothing reaches the disk before
    // Write.
    const GtfsRoute::Result r = GtfsRoute::Convert(feed, trip, options);
    printMessages(r.warnings, true);
    if (!r.ok()) {
        printMessages(r.errors, false);
        err(Text::tr("nothing written"));
        return 1;
    }
    // Write can fail after some of its files are in place. It reports that through this flag, and
    // "nothing written" is then left out because it would be untrue.
    bool nothingWritten = true;
    const GtfsMessages failed = GtfsRoute::Write(r, out, routeNumber, &nothingWritten);
    if (!failed.empty()) {
        printMessages(failed, false);
        if (nothingWritten) err(Text::tr("nothing written"));
        return 1;
    }
    const QDir dir(out);
    // Names the files through the same route number that was given to Write, in the form the
    // system uses for paths. This summary goes to stdout and appears only after every file was
    // written.
    const QString written =
        Text::tr("%1: %2 stops, %3 tickets\n%4: %5 announcements\n")
            .arg(QDir::toNativeSeparators(dir.filePath(GtfsRoute::FareFileName(routeNumber))))
            .arg(r.rows.size())
            .arg(r.ticketCount)
            .arg(QDir::toNativeSeparators(dir.filePath(GtfsRoute::BroadcastFileName(routeNumber))))
            .arg(r.announcements.size());
    std::fputs(qUtf8Printable(written), stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Has to exist before arguments() is called and before the translation is installed on it.
    QCoreApplication app(argc, argv);
    // Comes before the first Text::tr, so that even the usage text can appear in the user's
    // language.
    platform::InstallConsoleTranslation(app);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        // Usage and Reference are only marked for translation where they are defined; the lookup
        // happens here. Help that was asked for goes to stdout with status 0, while a call without
        // arguments is an error and gets the same text on stderr with status 1.
        std::fputs(qUtf8Printable(Text::tr(Usage) + Text::tr(Reference)), args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 1 : 0;
    }
    // Exists for certain, because an empty list has returned above.
    const QString& cmd = args[0];
    // Every command answers --help.
    if (args.size() >= 2 &&
        (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) &&
        (cmd == QLatin1String("to-csv") || cmd == QLatin1String("from-csv") ||
         cmd == QLatin1String("check") || cmd == QLatin1String("gtfs"))) {
        // Comes before any command runs and takes the option in any place, so "from-csv a.csv -o
        // -h" prints this text and does not write a file named -h.
        std::fputs(qUtf8Printable(Text::tr(Usage) + Text::tr(Reference)), stdout);
        return 0;
    }
    if (cmd == QLatin1String("--version") && args.size() == 1) {
        std::printf("faretool %s\n", FARAVEL_VERSION);
        return 0;
    }
    // to-csv and from-csv are recognised only with their exact number of arguments, and from-csv
    // only with -o in third place. check and gtfs sort out their own arguments and give their own
    // usage errors.
    if (cmd == QLatin1String("to-csv") && args.size() == 2) return toCsv(args[1]);
    if (cmd == QLatin1String("check")) return check(args);
    if (cmd == QLatin1String("gtfs")) return gtfs(args);
    if (cmd == QLatin1String("from-csv") && args.size() == 4 && args[2] == QLatin1String("-o"))
        return fromCsv(args[1], args[3]);
    // Reached by an unknown command and by to-csv or from-csv with the wrong arguments. The whole
    // line is repeated to show what was received, with the usage after it on stderr.
    err(Text::tr("unknown command or wrong arguments: %1").arg(args.join(u' ')));
    std::fputs(qUtf8Printable(Text::tr(Usage) + Text::tr(Reference)), stderr);
    return 1;
}
