/*
 * Turns one trip of a feed into fare rows, announcements and a route profile, and saves them as
 * the files of one route. Convert reads the trip's stops and fares, groups the boarding rows into
 * tickets, and lays out the fare cells and the profile's tables by those tickets, so the grouping
 * has to come first. Problems that forbid the route gather in the result's errors and end the
 * conversion at set points, while warnings travel along with a usable result. Write takes such a
 * result, encodes it through the two byte functions and hands the files over in a single save.
 */
#include "core/gtfs/GtfsRoute.h"

#include "core/gtfs/GtfsText.h"
#include "core/platform/Cp932.h"
#include "core/platform/RuntimeError.h"
#include "core/platform/SaveTogether.h"
#include "core/stepping/FareFile.h"
#include "core/stepping/mdlRoute.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace GtfsRoute {
namespace {

// The message has no place yet; stopError and readingError in Convert add the file, line, column
// and field.
GtfsMessage message(const QString& text) {
    GtfsMessage m;
    m.text = text;
    return m;
}

// Control characters shown as their pictures, so a message never carries one.
QString visible(QString s) {
    // A tab (U+0009) becomes U+2409. DEL lies outside that run of pictures, so it gets U+2421 by
    // its own branch.
    for (QChar& c : s)
        if (c.unicode() < 0x20) c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F) c = QChar(0x2421);
    return s;
}

QString stopLabel(const GtfsTripStop& s) {
    return QStringLiteral("「%1」(%2)").arg(visible(s.stopName), visible(s.stopId));
}

// Index of the first control character, DEL included, or -1 when there is none. Callers test for
// >= 0 and pass the index on to unencodable.
qsizetype controlAt(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i].unicode() < 0x20 || s[i].unicode() == 0x7F) return i;
    return -1;
}

// Where a text fails code page 932: the character and its code point.
QString unencodable(const QString& text, qsizetype at) {
    // A surrogate pair is joined first, so that D842 DFB7 is reported as U+20BB7 and not as half a
    // character. A high surrogate at the very end of the text has no partner and is shown by its
    // own code.
    const char32_t cp = text.at(at).isHighSurrogate() && at + 1 < text.size()
                            ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
                            : text.at(at).unicode();
    return QStringLiteral("%1 (U+%2)")
        .arg(visible(QString::fromUcs4(&cp, 1)),
             QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, u'0'));
}

// The tape's reader knows no escape for a quote and ends a record at a line break.
QString tapeSafe(QString s) {
    // Each replacement is one character for one, so positions in the text stay the same; Convert
    // relies on that when it looks for control characters in a reading.
    s.replace(QLatin1Char('"'), QChar(0xFF02));
    s.replace(QLatin1Char('\r'), QChar(0x3000));
    s.replace(QLatin1Char('\n'), QChar(0x3000));
    return s;
}

// The reading is preferred because the text is to be spoken; a stop without one is announced by
// its name.
QString spoken(const GtfsTripStop& s) {
    return tapeSafe(s.reading.isEmpty() ? s.stopName : s.reading);
}

} // namespace

