/*
 * Reads and writes a route's JSON profile while preserving keys it does not know. Read takes each
 * known key out of the parsed object, so what remains in `other` is exactly the unknown part, and
 * Write starts from that remainder and puts the known keys back.
 */
#include "stepping/RouteProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

const QString VersionKey = QStringLiteral("version");
const QString StopsKey = QStringLiteral("stops");
const QString ReadingKey = QStringLiteral("reading");

} // namespace

bool RouteProfile::isEmpty() const {
    // The version is not considered: a profile with just a version, or with stops that are all
    // blank, counts as empty.
    for (const Stop& s : stops)
        if (!s.isEmpty()) return false;
    return other.isEmpty();
}

std::optional<RouteProfile> RouteProfile::Read(QByteArrayView bytes, QString* why) {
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
    const QJsonValue version = p.other.take(VersionKey);
    const double v = version.toDouble(-1);
    // A missing or non-numeric version becomes -1 and is refused, as is 1.5, which differs from
    // its truncated 1. Versions above CurrentVersion are accepted.
    if (!version.isDouble() || v < 1 || v != static_cast<double>(static_cast<int>(v)))
        return fail(QStringLiteral("「version」が 1 以上の整数ではありません"));
    p.version = static_cast<int>(v);
    const QJsonValue stops = p.other.take(StopsKey);
    // A missing key is allowed and gives a profile without stops; a null or any other kind is
    // refused.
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
        p.stops.push_back(std::move(s));
    }
    return p;
}

QByteArray RouteProfile::Write() const {
    QJsonObject root = other;
    root.insert(VersionKey, version);
    QJsonArray list;
    for (const Stop& s : stops) {
        QJsonObject o = s.other;
        // An empty reading is left out, yet the stop's object is still appended, so the stops
        // after it keep their positions.
        if (!s.reading.isEmpty()) o.insert(ReadingKey, s.reading);
        list.append(o);
    }
    root.insert(StopsKey, list);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString RouteProfile::PathFor(const QString& farePath) {
    // Only the last suffix is dropped: "12.a.hy3" gives "12.a.route.json".
    const QFileInfo fi(farePath);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".route.json"));
}
