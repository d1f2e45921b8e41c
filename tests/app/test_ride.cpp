// A ride that plays itself: the presses it plans and a played ride on the panel.
#include "core/platform/Cp932.h"
#include "core/stepping/PanelActions.h"
#include "core/stepping/RouteProfile.h"
#include "core/stepping/mdlRoute.h"
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "ui/app/CommandLine.h"
#include "ui/app/RidePlayer.h"
#include "ui/settings/frmOption.h"
#include "ui/sound/mdlKz_Tape.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace {

using Press = RidePlayer::Press;
constexpr PanelAction Step = PanelAction::DataStep;
constexpr PanelAction Tape = PanelAction::TapeNext;

// Display time in milliseconds, from the stubbed clock. It moves only when a test advances it, so
// hours of riding take no real waiting.
qint64 Now() {
    return testsupport::Stub().clock().Now();
}

// Runs the display up to `until`, a call at a time.
void RunUntil(qint64 until) {
    // Events are processed after each clock call, so that queued work is done at the display time
    // it belongs to and not at the end of the span. RunDisplay then uses up what is left, and max
    // keeps that from being negative if the clock is already past `until`.
    while (Now() < until && testsupport::Stub().clock().AdvanceToNextCall(until - Now()))
        QCoreApplication::processEvents();
    testsupport::RunDisplay(std::max<qint64>(0, until - Now()));
}

// Speaks for two seconds of display time, and logs what it said when.
class TimedEngine : public SpeechEngine {
public:
    explicit TimedEngine(std::vector<std::pair<qint64, QString>>& said) : said_(said) {}
    void Speak(const QString& text) override {
        said_.emplace_back(Now(), text);
        until_ = Now() + 2000;
    }
    void Stop() override { until_ = 0; }
    // 1 means still speaking. A text begun at 5000 gives 1 up to 6999 and 0 from 7000.
    int32_t Status() override { return Now() < until_ ? 1 : 0; }
    void ShowSettings(QWidget*, const QString&) override {}

private:
    // Belongs to the fixture, so the engine has to be gone before the fixture is.
    std::vector<std::pair<qint64, QString>>& said_;
    qint64 until_ = 0;
};

// Makes one stop for each pair of arrival and departure, the first pair being row 1. An empty
// string leaves that time out.
RouteProfile Timed(std::initializer_list<std::pair<const char*, const char*>> times) {
    RouteProfile p;
    for (const auto& [arrival, departure] : times) {
        p.stops.emplace_back();
        p.stops.back().setArrival(QString::fromLatin1(arrival));
        p.stops.back().setDeparture(QString::fromLatin1(departure));
    }
    return p;
}

