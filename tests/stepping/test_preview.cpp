// The ticket preview: choosing a plug-in in the options, what it lists, the date
// modes, the ticket drawn at every stop, the pane's handle and the copy menu.
#include "core/platform/Twips.h"
#include "core/sound/mdlSndAPI.h"
#include "core/stepping/mdlRoute.h"
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/board/Form1.h"
#include "ui/companion/Call_dlg111.h"
#include "ui/companion/QF4Plugin.h"
#include "ui/companion/Qf3FileDlg.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/stepping/PanelWidgets.h"
#include "ui/stepping/frmCtl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include "ui/platform/GroupBox.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>

// Sits in the global namespace because gtest finds it by argument-dependent lookup on QString;
// inside the unnamed namespace below it would not be found. A failed comparison then prints the
// text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString Samples = QStringLiteral(FARAVEL_SOURCE_DIR "/samples/");
const QString Classic = Samples + QStringLiteral("classic.4SP");
const QString Printed = Samples + QStringLiteral("printed.4SP");

using testsupport::Le16;

// A route of `count` stops named 停1, 停2 ...; ticket number 10 + row.
QByteArray route(int count) {
    // A 16-bit count comes first, then for each stop the name's length, the name, the ticket
    // number and 150 columns.
    QByteArray f = Le16(count);
    for (int r = 1; r <= count; ++r) {
        // The length written next counts bytes, not characters: 停1 is two CP932 bytes and one
        // digit, so 3.
        QByteArray name = QByteArray::fromHex("92E2") + QByteArray::number(r); // 停 and the row
        f += Le16(static_cast<int>(name.size())) + name + Le16(10 + r);
        // Columns 1 to 50 hold 101 to 150 and the other hundred are zero.
        for (int c = 1; c <= 150; ++c)
            f += Le16(c <= 50 ? 100 + c : 0);
    }
    return f;
}

// One call of the drawTicket hook. The ticket is held by value, so a test can look at it after the
// caller's own has changed or gone.
struct Drawn {
    QString path;
    companion::TicketPlugin::Ticket ticket;
};

