// Feeds arbitrary bytes to the ticket plug-in reader and draws whatever it accepts.
#include "core/companion/TicketPlugin.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

using namespace companion::TicketPlugin;

// The platform is set before the application object exists, because Qt chooses its platform
// plug-in while constructing it; set later, the fuzzer would look for a display. The static object
// lives until the process ends, so every input shares it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts need one
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto plugin = Parse(bytes);
    if (!plugin) return 0;
    const companion::PlgInfo info = plugin->Info();
    // These bounds come first because the image below is sized from the same two numbers.
    if (info.PrevWidth < MinPane || info.PrevWidth > MaxPane || info.PrevHeight < MinPane ||
        info.PrevHeight > MaxPane)
        std::abort();
    if (plugin->items.size() > static_cast<size_t>(MaxItems) || plugin->companies.size() > MaxCompanies ||
        plugin->comment.size() > MaxCommentChars)
        std::abort();
    // The bar count and the stop range are held to their limits only for a plug-in that says it
    // can draw a barcode.
    if (info.CanBarcode != 0 &&
        (info.BarcodeCount < MinBars || info.BarcodeCount > MaxBars || info.StopRangeFrom > info.StopRangeTo))
        std::abort();

    // Draw onto a larger image: nothing may land outside the ticket's own size.
    QImage image(info.PrevWidth + 2, info.PrevHeight + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        // This leaves a border one pixel wide: a ticket 100 wide covers columns 1 to 100 of a
        // 102-wide image, so columns 0 and 101 must stay white.
        painter.translate(1, 1);
        const Ticket ticket{QStringLiteral("総合交通ターミナル前"),
                            QStringLiteral("05-14-2024"),
                            QStringLiteral("23:59:59"),
                            12345,
                            300,
                            301,
                            1};
        Draw(*plugin, painter, ticket);
    }
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, 0) != qRgb(255, 255, 255) ||
            image.pixel(x, image.height() - 1) != qRgb(255, 255, 255))
            std::abort();
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(0, y) != qRgb(255, 255, 255) ||
            image.pixel(image.width() - 1, y) != qRgb(255, 255, 255))
            std::abort();
    return 0;
}
