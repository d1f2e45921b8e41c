#pragma once

#include "core/editor/RouteDocument.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// What the editor writes to its recovery file while a route has unsaved edits, so that a
// run ended by a signal or a crash loses nothing: the route as edited (also one that could
// not be saved yet), where it was to be saved, and what its files on the disk held then.
struct RouteRecovery {
    RouteDocument doc;
    QString path;                 // the fare data file it was opened from or is to be saved to
    QString newNumber;            // the route number suggested for a route never saved
    std::vector<QByteArray> disk; // the route's files as last read or written (EditorWindow's stamps)
    QDateTime written;

    QByteArray Write() const;
    static std::optional<RouteRecovery> Read(QByteArrayView bytes, QString* why);
};
