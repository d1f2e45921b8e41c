/*
 * Chooses which fares and languages the modern board shows at a given moment and puts the same
 * content into words for a screen reader. ModernTier::Shown turns the options and the elapsed time
 * into an ordered list of lines, and ModernTier::of picks each line's text from a cell. The
 * reading functions build on these and on ModernView::In, so speech follows the same rules of
 * choice. No state is kept between calls: the caller passes the time in.
 */
#include "core/board/ModernView.h"

#include <algorithm>
#include <functional>

// An entry that is present but empty counts as missing. Without a Japanese text either, the result
// is empty.
QString ModernView::In(const Names& names, const QString& language) {
    const QString text = names.value(language);
    return text.isEmpty() ? names.value(QStringLiteral("ja")) : text;
}

// The known spelling is stored, not the typed one, because later lookups and comparisons are
// exact: " EN, fr,ja,en" gives "en", "ja". The result is never empty.
QStringList ModernOptions::Languages(const QString& list) {
    static const QStringList known{QStringLiteral("ja"),      QStringLiteral("ja-Hrkt"), QStringLiteral("en"),
                                   QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant"), QStringLiteral("ko")};
    QStringList out;
    for (const QString& part : list.split(u',')) {
        const QString tag = part.trimmed();
        for (const QString& k : known)
            if (tag.compare(k, Qt::CaseInsensitive) == 0 && !out.contains(k)) out << k;
    }
    if (out.isEmpty()) out << QStringLiteral("ja");
    return out;
}

// With tierMs 5000, 0 to 4999 ms is the adults' turn, 5000 to 9999 the children's, and 10000 the
// adults' again. A tierMs of 0 or less counts as 1, which avoids a division by zero; a negative
// time is the adults'.
bool ModernTier::ChildTurn(const ModernOptions& options, qint64 sinceShown) {
    if (options.child != ModernOptions::Child::Alternate) return false;
    const qint64 turn = std::max(1, options.tierMs);
    return sinceShown >= 0 && (sinceShown / turn) % 2 == 1;
}

// Each rider's cash line comes directly before the same rider's IC line, an order
// ModernReading::Cell relies on. Both riders with IC give four lines.
std::vector<ModernTier> ModernTier::Shown(const ModernOptions& options, bool routeHasIc, qint64 sinceShown) {
    std::vector<bool> riders;
    switch (options.child) {
    case ModernOptions::Child::Off: riders = {false}; break;
    case ModernOptions::Child::Alternate: riders = {ChildTurn(options, sinceShown)}; break;
    case ModernOptions::Child::Both: riders = {false, true}; break;
    }
    std::vector<ModernTier> tiers;
    for (bool child : riders) {
        tiers.push_back({child, false});
        if (options.ic && routeHasIc) tiers.push_back({child, true});
    }
    return tiers;
}

// May be empty, as on an IC line for a ticket without an IC fare.
QString ModernTier::of(const ModernView::Cell& cell) const {
    if (ic) return child ? cell.icChild : cell.icAdult;
    return child ? cell.child : cell.adult;
}

namespace ModernWords {

QString Destination(const QString& name, const QString& language) {
    // Without this an empty name would leave a bare "for " or " 行".
    if (name.isEmpty()) return {};
    if (language == u"en") return QStringLiteral("for ") + name;
    if (language == u"zh-Hans") return QStringLiteral("开往 ") + name;
    if (language == u"zh-Hant") return QStringLiteral("開往 ") + name;
    if (language == u"ko") return name + QStringLiteral(" 행");
    return name + QStringLiteral(" 行");
}

QString NextStopsTitle(const QString& language) {
    if (language == u"en") return QStringLiteral("Then");
    if (language == u"zh-Hans") return QStringLiteral("之后");
    if (language == u"zh-Hant") return QStringLiteral("之後");
    if (language == u"ko") return QStringLiteral("다음");
    return QStringLiteral("この先");
}

} // namespace ModernWords

namespace ModernReading {
namespace {

// The text in each chosen language that has its own (`has`), as the strip turns through
// those only; none: the first chosen, as the board shows it.
QString InEachLanguage(const ModernOptions& options, const std::function<bool(const QString&)>& has,
                       const std::function<QString(const QString&)>& text) {
    // A text that comes out the same in two languages is read once.
    QStringList read;
    for (const QString& language : options.languages) {
        if (!has(language)) continue;
        const QString t = text(language);
        if (!t.isEmpty() && !read.contains(t)) read << t;
    }
    // If only "en" is chosen and the destination has just its Japanese name, this reads "for 港町",
    // since In falls back to the Japanese.
    if (read.isEmpty() && !options.languages.isEmpty()) read << text(options.languages.front());
    return read.join(QStringLiteral(" / "));
}

// Japanese counts as present even when empty, being what the other languages fall back to;
// InEachLanguage drops the empty text afterwards.
bool Has(const ModernView::Names& names, const QString& language) {
    return language == u"ja" || !names.value(language).isEmpty();
}

// "340" becomes "340 円". Text that is not a whole number, or is negative, comes back unchanged.
QString Amount(const QString& shown) {
    bool whole = false;
    const qlonglong fare = shown.toLongLong(&whole);
    return whole && fare >= 0 ? QStringLiteral("%1 円").arg(fare) : shown;
}

} // namespace

QString Route(const ModernView& view) {
    return view.routeNumber.isEmpty() ? QString() : QStringLiteral("系統 ") + view.routeNumber;
}

QString Destination(const ModernView& view, const ModernOptions& options) {
    return InEachLanguage(
        options, [&view](const QString& language) { return Has(view.destination, language); },
        [&view](const QString& language) {
            return ModernWords::Destination(ModernView::In(view.destination, language), language);
        });
}

QString NextStops(const ModernView& view, const ModernOptions& options) {
    if (view.nextStops.empty()) return {};
    // One translated stop is enough for a language to be read; the stops that lack it appear in
    // Japanese within that list.
    const auto has = [&view](const QString& language) {
        return std::any_of(view.nextStops.begin(), view.nextStops.end(),
                           [&language](const ModernView::Names& stop) { return Has(stop, language); });
    };
    return InEachLanguage(options, has, [&view](const QString& language) {
        QStringList names;
        for (const ModernView::Names& stop : view.nextStops)
            names << ModernView::In(stop, language);
        const bool latin = language == u"en";
        return ModernWords::NextStopsTitle(language) + u' ' +
               names.join(latin ? QStringLiteral(", ") : QStringLiteral("、"));
    });
}

QString Signs(const ModernOptions& options, bool routeHasIc, qint64 sinceShown) {
    QStringList riders;
    bool ic = false;
    for (const ModernTier& t : ModernTier::Shown(options, routeHasIc, sinceShown)) {
        const QString rider = t.child ? QStringLiteral("こども") : QStringLiteral("大人");
        // A rider turns up twice when IC lines are shown, once for each medium, but is named once:
        // "運賃 大人・こども（現金・IC）".
        if (!riders.contains(rider)) riders << rider;
        ic = ic || t.ic;
    }
    return QStringLiteral("運賃 ") + riders.join(u'・') + (ic ? QStringLiteral("（現金・IC）") : QString());
}

QString Cell(const ModernView& view, const ModernOptions& options, int ticket) {
    QString number = QStringLiteral("整理券 %1 番").arg(ticket);
    // A ticket the view has no cell for is read as its number alone.
    if (ticket < 1 || size_t(ticket) > view.cells.size()) return number;
    const ModernView::Cell& cell = view.cells[size_t(ticket - 1)];
    // Every line over a whole turn of the alternation: the adults' and the children's.
    ModernOptions whole = options;
    if (whole.child == ModernOptions::Child::Alternate) whole.child = ModernOptions::Child::Both;
    struct Line {
        bool child, ic;
        QString text;
    };
    std::vector<Line> lines;
    // The time 0 has no effect, as Alternate has just been replaced by Both. Empty texts are
    // dropped, so a missing IC fare is not read as a blank line.
    for (const ModernTier& t : ModernTier::Shown(whole, view.hasIc, 0))
        if (const QString text = t.of(cell); !text.isEmpty()) lines.push_back({t.child, t.ic, text});
    if (lines.empty()) return number;
    // When adult, child, cash and IC texts all agree, the fare is read once without naming any of
    // them.
    if (std::all_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text == lines.front().text; }))
        return number + u' ' + Amount(lines.front().text);
    const bool cellHasIc = std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.ic; });
    QString read = number;
    // −1 matches neither rider (0 or 1), so the first line always opens a new group.
    int rider = -1;
    for (const Line& l : lines) {
        if (int(l.child) != rider) {
            rider = int(l.child);
            // With children's fares off there is one rider, so none is named: "整理券 12 番 現金 340 円
            // IC 336 円".
            if (whole.child != ModernOptions::Child::Off)
                read += l.child ? QStringLiteral(" こども") : QStringLiteral(" 大人");
            // Cash is named only to set it apart from an IC fare in the same cell. Testing it at
            // the change of rider is enough, because a rider's cash line comes first.
            if (!l.ic && cellHasIc) read += QStringLiteral(" 現金");
        }
        read += (l.ic ? QStringLiteral(" IC ") : QStringLiteral(" ")) + Amount(l.text);
    }
    return read;
}

} // namespace ModernReading
