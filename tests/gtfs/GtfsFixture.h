#pragma once

#include "core/gtfs/GtfsMessage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <zip.h>

namespace gtfstest {

// What `faretool gtfs ARGS` printed, and its exit status.
struct Tool {
    QString out, err;
    int status = -1;
};
inline Tool FaretoolGtfs(QStringList args) {
    QProcess p;
    args.prepend(QStringLiteral("gtfs"));
    p.start(QStringLiteral(FARETOOL_PATH), args);
    p.waitForFinished(60000);
    return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()),
            p.exitCode()};
}

// The messages as the programs print them, a line each.
inline std::string Texts(const GtfsMessages& ms) {
    QStringList out;
    for (const GtfsMessage& m : ms)
        out << m.toString();
    return out.join(u'\n').toStdString();
}

// The hand-written feed of a small city bus line, in tests/gtfs/feeds/city.
inline QString CityFeed() {
    return QStringLiteral(FARAVEL_SOURCE_DIR "/tests/gtfs/feeds/city");
}

using Files = QMap<QString, QByteArray>; // file name -> bytes

inline Files ReadFeed(const QString& folder) {
    Files files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) files.insert(name, f.readAll());
    }
    return files;
}

inline void WriteFeed(const QString& folder, const Files& files) {
    QDir().mkpath(folder);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(QDir(folder).filePath(it.key()));
        if (f.open(QIODevice::WriteOnly)) f.write(it.value());
    }
}

// A zip of the files, under `inside` ("" for the archive's top, "feed/" for a folder).
inline bool WriteZip(const QString& path, const Files& files, const QString& inside = QString()) {
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return false;
    std::vector<QByteArray> keep; // libzip reads the data at zip_close
    keep.reserve(static_cast<size_t>(files.size()));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        keep.push_back(it.value());
        zip_source_t* src =
            zip_source_buffer(z, keep.back().constData(), static_cast<zip_uint64_t>(keep.back().size()), 0);
        if (!src || zip_file_add(z, (inside + it.key()).toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

// The four files every feed needs, two stops apart.
inline Files Minimal() {
    return {
        {QStringLiteral("stops.txt"), "stop_id,stop_name\nS1,駅前\nS2,本町\n"},
        {QStringLiteral("routes.txt"), "route_id,route_short_name\nR1,1\n"},
        {QStringLiteral("trips.txt"), "route_id,trip_id\nR1,T1\n"},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,2\n"},
    };
}

} // namespace gtfstest
