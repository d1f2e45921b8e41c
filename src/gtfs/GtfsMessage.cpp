/*
 * Builds the one-line text of a message, adding each part of its location only when known.
 */
#include "gtfs/GtfsMessage.h"

QString GtfsMessage::toString() const {
    QString where = file;
    if (line > 0) where += QStringLiteral(" line %1").arg(line);
    if (column > 0) where += QStringLiteral(" column %1").arg(column);
    if (!field.isEmpty()) where += QStringLiteral(" (%1)").arg(field);
    return where.isEmpty() ? text : where + QStringLiteral(": ") + text;
}
