#include "core/companion/TicketDate.h"

#include <QList>
#include <QRegularExpression>
#include <array>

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
    static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{1,4})$"));
    static const QRegularExpression ymd(QStringLiteral("^(\\d{1,4})/(\\d{1,2})/(\\d{1,2})$"));
    QDate day;
    if (const auto m = mdy.match(text.toString()); m.hasMatch())
        day = QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    else if (const auto m = ymd.match(text.toString()); m.hasMatch())
        day = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!day.isValid() || day.year() < 1) return std::nullopt;
    return day;
}

std::optional<QTime> ParseTime(QStringView text) {
    static const QRegularExpression hms(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})$"));
    const auto m = hms.match(text.toString());
    if (!m.hasMatch()) return std::nullopt;
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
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
