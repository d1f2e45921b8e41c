#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

// What the modern board shows of the stop the panel has shown: the route's header, the
// stop and the stops after it, and per ticket its fares as texts in each tier. Made from
// the route and the board's fares (ModernFares); the board only paints it.
struct ModernView {
    // A text per language: "ja" the Japanese, then "ja-Hrkt", "en", "zh-Hans", "zh-Hant", "ko".
    using Names = QMap<QString, QString>;

    struct Cell {
        QString adult;   // cash, as the classic cell shows it
        QString child;   // cash, a child's
        QString icAdult; // IC card; empty where the route has no IC fare for the ticket
        QString icChild;
        bool operator==(const Cell&) const = default;
    };

    int row = -1; // the stop's row (0-based); -1: none shown (the route set, the board cleared)
    QString routeNumber;
    Names destination;
    Names stop;
    std::vector<Names> nextStops; // the next stops after it, at most three
    std::vector<Cell> cells;      // ticket 1 first
    bool hasIc = false;           // some ticket has an IC fare

    bool operator==(const ModernView&) const = default;

    // The text in `language`, else the Japanese.
    static QString In(const Names& names, const QString& language);
};

// How the modern board shows the fares, from the display settings.
struct ModernOptions {
    enum class Child {
        Off,       // adults' fares only
        Alternate, // adults' and children's in turn, the sign telling which
        Both,      // both at once, a line each
    };
    Child child = Child::Alternate;
    bool ic = true;    // an IC-card line under the cash fares, where the route has IC fares
    bool clock = true; // the time in the header
    int tierMs = 5000; // each turn of the alternation
    QStringList languages{QStringLiteral("ja"), QStringLiteral("en")};
    bool operator==(const ModernOptions&) const = default;

    // The languages of a comma-separated list ("ja,en"), in its order, each once: "ja",
    // "ja-Hrkt", "en", "zh-Hans", "zh-Hant", "ko" (any case); others left out. None: "ja".
    static QStringList Languages(const QString& list);
};

// One line of a cell: whose fare and which medium.
struct ModernTier {
    bool child = false;
    bool ic = false;
    bool operator==(const ModernTier&) const = default;

    // The lines each cell shows at display time `sinceShown` ms after the stop was shown,
    // under `options`, on a route with IC fares or not: adults' first; in the alternation
    // the children's from the second turn, and so on in turn.
    static std::vector<ModernTier> Shown(const ModernOptions& options, bool routeHasIc, qint64 sinceShown);
    // Whose turn it is then: false the adults', true the children's.
    static bool ChildTurn(const ModernOptions& options, qint64 sinceShown);
    // The text of `cell` on this line.
    QString of(const ModernView::Cell& cell) const;
};