// Works in stages: trip and stop count, chosen fares, tickets, cells, announcements, and last the
// profile. Each stage may index by row on the strength of the earlier checks, so a new step that
// uses stops or tickets belongs after them.
Result Convert(const GtfsFeed& feed, const QString& tripId, const Options& options) {
    Result res;
    // Returns a copy of the result with the error added, so that `return refuse(...)` ends the
    // conversion in one step.
    auto refuse = [&](const QString& text) {
        res.errors.push_back(message(text));
        return res;
    };
    const std::optional<GtfsTripInfo> info = feed.Trip(tripId);
    if (!info) {
        // An empty reason means trips.txt does not have the trip either, so the two cases get
        // different messages.
        const QString why = feed.LeftOut(tripId);
        return refuse(why.isEmpty() ? GtfsText::NoSuchTrip(tripId) : GtfsText::TripLeftOut(tripId, why));
    }
    if (!info->problem.isEmpty()) return refuse(GtfsText::TripProblem(tripId, info->problem));
    // From the count: a trip of a million rows is refused without gathering them.
    if (info->stopCount > FareFile::MaxRecords)
        return refuse(
            GtfsText::TooManyStops(tripId, info->stopCount, FareFile::MaxRecords, info->stopCountAtLeast));
    const std::vector<GtfsTripStop> stops = feed.TripStops(tripId);
    const int n = static_cast<int>(stops.size());
    // A fare runs from one row to a later one, so a single row has none. The check also makes
    // front() and back() valid further down.
    if (n < 2) return refuse(GtfsText::TooFewStops(tripId, n));
    // Both lists are gone through before returning, so that one attempt reports all the unknown
    // fares.
    for (const QString& id : options.fareIds + options.childFareIds)
        if (!feed.HasFare(id)) res.errors.push_back(message(GtfsText::NoSuchFareChosen(id)));
    if (!res.errors.empty()) return res;

    // The child's fares are excluded here because the lowest of several fares is taken: with an
    // adult's 200 and a child's 100 on the same pair, the cell would become 100.
    GtfsTripFares tf = feed.TripFares(tripId, {options.fareIds, options.childFareIds});
    const GtfsTripFaresV2 v2 = feed.TripFaresV2(tripId);
    const auto any = [](const std::vector<std::optional<int>>& m) {
        return std::any_of(m.begin(), m.end(), [](const std::optional<int>& v) { return v.has_value(); });
    };
    // A feed of Fares v2 alone: its adult cash fares are the cells; with fare_attributes.txt
    // beside them the cells stay as that file makes them.
    if (v2.used && !feed.HasFaresV1() && any(v2.adult)) {
        // These fares do not come from zones, so every row is marked as zoned. A pair without a
        // fare is then reported as such below, and not as a stop lacking a zone.
        tf.fares = v2.adult;
        tf.routeHasRules = true;
        tf.zoned.assign(stops.size(), 1);
    }
    // Filled in before the error return, so that even a trip refused for its fares tells which
    // ones apply.
    res.fareClasses = tf.classes;
    if (!tf.errors.empty()) {
        res.errors = tf.errors;
        return res;
    }
    // With n = 4, the fare from row 1 to row 3 is element 1 * 4 + 3 = 7. The result refers into
    // tf.fares, which must not be replaced while it is in use.
    auto fare = [&](int a, int r) -> const std::optional<int>& {
        return tf.fares[static_cast<size_t>(a) * static_cast<size_t>(n) + static_cast<size_t>(r)];
    };

    // Fare sections: a boarding row keeps the current ticket while its fare to every
    // later row is the fare from the ticket's first row. Nobody boards at the last row.
    std::vector<int> ticketAt(static_cast<size_t>(n), 0); // 0-based row -> ticket 1.., 0 none
    auto sections = [&](bool perStop, std::vector<int>& first) {
        for (int b = 0; b + 1 < n; ++b) {
            if (stops[static_cast<size_t>(b)].pickupType == 1) continue;
            // The first boarding row has no ticket to keep, and with perStop no row may keep one,
            // so both skip the comparison and start a new ticket.
            bool same = !first.empty() && !perStop;
            // Two pairs without a fare count as equal. With fares 0 to 2 and 1 to 2 both 200, row
            // 1 keeps the ticket of row 0; were the second 150, it would start ticket 2. Only the
            // latest ticket is compared, so ticket numbers do not go back down the rows.
            for (int r = b + 1; same && r < n; ++r)
                same = fare(b, r) == fare(first.back(), r);
            if (!same) first.push_back(b);
            // The size of `first` is the current ticket's number, whether the ticket is new or
            // kept. Rows without pickup are skipped above and stay at 0.
            ticketAt[static_cast<size_t>(b)] = static_cast<int>(first.size());
        }
    };
    std::vector<int> first; // ticket k - 1 -> 0-based first row
    sections(options.perStop, first);
    // Happens when every row but the last has pickupType 1.
    if (first.empty()) return refuse(GtfsText::NoBoarding(tripId));
    if (static_cast<int>(first.size()) > MaxTickets) {
        // Counts the tickets that fare sections alone would need, for the message to compare. This
        // overwrites ticketAt, which no longer matters as the function returns here.
        std::vector<int> plain;
        if (options.perStop) sections(false, plain);
        return refuse(GtfsText::TooManyTickets(tripId, static_cast<int>(first.size()), MaxTickets,
                                               options.perStop, static_cast<int>(plain.size())));
    }
    res.ticketCount = static_cast<int>(first.size());
    // The board turns a route of more than fifty through pages; the profile says how many.
    if (res.ticketCount > 50) res.profile.setTickets(res.ticketCount);
    for (int a : first)
        res.ticketFirstRow.push_back(a + 1);

    // Kept as an optional so that a fare of 0 is told apart from no fare found yet. Rows where
    // nobody boards are passed over, as no ticket starts there.
    std::optional<int> lowest;
    for (int a = 0; a < n; ++a) {
        if (stops[static_cast<size_t>(a)].pickupType == 1) continue;
        for (int r = a + 1; r < n; ++r)
            if (fare(a, r) && (!lowest || *fare(a, r) < *lowest)) lowest = fare(a, r);
    }
    res.lowestFare = lowest.value_or(0);

    int missingPairs = 0, missingFrom = -1, missingTo = -1;
    res.rows.resize(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        const GtfsTripStop& s = stops[static_cast<size_t>(r)];
        StopRecord& row = res.rows[static_cast<size_t>(r)];
        row.StopName = s.stopName;
        res.readings.push_back(s.reading);
        row.TicketNo = static_cast<int16_t>(ticketAt[static_cast<size_t>(r)]);
        // Example: three rows with fares 0 to 1 of 100, 0 to 2 of 200 and 1 to 2 of 150 give
        // tickets from rows 0 and 1 and a lowest fare of 100. Ticket 1 reads 100, 100, 200 down
        // the rows; ticket 2 has no cell set in the first row, then 100 and 150.
        for (int k = 1; k <= res.ticketCount; ++k) {
            const int a = first[static_cast<size_t>(k - 1)];
            if (a > r) continue;
            if (a == r) {
                row.Cols[static_cast<size_t>(k)] = static_cast<int16_t>(res.lowestFare);
            } else if (fare(a, r)) {
                row.Cols[static_cast<size_t>(k)] = static_cast<int16_t>(*fare(a, r));
            } else if (tf.zoned[static_cast<size_t>(a)] && tf.zoned[static_cast<size_t>(r)]) {
                // Counts cells of tickets, not all pairs of stops, and keeps the first one as the
                // example for the warning. Pairs with an unzoned stop are left to the warnings
                // about zones.
                if (missingPairs++ == 0) {
                    missingFrom = a;
                    missingTo = r;
                }
            }
        }
        auto stopError = [&](const QString& text) {
            GtfsMessage m = message(text);
            m.file = QStringLiteral("stops.txt");
            m.line = s.nameLine;
            m.column = s.nameColumn;
            m.field = QStringLiteral("stop_name");
            res.errors.push_back(m);
        };
        qsizetype at = -1;
        // The tests form a chain, so a name yields at most one error, while the loop goes on to
        // report the other stops' names too.
        if (const qsizetype c = controlAt(s.stopName); c >= 0) {
            stopError(GtfsText::NameHasControl(stopLabel(s), unencodable(s.stopName, c)));
        } else if (const auto bytes = platform::EncodeCp932(s.stopName, &at); !bytes) {
            stopError(GtfsText::NameNotCp932(stopLabel(s), unencodable(s.stopName, at)));
        } else if (bytes->size() > 0xFFFF) {
            // The limit is on encoded bytes, not characters: 32768 kanji of two bytes each make
            // 65536 and are already too long.
            res.errors.push_back(message(GtfsText::NameTooLong(s.stopId)));
        }
    }
    auto label = [&](int row) { return stopLabel(stops[static_cast<size_t>(row)]); };
    // A missing fare is said once for each cause, not once for each cell.
    if (!tf.routeHasRules) {
        res.warnings.push_back(message(GtfsText::RouteHasNoRule(feed.Trip(tripId)->routeId)));
    } else {
        const auto zonedBegin = std::find(tf.zoned.begin(), tf.zoned.end(), 1);
        // base() of the reverse search points one past the last zoned row, hence the - 1 in the
        // label below.
        const auto zonedEnd = std::find(tf.zoned.rbegin(), tf.zoned.rend(), 1).base();
        const bool allZoned = std::find(tf.zoned.begin(), tf.zoned.end(), 0) == tf.zoned.end();
        // One unbroken run of zoned rows is described by its two ends: zoned 0, 1, 1, 0 names rows
        // 1 and 2 (0-based). With a gap, as in 1, 0, 1, or with no zoned row at all, the unzoned
        // stops are listed instead.
        if (!allZoned && zonedBegin != tf.zoned.end() && std::find(zonedBegin, zonedEnd, 0) == zonedEnd) {
            res.warnings.push_back(message(GtfsText::OnlySomeStopsZoned(
                label(static_cast<int>(zonedBegin - tf.zoned.begin())),
                label(static_cast<int>(zonedEnd - tf.zoned.begin()) - 1))));
        } else if (!allZoned) {
            QStringList names;
            int more = 0;
            for (int r = 0; r < n; ++r)
                if (!tf.zoned[static_cast<size_t>(r)]) {
                    // Five unzoned rows give three labels and more = 2, which keeps the message
                    // short on a long trip.
                    if (names.size() < 3)
                        names << label(r);
                    else
                        ++more;
                }
            res.warnings.push_back(message(GtfsText::StopsNotZoned(names.join(QStringLiteral(", ")), more)));
        }
        if (missingPairs > 0)
            res.warnings.push_back(message(GtfsText::NoFareForPairs(label(missingFrom), label(missingTo),
                                                                    missingFrom + 1, missingTo + 1,
                                                                    missingPairs)));
    }
    if (tf.severalPairs > 0) {
        QStringList found;
        for (const GtfsFareClass& c : tf.severalFound)
            found << QStringLiteral("%1 %2 yen").arg(c.fareId).arg(c.price);
        res.warnings.push_back(message(GtfsText::SeveralFares(label(tf.severalFrom), label(tf.severalTo),
                                                              found.join(QStringLiteral(", ")),
                                                              tf.severalPairs)));
    }
    res.warnings.insert(res.warnings.end(), v2.warnings.begin(), v2.warnings.end());
    // -1 stands for no crossing, and row 0 is where the trip leaves, so a crossing can lie only at
    // a later row.
    if (v2.crossingRow > 0)
        res.warnings.push_back(message(
            GtfsText::RunsIntoOtherTimeframes(tripId, v2.departure, label(v2.crossingRow), v2.crossingTime)));

    // The opening announcement, then each stop as the bus heads for it.
    std::vector<QString> spokenNames;
    spokenNames.reserve(stops.size());
    for (const GtfsTripStop& s : stops)
        spokenNames.push_back(spoken(s));
    res.announcements = TapeFile::StopAnnouncements(spokenNames);
    // A loop ends where it starts: its headsign, when it has one, says where it goes.
    const QString headsign = tapeSafe(info->headsignReading.isEmpty() ? info->headsign : info->headsignReading);
    // A headsign the tape cannot hold is passed over without an error, and the opening record made
    // from the stops stays. Only the first record is replaced; those for the stops are kept.
    if (stops.front().stopId == stops.back().stopId && !headsign.isEmpty() &&
        controlAt(headsign) < 0 && platform::EncodeCp932(headsign))
        res.announcements.front() = TapeFile::StopAnnouncements({headsign}).front();
    for (int r = 1; r < n; ++r) {
        const GtfsTripStop& s = stops[static_cast<size_t>(r)];
        // Such a stop is spoken by its name, which the loop over the rows has already checked.
        if (s.reading.isEmpty()) continue;
        auto readingError = [&](const QString& text) {
            GtfsMessage m = message(text);
            m.file = QStringLiteral("translations.txt");
            m.line = s.readingLine;
            m.column = s.readingColumn;
            m.field = QStringLiteral("translation");
            res.errors.push_back(m);
        };
        qsizetype at = -1;
        // Line breaks are let through because the tape gets the text after tapeSafe. As that keeps
        // the length, the index found also fits the original reading.
        if (const qsizetype c = controlAt(tapeSafe(s.reading)); c >= 0)
            readingError(GtfsText::ReadingHasControl(stopLabel(s), unencodable(s.reading, c)));
        else if (!platform::EncodeCp932(s.reading, &at))
            readingError(GtfsText::ReadingNotCp932(s.reading, stopLabel(s), unencodable(s.reading, at)));
    }
    // Runs only while there is no error, so a text already reported above is not reported again as
    // a faulty record.
    for (size_t i = 0; i < res.announcements.size() && res.errors.empty(); ++i) {
        QString why;
        if (!TapeFile::FormatRecord(res.announcements[i], &why))
            res.errors.push_back(message(GtfsText::Announcement(static_cast<int>(i) + 1, why)));
    }
    // A refused result keeps its warnings, fare classes and ticket count, but no rows or texts
    // that could be written.
    if (!res.errors.empty()) {
        res.rows.clear();
        res.announcements.clear();
        res.readings.clear();
        return res;
    }
    // A table of the profile by the adult tickets' sections: ticket k from its first row to
    // row r, the lowest fare where it is handed out, as the cells have it.
    const auto table = [&](const std::vector<std::optional<int>>& fares) {
        auto fareOf = [&](int a, int r) -> const std::optional<int>& {
            return fares[static_cast<size_t>(a) * static_cast<size_t>(n) + static_cast<size_t>(r)];
        };
        // Element i is the pair from row i / n to row i % n. With n = 4, element 7 is 1 to 3 and
        // counts; element 13 is 3 to 1, runs backwards and is left out.
        std::optional<int> lowest;
        for (size_t i = 0; i < fares.size(); ++i)
            if (fares[i] && i / static_cast<size_t>(n) < i % static_cast<size_t>(n) && (!lowest || *fares[i] < *lowest))
                lowest = fares[i];
        std::vector<std::vector<int32_t>> rows;
        for (int r = 0; r < n; ++r) {
            // Starts as zeros, so a ticket not yet handed out at this row, or a pair without a
            // fare, reads 0.
            std::vector<int32_t> row(static_cast<size_t>(res.ticketCount), 0);
            for (int k = 1; k <= res.ticketCount; ++k) {
                const int a = res.ticketFirstRow[static_cast<size_t>(k - 1)] - 1;
                if (a == r)
                    row[static_cast<size_t>(k - 1)] = lowest.value_or(0);
                else if (a < r)
                    row[static_cast<size_t>(k - 1)] = fareOf(a, r).value_or(0);
            }
            while (!row.empty() && row.back() == 0) row.pop_back();
            // Trailing zeros are cut first, so rows differ in length: 120, 0, 90, 0 is stored as
            // 120, 0, 90, and a row of zeros is stored empty.
            rows.push_back(std::move(row));
        }
        return rows;
    };
    // A child's fares: the fare_ids named as the child's, else the child's rider category.
    std::vector<std::vector<int32_t>> childTable, icTable, childIcTable;
    // Fares named by the caller take precedence over the feed's rider category. TripFares is asked
    // again with just those ids, but the columns remain the adult tickets found above.
    if (!options.childFareIds.isEmpty())
        childTable = table(feed.TripFares(tripId, {options.childFareIds, {}}).fares);
    else if (v2.used && any(v2.child))
        childTable = table(v2.child);
    if (v2.used && any(v2.ic)) icTable = table(v2.ic);
    if (v2.used && any(v2.childIc)) childIcTable = table(v2.childIc);
    // Must come before the setters. A table is either empty, and its loop does nothing, or has one
    // entry per row, so the index i fits both.
    res.profile.stops.resize(res.rows.size());
    for (size_t i = 0; i < childTable.size(); ++i) res.profile.stops[i].setChildFares(childTable[i]);
    for (size_t i = 0; i < icTable.size(); ++i) res.profile.stops[i].setIcFares(icTable[i]);
    for (size_t i = 0; i < childIcTable.size(); ++i) res.profile.stops[i].setChildIcFares(childIcTable[i]);
    for (size_t i = 0; i < res.rows.size(); ++i) {
        RouteProfile::Stop& p = res.profile.stops[i];
        p.reading = res.readings[i];
        const QMap<QString, QString>& names = stops[i].names;
        // Inside this loop n is an iterator and hides the row count of the same name.
        for (auto n = names.cbegin(); n != names.cend(); ++n) p.setName(n.key(), n.value());
        p.setArrival(stops[i].arrival);
        p.setDeparture(stops[i].departure);
    }
    res.profile.setDestination(QStringLiteral("ja"), info->headsign);
    for (auto n = info->headsignNames.cbegin(); n != info->headsignNames.cend(); ++n)
        res.profile.setDestination(n.key(), n.value());
    return res;
}