// The conversion to RGB32 leaves the alpha out of the comparison with opaque white. An image
// without pixels counts as white, since the loops never run, so a test that cares about the size
// checks it separately.
bool AllWhite(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

// Fixture that runs the real options window and control panel against a stubbed host. The hooks
// installed in SetUp feed the clock and the file chooser from the members below and record what
// the drawing is asked for.
class Preview : public testsupport::AppWindows {
protected:
    QTemporaryDir dir;
    testsupport::MessageCapture messages;
    // The clock the program sees. The hook reads this member at each call, so a test moves time by
    // assigning to it.
    QDateTime now{QDate(2024, 5, 14), QTime(8, 30, 15)};
    std::vector<Drawn> drawn;
    bool recordDrawing = false;
    // Answers for the file chooser, used up from the front. With none left the hook returns an
    // empty string, which stands for a cancelled chooser.
    std::vector<QString> fileAnswers;
    struct FileCall {
        QWidget* owner;
        int mode;
        QString filter, initial, title;
    };
    std::vector<FileCall> fileCalls;
    // The hooks found at SetUp, put back in TearDown because the replacements capture this
    // fixture.
    testsupport::StubHost::NowFn previousNow;
    testsupport::StubHost::FilePickerFn previousFile;

    void SetUp() override {
        // The route state belongs to the test support and not to this fixture, so whatever an
        // earlier test loaded is emptied before the windows start.
        mdlRoute::ClearStopTable(testsupport::Route());
        testsupport::Route().StopCount = testsupport::Route().CurStop = testsupport::Route().SectionNo = 0;
        testsupport::Route().RouteNo.clear();
        previousNow = std::exchange(testsupport::Stub().now, [this] { return now; });
        testsupport::Stub().playSound = [](const QString&, const QString&, bool, int) {};
        testsupport::Stub().closeSounds = [] {};
        previousFile = std::exchange(testsupport::Stub().filePicker,
                                     [this](QWidget* owner, int mode, const QString& filter,
                                            const QString& initial, const QString& title) {
                                         // Recorded before the answer is picked, so a cancelled
                                         // chooser leaves its arguments behind too.
                                         fileCalls.push_back({owner, mode, filter, initial, title});
                                         if (fileAnswers.empty()) return QString();
                                         QString answer = fileAnswers.front();
                                         fileAnswers.erase(fileAnswers.begin());
                                         return answer;
                                     });
        // Records what the plug-in is handed, and draws as the real call does.
        testsupport::Stub().drawTicket = [this](const QString& path, QImage& image,
                                                const companion::TicketPlugin::Ticket& t) {
            // Noted ahead of the drawing, so a call counts even if the plug-in cannot be drawn.
            drawn.push_back({path, t});
            return companion::DrawTicket(path, image, t);
        };
        testsupport::Stub().endApplication = [] {};
        testsupport::Wiring().showControlPanel = testsupport::Wiring().ShowRealPanel();
        // Comes after the hooks are in place, so that the windows find the stubbed clock from the
        // start; the date label is checked against it.
        testsupport::Wiring().Start();
        // The folder in which the panel looks for route files. Keying 007 later leads to the 7.hy3
        // written here, as leading zeros are no part of the file name.
        options().controls().Text2[0]->setText(dir.path());
        testsupport::WriteFile(dir.filePath(QStringLiteral("7.hy3")), route(5));
    }
    void TearDown() override {
        // The windows close first, while the clock and chooser hooks can still answer them; only
        // then are the hooks replaced.
        CloseWindows();
        testsupport::Stub().endApplication = nullptr;
        testsupport::Stub().now = previousNow;
        testsupport::Stub().filePicker = previousFile;
    }
    QStringList listLines() {
        QStringList lines;
        for (int i = 0; i < options().controls().List1->count(); ++i)
            lines << options().controls().List1->item(i)->text();
        return lines;
    }
    // Names in the order of the drop-down list, so a position here is the number a ticket carries
    // as corpIndex.
    QStringList companies() {
        QStringList names;
        for (int i = 0; i < ctl().Combo1->count(); ++i)
            names << ctl().Combo1->itemText(i);
        return names;
    }
    // Queues the answer before running the button's handler, which asks for it during the call. An
    // empty path plays the user cancelling.
    void choose(const QString& path) {
        fileAnswers.push_back(path);
        options().Command1_Click();
    }
    // Route 007 from section 1 on the keypad.
    void routeSet() {
        auto key = [this](int i) {
            QTest::mouseClick(ctl().CommandButton1[static_cast<size_t>(i)], Qt::LeftButton, {},
                              QPoint(15, 13));
        };
        // The order is the input itself: button 10, the three route digits, button 11, the section
        // digit, and Command1[1] to set the route. Section 1 puts the panel on the first stop.
        key(10);
        for (int d : {0, 0, 7})
            key(d);
        key(11);
        key(1);
        QTest::mouseClick(ctl().Command1[1], Qt::LeftButton);
        testsupport::RunDisplay(3000); // the lamp test
    }
    // Moves on by one stop: after routeSet() the ticket is for stop 1, after one step for stop 2.
    void step() {
        QTest::mouseClick(ctl().Command2[1], Qt::LeftButton);
        testsupport::RunDisplay(0);
    }
    void use(bool on) { options().controls().chkUseSeiriPrev->setChecked(on); }
    // The pane's picture as the user finds it, on opening the pane or copying it.
    const QImage& ticket() { return ctl().PreviewImage(); }
};

} // namespace

