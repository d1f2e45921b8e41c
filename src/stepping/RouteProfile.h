#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

// A route's profile: N.route.json beside N.hy3, UTF-8 JSON holding what the two board
// files have no room for (a stop's reading, ...). Keys this program does not know are
// kept with their values, so a file written by a newer program survives a save here.
// A route without one behaves as if it had none of these values.
class RouteProfile {
public:
    static constexpr int CurrentVersion = 1;

    // One stop of the route, in the order of the fare data file's rows.
    struct Stop {
        QString reading;   // how the name is spoken (ひらがな or カタカナ); empty: read the name
        QJsonObject other; // keys not known here, as read
        bool operator==(const Stop&) const = default;
        bool isEmpty() const { return reading.isEmpty() && other.isEmpty(); }
    };

    int version = CurrentVersion;
    std::vector<Stop> stops;
    QJsonObject other; // top-level keys not known here, as read

    bool operator==(const RouteProfile&) const = default;
    // Nothing a file would need to hold.
    bool isEmpty() const;

    // Reads a profile; refuses (empty optional, `why` filled) what is not one: not
    // JSON, not an object, a version that is no whole number from 1, a known key of the
    // wrong kind.
    static std::optional<RouteProfile> Read(QByteArrayView bytes, QString* why);
    // The file's bytes: indented, keys in order, ending in a line end. What Write wrote,
    // read and written again, gives the same bytes.
    QByteArray Write() const;

    // "12.route.json" beside "12.hy3" (any fare data file path).
    static QString PathFor(const QString& farePath);
};
