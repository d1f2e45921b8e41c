/*
 * Answers questions about a ticket plug-in file and draws tickets with it. The calls that read the
 * file load it through TicketPlugin::Load and return 0 if that gives nothing, so no plug-in is
 * kept between calls. QF4_DrawSeiriken instead packs its arguments into a Ticket and leaves the
 * drawing to the host.
 */
#include "ui/companion/QF4Plugin.h"

#include "core/platform/Host.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>

namespace companion {

int32_t DrawTicket(const QString& path, QImage& image, const TicketPlugin::Ticket& ticket) {
    const auto plugin = TicketPlugin::Load(path);
    // A null image has no pixels for a QPainter to work on, so it counts as a failure too.
    if (!plugin || image.isNull()) return 0;
    QPainter painter(&image);
    TicketPlugin::Draw(*plugin, painter, ticket);
    return 1;
}

int32_t QF4_GetPlgInfo(const QString& path, PlgInfo& info) {
    const auto plugin = TicketPlugin::Load(path);
    if (!plugin) return 0;
    info = plugin->Info();
    return 1;
}

int32_t QF4_GetPlgComment(const QString& path, QString& comment) {
    const auto plugin = TicketPlugin::Load(path);
    if (!plugin) return 0;
    comment = plugin->comment;
    return 1;
}

int32_t QF4_SetPlgComment(const QString& path, QPlainTextEdit* box) {
    QString comment;
    // The box is tested first, so without one the file is not read at all.
    if (!box || QF4_GetPlgComment(path, comment) == 0) return 0;
    box->setPlainText(comment);
    return 1;
}

int32_t QF4_SetCorpAddList(const QString& path, QComboBox* list) {
    const auto plugin = TicketPlugin::Load(path);
    if (!plugin || !list) return 0;
    // Adding names chooses none: Qt would select the first of an empty list by itself,
    // and the drawing is handed -1 until the user picks a company.
    const int chosen = list->currentIndex();
    // Names go after the entries already there; a second call with the same file adds them again.
    list->addItems(plugin->companies);
    list->setCurrentIndex(chosen);
    return 1;
}

int32_t QF4_DrawSeiriken(platform::Host& host, const QString& path, QImage& image, const QString& stopName,
                         const QString& date, const QString& time, int32_t routeNo, int16_t ticketNo,
                         int16_t stopNo, int16_t corpIndex) {
    return host.DrawTicket(path, image,
                           TicketPlugin::Ticket{stopName, date, time, routeNo, ticketNo, stopNo, corpIndex});
}

} // namespace companion
