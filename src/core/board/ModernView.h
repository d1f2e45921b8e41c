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

// The texts the board writes around the names: the destination ("港町 行", "for …"), the
// title over the stops after the one shown ("この先", "Then", …).
namespace ModernWords {
QString Destination(const QString& name, const QString& language);
QString NextStopsTitle(const QString& language);
} // namespace ModernWords

// What a screen reader reads of the modern board, a text per part. What the board shows in
// turn (the names' languages, the adults' and children's fares) is read at once, so that a
// reader hears it whole and is not told of a change at every turn.
namespace ModernReading {
// "系統 12"; empty without a number.
QString Route(const ModernView& view);
// The destination in each chosen language that has its own, Japanese first where chosen.
QString Destination(const ModernView& view, const ModernOptions& options);
// "この先 市役所前、県立病院 / Then City Hall, …"; empty at the terminus.
QString NextStops(const ModernView& view, const ModernOptions& options);
// The fares shown at `sinceShown`: "運賃 大人", "運賃 こども（現金・IC）", ….
QString Signs(const ModernOptions& options, bool routeHasIc, qint64 sinceShown);
// Ticket k's cell (1 first): "整理券 12 番 340 円" where it shows one fare; each line
// named where it shows more ("整理券 12 番 大人 現金 340 円 IC 336 円 こども 現金 170 円
// IC 168 円"); the text as shown where it is no fare.
QString Cell(const ModernView& view, const ModernOptions& options, int ticket);
} // namespace ModernReading
