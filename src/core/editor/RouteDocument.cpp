/*
 * Converts a route between the bytes of its fare, broadcast and profile data and the structures
 * the editor works on. Names and broadcast lines are decoded for display but keep their original
 * bytes, and `keepBytes` decides which of the two is written, so untouched data goes back
 * unchanged. The profile is split on loading: SetProfile hands each stop its own entry and leaves
 * the remainder in `profileRest`, and Profile joins them again. Stops must therefore be in place
 * before SetProfile is called. The writers return an empty optional instead of partial output when
 * something cannot be written.
 */
#include "core/editor/RouteDocument.h"

#include "core/platform/Cp932.h"
#include "core/platform/RuntimeError.h"
#include "core/stepping/FareFile.h"

#include <QRegularExpression>

// Kept bytes are returned without a new encoding, whatever the text says, so code that changes
// `name` must also clear `keepBytes`. An edited name may take up to 65535 bytes. `failedAt` starts
// at -1 so that a caller can tell a name that is too long from one with an unwritable character.
std::optional<QByteArray> RouteDocument::NameBytes(const EditorStop& stop, qsizetype* failedAt) {
    if (failedAt) *failedAt = -1;
    if (stop.keepBytes) return stop.nameBytes;
    std::optional<QByteArray> bytes = platform::EncodeCp932(stop.name, failedAt);
    if (bytes && bytes->size() > 0xFFFF) return std::nullopt;
    return bytes;
}

// Encodes every name before anything is formatted, so one bad name means no bytes at all. The
// message names the first failing stop, counted from 1.
std::optional<QByteArray> RouteDocument::FareBytes(QString* why) const {
    std::vector<FareFile::RawRecord> records;
    records.reserve(stops.size());
    for (size_t i = 0; i < stops.size(); ++i) {
        const EditorStop& s = stops[i];
        qsizetype failedAt = -1;
        std::optional<QByteArray> bytes = NameBytes(s, &failedAt);
        // An index of 0 or more points at the character to quote, two units long for a surrogate
        // pair; -1 means the name was too long.
        if (!bytes) {
            if (why)
                *why = failedAt >= 0
                           ? QStringLiteral("%1行目の停留所名の「%2」はコードページ932で表せません")
                                 .arg(i + 1)
                                 .arg(s.name.mid(failedAt, s.name.at(failedAt).isHighSurrogate() ? 2 : 1))
                           : QStringLiteral("%1行目の停留所名が長すぎます").arg(i + 1);
            return std::nullopt;
        }
        FareFile::RawRecord r;
        r.nameBytes = std::move(*bytes);
        r.ticketNo = s.ticketNo;
        r.cols = s.cols;
        records.push_back(std::move(r));
    }
    return FareFile::Write(records);
}

// The inverse of SetProfile. Entries are matched to stops by position alone, so the stops' entries
// have to come first, in table order, with the surplus ones after them.
RouteProfile RouteDocument::Profile() const {
    RouteProfile p = profileRest;
    p.stops.clear();
    for (const EditorStop& s : stops)
        p.stops.push_back({s.reading, s.profileOther});
    p.stops.insert(p.stops.end(), profileRest.stops.begin(), profileRest.stops.end());
    return p;
}

// With 5 entries and 3 stops, the first 3 go to the stops and 2 stay in `profileRest`; Profile
// then gives 5 again. With fewer entries than stops, the remaining stops keep the reading and keys
// they have.
void RouteDocument::SetProfile(RouteProfile profile) {
    const size_t mine = std::min(stops.size(), profile.stops.size());
    for (size_t i = 0; i < mine; ++i) {
        stops[i].reading = std::move(profile.stops[i].reading);
        stops[i].profileOther = std::move(profile.stops[i].other);
    }
    // Entries already handed out are removed, or Profile would write them twice.
    profile.stops.erase(profile.stops.begin(), profile.stops.begin() + static_cast<std::ptrdiff_t>(mine));
    profileRest = std::move(profile);
}