QByteArray FareFileBytes(const Result& result) {
    std::vector<FareFile::RawRecord> records;
    records.reserve(result.rows.size());
    for (const StopRecord& row : result.rows) {
        FareFile::RawRecord rec;
        // Convert has refused names that cannot be encoded, so the empty fallback is not reached
        // for a result of its own that is ok().
        rec.nameBytes = platform::EncodeCp932(row.StopName).value_or(QByteArray());
        rec.ticketNo = row.TicketNo;
        rec.cols = row.Cols;
        records.push_back(std::move(rec));
    }
    return FareFile::Write(records);
}

QByteArray BroadcastFileBytes(const Result& result) {
    // Convert keeps every text writable: no quote or line break, code page 932 checked.
    return TapeFile::Write(result.announcements).value_or(QByteArray());
}

QString FareFileName(const QString& routeNumber) {
    return mdlRoute::BaseName(routeNumber) + QStringLiteral(".hy3");
}

QString BroadcastFileName(const QString& routeNumber) {
    return mdlRoute::BaseName(routeNumber) + QStringLiteral("tp.csv");
}

GtfsMessages Write(const Result& result, const QString& folder, const QString& routeNumber, bool* nothingWritten) {
    // Set first, so that the early returns below report untouched files; only a failed save can
    // change it to false.
    if (nothingWritten) *nothingWritten = true;
    GtfsMessages errors;
    // A default-made Result has no errors and so counts as ok(); the test for rows catches it.
    if (!result.ok() || result.rows.empty()) {
        errors.push_back(message(GtfsText::Refused()));
        return errors;
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // Tested before mkpath, so that a wrong number does not leave a new folder behind.
    if (!digits.match(routeNumber).hasMatch()) {
        errors.push_back(
            message(GtfsText::RouteNumberNotDigits(routeNumber)));
        return errors;
    }
    if (!QDir().mkpath(folder)) {
        errors.push_back(message(GtfsText::FolderCannotBeMade(folder)));
        return errors;
    }
    const QDir dir(folder);
    const QString farePath = dir.filePath(FareFileName(routeNumber));
    const QString tapePath = dir.filePath(BroadcastFileName(routeNumber));
    // One save: a route's two files always belong together on the disk.
    try {
        std::vector<platform::FileToSave> files{{farePath, FareFileBytes(result)},
                                                {tapePath, BroadcastFileBytes(result)}};
        // The profile goes into the same save as the two files it describes, under a path derived
        // from the fare file's. An empty one is left out.
        if (!result.profile.isEmpty())
            files.push_back({RouteProfile::PathFor(farePath), result.profile.Write()});
        platform::SaveTogether(files);
    } catch (const platform::SaveTogetherError& e) {
        errors.push_back(
            message(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(e.path()), e.description())));
        // When the old files could not be restored, a second message says so, and the caller
        // learns the same through nothingWritten.
        if (!e.unchanged()) errors.push_back(message(GtfsText::NotPutBack()));
        if (nothingWritten) *nothingWritten = e.unchanged();
    }
    return errors;
}

} // namespace GtfsRoute
