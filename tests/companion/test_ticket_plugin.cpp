// The ticket plug-in format and the companion's plug-in calls: what a file
// declares, what is rejected, the fields and the barcode, and the drawn tickets.
#include "core/companion/TicketPlugin.h"
#include "core/platform/Cp932.h"
#include "support/TestSupport.h"
#include "ui/companion/QF4Plugin.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace companion;
using namespace companion::TicketPlugin;

namespace {

// The macro is a string literal joined to the folder name at compile time, so the samples are
// found from the source directory and not from the working directory.
const QString Samples = QStringLiteral(FARAVEL_SOURCE_DIR "/samples/");

// A small plug-in; `extra` is appended as further lines.
QByteArray Fixture(const QByteArray& extra = {}) {
    return "FARAVEL-4SP 1\n"
           "[ticket]\n"
           "size = 60 40\n"
           "[draw]\n"
           "text 0 0 60 20 center size=16 bold : {ticket}\n" +
           extra;
}

bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

QString Write(QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QString path = dir.filePath(name);
    testsupport::WriteFile(path, bytes);
    return path;
}

// Puts the fields in a fixed order so that one comparison covers them. The expected lists in the
// samples test follow this order, so a change here must be made there too.
std::vector<int32_t> Fields(const PlgInfo& i) {
    return {i.Reserved,         i.PrevWidth,     i.PrevHeight,  i.CanDate,      i.CanTime,
            i.CanRouteNo,       i.CanStopName,   i.CanBarcode,  i.BarcodeCount, i.RouteMax,
            i.BarcodeRouteMode, i.StopRangeFrom, i.StopRangeTo, i.CorpSwitch};
}

} // namespace

