// Feeds arbitrary bytes to the fare-file reader and the full route load.
#include "core/platform/Host.h"
#include "core/stepping/FareFile.h"
#include "core/stepping/mdlRoute.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static platform::ConsoleHost host;
    host.quiet = true;

    QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (auto count = FareFile::ReadCount(bytes)) {
        FareFile::ReadResult r = FareFile::ReadRecords(bytes, *count);
        if (r.bytesUsed > bytes.size() && *count > 0) std::abort();
        if (r.problem == FareFile::Problem::None && *count > 0 &&
            r.records.size() != static_cast<size_t>(*count))
            std::abort();
        // Read from a device, the load takes exactly the records' bytes and no more.
        QBuffer device;
        device.setData(bytes.toByteArray());
        device.open(QIODevice::ReadOnly);
        QByteArray taken = device.read(2);
        if (!FareFile::ReadRecordBytes(device, *count, taken)) std::abort();
        if (taken.size() > bytes.size() || taken != bytes.first(taken.size())) std::abort();
        if (*count > 0 && r.problem == FareFile::Problem::None && taken.size() != r.bytesUsed) std::abort();
    }

    const QString path = dir.filePath(QStringLiteral("7.hy3"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(bytes.data(), bytes.size());
    f.close();
    static RouteState route; // kept from one input to the next, as the run keeps it
    route.RouteNo = QStringLiteral("7");
    route.SectionNo = 1;
    const int16_t before = route.StopCount;
    const bool loaded = mdlRoute::LoadRouteData(host, route, dir.path(), QString(), nullptr);
    if (loaded && (route.StopCount < 2 || route.StopCount > FareFile::MaxRecords)) std::abort();
    if (!loaded && route.StopCount != before) std::abort();
    return 0;
}