// Calls SetPlgin directly, without the chooser, and compares everything it fills in. A plug-in
// without a barcode gives six lines; one with a barcode gives ten, the four extra being bar count,
// numbering, route range and stop range.
TEST_F(Preview, PluginListsWhatItCanPrint) {
    const QString roundTrip = dir.filePath(QStringLiteral("trip.4SP"));
    // Each setting comes back in the third case: 40 by 30 as the pane's size, 8 as the bar count,
    // 50 as the end of the route range and 0 to 12 as the stop range. Only a barcode is drawn, so
    // date, time, route number and stop name are listed as not possible.
    testsupport::WriteFile(roundTrip,
                           "FARAVEL-4SP 1\n[ticket]\nsize = 40 30\n"
                           "[barcode]\nbars = 8\nnumbering = route+trip\nroutes = 50\nstops = 0 12\n"
                           "[draw]\nbarcode 0 0 40 10\n");
    struct Case {
        QString path;
        QStringList lines;
        QSize pane;
        QStringList companies;
    } cases[] = {
        {Classic,
         {QStringLiteral("日付の印字 ---> 可能"), QStringLiteral("時刻の印字 ---> 不可"),
          QStringLiteral("系統番号の印字 ---> 不可"), QStringLiteral("停名の印字 ---> 可能"),
          QStringLiteral("バーコード印字 ---> 不可"), QStringLiteral("社名切り替え:---> 不可")},
         {88, 112},
         {}},
        {Printed,
         {QStringLiteral("日付の印字 ---> 可能"), QStringLiteral("時刻の印字 ---> 可能"),
          QStringLiteral("系統番号の印字 ---> 可能"), QStringLiteral("停名の印字 ---> 可能"),
          QStringLiteral("バーコード印字 ---> 可能"), QStringLiteral("バーコード本数 ---> 32"),
          QStringLiteral("バーコード系統方式 ---> 連番式"),
          QStringLiteral("設定可能な系統範囲 ---> 1 ～ 999"), QStringLiteral("停留所認識範囲 ---> 1 ～ 99"),
          QStringLiteral("社名切り替え:---> 可能")},
         {112, 112},
         {QStringLiteral("北台交通"), QStringLiteral("みなと観光バス"), QStringLiteral("さくら市営バス")}},
        {roundTrip,
         {QStringLiteral("日付の印字 ---> 不可"), QStringLiteral("時刻の印字 ---> 不可"),
          QStringLiteral("系統番号の印字 ---> 不可"), QStringLiteral("停名の印字 ---> 不可"),
          QStringLiteral("バーコード印字 ---> 可能"), QStringLiteral("バーコード本数 ---> 8"),
          QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"),
          QStringLiteral("設定可能な系統範囲 ---> 1 ～ 50"), QStringLiteral("停留所認識範囲 ---> 0 ～ 12"),
          QStringLiteral("社名切り替え:---> 不可")},
         {40, 30},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Emptied by hand so that the names compared below can only come from this plug-in.
        ctl().Combo1->clear();
        // A text no plug-in supplies, to show that the comment box is rewritten even where the
        // plug-in's own comment is not known to the test.
        options().controls().txtPlginComment->setPlainText(QStringLiteral("前の説明"));
        // 2 is the result for a plug-in that was taken; the empty path further down gives 0.
        EXPECT_EQ(options().SetPlgin(c.path), 2);
        EXPECT_EQ(listLines(), c.lines);
        EXPECT_EQ(ctl().picSeirikenPrev->size(), c.pane);
        EXPECT_EQ(ctl().PreviewImage().size(), c.pane);
        EXPECT_EQ(companies(), c.companies);
        EXPECT_NE(options().controls().txtPlginComment->toPlainText(), QStringLiteral("前の説明"));
    }
    // The path box is the chooser's business, not SetPlgin's.
    EXPECT_EQ(options().controls().txtSeiriPlgDir->text(), QString());
    // An empty path changes nothing.
    EXPECT_EQ(options().SetPlgin(QString()), 0);
    // Still the ten lines of the last plug-in in the table.
    EXPECT_EQ(listLines().size(), 10);
}

TEST_F(Preview, ChoosingAPlugin) {
    // Stands for a name left by an earlier plug-in: cancelling has to keep it, while choosing a
    // file has to remove it.
    ctl().Combo1->addItem(QStringLiteral("古い社名"));
    choose(QString()); // cancelled: nothing at all
    ASSERT_EQ(fileCalls.size(), 1u);
    EXPECT_EQ(fileCalls[0].owner, &options());
    EXPECT_EQ(fileCalls[0].mode, 0);
    // Description and pattern each end in a NUL, and one more NUL ends the whole list, the form
    // the Windows file dialog takes its filters in.
    EXPECT_EQ(fileCalls[0].filter, QStringLiteral("整理券プラグイン(*.4SP)") + QChar(u'\0') +
                                       QStringLiteral("*.4SP") + QChar(u'\0') + QChar(u'\0'));
    EXPECT_EQ(fileCalls[0].initial, QString());
    EXPECT_EQ(fileCalls[0].title, QStringLiteral("プラグインの選択"));
    EXPECT_EQ(companies(), QStringList{QStringLiteral("古い社名")});

    choose(Printed);
    EXPECT_EQ(options().controls().txtSeiriPlgDir->text(), Printed);
    EXPECT_EQ(companies().size(), 3);            // the old name went first
    EXPECT_EQ(ctl().Combo1->currentIndex(), -1); // none chosen until the user picks one
    const QStringList lines = listLines();
    const QString comment = options().controls().txtPlginComment->toPlainText();

    // A rejected file: the box, and the list, comment, pane and path stay; the companies are gone.
    const QString damaged = dir.filePath(QStringLiteral("bad.4SP"));
    testsupport::WriteFile(damaged, "FARAVEL-4SP 1\n[ticket]\nsize = 5000 1\n");
    // One file that exists with a size that is refused and one that does not exist: both have to
    // end in the same message.
    for (const QString& bad : {damaged, dir.filePath(QStringLiteral("gone.4SP"))}) {
        // Dropped in each round, so that the count of one below belongs to this file alone.
        messages.clear();
        choose(bad);
        ASSERT_EQ(messages.messages().size(), 1u);
        const platform::MsgRequest& m = messages.messages()[0];
        EXPECT_EQ(m.text, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
        EXPECT_EQ(m.title, QStringLiteral("プラグインロードエラー"));
        EXPECT_EQ(m.icon, platform::MsgIcon::Stop);
        EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(options().controls().txtSeiriPlgDir->text(), Printed);
        EXPECT_EQ(listLines(), lines);
        EXPECT_EQ(options().controls().txtPlginComment->toPlainText(), comment);
        EXPECT_EQ(ctl().picSeirikenPrev->size(), QSize(112, 112));
        EXPECT_EQ(ctl().Combo1->count(), 0);
    }

    // Choosing one without companies leaves the list empty and hands -1 to the drawing.
    choose(Classic);
    EXPECT_EQ(ctl().Combo1->count(), 0);
    use(true);
    routeSet();
    // The picture itself is not looked at; asking for it brings the drawing up to date, which
    // fills drawn.
    ticket();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().ticket.corpIndex, -1);
    EXPECT_EQ(drawn.back().path, Classic);
}

// The button empties the path, the list and the comment on the options page, while the panel keeps
// the three companies and the 112 by 112 pane of the plug-in loaded before.
TEST_F(Preview, ClearButtonEmptiesThePageButKeepsThePane) {
    choose(Printed);
    options().Command11_Click();
    EXPECT_EQ(options().controls().txtSeiriPlgDir->text(), QString());
    EXPECT_EQ(options().controls().List1->count(), 0);
    EXPECT_EQ(options().controls().txtPlginComment->toPlainText(), QString());
    EXPECT_EQ(companies().size(), 3);
    EXPECT_EQ(ctl().picSeirikenPrev->size(), QSize(112, 112));
}

TEST_F(Preview, UseBoxShowsAndEnablesBothFrames) {
    // The options window has not been shown, so isVisible() would be false in any case. isHidden()
    // and isEnabledTo() the parent tell the frame's own state, whatever its ancestors are in.
    for (QGroupBox* f : {options().controls().Frame10, options().controls().Frame7}) {
        EXPECT_TRUE(f->isHidden());
        EXPECT_FALSE(f->isEnabledTo(f->parentWidget()));
    }
    use(true); // from code, as the settings load sets it
    for (QGroupBox* f : {options().controls().Frame10, options().controls().Frame7}) {
        EXPECT_FALSE(f->isHidden());
        EXPECT_TRUE(f->isEnabledTo(f->parentWidget()));
    }
    use(false);
    for (QGroupBox* f : {options().controls().Frame10, options().controls().Frame7}) {
        EXPECT_TRUE(f->isHidden());
        EXPECT_FALSE(f->isEnabledTo(f->parentWidget()));
    }
}

TEST_F(Preview, DatePickerWritesTheFixedDate) {
    // Before a date is picked the label shows the day of the stubbed clock.
    EXPECT_EQ(options().controls().Label10->text(), QStringLiteral("2024/05/14"));
    std::vector<companion::DateRecord> offered;
    // Captured by reference below, so changing it between the two clicks changes what the same
    // hook returns.
    int32_t result = 1;
    const auto previous =
        std::exchange(testsupport::Stub().datePicker, [&](QWidget* owner, companion::DateRecord& d) {
            EXPECT_EQ(owner, &options());
            offered.push_back(d);
            d.Year = 987;
            d.Month = 3;
            d.Day = 5;
            return result;
        });
    options().Command7_Click();
    // The year is written without padding, month and day with two digits: 987, 3, 5 gives
    // 987/03/05.
    EXPECT_EQ(options().controls().Label10->text(), QStringLiteral("987/03/05"));
    result = 0; // cancelled, even with a date left in the record
    options().Command7_Click();
    EXPECT_EQ(options().controls().Label10->text(), QStringLiteral("987/03/05"));
    ASSERT_EQ(offered.size(), 2u);
    // The record is all zero at both calls, although the first call wrote a date into it: the
    // picker is not offered the earlier choice.
    for (const companion::DateRecord& d : offered)
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&d), 16), QByteArray(16, 0));
    // The hook refers to locals of this test and must be gone before they are.
    testsupport::Stub().datePicker = previous;
}

