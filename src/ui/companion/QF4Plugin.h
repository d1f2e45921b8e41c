#pragma once

#include "core/companion/TicketPlugin.h"

#include <QString>
#include <cstdint>

namespace platform {
class Host;
}

class QComboBox;
class QImage;
class QPlainTextEdit;

namespace companion {

// The ticket plug-in calls. Each reads the plug-in file afresh, so a file that has
// changed or gone since it was chosen is seen as it is now.

// Non-zero for a usable plug-in; `info` is then filled, otherwise left alone.
int32_t QF4_GetPlgInfo(const QString& path, PlgInfo& info);
// Gives the plug-in's comment; 0 (comment untouched) for an unusable file.
int32_t QF4_GetPlgComment(const QString& path, QString& comment);
// Puts the plug-in's comment into the box; 0 (box untouched) for an unusable file.
int32_t QF4_SetPlgComment(const QString& path, QPlainTextEdit* box);
// Adds the plug-in's company names to the list; 0 (nothing added) for an unusable file.
int32_t QF4_SetCorpAddList(const QString& path, QComboBox* list);
// Draws the ticket into `image` (logical pixels at its device-pixel ratio). An
// unusable file draws nothing and gives 0.
int32_t QF4_DrawSeiriken(platform::Host& host, const QString& path, QImage& image, const QString& stopName,
                         const QString& date, const QString& time, int32_t routeNo, int16_t ticketNo,
                         int16_t stopNo, int16_t corpIndex);

// The drawing goes through the host; DrawTicket is the drawing itself, as the desktop host does it.
int32_t DrawTicket(const QString& path, QImage& image, const TicketPlugin::Ticket& ticket);

} // namespace companion
