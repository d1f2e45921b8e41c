/*
 * Turns one trip of a feed into fare rows and announcements, then renders and saves them as two
 * files. Convert refuses unsuitable trips, groups boarding rows into tickets, fills a fare cell
 * per ticket and row, and checks the texts against code page 932. A refused trip ends with errors
 * and no rows, and Write turns it away. Row indexes are 0-based inside Convert, while ticket
 * numbers, ticketFirstRow and rows named in messages count from 1.
 */
#include "gtfs/GtfsRoute.h"

#include "platform/Cp932.h"
#include "platform/RuntimeError.h"
#include "platform/SaveFile.h"
#include "stepping/FareFile.h"
#include "stepping/mdlRoute.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace GtfsRoute {
namespace {

GtfsMessage message(const QString& text) {
    GtfsMessage m;
    m.text = text;
    return m;
}

QString stopLabel(const GtfsTripStop& s) {
    return QStringLiteral("「%1」(%2)").arg(s.stopName, s.stopId);
}

// Where a text fails code page 932: the character and its code point.
QString unencodable(const QString& text, qsizetype at) {
    // A character outside the BMP takes two UTF-16 units, so a high surrogate is joined with the
    // unit after it: D842 DFB7 gives U+20BB7. Short codes are padded to four digits, so E9 reads
    // U+00E9.
    const char32_t cp = text.at(at).isHighSurrogate() && at + 1 < text.size()
                            ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
                            : text.at(at).unicode();
    return QStringLiteral("%1 (U+%2)")
        .arg(QString::fromUcs4(&cp, 1),
             QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, u'0'));
}

// The tape's reader knows no escape for a quote and ends a record at a line break.
QString tapeSafe(QString s) {
    // A quote becomes a full-width quote, and CR and LF each become an ideographic space, so CR LF
    // leaves two.
    s.replace(QLatin1Char('"'), QChar(0xFF02));
    s.replace(QLatin1Char('\r'), QChar(0x3000));
    s.replace(QLatin1Char('\n'), QChar(0x3000));
    return s;
}

QString spoken(const GtfsTripStop& s) {
    return tapeSafe(s.reading.isEmpty() ? s.stopName : s.reading);
}

} // namespace

