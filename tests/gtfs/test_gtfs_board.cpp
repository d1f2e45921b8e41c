// A trip converted from a feed, set on the control panel as a route: the route load
// and the tape's loader read the files as they are, and the tape steps the board.
#include "GtfsFixture.h"
#include "core/gtfs/GtfsRoute.h"
#include "core/sound/mdlSndAPI.h"
#include "core/stepping/mdlRoute.h"
#include "support/TestSupport.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/sound/mdlKz_Tape.h"
#include "ui/stepping/frmCtl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Stands in for the speech engine and notes each text instead of speaking it. It keeps only a
// reference to the fixture's list, so an engine must not be used once the fixture is gone.
class Spoken : public SpeechEngine {
public:
    explicit Spoken(QStringList& log) : log_(log) {}
    void Speak(const QString& text) override { log_ << text; }
    void Stop() override {}
    int32_t Status() override { return 0; }
    void ShowSettings(QWidget*, const QString&) override {}

private:
    QStringList& log_;
};

// Runs the real tape and control panel over a stubbed host. The stub, the wiring, the route and
// the tape are reached through functions and outlive a test, so what SetUp replaces there TearDown
// has to put back or clear. The two lists, spoken and sounds, are what the tests read to learn
// what was announced and played.
class GtfsOnTheBoard : public ::testing::Test {
protected:
    QTemporaryDir dir;
    testsupport::MessageCapture messages;
    QStringList spoken;
    QStringList sounds;
    testsupport::StubHost::SpeechEngineFn previousFactory;
    testsupport::StubHost::OsNameFn previousOs;

    void SetUp() override {
        // The route is shared between tests, so stops and positions left by an earlier one are
        // cleared before anything loads.
        mdlRoute::ClearStopTable(testsupport::Route());
        testsupport::Route().StopCount = testsupport::Route().CurStop = testsupport::Route().SectionNo = 0;
        // A sound is noted as channel, colon, path, so snd5.wav on channel S3 becomes
        // "S3:snd5.wav", the form the first test looks for.
        testsupport::Stub().playSound = [this](const QString& p, const QString& c, bool, int) {
            sounds << c + QLatin1Char(':') + p;
        };
        testsupport::Stub().closeSounds = [] {};
        // std::exchange installs the new function and hands back the old one in a single step;
        // TearDown needs the old one to restore the stub.
        previousFactory = std::exchange(testsupport::Stub().createSpeechEngine,
                                        [this] { return std::make_unique<Spoken>(spoken); });
        // A fixed system name keeps the result independent of the machine the test runs on.
        previousOs = std::exchange(testsupport::Stub().osName,
                                   [] { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); });
        testsupport::Wiring().UseRealTape();
        testsupport::Wiring().releaseSpeechEngine = [] { mdlKz_Tape::ReleaseSpeechEngine(testsupport::Tape()); };
        testsupport::Stub().endApplication = [] {};
        testsupport::Wiring().showControlPanel = testsupport::Wiring().ShowRealPanel();
    }
    void TearDown() override {
        testsupport::Wiring().DestroyAll();
        // The engine refers to this fixture's list of spoken texts, so it is dropped here, before
        // the list is destroyed with the fixture.
        testsupport::Tape().Engine.reset();
        testsupport::Wiring().showControlPanel = nullptr;
        testsupport::Wiring().initSpeechEngine = nullptr;
        testsupport::Wiring().releaseSpeechEngine = nullptr;
        testsupport::Stub().endApplication = nullptr;
        testsupport::Stub().createSpeechEngine = previousFactory;
        testsupport::Stub().osName = previousOs;
    }
};

