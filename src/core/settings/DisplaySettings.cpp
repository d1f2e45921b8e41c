/*
 * Keeps the display options in two layers, values_ for what the file stores and thisRun_ for the
 * command line's overrides, with the override winning whenever a value is looked up. Text from
 * outside passes through Normal, so both layers hold one spelling per value and plain string
 * comparison tells whether something changed. read splits the file into lines_ and notes which
 * option each line sets and what it meant; write rebuilds the file from those lines, touching only
 * the values that differ. changed is emitted only when the value in effect differs.
 */
#include "core/settings/DisplaySettings.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QTranslator>
#include <algorithm>

namespace {

// A missing translation comes back empty, and the English source is used in its place.
QString Tr(const char* source, const QTranslator* japanese = nullptr) {
    const QString t = japanese ? japanese->translate("DisplaySettings", source)
                               : QCoreApplication::translate("DisplaySettings", source);
    return t.isEmpty() ? QString::fromUtf8(source) : t;
}

bool IsComment(const QString& trimmed) {
    return trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The whole trimmed line must be bracketed: "[ board ]" names the section board, but "[board] ;
// note" is not a header.
bool IsSectionHeader(const QString& trimmed) {
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

QString SectionOf(const QString& trimmed) {
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

} // namespace

// The pointer leads into the static table, so it stays valid, and read turns it into an index by
// subtraction.
const DisplaySettings::Key* DisplaySettings::Find(QStringView id) {
    for (const Key& k : Keys())
        if (k.id == id) return &k;
    return nullptr;
}

// Gives each value a single spelling, so that callers can compare strings: "+04" becomes "4",
// "Yes" becomes "true" and "#00ff00" becomes "#00FF00".
std::optional<QString> DisplaySettings::Normal(const Key& key, const QString& text) {
    const QString t = text.trimmed();
    switch (key.kind) {
    case Kind::Whole: {
        // Nine digits at most keep the number below 2147483647, so toInt cannot overflow before
        // the range is checked.
        static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,9}$"));
        if (!whole.match(t).hasMatch()) return std::nullopt;
        const int v = t.toInt();
        if (v < key.low || v > key.high) return std::nullopt;
        return QString::number(v);
    }
    case Kind::Switch: {
        const QString l = t.toLower();
        if (l == u"true" || l == u"on" || l == u"yes" || l == u"1") return QStringLiteral("true");
        if (l == u"false" || l == u"off" || l == u"no" || l == u"0") return QStringLiteral("false");
        return std::nullopt;
    }
    case Kind::Colour: {
        static const QRegularExpression colour(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!colour.match(t).hasMatch()) return std::nullopt;
        return t.toUpper();
    }
    case Kind::Choice:
        // The table's own spelling is returned, not the one typed.
        for (const QString& c : key.choices)
            if (c.compare(t, Qt::CaseInsensitive) == 0) return c;
        return std::nullopt;
    case Kind::Text:
        // A line break inside the value would split its line in the file.
        if (t.contains(u'\n') || t.contains(u'\r')) return std::nullopt;
        return t;
    }
    return std::nullopt;
}

QString DisplaySettings::Expected(const Key& key, const QTranslator* japanese) {
    switch (key.kind) {
    case Kind::Whole:
        return Tr(QT_TRANSLATE_NOOP("DisplaySettings", "a whole number from %1 to %2"), japanese).arg(key.low).arg(key.high);
    case Kind::Switch:
        return Tr(QT_TRANSLATE_NOOP("DisplaySettings", "true or false"), japanese);
    case Kind::Colour:
        return Tr(QT_TRANSLATE_NOOP("DisplaySettings", "a colour written #RRGGBB"), japanese);
    case Kind::Choice:
        return Tr(QT_TRANSLATE_NOOP("DisplaySettings", "one of %1"), japanese).arg(key.choices.join(QStringLiteral(", ")));
    case Kind::Text:
        return Tr(QT_TRANSLATE_NOOP("DisplaySettings", "one line of text"), japanese);
    }
    return {};
}

QString DisplaySettings::FileName(const QString& baseName) {
    return baseName + QStringLiteral("-display.ini");
}

// Every key gets an entry here, which is why values_.at can be used elsewhere without a check.
DisplaySettings::DisplaySettings(QObject* parent) : QObject(parent) {
    for (const Key& k : Keys())
        values_[k.id] = k.fallback;
}

const DisplaySettings::Key& DisplaySettings::key(QStringView id) const {
    const Key* k = Find(id);
    // An id is a name in the code, never read from outside: a wrong one is the caller's fault.
    Q_ASSERT_X(k, "DisplaySettings", "no such option");
    // The assertion is compiled out of release builds; this ends the program there too, before a
    // null pointer is dereferenced.
    if (!k) qFatal("DisplaySettings: no option %s", qUtf8Printable(id.toString()));
    return *k;
}

QString DisplaySettings::effective(const Key& k) const {
    if (const auto it = thisRun_.find(k.id); it != thisRun_.end()) return it->second;
    return values_.at(k.id);
}

QString DisplaySettings::value(QStringView id) const {
    return effective(key(id));
}

int DisplaySettings::whole(QStringView id) const {
    return value(id).toInt();
}

// Enough as a test because Normal reduces every accepted switch word to "true" or "false"; the
// defaults in Keys must be written the same way.
bool DisplaySettings::on(QStringView id) const {
    return value(id) == u"true";
}

QColor DisplaySettings::colour(QStringView id) const {
    return QColor::fromString(value(id));
}

// Compares the value in effect before and after. With 2 in the file and 3 from the command line,
// storing 2 to keep drops the override and emits changed, while storing 3 alters values_ silently
// because the run already used 3.
void DisplaySettings::store(const Key& k, const QString& v, bool forThisRun) {
    const QString before = effective(k);
    if (forThisRun) {
        thisRun_[k.id] = v;
    } else {
        thisRun_.erase(k.id);
        values_[k.id] = v;
    }
    if (effective(k) != before) emit changed(k.id);
}

bool DisplaySettings::set(QStringView id, const QString& text) {
    const Key& k = key(id);
    const std::optional<QString> v = Normal(k, text);
    if (!v) return false;
    store(k, *v, false);
    return true;
}

bool DisplaySettings::setForThisRun(QStringView id, const QString& text) {
    const Key& k = key(id);
    const std::optional<QString> v = Normal(k, text);
    if (!v) return false;
    store(k, *v, true);
    return true;
}

void DisplaySettings::resetAll() {
    for (const Key& k : Keys())
        store(k, k.fallback, false);
}

QStringList DisplaySettings::read(QByteArrayView bytes) {
    // Taken before anything is reset, so the end of the function can signal just the options whose
    // effective value moved. Overrides in thisRun_ survive a read.
    std::map<QString, QString> before;
    for (const Key& k : Keys())
        before[k.id] = effective(k);
    lines_.clear();
    refused_ = false;
    // An option the file does not mention must fall back to its default and not keep its value
    // from an earlier read.
    for (const Key& k : Keys())
        values_[k.id] = k.fallback;
    QStringList messages;

    bom_ = bytes.startsWith("\xEF\xBB\xBF");
    if (bom_) bytes = bytes.sliced(3);
    // The mark itself is taken off above; another one is a character of the text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes);
    // No lines are kept in this case, so lines_ stays empty and every value stays at its default.
    if (utf8.hasError()) {
        refused_ = true;
        bom_ = false;
        messages << Tr(QT_TRANSLATE_NOOP("DisplaySettings", "not UTF-8 text: every option keeps its default."));
    } else {
        qsizetype at = 0;
        std::map<QString, int> lineOfKey; // the line that counts for each option
        QString section;
        // "a\nb" gives two lines, the second with an empty end; a final line break does not
        // produce an extra empty line.
        while (at < text.size()) {
            const qsizetype nl = text.indexOf(u'\n', at);
            Line line;
            if (nl < 0) {
                line.text = text.mid(at);
                at = text.size();
            } else {
                line.text = text.mid(at, nl - at);
                line.end = QStringLiteral("\n");
                at = nl + 1;
            }
            // A carriage return is taken as part of the line end only when a line feed follows it.
            if (line.text.endsWith(u'\r') && !line.end.isEmpty()) {
                line.text.chop(1);
                line.end = QStringLiteral("\r\n");
            }
            const int number = int(lines_.size()) + 1;
            const QString trimmed = line.text.trimmed();
            // Comments and blank lines need no work here; they are stored below like the others,
            // so write can reproduce them.
            if (IsComment(trimmed)) {
            } else if (IsSectionHeader(trimmed)) {
                section = SectionOf(trimmed);
            } else if (const qsizetype eq = trimmed.indexOf(u'='); eq <= 0) {
                messages << Tr(QT_TRANSLATE_NOOP("DisplaySettings", "line %1: '%2' is no 'name=value' line; it is kept as it is."))
                                .arg(number)
                                .arg(trimmed);
            } else {
                const QString name = trimmed.left(eq).trimmed();
                const QString id = section + u'/' + name;
                const Key* k = Find(id);
                if (!k) {
                    // A name in a section that is not in Sections() is kept without a message.
                    const bool knownSection =
                        std::any_of(Sections().begin(), Sections().end(),
                                    [&](const Section& s) { return s.name == section; });
                    if (knownSection)
                        messages << Tr(QT_TRANSLATE_NOOP("DisplaySettings", "line %1: [%2] has no option '%3'; it is kept as it is."))
                                        .arg(number)
                                        .arg(section, name);
                } else {
                    const QString given = trimmed.mid(eq + 1).trimmed();
                    const std::optional<QString> v = Normal(*k, given);
                    if (!v)
                        messages << Tr(QT_TRANSLATE_NOOP("DisplaySettings", "line %1: %2 takes %3, not '%4'; %5 is used."))
                                        .arg(number)
                                        .arg(k->id, Expected(*k), given, k->fallback);
                    if (const auto it = lineOfKey.find(k->id); it != lineOfKey.end()) {
                        messages << Tr(QT_TRANSLATE_NOOP("DisplaySettings", "line %1: %2 is set again; the last line counts.")).arg(number).arg(k->id);
                        // The earlier line loses its option, so write leaves its text alone and
                        // only the last line follows later changes.
                        lines_[size_t(it->second)].key = -1;
                    }
                    line.key = int(k - Keys().data());
                    // For a bad value this is the default, not the text. "scale=9" under [board]
                    // means "1", so the line stays as typed until the option is set to something
                    // else, such as 2, and then becomes "scale=2".
                    line.meant = v.value_or(k->fallback);
                    values_[k->id] = line.meant;
                    // The line is pushed further down, so the current size is the index it will
                    // get.
                    lineOfKey[k->id] = int(lines_.size());
                }
            }
            lines_.push_back(std::move(line));
        }
    }
    saved_ = true;
    // Signals wait until all values and lines are in place, so a slot that looks up other options
    // sees the new state.
    for (const Key& k : Keys())
        if (effective(k) != before[k.id]) emit changed(k.id);
    return messages;
}

QByteArray DisplaySettings::write() const {
    const auto& keys = Keys();
    // Added lines copy the first line end found in the file, so a CRLF file stays CRLF.
    QString end = QStringLiteral("\n");
    for (const Line& l : lines_)
        if (!l.end.isEmpty()) {
            end = l.end;
            break;
        }
    // What the file lacks, per section; where each section's last header or option is.
    std::vector<bool> present(keys.size(), false);
    for (const Line& l : lines_)
        if (l.key >= 0) present[size_t(l.key)] = true;
    std::map<QString, qsizetype> lastOfSection;
    {
        QString section;
        // Comments are skipped, so new options go straight after the section's last other line and
        // comments trailing it stay below. If a section occurs twice, its last occurrence receives
        // them.
        for (size_t i = 0; i < lines_.size(); ++i) {
            const QString trimmed = lines_[i].text.trimmed();
            if (IsComment(trimmed)) continue;
            if (IsSectionHeader(trimmed)) section = SectionOf(trimmed);
            lastOfSection[section] = qsizetype(i);
        }
    }
    const auto added = [&](const QString& section) {
        QString out;
        for (size_t k = 0; k < keys.size(); ++k) {
            if (present[k] || keys[k].section() != section) continue;
            if (!keys[k].note.isEmpty()) out += QStringLiteral("; ") + keys[k].note + end;
            out += keys[k].name() + u'=' + values_.at(keys[k].id) + end;
        }
        return out;
    };

    QString out;
    if (lines_.empty())
        out += QStringLiteral("; 表示の設定（UTF-8）。「;」で始まる行は注釈です。") + end +
               QStringLiteral("; 手で書き換えてもかまいません。知らない項目や注釈はそのまま残ります。") + end;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        QString text = l.text;
        if (l.key >= 0) {
            const QString& now = values_.at(keys[size_t(l.key)].id);
            if (now != l.meant) {
                // The name, the '=' and the spaces after it are kept: "scale =  2" changed to 3
                // becomes "scale =  3".
                qsizetype eq = text.indexOf(u'=') + 1;
                while (eq < text.size() && text.at(eq).isSpace())
                    ++eq;
                text = text.left(eq) + now;
            }
        }
        out += text;
        QString after;
        for (const auto& [section, last] : lastOfSection)
            if (last == qsizetype(i)) after = added(section);
        // A last line without an end needs one before options are added, or the first would join
        // it.
        out += (l.end.isEmpty() && !after.isEmpty()) ? end : l.end;
        out += after;
    }
    for (const Section& s : Sections()) {
        // A section already in the file had its missing options added in the loop above.
        if (lastOfSection.count(s.name)) continue;
        const QString keysOut = added(s.name);
        if (keysOut.isEmpty()) continue;
        if (!out.isEmpty()) {
            if (!out.endsWith(u'\n')) out += end;
            if (!out.endsWith(end + end) && !lines_.empty()) out += end;
            if (lines_.empty()) out += end;
        }
        out += u'[' + s.name + u']' + end + keysOut;
    }
    QByteArray bytes = out.toUtf8();
    if (bom_) bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

// saved_ only tells that a read has happened; changes are found by comparing each value with what
// its line meant. Overrides for this run do not count.
bool DisplaySettings::unsaved() const {
    if (!saved_ || refused_ || lines_.empty()) return true;
    std::vector<bool> present(Keys().size(), false);
    for (const Line& l : lines_) {
        if (l.key < 0) continue;
        present[size_t(l.key)] = true;
        if (values_.at(Keys()[size_t(l.key)].id) != l.meant) return true;
    }
    return std::find(present.begin(), present.end(), false) != present.end();
}

bool DisplaySettings::allDefault() const {
    return std::all_of(Keys().begin(), Keys().end(),
                       [this](const Key& k) { return values_.at(k.id) == k.fallback; });
}

void DisplaySettings::markSaved() {
    // Reading back its own output renews each line's option and meaning, so unsaved compares with
    // what was just written. The values do not change, and signals are held back meanwhile.
    const QSignalBlocker quiet(this);
    read(write());
}