TEST(RidePlan, TapeRecordsAndStepsComeAtTheStopsTimes) {
    // An interval of 10 seconds at speed 1, so steps come 10000 ms apart. {4, 2, false} below
    // gives 4000 / 2 = 2000 ms.
    const RidePlayer::Options every10{10, 1, false};
    struct Case {
        const char* what;
        // Rows count from 1. From row 3 of 4 one step is left, from row 4 of 4 none, and the plan
        // is empty.
        int firstRow, stops;
        // A 1 marks a record whose press also moves on a stop, so a Tape press stands in for the
        // Step there. In {0, 0, 0, 1, 0, 1, 0} records 1 and 2 come at 0, record 3 steps at 10000,
        // record 4 follows half an interval later at 15000, and record 5 steps at 20000. Once the
        // tape has no steps left, plain data steps finish the ride.
        std::vector<int16_t> flags; // index 0 unused
        // Times count from the first stop's arrival, or from its departure if it has no arrival.
        // With departures at 09:00:00 and 09:05:00 at ten times the speed, the steps come at 0 and
        // 300 / 10 = 30 seconds. Hours run on past midnight: 24:01:00 is 120 seconds after
        // 23:59:00.
        std::optional<RouteProfile> profile;
        RidePlayer::Options options;
        std::vector<Press> presses;
        // Set where a profile was given but could not be used. One bad or absent time drops the
        // profile for the whole ride: the first step then comes at 10000, though the first stop's
        // own departure would have put it at 0.
        bool noted;
    } const cases[] = {
        {"no tape: a data step every interval", 1, 3, {0}, std::nullopt, every10,
         {{10000, Step}, {20000, Step}}, false},
        {"from section 3", 3, 4, {0}, std::nullopt, {4, 2, false}, {{2000, Step}}, false},
        {"opening, steps, a record for the stop reached", 1, 3, {0, 0, 0, 1, 0, 1, 0}, std::nullopt, every10,
         {{0, Tape}, {0, Tape}, {10000, Tape}, {15000, Tape}, {20000, Tape}, {25000, Tape}}, false},
        {"a tape with fewer steps than stops", 1, 3, {0, 1}, std::nullopt, every10,
         {{10000, Tape}, {20000, Step}}, false},
        {"the profile's departures, ten times faster", 1, 3, {0},
         Timed({{"", "09:00:00"}, {"09:04:00", "09:05:00"}, {"09:10:00", ""}}), {10, 10, false},
         {{0, Step}, {30000, Step}}, false},
        {"arrivals place the records after a step", 1, 2, {0, 1, 0},
         Timed({{"23:59:00", "23:59:30"}, {"24:01:00", "24:01:00"}}), every10,
         {{30000, Tape}, {120000, Tape}}, false},
        {"a stop without a time: the interval", 1, 3, {0}, Timed({{"", "09:00:00"}, {"", ""}, {"09:10:00", ""}}),
         every10, {{10000, Step}, {20000, Step}}, true},
        {"a time before the last: the interval", 1, 2, {0}, Timed({{"", "09:00:00"}, {"08:59:00", ""}}),
         every10, {{10000, Step}}, true},
        {"a profile shorter than the ride: the interval", 1, 3, {0}, Timed({{"", "09:00:00"}}), every10,
         {{10000, Step}, {20000, Step}}, true},
        {"at the terminus already", 4, 4, {0, 1}, std::nullopt, every10, {}, false},
    };
    for (const Case& c : cases) {
        const RidePlayer::Plan plan = RidePlayer::PlanRide(c.firstRow, c.stops, c.flags, 0, c.profile, c.options);
        EXPECT_EQ(plan.presses, c.presses) << c.what;
        EXPECT_EQ(!plan.note.isEmpty(), c.noted) << c.what << ": " << qPrintable(plan.note);
    }
}

// Plays rides on the real panel windows with the clock, sounds and speech replaced. Two logs
// stamped with display time, `said` and `shown`, let the tests compare announcements and stops on
// one time line.
class PlayedRide : public testsupport::AppWindows {
protected:
    QTemporaryDir dir;
    testsupport::MessageCapture messages;
    std::vector<std::pair<qint64, QString>> said;
    std::vector<std::pair<qint64, int>> shown;
    qint64 start = 0; // when the ride began
    testsupport::StubHost::SpeechEngineFn previousFactory;

