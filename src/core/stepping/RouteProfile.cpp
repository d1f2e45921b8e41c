/*
 * Reads, checks, edits and writes the JSON profile of a route. Read moves the version, the stops
 * and each stop's reading into fields of their own, and leaves the other values in the `other`
 * objects, known or not. Getters and setters work on those objects through the helpers at the top,
 * and Write puts the fields back beside them. The setters do not check ranges or forms, so callers
 * must keep to what Read accepts for a written profile to load again.
 */
#include "core/stepping/RouteProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <limits>
#include <QRegularExpression>

namespace {

// Read, Write and the accessors share these spellings; a changed one no longer finds the values in
// profiles already saved.
const QString VersionKey = QStringLiteral("version");
const QString StopsKey = QStringLiteral("stops");
const QString ReadingKey = QStringLiteral("reading");
const QString NamesKey = QStringLiteral("names");
const QString ChildFaresKey = QStringLiteral("childFares");
const QString IcFaresKey = QStringLiteral("icFares");
const QString ChildIcFaresKey = QStringLiteral("childIcFares");
const QString RouteNumberKey = QStringLiteral("routeNumber");
const QString DestinationKey = QStringLiteral("destination");
const QString ChildFareKey = QStringLiteral("childFare");
const QString RoundingKey = QStringLiteral("rounding");
const QString UnitKey = QStringLiteral("unit");
const QString TicketsKey = QStringLiteral("tickets");
const QString ArrivalKey = QStringLiteral("arrival");
const QString DepartureKey = QStringLiteral("departure");

// Bounds both the length of a fare row and the "tickets" value. The messages in Read spell out 150
// themselves and must change with it.
constexpr int MaxTickets = 150;

// The order must match ChildFare::Rounding: ruleOf casts the index to the enum, and
// setChildFareRule uses the enum as the index.
const char* const RoundingNames[] = {"up", "nearest", "down"};

bool isWhole(const QJsonValue& v, double low, double high) {
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    // JSON numbers arrive as doubles. The range is tested before the cast, so the cast stays
    // within int64_t for the bounds used here. 12.0 passes; 12.5 is cut to 12, differs and fails.
    return d >= low && d <= high && d == static_cast<double>(static_cast<int64_t>(d));
}

// An object of texts (language → text).
bool isTexts(const QJsonValue& v) {
    if (!v.isObject()) return false;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!it.value().isString()) return false;
    return true;
}

// A row of fares: -1 (a minus sign), 0 (none) or a price, at most one per ticket.
bool isFares(const QJsonValue& v) {
    if (!v.isArray()) return false;
    const QJsonArray a = v.toArray();
    if (a.size() > MaxTickets) return false;
    for (const auto& f : a)
        if (!isWhole(f, -1, 32767)) return false;
    return true;
}

// Serves twice: Read calls it to check the value, childFareRule to fetch it. A missing or unknown
// rounding matches no name and gives no rule.
std::optional<ChildFare::Rule> ruleOf(const QJsonValue& v) {
    if (!v.isObject()) return std::nullopt;
    const QJsonObject o = v.toObject();
    ChildFare::Rule rule;
    const QString rounding = o.value(RoundingKey).toString();
    bool known = false;
    for (int i = 0; i < 3; ++i)
        if (rounding == QLatin1String(RoundingNames[i])) {
            rule.rounding = static_cast<ChildFare::Rounding>(i);
            known = true;
        }
    const QJsonValue unit = o.value(UnitKey);
    // Wholeness is settled before toInt, which gives 0 for a fraction. The range 1 to 10 is then
    // narrowed to 1, 5 and 10, so a unit of 7 gives no rule.
    if (!known || !isWhole(unit, 1, 10)) return std::nullopt;
    rule.unit = unit.toInt();
    if (rule.unit != 1 && rule.unit != 5 && rule.unit != 10) return std::nullopt;
    return rule;
}

// A missing key or language falls through the conversions to an empty string, so callers need no
// check of their own.
QString textIn(const QJsonObject& o, const QString& key, const QString& language) {
    return o.value(key).toObject().value(language).toString();
}

// JSON objects are values, so the inner object is copied, changed and put back. Removing the last
// language removes the key too; an empty object left behind would keep isEmpty from being true.
void setTextIn(QJsonObject& o, const QString& key, const QString& language, const QString& text) {
    QJsonObject texts = o.value(key).toObject();
    if (text.isEmpty())
        texts.remove(language);
    else
        texts.insert(language, text);
    if (texts.isEmpty())
        o.remove(key);
    else
        o.insert(key, texts);
}

std::vector<int32_t> faresIn(const QJsonObject& o, const QString& key) {
    std::vector<int32_t> fares;
    const QJsonArray a = o.value(key).toArray();
    for (const auto& f : a) fares.push_back(f.toInt());
    return fares;
}