Result Convert(const GtfsFeed& feed, const QString& tripId, const Options& options) {
    Result res;
    if (!feed.HasTrip(tripId)) {
        res.errors.push_back(message(
            QStringLiteral("the feed has no trip %1 (faretool gtfs FEED --list shows them)").arg(tripId)));
        return res;
    }
    // HasTrip has to be asked first, since the optional from Trip is dereferenced unchecked.
    // `problem` is a copy because that optional is a temporary.
    if (const QString problem = feed.Trip(tripId)->problem; !problem.isEmpty()) {
        res.errors.push_back(
            message(QStringLiteral("the trip %1 cannot be converted: %2").arg(tripId, problem)));
        return res;
    }
    const std::vector<GtfsTripStop> stops = feed.TripStops(tripId);
    const int n = static_cast<int>(stops.size());
    if (n > mdlRoute::MaxRows) {
        res.errors.push_back(
            message(QStringLiteral("the trip %1 has %2 stops; a fare data file holds at most %3")
                        .arg(tripId)
                        .arg(n)
                        .arg(mdlRoute::MaxRows)));
        return res;
    }
    if (n < 2) {
        res.errors.push_back(message(
            QStringLiteral("the trip %1 has %2 stop(s); a route needs at least two").arg(tripId).arg(n)));
        return res;
    }

    const std::vector<std::optional<int>> fares = feed.TripFares(tripId);
    // The table is row-major: with n = 4, the fare from row 1 to row 3 is element 1 * 4 + 3 = 7.
    // An empty optional means no fare.
    auto fare = [&](int a, int r) -> const std::optional<int>& {
        return fares[static_cast<size_t>(a) * static_cast<size_t>(n) + static_cast<size_t>(r)];
    };

    // Fare sections: a boarding row keeps the current ticket while its fare to every
    // later row is the fare from the ticket's first row.
    std::vector<int> ticketAt(static_cast<size_t>(n), 0); // 0-based row -> ticket 1.., 0 none
    std::vector<int> first;                               // ticket k - 1 -> 0-based first row
    for (int b = 0; b < n; ++b) {
        // A row without pickup keeps ticket 0 and does not end the current section.
        if (stops[static_cast<size_t>(b)].pickupType == 1) continue;
        // Nobody rides on from the last row, so even per stop it starts no ticket.
        bool same = !first.empty() && (!options.perStop || b == n - 1);
        // Two empty fares compare equal, so a gap shared by both rows does not split a section. If
        // row 0 pays 200 to row 2 and row 1 pays 200 too, row 1 stays on ticket 1; at 150 it opens
        // ticket 2. The last row has nothing to compare, so it joins the current ticket if there
        // is one.
        for (int r = b + 1; same && r < n; ++r)
            same = fare(b, r) == fare(first.back(), r);
        if (!same) first.push_back(b);
        ticketAt[static_cast<size_t>(b)] = static_cast<int>(first.size());
    }
    if (first.empty()) {
        res.errors.push_back(message(
            QStringLiteral("no stop of the trip %1 lets passengers board (pickup_type 1 at every stop)")
                .arg(tripId)));
        return res;
    }
    if (static_cast<int>(first.size()) > MaxTickets) {
        res.errors.push_back(
            message(QStringLiteral("the trip %1 needs %2 tickets; the board has %3 ticket numbers")
                        .arg(tripId)
                        .arg(first.size())
                        .arg(MaxTickets)));
        return res;
    }
    res.ticketCount = static_cast<int>(first.size());
    for (int a : first)
        res.ticketFirstRow.push_back(a + 1);

    // Only pairs that start at a boarding row count. Without a single priced pair the lowest fare
    // is 0.
    std::optional<int> lowest;
    for (int a = 0; a < n; ++a) {
        if (stops[static_cast<size_t>(a)].pickupType == 1) continue;
        for (int r = a + 1; r < n; ++r)
            if (fare(a, r) && (!lowest || *fare(a, r) < *lowest)) lowest = fare(a, r);
    }
    res.lowestFare = lowest.value_or(0);

    res.rows.resize(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        const GtfsTripStop& s = stops[static_cast<size_t>(r)];
        StopRecord& row = res.rows[static_cast<size_t>(r)];
        row.StopName = s.stopName;
        row.TicketNo = static_cast<int16_t>(ticketAt[static_cast<size_t>(r)]);
        // Cell k takes the fare from ticket k's first row to this row. With first = {0, 2}, row 1
        // fills only cell 1; row 2 puts fare(0, 2) in cell 1 and the trip's lowest fare in cell 2,
        // because ticket 2 begins there.
        for (int k = 1; k <= res.ticketCount; ++k) {
            const int a = first[static_cast<size_t>(k - 1)];
            if (a > r) continue;
            if (a == r) {
                row.Cols[static_cast<size_t>(k)] = static_cast<int16_t>(res.lowestFare);
            } else if (fare(a, r)) {
                row.Cols[static_cast<size_t>(k)] = static_cast<int16_t>(*fare(a, r));
            } else {
                res.warnings.push_back(
                    message(QStringLiteral("no fare from %1 to %2 (rows %3 and %4); ticket %5 shows 0 there")
                                .arg(stopLabel(stops[static_cast<size_t>(a)]), stopLabel(s))
                                .arg(a + 1)
                                .arg(r + 1)
                                .arg(k)));
            }
        }
        // This encoding is only a test; FareFileBytes encodes again. On failure `at` is the index
        // that unencodable needs. The loop goes on after an error, so one run reports every bad
        // name, and a stop visited twice is reported twice. The length limit counts encoded bytes,
        // not characters.
        qsizetype at = -1;
        const auto bytes = platform::EncodeCp932(s.stopName, &at);
        if (!bytes) {
            GtfsMessage m =
                message(QStringLiteral("the name of the stop %1 holds %2, which code page 932 cannot store")
                            .arg(stopLabel(s), unencodable(s.stopName, at)));
            m.file = QStringLiteral("stops.txt");
            m.line = s.nameLine;
            m.column = s.nameColumn;
            m.field = QStringLiteral("stop_name");
            res.errors.push_back(m);
        } else if (bytes->size() > 0xFFFF) {
            res.errors.push_back(
                message(QStringLiteral("the name of the stop %1 is too long").arg(s.stopId)));
        }
    }

    // The opening announcement, then each stop as the bus heads for it.
    std::vector<QString> spokenNames;
    spokenNames.reserve(stops.size());
    for (const GtfsTripStop& s : stops)
        spokenNames.push_back(spoken(s));
    res.announcements = TapeFile::StopAnnouncements(spokenNames);
    for (int r = 1; r < n; ++r) {
        const GtfsTripStop& s = stops[static_cast<size_t>(r)];
        // The reading is tested as the feed gives it, so the error can point into
        // translations.txt. Without a reading the stop's name is spoken, and that was tested
        // above.
        if (!s.reading.isEmpty()) {
            qsizetype at = -1;
            if (!platform::EncodeCp932(s.reading, &at)) {
                GtfsMessage m = message(
                    QStringLiteral(
                        "the reading 「%1」 of the stop %2 holds %3, which code page 932 cannot store")
                        .arg(s.reading, stopLabel(s), unencodable(s.reading, at)));
                m.file = QStringLiteral("translations.txt");
                m.line = s.readingLine;
                m.column = s.readingColumn;
                m.field = QStringLiteral("translation");
                res.errors.push_back(m);
            }
        }
    }
    // Records are tried only when no name or reading has failed. The first one rejected ends the
    // loop, because its own error makes `errors` non-empty.
    for (size_t i = 0; i < res.announcements.size() && res.errors.empty(); ++i) {
        QString why;
        if (!TapeFile::FormatRecord(res.announcements[i], &why))
            res.errors.push_back(message(QStringLiteral("announcement %1: %2").arg(i + 1).arg(why)));
    }
    if (!res.errors.empty()) {
        res.rows.clear();
        res.announcements.clear();
    }
    return res;
}