TEST_F(Preview, PageButtonsRunTheirHandlers) {
    frmOption& o = options();
    // Here the mouse clicks the buttons themselves, where the other tests call the Click handlers,
    // so a button not connected to its handler shows up. The window is shown and the page selected
    // before that.
    o.show();
    o.controls().Option1[5]->click();
    use(true);
    fileAnswers.push_back(Classic);
    QTest::mouseClick(o.controls().Command1, Qt::LeftButton);
    EXPECT_EQ(o.controls().txtSeiriPlgDir->text(), Classic);
    QTest::mouseClick(o.controls().Command11, Qt::LeftButton);
    EXPECT_EQ(o.controls().txtSeiriPlgDir->text(), QString());
    // Counts the calls of the picker hook, which returns 0 like a cancelled picker and so leaves
    // the date label alone.
    int picked = 0;
    const auto previous =
        testsupport::Stub().datePicker = [&](QWidget*, companion::DateRecord&) { return ++picked, 0; };
    QTest::mouseClick(o.controls().Command7, Qt::LeftButton);
    EXPECT_EQ(picked, 1);
    testsupport::Stub().datePicker = previous;
    o.hide();
}

TEST_F(Preview, NoCompanyIsChosenUntilTheUserPicksOne) {
    choose(Printed);
    use(true);
    routeSet();
    ticket();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().ticket.corpIndex, -1);
    // The user's pick, with the keyboard on the list.
    QTest::keyClick(ctl().Combo1, Qt::Key_Down);
    QTest::keyClick(ctl().Combo1, Qt::Key_Down);
    ASSERT_EQ(ctl().Combo1->currentIndex(), 1);
    // The next stop's ticket is the one that has to carry the new company.
    step();
    ticket();
    EXPECT_EQ(drawn.back().ticket.corpIndex, 1);
}