TEST(TicketPlugin, SamplesDescribeThemselves) {
    struct Case {
        const char* file;
        std::vector<int32_t> fields;
        int commentLines;
        QStringList companies;
    } cases[] = {
        {"classic.4SP", {0, 88, 112, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 3, {}},
        {"printed.4SP",
         {0, 112, 112, 1, 1, 1, 1, 1, 32, 999, 1, 1, 99, 3},
         4,
         {QStringLiteral("北台交通"), QStringLiteral("みなと観光バス"), QStringLiteral("さくら市営バス")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = Samples + QLatin1String(c.file);
        PlgInfo info;
        ASSERT_NE(QF4_GetPlgInfo(path, info), 0);
        // For printed.4SP this means 32 bars, routes up to 999, stops 1 to 99 and a CorpSwitch of
        // 3 beside its three companies. classic.4SP has neither barcode nor companies and gives 0
        // in those places.
        EXPECT_EQ(Fields(info), c.fields);

        QPlainTextEdit box;
        ASSERT_NE(QF4_SetPlgComment(path, &box), 0);
        EXPECT_EQ(box.toPlainText().split(u'\n').size(), c.commentLines);
        EXPECT_FALSE(box.toPlainText().startsWith(u'\n'));

        QComboBox list;
        list.addItem(QStringLiteral("前からの行"));
        QF4_SetCorpAddList(path, &list);
        QStringList shown;
        for (int i = 1; i < list.count(); ++i)
            shown << list.itemText(i);
        EXPECT_EQ(shown, c.companies); // added after what was there
    }
}

TEST(TicketPlugin, AbilitiesFollowWhatTheTicketPrints) {
    struct Case {
        const char* templates;
        int date, time, route, stop;
    } cases[] = {
        {"{ticket}", 0, 0, 0, 0},
        {"{date}", 1, 0, 0, 0},
        {"{date:ge.mm.dd}", 1, 0, 0, 0},
        {"{time}", 0, 1, 0, 0},
        {"{time:hh時mm分}", 0, 1, 0, 0},
        {"系統 {route}", 0, 0, 1, 0},
        {"{stop}から", 0, 0, 0, 1},
        {"{{date}} {stopno} {company}", 0, 0, 0, 0}, // doubled braces are literal text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templates);
        // The fixture's own item prints only {ticket}, which turns on none of these abilities, so
        // the flags below come from the added template alone.
        const auto p = Parse(Fixture(QByteArray("text 0 20 60 20 : ") + c.templates + "\n"));
        ASSERT_TRUE(p);
        const PlgInfo info = p->Info();
        EXPECT_EQ(info.CanDate, c.date);
        EXPECT_EQ(info.CanTime, c.time);
        EXPECT_EQ(info.CanRouteNo, c.route);
        EXPECT_EQ(info.CanStopName, c.stop);
        EXPECT_EQ(info.CanBarcode, 0);
        EXPECT_EQ(info.CorpSwitch, 0);
    }
}

TEST(TicketPlugin, CodePage932AndUtf8ReadAlike) {
    // ㈱ and 髙 are in code page 932 but not in plain Shift JIS, so a narrower character table would
    // fail here.
    const QString text =
        QString::fromUtf8(Fixture("text 0 20 60 20 : {stop}～㈱髙\n[companies]\n北台交通\n"));
    const auto utf8 = Parse(text.toUtf8());
    const auto bom = Parse("\xEF\xBB\xBF" + text.toUtf8());
    const auto cp932 = Parse(*platform::EncodeCp932(text));
    ASSERT_TRUE(utf8 && bom && cp932);
    EXPECT_EQ(cp932->items[1].text, QStringLiteral("{stop}～㈱髙"));
    EXPECT_EQ(utf8->items[1].text, cp932->items[1].text);
    EXPECT_EQ(bom->companies, cp932->companies);
    EXPECT_EQ(cp932->companies, QStringList{QStringLiteral("北台交通")});
    // Windows line ends and trailing blanks change nothing.
    QByteArray crlf = Fixture();
    crlf.replace("\n", "  \r\n");
    const auto p = Parse(crlf);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->items[0].text, QStringLiteral("{ticket}"));
}

TEST(TicketPlugin, DamagedFilesAreRejectedWithTheirReason) {
    struct Case {
        const char* what;
        // The NUL row passes its length, 21, because a QByteArray made from the bare literal would
        // end at the NUL. The control character row splits its literal because the b after \x01
        // would be read as another hex digit.
        QByteArray bytes;
        int line;
    } cases[] = {
        {"empty", "", 1},
        {"no signature", "[ticket]\nsize = 60 40\n", 1},
        {"later version", "FARAVEL-4SP 2\n[ticket]\nsize = 60 40\n", 1},
        {"no size", "FARAVEL-4SP 1\n[ticket]\npaper = #FFFFFF\n", 0},
        {"size too small", "FARAVEL-4SP 1\n[ticket]\nsize = 15 40\n", 3},
        {"size too large", "FARAVEL-4SP 1\n[ticket]\nsize = 60 481\n", 3},
        {"size not a number", "FARAVEL-4SP 1\n[ticket]\nsize = 6O 40\n", 3},
        {"size with sign and blanks", "FARAVEL-4SP 1\n[ticket]\nsize = +60 40\n", 3},
        {"text before a section", "FARAVEL-4SP 1\nsize = 60 40\n", 2},
        {"unknown section", Fixture("[images]\n"), 6},
        {"section twice", Fixture("[ticket]\n"), 6},
        {"key twice", "FARAVEL-4SP 1\n[ticket]\nsize = 60 40\nsize = 60 40\n", 4},
        {"unknown key", "FARAVEL-4SP 1\n[ticket]\nsize = 60 40\nimage = a.bmp\n", 4},
        {"bad colour", "FARAVEL-4SP 1\n[ticket]\nsize = 60 40\npaper = white\n", 4},
        {"unknown item", Fixture("picture 0 0 10 10\n"), 6},
        {"three numbers", Fixture("box 0 0 10\n"), 6},
        {"zero width", Fixture("box 0 0 0 10\n"), 6},
        {"negative position", Fixture("text -1 0 10 10 : a\n"), 6},
        {"text without template", Fixture("text 0 0 10 10 center\n"), 6},
        {"empty template", Fixture("text 0 0 10 10 :   \n"), 6},
        {"unknown field", Fixture("text 0 0 10 10 : {fare}\n"), 6},
        {"unknown date form", Fixture("text 0 0 10 10 : {date:yyyy-Mon-dd}\n"), 6},
        {"empty date form", Fixture("text 0 0 10 10 : {date:}\n"), 6},
        {"date code in a time form", Fixture("text 0 0 10 10 : {time:yy}\n"), 6},
        {"form on another field", Fixture("text 0 0 10 10 : {ticket:00}\n"), 6},
        {"stray brace", Fixture("text 0 0 10 10 : {ticket\n"), 6},
        {"closing brace alone", Fixture("text 0 0 10 10 : a}b\n"), 6},
        {"unknown option", Fixture("text 0 0 10 10 italic : a\n"), 6},
        {"font", Fixture("text 0 0 10 10 font=serif : a\n"), 6},
        {"text size", Fixture("text 0 0 10 10 size=161 : a\n"), 6},
        {"rule width", Fixture("rule 0 0 10 0 width=0\n"), 6},
        {"template on a box", Fixture("box 0 0 10 10 : a\n"), 6},
        {"round on a rule", Fixture("rule 0 0 10 0 round=2\n"), 6},
        {"barcode without section", Fixture("barcode 0 20 60 10\n"), 0},
        {"section without barcode", Fixture("[barcode]\nbars=8\nnumbering=serial\nroutes=9\nstops=1 9\n"), 0},
        {"barcode incomplete", Fixture("barcode 0 20 60 10\n[barcode]\nbars=8\nroutes=9\nstops=1 9\n"), 0},
        {"bars out of range", Fixture("[barcode]\nbars=65\n"), 7},
        {"numbering", Fixture("[barcode]\nnumbering=binary\n"), 7},
        {"stops reversed", Fixture("[barcode]\nstops = 9 1\n"), 7},
        {"barcode too narrow",
         Fixture("barcode 0 20 23 10\n[barcode]\nbars=8\nnumbering=serial\nroutes=9\nstops=1 9\n"), 0},
        {"company too long", Fixture("[companies]\n" + QString(25, u'社').toUtf8() + "\n"), 7},
        {"control character",
         Fixture("text 0 0 10 10 : a\x01"
                 "b\n"),
         0},
        {"NUL byte", Fixture(QByteArray("text 0 0 10 10 : a\0b\n", 21)), 0},
        {"neither UTF-8 nor CP932", Fixture("text 0 0 10 10 : \x81\x20\n"), 0},
        {"UTF-8 mark on CP932 text",
         "\xEF\xBB\xBF" + *platform::EncodeCp932(QString::fromUtf8(Fixture("text 0 0 9 9 : 停\n"))), 0},
        {"line too long", Fixture("; " + QByteArray(511, 'x') + "\n"), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParseError error;
        EXPECT_FALSE(Parse(c.bytes, &error));
        EXPECT_EQ(error.line, c.line) << error.message.toStdString();
    }
}

TEST(TicketPlugin, LimitsHoldAtTheirEdges) {
    QByteArray items;
    // Starts at 1 because the fixture already holds one text item: MaxItems - 1 rules bring the
    // total to exactly MaxItems, and the next rule goes over.
    for (int i = 1; i < MaxItems; ++i)
        items += "rule 0 0 10 0\n";
    EXPECT_TRUE(Parse(Fixture(items)));
    EXPECT_FALSE(Parse(Fixture(items + "rule 0 0 10 0\n")));

    QByteArray names = "[companies]\n";
    for (int i = 0; i < MaxCompanies; ++i)
        names += "社" + QByteArray::number(i) + "\n";
    EXPECT_TRUE(Parse(Fixture(names)));
    EXPECT_FALSE(Parse(Fixture(names + "もう一社\n")));

    QByteArray comment = "[comment]\n";
    for (int i = 0; i < MaxCommentLines; ++i)
        comment += "注意\n";
    EXPECT_TRUE(Parse(Fixture(comment)));
    EXPECT_FALSE(Parse(Fixture(comment + "注意\n")));

    // Exactly the largest file is read; one byte more is not.
    QByteArray big = Fixture("; ");
    // The padding is blanks at the end of the comment line. Trailing blanks count for nothing in a
    // line, so only the size of the file is put to the test.
    big += QByteArray(MaxFileBytes - big.size(), ' ');
    ASSERT_EQ(big.size(), MaxFileBytes);
    EXPECT_TRUE(Parse(big));
    EXPECT_FALSE(Parse(big + " "));
}

TEST(TicketPlugin, UnusableFilesGiveZeroAndLeaveEverythingAlone) {
    QTemporaryDir dir;
    const QString damaged = Write(dir, QStringLiteral("bad.4SP"), "FARAVEL-4SP 1\n[ticket]\nsize = 1 1\n");
    QByteArray huge = Fixture("; ");
    // Adds a full MaxFileBytes to a fixture that is valid by itself, so its size is the only
    // reason to refuse it.
    huge += QByteArray(MaxFileBytes, ' ');
    const QString large = Write(dir, QStringLiteral("large.4SP"), huge);
    const QString fifo = dir.filePath(QStringLiteral("fifo.4SP"));
    // Opening a FIFO for reading normally waits until a writer appears, and there is none here. A
    // loader that simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    for (const QString& path :
         {damaged, large, dir.path(), dir.filePath(QStringLiteral("missing.4SP")), QString(), fifo}) {
        SCOPED_TRACE(path.toStdString());
        PlgInfo info;
        // A value no call here would set by itself: if it is still 7 afterwards, the failed call
        // has not cleared or half filled the caller's struct. The text put into the box below
        // serves the same end.
        info.PrevWidth = 7;
        EXPECT_EQ(QF4_GetPlgInfo(path, info), 0);
        EXPECT_EQ(info.PrevWidth, 7);
        QPlainTextEdit box;
        box.setPlainText(QStringLiteral("前の説明"));
        EXPECT_EQ(QF4_SetPlgComment(path, &box), 0);
        EXPECT_EQ(box.toPlainText(), QStringLiteral("前の説明"));
        QComboBox list;
        EXPECT_EQ(QF4_SetCorpAddList(path, &list), 0);
        EXPECT_EQ(list.count(), 0);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        EXPECT_EQ(QF4_DrawSeiriken(testsupport::Stub(), path, image, QStringLiteral("中央駅"), QString(),
                                   QString(), 1, 2, 1, -1),
                  0);
        EXPECT_TRUE(AllWhite(image));
    }
}

// The last plug-in read is kept: a file rewritten under the same name, even to the same
// size, or damaged, reads as it is now.
TEST(TicketPlugin, AFileRewrittenInPlaceIsReadAgain) {
    QTemporaryDir dir;
    const QString path = Write(dir, QStringLiteral("p.4SP"), Fixture("[companies]\n北台交通\n"));
    // The second round asks for the unchanged file again, so a kept plug-in must give the same
    // result as a fresh read.
    for (int round = 0; round < 2; ++round) {
        const auto first = Load(path);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->companies, QStringList{QStringLiteral("北台交通")});
    }
    // 北 and 南 both take three bytes in UTF-8, so the new file is exactly as long as the old one. A
    // kept copy checked by path and size alone would still give the old company.
    testsupport::WriteFile(path, Fixture("[companies]\n南台交通\n"));
    const auto second = Load(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->companies, QStringList{QStringLiteral("南台交通")});
    testsupport::WriteFile(path, "FARAVEL-4SP 1\n[ticket]\nsize = 1 1\n");
    ParseError error;
    // The plug-in kept from the good file must not stand in for the damaged one, and the reason
    // must still reach the caller.
    EXPECT_FALSE(Load(path, &error));
    EXPECT_FALSE(error.message.isEmpty());
    // Same bytes as the last good version: a failed load must not stick to the path once the file
    // is good again.
    testsupport::WriteFile(path, Fixture("[companies]\n南台交通\n"));
    EXPECT_TRUE(Load(path));
}

TEST(TicketPlugin, FieldsExpand) {
    const auto p = Parse(Fixture("[companies]\n北台交通\nみなと観光バス\n"));
    ASSERT_TRUE(p);
    // The values are stop name, date, time, route, ticket, stop number and company index. The
    // index counts from 0, so 1 chooses the second company.
    const Ticket t{
        QStringLiteral("中央駅"), QStringLiteral("05-14-2024"), QStringLiteral("07:08:09"), 12, 34, 5, 1};
    EXPECT_EQ(Expand(QStringLiteral("{stop}|{date}|{time}|{route}|{ticket}|{stopno}|{company}|{{}}"), *p, t),
              QStringLiteral("中央駅|05-14-2024|07:08:09|12|34|5|みなと観光バス|{}"));
    // Forms rework the date and time handed over; an odd text is printed as it came.
    EXPECT_EQ(Expand(QStringLiteral("{date:ggge年m月d日(aaa)} {time:h時mm分}"), *p, t),
              QStringLiteral("令和6年5月14日(火) 7時08分"));
    Ticket odd = t;
    odd.date = QStringLiteral("きょう");
    odd.time = QStringLiteral("7:08");
    // 7:08 has no seconds and so is not read as a time. It comes out unchanged and is not padded
    // to 07:08 by the form.
    EXPECT_EQ(Expand(QStringLiteral("{date:yy.mm.dd} {time:hh:mm}"), *p, odd), QStringLiteral("きょう 7:08"));
    // An index that chooses no company prints the first one; with no companies, nothing.
    for (int16_t index : {int16_t(-1), int16_t(2)}) {
        // With two companies the valid indexes are 0 and 1, so -1 and 2 are the nearest values
        // outside on either side.
        Ticket u = t;
        u.corpIndex = index;
        EXPECT_EQ(Expand(QStringLiteral("{company}"), *p, u), QStringLiteral("北台交通"));
    }
    const auto none = Parse(Fixture());
    EXPECT_EQ(Expand(QStringLiteral("[{company}]"), *none, t), QStringLiteral("[]"));
    Ticket negative = t;
    negative.ticketNo = -1;
    EXPECT_EQ(Expand(QStringLiteral("{ticket}"), *p, negative), QStringLiteral("-1"));
}

TEST(TicketPlugin, BarcodeCarriesRouteAndStop) {
    struct Case {
        bool serial;
        int32_t route;
        int16_t stop;
        uint64_t value;
    } cases[] = {
        // stops 5..14: ten stops, codes 1..10, 0 outside; value = route code * 11 + stop code
        {true, 7, 5, 7 * 11 + 1},
        {true, 7, 14, 7 * 11 + 10},
        {true, 7, 4, 7 * 11},
        {true, 7, 15, 7 * 11},
        {true, 0, 6, 2},
        {true, 999, 6, 999 * 11 + 2},
        {true, 1000, 6, 2},
        {false, 7, 6, 14 * 11 + 2},
        {false, 999, 14, 1998 * 11 + 10},
    };
    for (const Case& c : cases) {
        // The members are bars, serial numbering, highest route, and first and last stop. Serial
        // numbering uses the route number as its code, the other kind doubles it, so 7 becomes 14
        // and with stop 6 the value is 14 * 11 + 2 = 156. Route 1000 is above the highest and gets
        // code 0, leaving just the stop code 2.
        Barcode b{16, c.serial, 999, 5, 14};
        EXPECT_EQ(BarcodeValue(b, c.route, c.stop), c.value) << c.route << " " << c.stop;
    }
    // Guards, then the value's low bits, most significant first.
    const Barcode b{10, true, 9, 1, 9};
    // Two guards at either end leave six of the ten bars for the value. 0b1100101 has seven bits,
    // so its top bit is dropped and 100101 is drawn between the guards. BarcodeValue does not cut
    // its result to fit; that happens here.
    const std::vector<bool> bars = BarcodeBars(b, 0b1100101);
    EXPECT_EQ(bars,
              (std::vector<bool>{true, false, /**/ true, false, false, true, false, true, /**/ false, true}));
    // 64 is the largest bar count the format takes, as the rejection table refuses 65. It leaves
    // 60 bits for the value, and only the length of the result is checked.
    EXPECT_EQ(BarcodeBars(Barcode{64, true, 9, 1, 9}, ~uint64_t(0)).size(), 64u);
}

TEST(TicketPlugin, DrawingStaysInsideTheTicketAndOnPaper) {
    // A box as large as the format allows still paints only the ticket's own size.
    const auto p = Parse(
        "FARAVEL-4SP 1\n[ticket]\nsize = 20 16\npaper = #FFE0E0\n[draw]\nbox 0 0 480 480 fill=#000000\n");
    ASSERT_TRUE(p);
    // Larger than the 20 by 16 ticket on both sides, so paint that runs over the edge lands on
    // white pixels that can be checked.
    QImage image(30, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Draw(*p, painter, Ticket{});
    painter.end();
    // Pixel 19, 15 is the last one inside the ticket. The next two are the first ones outside, to
    // the right and below, and must keep the white of the image and not take the ticket's paper
    // colour.
    EXPECT_EQ(image.pixel(19, 15), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 15), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(19, 16), qRgb(255, 255, 255));
}

TEST(TicketPlugin, SampleTicketsGolden) {
    struct Case {
        const char* file;
        const char* golden;
        Ticket ticket;
    } cases[] = {
        {"classic.4SP",
         "ticket_classic",
         {QStringLiteral("中央駅"), QStringLiteral("05-14-2024"), QStringLiteral("08:30:15"), 0, 12, 3, -1}},
        {"printed.4SP",
         "ticket_printed",
         {QStringLiteral("総合交通ターミナル"), QStringLiteral("2024/05/14"), QStringLiteral("18:05:42"), 7,
          3, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PlgInfo info;
        const QString path = Samples + QLatin1String(c.file);
        ASSERT_NE(QF4_GetPlgInfo(path, info), 0);
        // The drawing surface takes its size from the plug-in, so QF4_GetPlgInfo has to succeed
        // first. A new QImage has undefined pixels, hence the white fill before drawing; without
        // it, places the ticket leaves unpainted could differ from the golden image between runs.
        QImage image(info.PrevWidth, info.PrevHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        const Ticket& t = c.ticket;
        // The two tickets hand over the date in its two forms, 05-14-2024 and 2024/05/14. The
        // classic one passes -1 for the company since that file lists none, and the printed one
        // passes 1, the second of its three.
        ASSERT_NE(QF4_DrawSeiriken(testsupport::Stub(), path, image, t.stopName, t.date, t.time, t.routeNo,
                                   t.ticketNo, t.stopNo, t.corpIndex),
                  0);
        EXPECT_TRUE(testsupport::MatchesGolden(image, QLatin1String(c.golden)));
    }
}
