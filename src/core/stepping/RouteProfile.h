#pragma once

#include "core/stepping/ChildFare.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>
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

        // The values below live in `other` under their own keys, so whatever carries a
        // stop's entry (the editor, its recovery files) carries them too.
        // The name in another language ("en", "zh-Hans", "zh-Hant", "ko"); empty: none.
        QString name(const QString& language) const;
        void setName(const QString& language, const QString& text); // empty removes it
        QStringList languages() const;                             // those with a name
        // Per ticket (index 0 is ticket 1), as the fare file's row: child fares of their
        // own and IC-card fares; empty where the route has none (the rule gives the child's).
        std::vector<int32_t> childFares() const;
        void setChildFares(const std::vector<int32_t>& fares);
        std::vector<int32_t> icFares() const;
        void setIcFares(const std::vector<int32_t>& fares);
        // A child's IC-card fares of their own; empty: the child rule on the IC fare, to the yen.
        std::vector<int32_t> childIcFares() const;
        void setChildIcFares(const std::vector<int32_t>& fares);
        // The trip's times at the stop, "HH:MM:SS" (hours past 24 on a trip past midnight);
        // empty: not known.
        QString arrival() const;
        void setArrival(const QString& time); // empty removes it
        QString departure() const;
        void setDeparture(const QString& time);
    };

    int version = CurrentVersion;
    std::vector<Stop> stops;
    QJsonObject other; // top-level keys not known here, as read

    bool operator==(const RouteProfile&) const = default;

    // Route-wide values, kept in `other` as the stops' are.
    // The route's number as the operator writes it ("急行12", "C1"); empty: the route set's.
    QString routeNumber() const;
    void setRouteNumber(const QString& text);
    // Where the route goes, per language ("ja" for the Japanese); empty: not known.
    QString destination(const QString& language) const;
    void setDestination(const QString& language, const QString& text);
    // How a child's fare follows from the adult's where a stop has no table of its own.
    std::optional<ChildFare::Rule> childFareRule() const;
    void setChildFareRule(const std::optional<ChildFare::Rule>& rule);
    // Ticket numbers the route hands out (1 to 150); 0: not said (50 at most).
    int tickets() const;
    void setTickets(int count);

    // The child's fare at row `row` (0-based) for ticket `ticket` (1-based) whose adult
    // fare is `adult`: the row's own table where it has that ticket, else the rule
    // (half, up to 10 yen when the profile has none).
    int32_t childFare(size_t row, int ticket, int32_t adult) const;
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

    // Seconds from the service day's start of an "HH:MM:SS" time (hours 00 to 99); none
    // for any other text.
    static std::optional<int> Seconds(const QString& time);
};