TEST_F(Preview, ANewPluginDrawsTheShownStopsTicketAtOnce) {
    choose(Printed);
    use(true);
    routeSet();
    step();
    // A copy of its own, as the panel's picture is drawn again below.
    const QImage before = ticket().copy();
    ASSERT_FALSE(AllWhite(before));
    // From here on only the drawings caused by the new choices are counted, one for each.
    drawn.clear();

    // The same plug-in under another name: a pane of the same size.
    const QString same = dir.filePath(QStringLiteral("same.4SP"));
    ASSERT_TRUE(QFile::copy(Printed, same));
    // No stop change happens between the choice and the look at the picture, so the redraw can
    // only come from the new plug-in. Same content under another path must give the same pixels.
    choose(same);
    EXPECT_EQ(ctl().picSeirikenPrev->size(), QSize(112, 112));
    EXPECT_EQ(ticket(), before);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].path, same);
    // CurStop counts from 0 and the ticket's stopNo from 1: after one step they are 1 and 2.
    EXPECT_EQ(drawn[0].ticket.stopNo, testsupport::Route().CurStop + 1);

    // One of another size draws into the resized pane.
    choose(Classic);
    EXPECT_FALSE(AllWhite(ticket()));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].path, Classic);
}

TEST_F(Preview, EachStopHandsItsTicketToThePlugin) {
    choose(Printed);
    use(true);
    ctl().Combo1->setCurrentIndex(2);
    routeSet();
    ticket();
    step();
    ticket();
    // Two stops, two drawings. An extra redraw for the same stop would fail here.
    ASSERT_EQ(drawn.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const companion::TicketPlugin::Ticket& t = drawn[i].ticket;
        EXPECT_EQ(drawn[i].path, Printed);
        EXPECT_EQ(t.stopNo, static_cast<int16_t>(i + 1)); // the first row is stop 1
        EXPECT_EQ(t.stopName, QStringLiteral("停%1").arg(i + 1));
        // Row 1 of the route file holds ticket number 11 and row 2 holds 12.
        EXPECT_EQ(t.ticketNo, static_cast<int16_t>(11 + i));
        EXPECT_EQ(t.routeNo, 7); // "007" as a number
        EXPECT_EQ(t.time, QStringLiteral("08:30:15"));
        EXPECT_EQ(t.corpIndex, 2);
    }
    EXPECT_FALSE(AllWhite(ctl().PreviewImage()));
}

