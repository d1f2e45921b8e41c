/*
 * Turns a route in the middle of editing into compact JSON and back, so that the document can be
 * restored together with its path, number and time of writing. Write builds one root object, with
 * stopObject and lineObject supplying the array entries; Read checks syntax, version and stop
 * count before rebuilding them through stopFrom and lineFrom. The two directions share nothing but
 * their key names, so a key changed on one side has to change on the other. Raw bytes travel as
 * base64, because JSON strings hold only text.
 */
#include "core/editor/RouteRecovery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// Read accepts this number alone, so changing it makes files written earlier unreadable. A missing
// version reads as 0 and is refused too.
constexpr int Version = 1;

QString base64(const QByteArray& b) {
    return QString::fromLatin1(b.toBase64());
}

// Never fails: a value that is not a string gives empty bytes, and characters outside the base64
// alphabet are skipped.
QByteArray unbase64(const QJsonValue& v) {
    return QByteArray::fromBase64(v.toString().toLatin1());
}

QJsonObject stopObject(const EditorStop& s) {
    QJsonObject o;
    o.insert(QStringLiteral("name"), s.name);
    // The key's presence stands for keepBytes, so stopFrom restores the flag even when the bytes
    // are empty.
    if (s.keepBytes) o.insert(QStringLiteral("nameBytes"), base64(s.nameBytes));
    o.insert(QStringLiteral("ticket"), s.ticketNo);
    QJsonArray cols;
    int last = StopRecord::ColumnCount;
    // Drops trailing zeros to keep the file small. Columns 160, 0, 180, 0, 0 are stored as 160, 0,
    // 180; the inner zero stays because position tells the column. Index 0 is not stored, as
    // columns count from 1.
    while (last > 0 && s.cols[static_cast<size_t>(last)] == 0)
        --last;
    for (int c = 1; c <= last; ++c)
        cols.append(s.cols[static_cast<size_t>(c)]);
    o.insert(QStringLiteral("cols"), cols);
    if (!s.reading.isEmpty()) o.insert(QStringLiteral("reading"), s.reading);
    if (!s.profileOther.isEmpty()) o.insert(QStringLiteral("profile"), s.profileOther);
    return o;
}

// Gives nothing for a value that is not an object or has too many columns. Missing keys are
// tolerated and read as empty text or 0.
std::optional<EditorStop> stopFrom(const QJsonValue& v) {
    if (!v.isObject()) return std::nullopt;
    const QJsonObject o = v.toObject();
    EditorStop s;
    s.name = o.value(QStringLiteral("name")).toString();
    if (o.contains(QStringLiteral("nameBytes"))) {
        s.keepBytes = true;
        s.nameBytes = unbase64(o.value(QStringLiteral("nameBytes")));
    }
    s.ticketNo = static_cast<int16_t>(o.value(QStringLiteral("ticket")).toInt());
    const QJsonArray cols = o.value(QStringLiteral("cols")).toArray();
    // Must come before the loop, which writes up to index cols.size() of the stop's columns.
    // Columns cut off by stopObject keep what a new EditorStop holds, so that has to be zero.
    if (cols.size() > StopRecord::ColumnCount) return std::nullopt;
    for (qsizetype c = 0; c < cols.size(); ++c)
        s.cols[static_cast<size_t>(c + 1)] = static_cast<int16_t>(cols[c].toInt());
    s.reading = o.value(QStringLiteral("reading")).toString();
    s.profileOther = o.value(QStringLiteral("profile")).toObject();
    return s;
}

QJsonObject lineObject(const EditorTapeLine& l) {
    QJsonObject o;
    o.insert(QStringLiteral("text"), l.record.Text);
    o.insert(QStringLiteral("step"), l.record.StepFlag);
    o.insert(QStringLiteral("sound"), l.record.SoundFlag);
    if (l.keepBytes) o.insert(QStringLiteral("raw"), base64(l.rawLine));
    // Written for every line, even when empty, so the line's own ending comes back exactly instead
    // of a default one.
    o.insert(QStringLiteral("end"), base64(l.lineEnd));
    if (l.incomplete) o.insert(QStringLiteral("incomplete"), true);
    return o;
}