    void SetUp() override {
        // The route and tape are shared by the tests in this process, so what an earlier one left
        // is emptied first.
        mdlRoute::ClearStopTable(testsupport::Route());
        testsupport::Route().StopCount = testsupport::Route().CurStop = testsupport::Route().SectionNo = 0;
        testsupport::Route().RouteNo.clear();
        // Records count from 1, so an empty tape still has the unused element 0.
        testsupport::Tape().TapeRecords.assign(1, TapeRecord{});
        testsupport::Tape().TapeCount = testsupport::Tape().TapePos = 0;
        testsupport::Stub().playSound = [](const QString&, const QString&, bool, int) {};
        testsupport::Stub().closeSounds = [] {};
        // Swaps in the logging engine and keeps the old factory in one step. The new one captures
        // this fixture, so TearDown must put the old one back.
        previousFactory = std::exchange(testsupport::Stub().createSpeechEngine, [this] {
            return std::unique_ptr<SpeechEngine>(std::make_unique<TimedEngine>(said));
        });
        testsupport::Wiring().UseRealTape();
        testsupport::Wiring().releaseSpeechEngine = [] { mdlKz_Tape::ReleaseSpeechEngine(testsupport::Tape()); };
        // Comes after the stubs and hooks, so the windows start with them already in place.
        StartWindows();
        QObject::connect(&ctl(), &frmCtl::StopShown, &ctl(),
                         [this](int row, const QString&) { shown.emplace_back(Now(), row); });
    }
    void TearDown() override {
        CloseWindows();
        // The engine writes to `said`, which is destroyed with the fixture, while the tape lives
        // on; it has to be let go here.
        testsupport::Tape().Engine.reset();
        testsupport::Route().RunFolder.clear();
        testsupport::Wiring().loadBroadcastData = nullptr;
        testsupport::Wiring().initSpeechEngine = nullptr;
        testsupport::Wiring().releaseSpeechEngine = nullptr;
        testsupport::Stub().createSpeechEngine = previousFactory;
    }
    // faravel --routes FOLDER --route N --play: the route set, then the ride from its first stop.
    std::unique_ptr<RidePlayer> play(const QString& folder, const char* route, RidePlayer::Options o) {
        testsupport::Route().RunFolder = folder;
        auto ride = std::make_unique<RidePlayer>(testsupport::Stub(), ctl(), options(), o);
        // Must come before the route set, since the stop that the route set shows is the one that
        // starts the ride.
        ride->StartAtNextStopShown();
        shown.clear();
        CommandLine::PerformRouteSet(ctl(), {QString::fromLatin1(route), QStringLiteral("001")});
        QCoreApplication::processEvents();
        RunUntil(Now() + 3000); // the lamp test
        // The ride starts with the first stop shown.
        if (shown.empty() || shown.front().second != 1) ADD_FAILURE() << "no route set";
        // The ride's zero is the moment the first stop appeared, not the moment the route was
        // asked for; the lamp test lies between the two.
        start = shown.empty() ? 0 : shown.front().first;
        // Drops the first stop, so that `shown` holds only the stops the ride itself reached, from
        // row 2 on. The min keeps the erase within an empty list after a failed route set.
        shown.erase(shown.begin(), shown.begin() + std::min<qsizetype>(1, qsizetype(shown.size())));
        return ride;
    }
};

TEST_F(PlayedRide, TheSampleRouteStepsThroughEveryStopWithItsAnnouncements) {
    auto ride = play(QStringLiteral(FARAVEL_SAMPLES_DIR), "00002", {10, 1, true});
    int ended = 0;
    ride->atEnd = [&] { ++ended; };
    const int stops = testsupport::Route().StopCount;
    ASSERT_GT(stops, 2) << qPrintable(messages.texts().join(u'\n'));
    ASSERT_GT(mdlKz_Tape::GetTapeCount(testsupport::Tape()), 0);
    QStringList records;
    // Read before the ride, as the order to compare with afterwards. Element 0 is passed over.
    for (int p = 1; p <= mdlKz_Tape::GetTapeCount(testsupport::Tape()); ++p)
        records << testsupport::Tape().TapeRecords[static_cast<size_t>(p)].Text;

    // An hour of display time, room for 360 steps at one every 10 seconds.
    RunUntil(start + 3600 * 1000);
    EXPECT_TRUE(ride->Finished());
    EXPECT_EQ(ended, 1);
    // Every stop once, in order, each at its departure from the one before.
    ASSERT_EQ(shown.size(), static_cast<size_t>(stops - 1));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].second, static_cast<int>(i) + 2);
        // Entry 0 is row 2 at 10000, entry 1 is row 3 at 20000, and so on, with no drift allowed.
        EXPECT_EQ(shown[i].first - start, static_cast<qint64>(i + 1) * 10000) << "row " << shown[i].second;
    }
    // Every announcement in the tape's order, none cut short by the next.
    QStringList texts;
    for (size_t i = 0; i < said.size(); ++i) {
        texts << said[i].second;
        // 2000 ms is how long TimedEngine speaks, so a smaller gap would mean that a text was cut
        // off by the next.
        if (i > 0) EXPECT_GE(said[i].first - said[i - 1].first, 2000) << qPrintable(said[i].second);
    }
    EXPECT_EQ(texts, records);
    // The step's announcement with its step; the last record at the terminus.
    ASSERT_FALSE(said.empty());
    EXPECT_GE(said.back().first, shown.back().first);
    EXPECT_EQ(testsupport::Route().CurStop + 1, stops);
}