TEST_F(Preview, DateModes) {
    // Set for all three modes, so modes 0 and 1 also show that they ignore the fixed date.
    testsupport::PickFixedDate(options(), 2023, 12, 31);
    // Modes 0 and 1 write month-day-year with hyphens, while mode 2 passes on the label's own text
    // with its slashes.
    struct Case {
        int mode;
        QString atRouteSet, afterMidnight;
    } cases[] = {
        {0, QStringLiteral("05-14-2024"), QStringLiteral("05-15-2024")}, // follows the clock
        {1, QStringLiteral("05-14-2024"), QStringLiteral("05-14-2024")}, // kept from the route set
        {2, QStringLiteral("2023/12/31"), QStringLiteral("2023/12/31")}, // the fixed date as it reads
    };
    choose(Classic);
    use(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        options().controls().Option4[static_cast<size_t>(c.mode)]->setChecked(true);
        drawn.clear();
        // Two seconds before midnight; the step below comes five seconds later, on the next day.
        now = QDateTime(QDate(2024, 5, 14), QTime(23, 59, 58));
        // Setting the route again in each round returns to the first stop and gives mode 1 a new
        // date to keep.
        routeSet();
        ticket();
        now = QDateTime(QDate(2024, 5, 15), QTime(0, 0, 3));
        step();
        ticket();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].ticket.date, c.atRouteSet);
        EXPECT_EQ(drawn[1].ticket.date, c.afterMidnight);
        // The time follows the clock in every mode, even where the date stands still.
        EXPECT_EQ(drawn[1].ticket.time, QStringLiteral("00:00:03"));
    }
}

