#pragma once

// Date and time forms for the ticket: the plug-in call hands the date over as
// mm-dd-yyyy (system date) or yyyy/mm/dd (fixed date) and the time as hh:mm:ss;
// a template field `{date:FORM}` or `{time:FORM}` prints them the way Japanese
// tickets do, with the Western or the Japanese era year.
//
// Date forms, letters in either case, anything else printed as it stands:
//   yyyy 2026   yy 26      m 5   mm 05    d 1   dd 01
//   g R         gg 令      ggg 令和       e 8   ee 08   (e directly before 年: 元 in an era's first year)
//   aaa 日      aaaa 日曜日
// Time forms: h 9  hh 09  m 5  mm 05  s 7  ss 07 (24-hour clock).

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

namespace companion::TicketDate {

struct Era {
    QDate start; // first day, Gregorian
    const char16_t* name; // 令和
    char16_t letter;      // R
};

// The era a day falls in; none before the Meiji era's first Gregorian day (1868-10-23).
std::optional<Era> EraOf(QDate day);
// The era's year of a day: 1 in the era's first (partial) year.
int EraYear(const Era& era, QDate day);

// The two forms the plug-in call hands over; nothing for any other text or a day that does not exist.
std::optional<QDate> ParseDate(QStringView text);
std::optional<QTime> ParseTime(QStringView text);

// True when every letter of `form` is one of the date (time) codes above.
bool ValidDateForm(QStringView form);
bool ValidTimeForm(QStringView form);

// The date text in `form`; the text as handed over when it is no date, or when an
// era code asks for a day before the first era.
QString FormatDate(const QString& text, QStringView form);
// The time text in `form`; the text as handed over when it is no time.
QString FormatTime(const QString& text, QStringView form);

} // namespace companion::TicketDate