TEST_F(PlayedRide, WithoutBroadcastDataTheProfilesTimesStepTheBoard) {
    // The sample's route 0 goes alone into an empty folder as route 5, without broadcast data. If
    // the sample cannot be read the file is empty, and the check on the number of stops below
    // fails.
    testsupport::WriteFile(dir.filePath(QStringLiteral("5.hy3")), [] {
        QFile f(QStringLiteral(FARAVEL_SAMPLES_DIR "/0.hy3"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    // This first ride only serves to learn how many stops the route has, which the profile needs;
    // the second is the one measured.
    auto ride = play(dir.path(), "00005", {10, 10, false});
    const int stops = testsupport::Route().StopCount;
    ASSERT_GE(stops, 3) << qPrintable(messages.texts().join(u'\n'));
    RouteProfile p;
    for (int row = 1; row <= stops; ++row) {
        // Two minutes a row, padded to two digits: row 1 is 10:00:00, row 3 is 10:04:00. The
        // minutes stay below 60 up to row 30.
        const QString at = QStringLiteral("10:%1:00").arg(2 * (row - 1), 2, 10, QChar(u'0'));
        p.stops.emplace_back();
        p.stops.back().setArrival(row == 1 ? QStringLiteral("09:59:00") : at); // a minute's wait at the first
        p.stops.back().setDeparture(at);
    }
    testsupport::WriteFile(RouteProfile::PathFor(dir.filePath(QStringLiteral("5.hy3"))), p.Write());
    // The old player goes before the new one is made, so that two never press the same panel.
    ride.reset();
    ride = play(dir.path(), "00005", {10, 10, false});

    RunUntil(Now() + 3600 * 1000);
    EXPECT_TRUE(ride->Finished());
    ASSERT_EQ(shown.size(), static_cast<size_t>(stops - 1));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].second, static_cast<int>(i) + 2);
        // The minute's wait at the first stop is 60 / 10 = 6 seconds, and each two minutes after
        // it are 12. Row 2 comes at 6000, row 3 at 18000.
        EXPECT_EQ(shown[i].first - start, 6000 + static_cast<qint64>(i) * 12000); // two minutes at 10x
    }
    EXPECT_TRUE(said.empty());
}

TEST_F(PlayedRide, ARefusedRouteSetIsNoRide) {
    int refused = 0;
    // The folder is empty, so route 9 cannot be found there.
    testsupport::Route().RunFolder = dir.path();
    auto ride =
        std::make_unique<RidePlayer>(testsupport::Stub(), ctl(), options(), RidePlayer::Options{10, 1, true});
    ride->atRefused = [&refused] { ++refused; };
    // A refusal has its own callback and must not be reported as an end as well, even though
    // Finished() is true afterwards.
    ride->atEnd = [] { ADD_FAILURE() << "a ride that never began ended"; };
    ride->StartAtNextStopShown();
    CommandLine::PerformRouteSet(ctl(), {QStringLiteral("00009"), QStringLiteral("001")});
    // Six intervals long, so a ride that had started in spite of the refusal would have had time
    // to press something.
    RunUntil(Now() + 60000);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(ride->Finished());
    EXPECT_TRUE(said.empty());
    EXPECT_FALSE(messages.texts().isEmpty());
}

// A ride that ends by itself is a run nobody watches: a route set it cannot make ends it,
// its message on standard error, rather than waiting behind a box.
TEST(PlayedRideRun, ARefusedRouteSetEndsTheRunWithItsMessage) {
    struct Case {
        QStringList args;
        // The first case asks for a route with no data, the second for a section beyond the data
        // of a route that does exist.
        const char* says;
    } const cases[] = {
        {{"--route", "9"}, "指定した系統のデータがありません"},
        {{"--route", "2", "--section", "8"}, "指定した区間はデータの数よりも多いです"},
    };
    QTemporaryDir home;
    for (const Case& c : cases) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A fresh home folder keeps the settings in the user's own home out of the run.
        env.insert(QStringLiteral("HOME"), home.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FARAVEL_PATH),
                QStringList{"--routes", FARAVEL_SAMPLES_DIR, "--play", "--quit-at-end"} + c.args);
        // Also the check that no box is waiting: with nobody to close it, the program would not
        // end and the 30 seconds would run out.
        ASSERT_TRUE(p.waitForFinished(30000)) << c.says;
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << qPrintable(err);
        EXPECT_TRUE(err.contains(QLatin1String("there is no ride"))) << qPrintable(err);
    }
}

} // namespace