// An existing profile is rewritten even when it has become empty, so that entries the user cleared
// do not survive in it.
std::optional<QByteArray> RouteDocument::ProfileBytes(bool fileThere) const {
    if (profileLocked) return std::nullopt;
    const RouteProfile p = Profile();
    if (!fileThere && p.isEmpty()) return std::nullopt;
    return p.Write();
}

// Kept lines go out with their own line end, so data that mixes LF and CR LF stays mixed. The
// first line that cannot be formatted ends the whole write with its number in `why`.
std::optional<QByteArray> RouteDocument::TapeBytes(QString* why) const {
    QByteArray out;
    for (size_t i = 0; i < tape.size(); ++i) {
        const EditorTapeLine& line = tape[i];
        if (line.keepBytes) {
            out += line.rawLine;
            // A last line read without an end gets one when lines follow it.
            out += (line.lineEnd.isEmpty() && i + 1 < tape.size()) ? QByteArray("\r\n") : line.lineEnd;
            continue;
        }
        QString lineWhy;
        std::optional<QByteArray> bytes = TapeFile::FormatRecord(line.record, &lineWhy);
        if (!bytes) {
            if (why) *why = QStringLiteral("放送データ%1行目: %2").arg(i + 1).arg(lineWhy);
            return std::nullopt;
        }
        out += *bytes;
        out += "\r\n";
    }
    return out;
}

// The count is checked before any record is read, since a damaged one may be negative or far too
// large. Any problem refuses the whole data, so the caller never gets a partial list of stops.
std::optional<std::vector<EditorStop>> RouteDocument::ReadFare(QByteArrayView bytes, QString* why) {
    const std::optional<int16_t> count = FareFile::ReadCount(bytes);
    if (!count) {
        if (why) *why = FareFile::ProblemText(FareFile::Problem::TruncatedCount, 0, 0);
        return std::nullopt;
    }
    if (*count < 0 || *count > FareFile::MaxRecords) {
        if (why)
            *why = QStringLiteral("データの数が %1 です。編集できるのは 0 から %2 までです。")
                       .arg(*count)
                       .arg(FareFile::MaxRecords);
        return std::nullopt;
    }
    FareFile::ReadResult r = FareFile::ReadRecords(bytes, *count);
    if (r.problem != FareFile::Problem::None) {
        if (why) *why = FareFile::ProblemText(r.problem, r.problemRecord, *count);
        return std::nullopt;
    }
    std::vector<EditorStop> stops(r.records.size());
    for (size_t i = 0; i < r.records.size(); ++i) {
        FareFile::RawRecord& rec = r.records[i];
        EditorStop& s = stops[i];
        // The text is decoded before the bytes are moved out of the record on the next line;
        // swapping the two would decode a moved-from array.
        s.name = platform::DecodeCp932(rec.nameBytes);
        s.nameBytes = std::move(rec.nameBytes);
        // Makes the bytes, not the decoded text, what gets saved until the name is edited.
        s.keepBytes = true;
        s.ticketNo = rec.ticketNo;
        s.cols = rec.cols;
    }
    return stops;
}

// Accepts CR, LF and CR LF as line ends and stores the one found with each line. Data ending in a
// line end yields no extra empty line, and a last line without one gets an empty `lineEnd`, which
// TapeBytes looks for.
std::vector<EditorTapeLine> RouteDocument::ReadTape(QByteArrayView bytes) {
    std::vector<EditorTapeLine> lines;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        qsizetype next = end;
        // CR LF is taken as one end of two characters; counting them singly would add an empty
        // line after each line of such data.
        if (next < n) next += (bytes[next] == '\r' && next + 1 < n && bytes[next + 1] == '\n') ? 2 : 1;
        EditorTapeLine line;
        line.rawLine = bytes.sliced(start, end - start).toByteArray();
        line.lineEnd = bytes.sliced(end, next - end).toByteArray();
        line.keepBytes = true;
        // Each line on its own, so that one short line does not shift the ones after it.
        TapeFile::FieldReader reader(line.rawLine);
        // Fields read before the failure stay in the record, so a line with text but no flags
        // still shows its text. The raw bytes are kept either way, and the line is written back as
        // it was unless edited.
        try {
            line.record.Text = reader.ReadText();
            line.record.StepFlag = reader.ReadInteger();
            line.record.SoundFlag = reader.ReadInteger();
        } catch (const platform::RuntimeError&) {
            line.incomplete = true;
        }
        lines.push_back(std::move(line));
        start = next;
    }
    return lines;
}

