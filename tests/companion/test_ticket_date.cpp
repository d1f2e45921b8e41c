// Date and time forms of the ticket: the two texts the plug-in call hands over,
// the Western and era codes, the era boundaries and what is printed for odd input.
#include "core/companion/TicketDate.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace companion::TicketDate;

TEST(TicketDate, FormsOfADay) {
    const struct {
        const char* text;
        const char* form;
        const char* printed;
    } cases[] = {
        // the three forms a real ticket prints, from either text handed over
        {"12-20-2026", "yyyy年m月d日", "2026年12月20日"},
        {"2026/12/20", "yy.mm.dd", "26.12.20"},
        {"12-20-2026", "ge.mm.dd", "R8.12.20"},
        {"12-20-2026", "ggge年m月d日", "令和8年12月20日"},
        {"12-20-2026", "gge/m/d", "令8/12/20"},
        {"12-20-2026", "Gee.MM.DD", "R08.12.20"}, // codes in either case
        {"12-20-2026", "m月d日(aaa)", "12月20日(日)"},
        {"12-21-2026", "aaaa", "月曜日"},
        {"01-05-2000", "yy/m/d", "00/1/5"},
        {"2026/1/5", "mm.dd", "01.05"}, // the fixed date's month and day may lack their zeros
        {"02-29-2024", "yyyy.mm.dd", "2024.02.29"},
        // the Reiwa boundary: the last day of Heisei 31, the first of Reiwa, in words 元年
        {"04-30-2019", "ggge年m月d日", "平成31年4月30日"},
        {"04-30-2019", "ge.mm.dd", "H31.04.30"},
        {"05-01-2019", "ggge年m月d日", "令和元年5月1日"},
        {"05-01-2019", "ge.mm.dd", "R1.05.01"},
        {"05-01-2019", "gee.mm.dd", "R01.05.01"},
        {"12-31-2019", "ggge年", "令和元年"},
        {"01-01-2020", "ggge年", "令和2年"},
        // the earlier eras
        {"01-07-1989", "ggge年m月d日", "昭和64年1月7日"},
        {"01-08-1989", "ggge年m月d日", "平成元年1月8日"},
        {"12-24-1926", "ge.m.d", "T15.12.24"},
        {"12-25-1926", "ggge年", "昭和元年"},
        {"07-29-1912", "ggge年", "明治45年"},
        {"07-30-1912", "ge.m.d", "T1.7.30"},
        {"10-23-1868", "ggge年", "明治元年"},
        // no era before Meiji: the text as handed over; Western codes still work
        {"10-22-1868", "ggge年", "10-22-1868"},
        {"10-22-1868", "yyyy年", "1868年"},
        // no such day, or no date at all: the text as handed over
        {"02-29-2026", "yyyy年m月d日", "02-29-2026"},
        {"13-01-2026", "yy.mm.dd", "13-01-2026"},
        {"2026-12-20", "yy.mm.dd", "2026-12-20"},
        {"", "yy.mm.dd", ""},
        {"12-20-2026 ", "yy.mm.dd", "12-20-2026 "},
    };
    for (const auto& c : cases) {
        const QString form = QString::fromUtf8(c.form);
        ASSERT_TRUE(ValidDateForm(form)) << c.form;
        EXPECT_EQ(FormatDate(QString::fromUtf8(c.text), form), QString::fromUtf8(c.printed))
            << c.text << " " << c.form;
    }
}

TEST(TicketDate, FormsOfATime) {
    const struct {
        const char* text;
        const char* form;
        const char* printed;
    } cases[] = {
        {"07:08:09", "hh:mm", "07:08"},
        {"07:08:09", "h時mm分", "7時08分"},
        {"23:59:58", "HH:MM:SS", "23:59:58"},
        {"00:00:00", "h:mm", "0:00"},
        {"7:08:09", "hh:mm", "07:08"},
        {"24:00:00", "hh:mm", "24:00:00"}, // no such time: as handed over
        {"07:08", "hh:mm", "07:08"},
    };
    for (const auto& c : cases) {
        const QString form = QString::fromUtf8(c.form);
        ASSERT_TRUE(ValidTimeForm(form)) << c.form;
        EXPECT_EQ(FormatTime(QString::fromUtf8(c.text), form), QString::fromUtf8(c.printed)) << c.text;
    }
}

TEST(TicketDate, OnlyKnownCodesMakeAForm) {
    const struct {
        const char* form;
        bool date, time;
    } cases[] = {
        {"yyyy年m月d日", true, false}, {"ggge年", true, false},   {"aaaa", true, false},
        {"hh:mm:ss", false, true},     {"mm", true, true},        {"。・ 年", true, true},
        {"y", false, false},           {"yyy", false, false},     {"mmm", false, false},
        {"gggg", false, false},        {"eee", false, false},     {"aa", false, false},
        {"hhh", false, false},         {"yyyy-Mon-dd", false, false}, {"h:mm AM", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidDateForm(QString::fromUtf8(c.form)), c.date) << c.form;
        EXPECT_EQ(ValidTimeForm(QString::fromUtf8(c.form)), c.time) << c.form;
    }
}

// The dates and times a ticket's text may hold are read as the patterns they were first read
// with: `$` lets a final line feed pass, `\d` is an ASCII digit.
TEST(TicketDate, DatesAndTimesAreReadAsTheirPatternsRead) {
    const auto patternDate = [](const QString& text) -> std::optional<QDate> {
        static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{1,4})$"));
        static const QRegularExpression ymd(QStringLiteral("^(\\d{1,4})/(\\d{1,2})/(\\d{1,2})$"));
        QDate day;
        if (const auto m = mdy.match(text); m.hasMatch())
            day = QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        else if (const auto m = ymd.match(text); m.hasMatch())
            day = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!day.isValid() || day.year() < 1) return std::nullopt;
        return day;
    };
    const auto patternTime = [](const QString& text) -> std::optional<QTime> {
        static const QRegularExpression hms(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})$"));
        const auto m = hms.match(text);
        if (!m.hasMatch()) return std::nullopt;
        const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!time.isValid()) return std::nullopt;
        return time;
    };
    const char* const texts[] = {
        "1-2-2020", "01-02-2020", "12-31-1", "1-2-20", "123-1-2020", "1-2-20201", "1--2020", "-1-2-2020",
        " 1-2-2020", "1-2-2020 ", "2-30-2020", "13-1-2020", "1-2-0", "1-2-0000", "2020/1/2", "2020/01/02",
        "2020/01/02\n", "2020/1/2\n\n", "\n2020/1/2", "20201/1/2", "2020/1/", "2020/13/1", "0/1/1", "1/1/1",
        "2020-1-2", "1/2/2020", "１-2-2020", "2020/１/2", "2020/1/２", "2020/1/𝟐", "٢٠٢٠/1/2",
        "12:34:56", "1:02:03", "1:2:03", "01:02:03\n", "24:00:00", "23:59:60", "99:99:99", "12:34", "12:34:567",
        "123:00:00", "１:00:00", "𝟏:00:00", "1:０0:00", "12:34:56\n\n", "", "\n", "-", ":", "/",
    };
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        EXPECT_EQ(ParseDate(text), patternDate(text)) << t;
        EXPECT_EQ(ParseTime(text), patternTime(text)) << t;
    }
}