TEST_F(GtfsOnTheBoard, TheConvertedTripLoadsAndTheTapeStepsTheBoard) {
    GtfsFeed::OpenResult feed = GtfsFeed::Open(gtfstest::CityFeed());
    ASSERT_TRUE(feed.ok());
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed.feed, QStringLiteral("T1"));
    ASSERT_TRUE(r.ok());
    // Write returns its errors, so an empty result means the files are in the folder. The number
    // 00007 is typed into the panel below in the same form.
    ASSERT_TRUE(GtfsRoute::Write(r, dir.path(), QStringLiteral("00007")).empty());

    testsupport::Wiring().Start();
    testsupport::Wiring().Board().show();
    frmOption& options = testsupport::Wiring().Options();
    options.controls().Text2[0]->setText(dir.path());
    options.controls().Text2[1]->setText(dir.path());
    // Four different names, snd3.wav to snd6.wav, let the checks below tell which of the settings
    // was played: box 5 for the opening, box 4 for the stops between and box 6 for the last
    // announcement.
    for (int i = 3; i <= 6; ++i)
        options.controls().txtSelectSound[static_cast<size_t>(i)]->setText(
            QStringLiteral("snd%1.wav").arg(i));
    options.controls().Option2[3]->setChecked(true); // pre-announcement sounds by the records' flags
    frmCtl& ctl = testsupport::Wiring().Ctl();
    ctl.Label2[0]->setText(QStringLiteral("00007"));
    ctl.Label2[2]->setText(QStringLiteral("1"));
    ctl.Command1_Click(1);
    testsupport::RunDisplay(3000); // the lamp test

    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(testsupport::Route().StopCount, 6);
    // The stop table counts from 1 and the converted rows from 0, so row i is compared with entry
    // i + 1.
    for (size_t i = 0; i < r.rows.size(); ++i)
        EXPECT_EQ(testsupport::Route().StopTable[i + 1], r.rows[i]) << "row " << i + 1;
    ASSERT_EQ(mdlKz_Tape::GetTapeCount(testsupport::Tape()), 6);
    ASSERT_TRUE(ctl.cmdTapeNext->isEnabled());

    // 送り: the opening (no step), then each stop with the board one row on.
    const int16_t rowAfter[] = {0, 1, 2, 3, 4, 5, 5};
    const char* const sound[] = {"snd5.wav", "snd4.wav", "snd4.wav", "snd4.wav", "snd4.wav", "snd6.wav"};
    for (int press = 0; press < 6; ++press) {
        // Cleared before each press, so a sound left from the press before cannot satisfy the
        // check. The spoken texts are kept instead: the last one belongs to this press, and the
        // total of six after the loop shows that no press spoke twice.
        sounds.clear();
        QTest::mouseClick(ctl.cmdTapeNext, Qt::LeftButton);
        testsupport::RunDisplay(0); // a synchronous sound before it ends at once
        EXPECT_EQ(testsupport::Route().CurStop, rowAfter[press]) << "press " << press + 1;
        EXPECT_EQ(spoken.back(), r.announcements[static_cast<size_t>(press)].Text);
        EXPECT_TRUE(sounds.contains(QStringLiteral("S3:") + QLatin1String(sound[press])))
            << sounds.join(u' ').toStdString();
    }
    EXPECT_EQ(spoken.size(), 6);
    // 戻し speaks the stop before and steps the board back with it.
    QTest::mouseClick(ctl.cmdTapeBack, Qt::LeftButton);
    testsupport::RunDisplay(0);
    // The sixth press left CurStop at 5, so one step back gives 4, and the text is that of the
    // fifth announcement again.
    EXPECT_EQ(testsupport::Route().CurStop, 4);
    EXPECT_EQ(spoken.back(), QStringLiteral("次は、けんりつびょういんです。"));
}

// A trip of 120 tickets: its fares fill columns 1 to 120, the profile says 120, and the
// board turns through them fifty at a time.
TEST_F(GtfsOnTheBoard, ATripOfMoreThanFiftyTicketsTurnsThePages) {
    // 121 stops are needed for 120 tickets, since the last stop hands out none.
    QByteArray stops = "stop_id,stop_name\n", times = "trip_id,stop_id,stop_sequence\n";
    for (int i = 1; i <= 121; ++i) {
        stops += "S" + QByteArray::number(i) + ",停" + QByteArray::number(i) + "\n";
        times += "T1,S" + QByteArray::number(i) + "," + QByteArray::number(i) + "\n";
    }
    gtfstest::Files files = gtfstest::Minimal();
    files[QStringLiteral("stops.txt")] = stops;
    files[QStringLiteral("stop_times.txt")] = times;
    files[QStringLiteral("fare_attributes.txt")] = "fare_id,price\nF,200\n";
    // A rule with both zones left empty applies to any pair of stops, so a single fare of 200 yen
    // covers the whole trip.
    files[QStringLiteral("fare_rules.txt")] = "fare_id,origin_id,destination_id\nF,,\n";
    const QString folder = dir.filePath(QStringLiteral("feed"));
    gtfstest::WriteFeed(folder, files);
    GtfsFeed::OpenResult feed = GtfsFeed::Open(folder);
    ASSERT_TRUE(feed.ok());
    // With perStop the stops do not share a ticket number, although their fares are all alike;
    // that is what brings the count to 120.
    const GtfsRoute::Result r =
        GtfsRoute::Convert(*feed.feed, QStringLiteral("T1"), {.perStop = true, .fareIds = {}, .childFareIds = {}});
    ASSERT_TRUE(r.ok()) << r.errors.front().text.toStdString();
    ASSERT_EQ(r.ticketCount, 120);
    ASSERT_TRUE(GtfsRoute::Write(r, dir.path(), QStringLiteral("8")).empty());

    testsupport::Wiring().Start();
    testsupport::Wiring().Board().show();
    testsupport::Wiring().Options().controls().Text2[0]->setText(dir.path());
    frmCtl& ctl = testsupport::Wiring().Ctl();
    ctl.Label2[0]->setText(QStringLiteral("8"));
    ctl.Label2[2]->setText(QStringLiteral("120"));
    ctl.Command1_Click(1);
    testsupport::RunDisplay(3000);
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(testsupport::Route().Tickets(), 120);
    Form1& board = testsupport::Wiring().Board();
    testsupport::RunDisplay(10000); // the third page: tickets 101 to 120
    // Pages count from 0 and hold fifty tickets: page 0 has 1 to 50, page 1 has 51 to 100, and
    // page 2 starts at 101. Cell 20 of page 2 is therefore ticket 2 * 50 + 20 = 120.
    ASSERT_EQ(board.pages().page(), 2);
    EXPECT_EQ(board.cell(19)->Value(), DegitValue(0));   // ticket 119: handed out before the section
    EXPECT_EQ(board.cell(20)->Value(), DegitValue(200)); // ticket 120, handed out at row 120
    // Cell 21 would be ticket 121, which the route does not have, so it must be blank and not 0.
    EXPECT_EQ(board.cell(21)->Value(), DegitValue(QString()));
    EXPECT_EQ(board.label(20)->text(), QStringLiteral("１２０"));
}

} // namespace