// Accepts 0 and numbers of up to five digits without leading zeros: "12" comes back as it is,
// while "012" and "123456" give an empty string.
QString RouteNumberOfBaseName(const QString& baseName) {
    static const QRegularExpression plain(QStringLiteral("^(0|[1-9][0-9]{0,4})$"));
    return plain.match(baseName).hasMatch() ? baseName : QString();
}

QString TapeFlagCaption(bool soundFlag) {
    return soundFlag ? QStringLiteral("前のサウンド") : QStringLiteral("表示も送る");
}

// Column 2 is index 0, "en". The captions in LanguageCaption use the same index, so both arrays
// must keep the same order.
QString RouteDocument::LanguageOf(int column) {
    static const std::array<QString, LanguageColumns> languages{
        QStringLiteral("en"), QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant"), QStringLiteral("ko")};
    return IsLanguageColumn(column) ? languages[static_cast<size_t>(column - FirstLanguageColumn)] : QString();
}

QString RouteDocument::LanguageCaption(int column) {
    static const std::array<QString, LanguageColumns> captions{
        QStringLiteral("英語"), QStringLiteral("中国語（簡体）"), QStringLiteral("中国語（繁体）"),
        QStringLiteral("韓国語")};
    return IsLanguageColumn(column) ? captions[static_cast<size_t>(column - FirstLanguageColumn)] : QString();
}

// Borrows a temporary profile entry so that how names are stored among the keys stays known to
// RouteProfile alone.
QString RouteDocument::NameIn(const EditorStop& stop, const QString& language) {
    RouteProfile::Stop entry;
    entry.other = stop.profileOther;
    return entry.name(language);
}

// Copies the stop's keys into a temporary entry, changes one name and copies the result back. The
// reading is not part of the trip and stays untouched.
void RouteDocument::SetNameIn(EditorStop& stop, const QString& language, const QString& text) {
    RouteProfile::Stop entry;
    entry.other = stop.profileOther;
    entry.setName(language, text);
    stop.profileOther = entry.other;
}

const QStringList& RouteProperties::Languages() {
    static const QStringList languages{QStringLiteral("ja"), QStringLiteral("en"), QStringLiteral("zh-Hans"),
                                       QStringLiteral("zh-Hant"), QStringLiteral("ko")};
    return languages;
}

// Lists each language in the fixed order of Languages, with or without a destination, so two
// property sets can be compared entry by entry.
RouteProperties RouteDocument::Properties() const {
    RouteProperties p;
    p.routeNumber = profileRest.routeNumber();
    for (const QString& language : RouteProperties::Languages())
        p.destinations.emplace_back(language, profileRest.destination(language));
    p.childFare = profileRest.childFareRule();
    return p;
}

// Touches only the route number, the listed destinations and the child-fare rule; whatever else
// `profileRest` holds stays. Surrounding spaces are trimmed.
void RouteDocument::SetProperties(const RouteProperties& properties) {
    profileRest.setRouteNumber(properties.routeNumber.trimmed());
    for (const auto& [language, text] : properties.destinations)
        profileRest.setDestination(language, text.trimmed());
    // Set only when changed: the rule's entry may hold keys a later program added.
    if (properties.childFare != profileRest.childFareRule()) profileRest.setChildFareRule(properties.childFare);
}
