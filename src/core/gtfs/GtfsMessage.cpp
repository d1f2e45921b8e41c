/*
 * Puts the known parts of a message's place, file then line, column and field, before its text;
 * zero or empty parts are skipped.
 */
#include "core/gtfs/GtfsMessage.h"

#include <QCoreApplication>

QString GtfsMessage::toString() const {
    QString where = file;
    if (line > 0) where += QCoreApplication::translate("GtfsText", " line %1").arg(line);
    if (column > 0) where += QCoreApplication::translate("GtfsText", " column %1").arg(column);
    if (!field.isEmpty()) where += QStringLiteral(" (%1)").arg(field);
    return where.isEmpty() ? text : where + QStringLiteral(": ") + text;
}