// Has no failure result, unlike stopFrom: Read passes v.toObject(), so an entry that is no object
// becomes a line with empty text and zero flags.
EditorTapeLine lineFrom(const QJsonObject& o) {
    EditorTapeLine l;
    l.record.Text = o.value(QStringLiteral("text")).toString();
    l.record.StepFlag = static_cast<int16_t>(o.value(QStringLiteral("step")).toInt());
    l.record.SoundFlag = static_cast<int16_t>(o.value(QStringLiteral("sound")).toInt());
    if (o.contains(QStringLiteral("raw"))) {
        l.keepBytes = true;
        l.rawLine = unbase64(o.value(QStringLiteral("raw")));
    }
    l.lineEnd = unbase64(o.value(QStringLiteral("end")));
    l.incomplete = o.value(QStringLiteral("incomplete")).toBool();
    return l;
}

} // namespace

QByteArray RouteRecovery::Write() const {
    QJsonObject root;
    root.insert(QStringLiteral("version"), Version);
    root.insert(QStringLiteral("written"), written.toString(Qt::ISODateWithMs));
    root.insert(QStringLiteral("path"), path);
    root.insert(QStringLiteral("newNumber"), newNumber);
    QJsonArray stamps;
    for (const QByteArray& d : disk)
        stamps.append(base64(d));
    root.insert(QStringLiteral("disk"), stamps);
    QJsonArray stops;
    for (const EditorStop& s : doc.stops)
        stops.append(stopObject(s));
    root.insert(QStringLiteral("stops"), stops);
    QJsonArray tape;
    for (const EditorTapeLine& l : doc.tape)
        tape.append(lineObject(l));
    root.insert(QStringLiteral("tape"), tape);
    root.insert(QStringLiteral("hadTapeFile"), doc.hadTapeFile);
    root.insert(QStringLiteral("profileLocked"), doc.profileLocked);
    // The profile's own writer yields JSON bytes; parsing them again nests the profile as an
    // object rather than as a quoted string. Read turns it back into bytes for RouteProfile::Read.
    root.insert(QStringLiteral("profileRest"), QJsonDocument::fromJson(doc.profileRest.Write()).object());
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Fills a local object and returns it only at the end, so a refused file never yields a
// half-restored route. `why` may be null and is set only on refusal.
std::optional<RouteRecovery> RouteRecovery::Read(QByteArrayView bytes, QString* why) {
    auto fail = [why](const QString& text) {
        if (why) *why = text;
        return std::nullopt;
    };
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return fail(QStringLiteral("復元用のファイルとして読めません"));
    const QJsonObject root = json.object();
    if (root.value(QStringLiteral("version")).toInt() != Version)
        return fail(QStringLiteral("復元用のファイルの版が違います"));
    RouteRecovery r;
    // An unreadable time gives an invalid QDateTime and does not stop the restore.
    r.written = QDateTime::fromString(root.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
    r.path = root.value(QStringLiteral("path")).toString();
    r.newNumber = root.value(QStringLiteral("newNumber")).toString();
    for (const auto& d : root.value(QStringLiteral("disk")).toArray())
        r.disk.push_back(unbase64(d));
    const QJsonArray stops = root.value(QStringLiteral("stops")).toArray();
    // Exactly MaxRecords stops are still accepted; the test comes first so that an oversized list
    // is refused before any stop is built.
    if (stops.size() > FareFile::MaxRecords) return fail(QStringLiteral("停留所が多すぎます"));
    for (const auto& v : stops) {
        std::optional<EditorStop> s = stopFrom(v);
        if (!s) return fail(QStringLiteral("停留所を読めません"));
        r.doc.stops.push_back(std::move(*s));
    }
    for (const auto& v : root.value(QStringLiteral("tape")).toArray())
        r.doc.tape.push_back(lineFrom(v.toObject()));
    r.doc.hadTapeFile = root.value(QStringLiteral("hadTapeFile")).toBool();
    r.doc.profileLocked = root.value(QStringLiteral("profileLocked")).toBool();
    const QJsonObject rest = root.value(QStringLiteral("profileRest")).toObject();
    // A refused profile does not fail the restore: profileRest keeps its initial state and the
    // stops and tape still come back.
    if (std::optional<RouteProfile> p = RouteProfile::Read(QJsonDocument(rest).toJson(), nullptr))
        r.doc.profileRest = std::move(*p);
    return r;
}
