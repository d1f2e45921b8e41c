// Feeds arbitrary files to the GTFS reader and converts every trip it yields. The
// input is the files one after another, separated by the byte 0x01, in the order
// of `Names`; a missing part is a missing file. The record bound is set low so that
// inputs of a few kilobytes reach it; every trip is also read alone, as faretool
// does, and must give the same files.
#include "core/gtfs/GtfsFeed.h"
#include "core/gtfs/GtfsRoute.h"
#include "core/gtfs/GtfsSource.h"
#include "core/sound/TapeFile.h"
#include "core/stepping/FareFile.h"

#include <QMap>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char* const Names[] = {"stops.txt",           "routes.txt",        "trips.txt",          "stop_times.txt",
                             "fare_attributes.txt", "fare_rules.txt",    "translations.txt",   "fare_products.txt",
                             "rider_categories.txt", "fare_media.txt",   "fare_leg_rules.txt", "stop_areas.txt",
                             "route_networks.txt", "timeframes.txt",   "calendar.txt",       "calendar_dates.txt"};

// Serves the feed from memory. A name that is not in `files` gets an empty Reader, which stands
// for a file the feed lacks.
class MemorySource : public GtfsSource {
public:
    QMap<QString, QByteArray> files;
    Reader OpenFile(const QString& name, QString*) override {
        if (!files.contains(name)) return {};
        // The bytes and the position are held by shared pointers because the returned reader
        // outlives this call. Each open starts again at position 0.
        auto data = std::make_shared<QByteArray>(files.value(name));
        auto pos = std::make_shared<qsizetype>(0);
        // Short reads of varying size, so that records cross chunk ends.
        return [data, pos](char* buffer, int64_t size) -> int64_t {
            // The step runs from 1 to 97 and depends only on the position, so a failing input
            // fails the same way again. From position 0 the reads are at most 4, 32 and 62 bytes.
            const qsizetype step = 1 + (*pos * 7 + 3) % 97;
            // With a buffer of at least one byte, n is 0 only when nothing is left, which is how
            // the end of the file is told.
            const qsizetype n =
                std::min<qsizetype>({static_cast<qsizetype>(size), step, data->size() - *pos});
            std::memcpy(buffer, data->constData() + *pos, static_cast<size_t>(n));
            *pos += n;
            return n;
        };
    }
    QString ReadError() const override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = input.split('\x01');
    MemorySource source;
    for (qsizetype i = 0; i < parts.size() && i < static_cast<qsizetype>(std::size(Names)); ++i)
        source.files.insert(QString::fromLatin1(Names[i]), parts[i]);
    GtfsFeed::Options options;
    options.recordLimit = 2048;
    const GtfsFeed::OpenResult feed = GtfsFeed::Open(source, options);
    if (!feed.ok()) {
        if (feed.errors.empty()) std::abort();
        return 0;
    }
    int converted = 0;
    for (const GtfsTripInfo& trip : feed.feed->Trips()) {
        if (++converted > 20) break;
        if (converted <= 3) {
            // Read alone, as faretool reads it, the trip gives the same files.
            GtfsFeed::Options alone = options;
            alone.rows = GtfsFeed::Options::Rows::OneTrip;
            alone.trip = trip.tripId;
            const GtfsFeed::OpenResult one = GtfsFeed::Open(source, alone);
            if (!one.ok()) std::abort();
            const GtfsRoute::Result a = GtfsRoute::Convert(*feed.feed, trip.tripId);
            const GtfsRoute::Result b = GtfsRoute::Convert(*one.feed, trip.tripId);
            if (a.ok() != b.ok() || (a.ok() && GtfsRoute::FareFileBytes(a) != GtfsRoute::FareFileBytes(b)))
                std::abort();
        }
        for (bool perStop : {false, true}) {
            const GtfsRoute::Result r = GtfsRoute::Convert(*feed.feed, trip.tripId, {.perStop = perStop, .fareIds = {}, .childFareIds = {}});
            if (!r.ok()) continue;
            if (r.rows.size() < 2 || r.rows.size() > 301 || r.ticketCount < 1 || r.ticketCount > GtfsRoute::MaxTickets)
                std::abort();
            // Past the board's fifty the profile says how many; at most fifty it says nothing.
            if (r.profile.tickets() != (r.ticketCount > 50 ? r.ticketCount : 0)) std::abort();
            // What is written reads back as the route load and the tape read it.
            const QByteArray fare = GtfsRoute::FareFileBytes(r);
            const FareFile::ReadResult back = FareFile::ReadRecords(fare, static_cast<int>(r.rows.size()));
            if (back.problem != FareFile::Problem::None || back.bytesUsed != fare.size()) std::abort();
            for (size_t i = 0; i < r.rows.size(); ++i)
                if (back.records[i].ticketNo != r.rows[i].TicketNo || back.records[i].cols != r.rows[i].Cols)
                    std::abort();
            const QByteArray tape = GtfsRoute::BroadcastFileBytes(r);
            if (TapeFile::CountLines(tape) != static_cast<int32_t>(r.announcements.size())) std::abort();
            std::vector<TapeRecord> records(r.announcements.size() + 1);
            int32_t pos = 0;
            TapeFile::ReadRecords(tape, records, pos);
            for (size_t i = 0; i < r.announcements.size(); ++i)
                if (records[i + 1].StepFlag != r.announcements[i].StepFlag ||
                    records[i + 1].SoundFlag != r.announcements[i].SoundFlag)
                    std::abort();
        }
    }
    return 0;
}