void setFaresIn(QJsonObject& o, const QString& key, const std::vector<int32_t>& fares) {
    // An empty row removes the key instead of storing an empty array, for the sake of isEmpty
    // again.
    if (fares.empty()) {
        o.remove(key);
        return;
    }
    QJsonArray a;
    for (int32_t f : fares) a.append(f);
    o.insert(key, a);
}

} // namespace

// The version does not count, and neither does the number of stops: ten stops without values still
// make an empty profile.
bool RouteProfile::isEmpty() const {
    for (const Stop& s : stops)
        if (!s.isEmpty()) return false;
    return other.isEmpty();
}

std::optional<RouteProfile> RouteProfile::Read(QByteArrayView bytes, QString* why) {
    // Each refusal returns through here; `why` may be null when the caller wants no reason.
    auto fail = [why](const QString& text) {
        if (why) *why = text;
        return std::nullopt;
    };
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return fail(QStringLiteral("JSON として読めません（%1 バイト目: %2）")
                        .arg(error.offset + 1)
                        .arg(error.errorString()));
    if (!doc.isObject()) return fail(QStringLiteral("JSON のオブジェクトではありません"));
    RouteProfile p;
    p.other = doc.object();
    // A missing version is undefined, fails isWhole and is refused. A version above CurrentVersion
    // is accepted and kept.
    const QJsonValue version = p.other.take(VersionKey);
    if (!isWhole(version, 1, std::numeric_limits<int>::max()))
        return fail(QStringLiteral("「version」が 1 以上の整数ではありません"));
    p.version = version.toInt();
    // Looked at but not taken out, because routeNumber() reads it from `other` later. A missing
    // key is fine; a JSON null is not undefined and is refused.
    const QJsonValue number = p.other.value(RouteNumberKey);
    if (!number.isUndefined() && !number.isString())
        return fail(QStringLiteral("「routeNumber」が文字列ではありません"));
    const QJsonValue destination = p.other.value(DestinationKey);
    if (!destination.isUndefined() && !isTexts(destination))
        return fail(QStringLiteral("「destination」が文字列のオブジェクトではありません"));
    const QJsonValue rule = p.other.value(ChildFareKey);
    if (!rule.isUndefined() && !ruleOf(rule))
        return fail(QStringLiteral("「childFare」が端数の扱い（rounding: up, nearest, down）と単位（unit: 1, 5, 10）ではありません"));
    const QJsonValue tickets = p.other.value(TicketsKey);
    if (!tickets.isUndefined() && !isWhole(tickets, 1, MaxTickets))
        return fail(QStringLiteral("「tickets」が 1 から 150 の整数ではありません"));
    // Taken out because Write builds the array anew from the vector. A missing key gives no stops.
    const QJsonValue stops = p.other.take(StopsKey);
    if (!stops.isUndefined() && !stops.isArray())
        return fail(QStringLiteral("「stops」が配列ではありません"));
    const QJsonArray list = stops.toArray();
    p.stops.reserve(static_cast<size_t>(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list[i].isObject())
            return fail(QStringLiteral("「stops」の%1番目がオブジェクトではありません").arg(i + 1));
        Stop s;
        s.other = list[i].toObject();
        const QJsonValue reading = s.other.take(ReadingKey);
        if (!reading.isUndefined() && !reading.isString())
            return fail(QStringLiteral("「stops」の%1番目の「reading」が文字列ではありません").arg(i + 1));
        s.reading = reading.toString();
        const QJsonValue names = s.other.value(NamesKey);
        if (!names.isUndefined() && !isTexts(names))
            return fail(QStringLiteral("「stops」の%1番目の「names」が文字列のオブジェクトではありません").arg(i + 1));
        for (const QString& key : {ChildFaresKey, IcFaresKey, ChildIcFaresKey}) {
            const QJsonValue fares = s.other.value(key);
            if (!fares.isUndefined() && !isFares(fares))
                return fail(QStringLiteral("「stops」の%1番目の「%2」が運賃（-1 から 32767 の整数、150 個まで）の配列ではありません")
                                .arg(i + 1)
                                .arg(key));
        }
        for (const QString& key : {ArrivalKey, DepartureKey}) {
            const QJsonValue time = s.other.value(key);
            // A value that is not text becomes an empty string, which Seconds refuses, so one test
            // covers both kind and form.
            if (!time.isUndefined() && !Seconds(time.toString()))
                return fail(QStringLiteral("「stops」の%1番目の「%2」が「HH:MM:SS」の時刻ではありません")
                                .arg(i + 1)
                                .arg(key));
        }
        p.stops.push_back(std::move(s));
    }
    return p;
}

