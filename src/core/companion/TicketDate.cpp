#include "core/companion/TicketDate.h"

#include <QList>
#include <array>
#include <optional>

namespace companion::TicketDate {
namespace {

// Each era from its first Gregorian day. Meiji's first years ran on the old
// calendar, but the era's own first day is where a date can first be named.
const std::array<Era, 5> Eras = {{
    {QDate(1868, 10, 23), u"明治", u'M'},
    {QDate(1912, 7, 30), u"大正", u'T'},
    {QDate(1926, 12, 25), u"昭和", u'S'},
    {QDate(1989, 1, 8), u"平成", u'H'},
    {QDate(2019, 5, 1), u"令和", u'R'},
}};

const char16_t* const Weekdays[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};

// A run of one code letter in a form: the letter (lower case) and its length.
struct Run {
    char16_t code = 0; // 0: a literal character
    int count = 0;
    QChar literal;
};

// Splits a form into runs of code letters and literal characters. `codes` are the
// letters this kind of form knows; false for any other ASCII letter.
template <typename F> bool Runs(QStringView form, QStringView codes, F each) {
    for (qsizetype i = 0; i < form.size();) {
        const QChar c = form[i];
        const bool letter = c.unicode() < 0x80 && c.isLetter();
        if (!letter) {
            each(Run{0, 0, c});
            ++i;
            continue;
        }
        const QChar lower = c.toLower();
        if (!codes.contains(lower)) return false;
        qsizetype j = i;
        while (j < form.size() && form[j].toLower() == lower)
            ++j;
        each(Run{lower.unicode(), int(j - i), {}});
        i = j;
    }
    return true;
}

bool DateRunValid(const Run& r) {
    switch (r.code) {
    case 0:
        return true;
    case u'y':
        return r.count == 2 || r.count == 4;
    case u'm':
    case u'd':
    case u'e':
        return r.count <= 2;
    case u'g':
        return r.count <= 3;
    case u'a':
        return r.count == 3 || r.count == 4;
    }
    return false;
}

// Three runs of ASCII digits parted by `sep`, of `least` to `most` digits each, the whole
// text (a line feed may end it, as a pattern's `$` lets it); their values.
std::optional<std::array<int, 3>> Fields(QStringView text, char16_t sep, std::array<int, 3> most,
                                         std::array<int, 3> least = {1, 1, 1}) {
    if (text.endsWith(u'\n')) text.chop(1);
    std::array<int, 3> values{};
    qsizetype at = 0;
    for (size_t f = 0; f < 3; ++f) {
        if (f > 0) {
            if (at >= text.size() || text[at] != sep) return std::nullopt;
            ++at;
        }
        int digits = 0;
        for (; at < text.size() && digits < most[f] && text[at] >= u'0' && text[at] <= u'9'; ++at, ++digits)
            values[f] = values[f] * 10 + (text[at].unicode() - u'0');
        if (digits < least[f]) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return values;
}

QString Number(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

} // namespace

std::optional<Era> EraOf(QDate day) {
    if (!day.isValid()) return std::nullopt;
    for (auto it = Eras.rbegin(); it != Eras.rend(); ++it)
        if (day >= it->start) return *it;
    return std::nullopt;
}

int EraYear(const Era& era, QDate day) { return day.year() - era.start.year() + 1; }

std::optional<QDate> ParseDate(QStringView text) {
    const std::optional<std::array<int, 3>> mdy = Fields(text, u'-', {2, 2, 4});
    const std::optional<std::array<int, 3>> ymd = mdy ? std::nullopt : Fields(text, u'/', {4, 2, 2});
    QDate day;
    if (mdy)
        day = QDate((*mdy)[2], (*mdy)[0], (*mdy)[1]);
    else if (ymd)
        day = QDate((*ymd)[0], (*ymd)[1], (*ymd)[2]);
    if (!day.isValid() || day.year() < 1) return std::nullopt;
    return day;
}

std::optional<QTime> ParseTime(QStringView text) {
    const std::optional<std::array<int, 3>> hms = Fields(text, u':', {2, 2, 2}, {1, 2, 2});
    if (!hms) return std::nullopt;
    const QTime time((*hms)[0], (*hms)[1], (*hms)[2]);
    if (!time.isValid()) return std::nullopt;
    return time;
}

bool ValidDateForm(QStringView form) {
    bool ok = true;
    return Runs(form, u"ymdgea", [&](const Run& r) { ok = ok && DateRunValid(r); }) && ok;
}

bool ValidTimeForm(QStringView form) {
    bool ok = true;
    return Runs(form, u"hms", [&](const Run& r) { ok = ok && (r.code == 0 || r.count <= 2); }) && ok;
}

QString FormatDate(const QString& text, QStringView form) {
    const auto day = ParseDate(text);
    if (!day) return text;
    const auto era = EraOf(*day);
    QString out;
    bool fallback = false;
    QList<Run> runs;
    Runs(form, u"ymdgea", [&](const Run& r) { runs.push_back(r); });
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        switch (r.code) {
        case 0:
            out += r.literal;
            break;
        case u'y':
            out += r.count == 4 ? Number(day->year(), 4) : Number(day->year() % 100, 2);
            break;
        case u'm':
            out += Number(day->month(), r.count);
            break;
        case u'd':
            out += Number(day->day(), r.count);
            break;
        case u'a':
            out += QString::fromUtf16(Weekdays[day->dayOfWeek() - 1]);
            if (r.count == 4) out += QStringLiteral("曜日");
            break;
        case u'g':
        case u'e':
            if (!era) {
                fallback = true;
                break;
            }
            if (r.code == u'g') {
                const QString name = QString::fromUtf16(era->name);
                out += r.count == 1 ? QString(QChar(era->letter)) : r.count == 2 ? name.left(1) : name;
            } else {
                // The first year is 元年 in words, but 1 in figures (R1.5.1).
                const int year = EraYear(*era, *day);
                const bool beforeNen = i + 1 < runs.size() && runs[i + 1].code == 0 && runs[i + 1].literal == u'年';
                out += year == 1 && r.count == 1 && beforeNen ? QStringLiteral("元") : Number(year, r.count);
            }
            break;
        }
    }
    return fallback ? text : out;
}

QString FormatTime(const QString& text, QStringView form) {
    const auto time = ParseTime(text);
    if (!time) return text;
    QString out;
    Runs(form, u"hms", [&](const Run& r) {
        switch (r.code) {
        case 0:
            out += r.literal;
            break;
        case u'h':
            out += Number(time->hour(), r.count);
            break;
        case u'm':
            out += Number(time->minute(), r.count);
            break;
        case u's':
            out += Number(time->second(), r.count);
            break;
        }
    });
    return out;
}

} // namespace companion::TicketDate