TEST_F(Preview, PaneStaysWhiteWhileThePreviewIsOffAndOpensOnTheTicketOfTheStopChange) {
    choose(Printed);
    routeSet();
    step();
    // Two tickets went by with the box off: the pane stays white and the drawing is not even asked
    // for.
    EXPECT_TRUE(AllWhite(ticket()));
    EXPECT_TRUE(drawn.empty());

    use(true);
    EXPECT_FALSE(ctl().Check4->isChecked()); // the pane is hidden beyond the panel's edge
    step();
    // Opened a while later, the pane shows at once the ticket this stop change printed.
    now = now.addSecs(95);
    QTest::mouseClick(ctl().Check4, Qt::LeftButton);
    // grab() paints the label as it appears in the panel, so this checks what is on show and not
    // just the image held behind it.
    const QImage shown = ctl().picSeirikenPrev->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The expected picture is made on a white ground by calling companion::DrawTicket directly,
    // past the recording hook. Stop 3 is the first stop plus the two steps above, and its ticket
    // number is 10 + 3.
    QImage printed(ctl().picSeirikenPrev->size(), QImage::Format_RGB32);
    printed.fill(Qt::white);
    companion::TicketPlugin::Ticket atTheStop;
    atTheStop.stopName = QStringLiteral("停3");
    atTheStop.date = QStringLiteral("05-14-2024");
    atTheStop.time = QStringLiteral("08:30:15");
    atTheStop.routeNo = 7;
    atTheStop.ticketNo = 13;
    atTheStop.stopNo = 3;
    ASSERT_EQ(companion::DrawTicket(Printed, printed, atTheStop), 1);
    EXPECT_FALSE(AllWhite(shown));
    EXPECT_EQ(shown, printed);
    EXPECT_EQ(ticket().convertToFormat(QImage::Format_RGB32), printed);

    use(false);
    // Changing the stop with the box off has to remove the old ticket, in the image and on the
    // label.
    QTest::mouseClick(ctl().Command2[0], Qt::LeftButton);
    EXPECT_TRUE(AllWhite(ticket())); // cleared, not drawn
    EXPECT_TRUE(AllWhite(ctl().picSeirikenPrev->grab().toImage()));
}

TEST_F(Preview, CopyPutsThePaneOnTheClipboard) {
    QClipboard* clipboard = QApplication::clipboard();
    // Text already on the clipboard, so the test can tell whether the copy leaves it beside the
    // picture.
    clipboard->setText(QStringLiteral("前の内容"));
    ctl().MnuHideCopy->trigger();
    QImage copied = clipboard->image();
    EXPECT_EQ(copied.size(), ctl().picSeirikenPrev->size());
    EXPECT_TRUE(AllWhite(copied));
    EXPECT_EQ(clipboard->text(), QString()); // cleared first

    choose(Printed);
    copied = clipboard->image();
    ctl().MnuHideCopy->trigger();
    EXPECT_EQ(clipboard->image().size(), QSize(112, 112)); // white at the new size
    EXPECT_TRUE(AllWhite(clipboard->image()));

    use(true);
    routeSet();
    // Copies without a call to ticket() first, so the copy command itself has to bring the new
    // stop's picture.
    ctl().MnuHideCopy->trigger();
    // Both sides are brought to one format, as the clipboard may give the image back in another.
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32),
              ctl().PreviewImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(Preview, RightButtonPopsTheMenuAtTheMouse) {
    QTest::mouseClick(ctl().Check4, Qt::LeftButton);
    ctl().move(0, 0); // on the screen, so that the menu needs no moving to fit
    QLabel* pane = ctl().picSeirikenPrev;
    // The left button must not bring up the menu; checked first, while it has not yet been open.
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(ctl().MnuHide->isVisible());
    QTest::mouseClick(pane, Qt::RightButton, {}, QPoint(10, 12));
    EXPECT_TRUE(ctl().MnuHide->isVisible());
    EXPECT_EQ(ctl().MnuHide->pos(), pane->mapToGlobal(QPoint(10, 12)));
    // An assertion that ends the test, because the next line reads the first action.
    ASSERT_EQ(ctl().MnuHide->actions().size(), 1);
    EXPECT_EQ(ctl().MnuHide->actions()[0]->text(), QStringLiteral("コピー(&C)"));
    // Closed here so that no open popup is left for the tests that follow.
    ctl().MnuHide->hide();
}