QByteArray RouteProfile::Write() const {
    // Starting from a copy of `other` carries the unknown keys along; the version and stops are
    // then set over it.
    QJsonObject root = other;
    root.insert(VersionKey, version);
    QJsonArray list;
    for (const Stop& s : stops) {
        QJsonObject o = s.other;
        // A stop without values is still written, as {}, because stops belong to fare rows by
        // position and leaving one out would shift those after it.
        if (!s.reading.isEmpty()) o.insert(ReadingKey, s.reading);
        list.append(o);
    }
    root.insert(StopsKey, list);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString RouteProfile::Stop::name(const QString& language) const {
    return textIn(other, NamesKey, language);
}

void RouteProfile::Stop::setName(const QString& language, const QString& text) {
    setTextIn(other, NamesKey, language, text);
}

// The keys come in sorted order, not in the order the file had them.
QStringList RouteProfile::Stop::languages() const {
    return other.value(NamesKey).toObject().keys();
}

std::vector<int32_t> RouteProfile::Stop::childFares() const {
    return faresIn(other, ChildFaresKey);
}

void RouteProfile::Stop::setChildFares(const std::vector<int32_t>& fares) {
    setFaresIn(other, ChildFaresKey, fares);
}

std::vector<int32_t> RouteProfile::Stop::icFares() const {
    return faresIn(other, IcFaresKey);
}

void RouteProfile::Stop::setIcFares(const std::vector<int32_t>& fares) {
    setFaresIn(other, IcFaresKey, fares);
}

std::vector<int32_t> RouteProfile::Stop::childIcFares() const {
    return faresIn(other, ChildIcFaresKey);
}

void RouteProfile::Stop::setChildIcFares(const std::vector<int32_t>& fares) {
    setFaresIn(other, ChildIcFaresKey, fares);
}

QString RouteProfile::Stop::arrival() const {
    return other.value(ArrivalKey).toString();
}

// Empty text must remove the key: stored as "", it would make Read refuse the whole profile.
// setDeparture does the same.
void RouteProfile::Stop::setArrival(const QString& time) {
    if (time.isEmpty())
        other.remove(ArrivalKey);
    else
        other.insert(ArrivalKey, time);
}

QString RouteProfile::Stop::departure() const {
    return other.value(DepartureKey).toString();
}

void RouteProfile::Stop::setDeparture(const QString& time) {
    if (time.isEmpty())
        other.remove(DepartureKey);
    else
        other.insert(DepartureKey, time);
}

// Hours may pass 24 for trips after midnight: "25:10:30" gives 90000 + 600 + 30 = 90630. "9:05:00"
// gives none, as the hour needs two digits.
std::optional<int> RouteProfile::Seconds(const QString& time) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{2}):([0-5][0-9]):([0-5][0-9])$"));
    const QRegularExpressionMatch m = form.match(time);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
}

QString RouteProfile::routeNumber() const {
    return other.value(RouteNumberKey).toString();
}

void RouteProfile::setRouteNumber(const QString& text) {
    if (text.isEmpty())
        other.remove(RouteNumberKey);
    else
        other.insert(RouteNumberKey, text);
}

QString RouteProfile::destination(const QString& language) const {
    return textIn(other, DestinationKey, language);
}

void RouteProfile::setDestination(const QString& language, const QString& text) {
    setTextIn(other, DestinationKey, language, text);
}

std::optional<ChildFare::Rule> RouteProfile::childFareRule() const {
    return ruleOf(other.value(ChildFareKey));
}

void RouteProfile::setChildFareRule(const std::optional<ChildFare::Rule>& rule) {
    if (!rule) {
        other.remove(ChildFareKey);
        return;
    }
    QJsonObject o;
    o.insert(RoundingKey, QLatin1String(RoundingNames[static_cast<int>(rule->rounding)]));
    o.insert(UnitKey, rule->unit);
    other.insert(ChildFareKey, o);
}

int RouteProfile::tickets() const {
    return other.value(TicketsKey).toInt(0);
}

// Zero or less removes the key, and tickets() then answers 0 again.
void RouteProfile::setTickets(int count) {
    if (count <= 0)
        other.remove(TicketsKey);
    else
        other.insert(TicketsKey, count);
}

// With an own table of {80, 0}, ticket 2 gives the stored 0, and ticket 3 lies past its end and
// goes to the rule. The test for ticket 1 or more keeps ticket 0 from indexing before the table.
// Where the rule yields no fare, the adult fare is returned.
int32_t RouteProfile::childFare(size_t row, int ticket, int32_t adult) const {
    if (row < stops.size() && ticket >= 1) {
        const std::vector<int32_t> own = stops[row].childFares();
        if (static_cast<size_t>(ticket) <= own.size()) return own[static_cast<size_t>(ticket) - 1];
    }
    return ChildFare::Of(adult, childFareRule().value_or(ChildFare::Rule{})).value_or(adult);
}

// Only the last suffix is dropped, so "12.a.hy3" gives "12.a.route.json" in the same folder.
// Whether the file exists is not looked at.
QString RouteProfile::PathFor(const QString& farePath) {
    const QFileInfo fi(farePath);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".route.json"));
}