QByteArray FareFileBytes(const Result& result) {
    std::vector<FareFile::RawRecord> records;
    records.reserve(result.rows.size());
    for (const StopRecord& row : result.rows) {
        FareFile::RawRecord rec;
        // Convert refuses names that cannot be encoded, so an ok Result does not reach the empty
        // fallback.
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

GtfsMessages Write(const Result& result, const QString& folder, const QString& routeNumber) {
    GtfsMessages errors;
    // A default-made Result has no errors and so passes ok(); the test for rows stops it.
    if (!result.ok() || result.rows.empty()) {
        errors.push_back(message(QStringLiteral("the trip was refused; nothing is written")));
        return errors;
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(routeNumber).hasMatch()) {
        errors.push_back(
            message(QStringLiteral("the route number \"%1\" is not 1 to 5 digits").arg(routeNumber)));
        return errors;
    }
    if (!QDir().mkpath(folder)) {
        errors.push_back(message(QStringLiteral("%1: the folder cannot be made").arg(folder)));
        return errors;
    }
    const QDir dir(folder);
    const QString farePath = dir.filePath(FareFileName(routeNumber));
    const QString tapePath = dir.filePath(BroadcastFileName(routeNumber));
    // The fare file is put back as it was when the broadcast data cannot be written.
    std::optional<QByteArray> previousFare;
    // An empty array and an empty optional differ here: a zero-byte file is saved back as zero
    // bytes, while nullopt makes the undo step remove the fare file.
    if (QFileInfo(farePath).isFile()) {
        QFile f(farePath);
        if (f.open(QIODevice::ReadOnly)) previousFare = f.readAll();
    }
    // Follows the save in progress, so the handler names the right file and knows whether the fare
    // file was already replaced. If it moved on before the first save, a failed fare save would
    // set off the undo step.
    QString failedPath = farePath;
    try {
        platform::SaveFile(farePath, FareFileBytes(result));
        failedPath = tapePath;
        platform::SaveFile(tapePath, BroadcastFileBytes(result));
    } catch (const platform::RuntimeError& e) {
        errors.push_back(
            message(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(failedPath), e.description())));
        if (failedPath == tapePath) {
            // Putting the old file back can fail as well; catching that here adds a second message
            // instead of letting the exception leave Write.
            try {
                if (previousFare)
                    platform::SaveFile(farePath, *previousFare);
                else
                    QFile::remove(farePath);
            } catch (const platform::RuntimeError& again) {
                errors.push_back(message(
                    QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(farePath), again.description())));
            }
        }
    }
    return errors;
}

} // namespace GtfsRoute