TEST_F(Preview, HandleOpensAndClosesThePane) {
    frmCtl& p = ctl();
    // 353 pixels are the 5295 twips checked after closing, at 15 twips to the pixel.
    EXPECT_EQ(p.width(), 353);
    EXPECT_EQ(p.Check4->text(), QStringLiteral(">>"));
    // Text and tooltip name what the next click does, so both change with each opening and
    // closing.
    EXPECT_EQ(p.Check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));
    // The handle lies inside the design width, clear of the controls beside it.
    EXPECT_LE(p.Check4->geometry().right(), 352);
    // The casts give the braced list one element type; with three widget classes mixed the loop
    // would not compile.
    for (QWidget* w : {static_cast<QWidget*>(p.Frame2), static_cast<QWidget*>(p.Frame6),
                       static_cast<QWidget*>(p.Command8)})
        EXPECT_FALSE(w->geometry().intersects(p.Check4->geometry()));

    QTest::mouseClick(p.Check4, Qt::LeftButton);
    EXPECT_EQ(p.width(), platform::Px(8910)); // outer 9000 twips less the border
    EXPECT_EQ(p.height(), 173);
    EXPECT_EQ(p.Check4->text(), QStringLiteral("<<"));
    EXPECT_EQ(p.Check4->toolTip(), QStringLiteral("整理券プレビューを隠します"));
    // Everything of the pane shows inside the widened panel, below one another.
    const QRect client = p.rect();
    // The pane's position is mapped to the panel, since geometry() is relative to a widget's own
    // parent. The other two are compared by their geometry as it stands.
    const QRect pane(p.picSeirikenPrev->mapTo(&p, QPoint(0, 0)), p.picSeirikenPrev->size());
    for (const QRect& r : {p.Label4->geometry(), pane, p.Combo1->geometry()}) {
        EXPECT_TRUE(client.contains(r));
        EXPECT_GT(r.left(), p.Check4->geometry().right());
    }
    EXPECT_LT(p.Label4->geometry().bottom(), pane.top());
    EXPECT_LT(pane.bottom(), p.Combo1->geometry().top());

    p.Check4->setChecked(false); // from code, as the settings load does
    EXPECT_EQ(p.width(), platform::Px(5295));
    EXPECT_EQ(p.Check4->text(), QStringLiteral(">>"));
    EXPECT_EQ(p.Check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));
}

TEST_F(Preview, OpeningThePaneInTheCornerKeepsItOnTheScreen) {
    frmCtl& p = ctl();
    const QRect avail = p.screen()->availableGeometry();
    // QRect's right() is the last column inside, hence the + 1: with a last column of 1919 and a
    // frame 353 wide, x is 1567 and the frame covers 1567 to 1919.
    p.move(avail.right() - p.frameGeometry().width() + 1, avail.bottom() - p.frameGeometry().height() + 1);
    QTest::mouseClick(p.Check4, Qt::LeftButton);
    // The panel grows to the right, so from this corner it can only stay on the screen by moving
    // left.
    EXPECT_LE(p.frameGeometry().right(), avail.right());
    EXPECT_EQ(p.width(), platform::Px(8910));
    // Closing it again leaves the panel where it is.
    const QPoint at = p.pos();
    QTest::mouseClick(p.Check4, Qt::LeftButton);
    EXPECT_EQ(p.pos(), at);
}

// The company list takes the panel's face from the panel itself, its drop-down list too.
TEST_F(Preview, CompanyListInThePanelsFace) {
    QComboBox* list = ctl().Combo1;
    EXPECT_EQ(list->font(), ctl().font());
    EXPECT_EQ(list->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    // The drop-down list is a widget of its own, so its font is compared separately from the
    // box's.
    EXPECT_EQ(list->view()->font(), list->font());
}
