// The announcement tape driven through the control panel, with a fake speech engine
// and the sound player's seam.
#include "core/platform/Cp932.h"
#include "core/platform/RuntimeError.h"
#include "core/sound/mdlSndAPI.h"
#include "core/stepping/mdlRoute.h"
#include "support/InterruptedSave.h"
#include "support/PanelWindows.h"
#include "support/TestSupport.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/board/Form1.h"
#include "ui/platform/GroupBox.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/sound/mdlKz_Tape.h"
#include "ui/stepping/PanelWidgets.h"
#include "ui/stepping/frmCtl.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

namespace {

using namespace mdlKz_Tape;

// The fixture owns this log and every fake engine writes to it through a reference, so the calls
// stay readable after an engine has been destroyed.
struct Log {
    QStringList calls;
    QWidget* settingsOwner = nullptr;
    // What the fake's Status() answers. The test of the speaking order sets -1 to get one more
    // stop; 0 leaves the announcement running.
    int32_t status = 0;
    bool throwOnSpeak = false;
};

// Records every call in order: "stop", "speak:<text>", "status", "settings:<title>".
class FakeEngine : public SpeechEngine {
public:
    explicit FakeEngine(Log& log) : log_(log) {}
    // Destruction leaves its own entry, which is how the quit test sees that the engine was let go
    // and not merely stopped.
    ~FakeEngine() override { log_.calls << QStringLiteral("released"); }
    void Speak(const QString& text) override {
        log_.calls << QStringLiteral("speak:") + text;
        // The call is logged before the throw, so a failing announcement still appears in the list
        // as an attempt.
        if (log_.throwOnSpeak) throw platform::RuntimeError(platform::RuntimeError::InternalError);
    }
    void Stop() override { log_.calls << QStringLiteral("stop"); }
    int32_t Status() override {
        log_.calls << QStringLiteral("status");
        return log_.status;
    }
    void ShowSettings(QWidget* owner, const QString& title) override {
        log_.calls << QStringLiteral("settings:") + title;
        log_.settingsOwner = owner;
    }

private:
    Log& log_;
};

// A fare data file of `count` stops, the same fares at each.
QByteArray route(int count) {
    // The stop argument is ignored and only the column sets the fare: column 2 holds 102 at every
    // stop. The tests here look at the number of stops, not at the amounts.
    return testsupport::FareData(count, [](int, int c) { return 100 + c; });
}

// Runs the real panel with a fake engine behind it. A test writes route and tape files into dir,
// calls start(), sets the route as the keypad would, and then clicks the tape buttons. Results are
// read from three places: log for the engine, played for sounds, and the shared route for the
// board's position. The helpers clear log and played at fixed points, so a test sees only what its
// own clicks caused.
class Tape : public testsupport::PanelWindows {
protected:
    Log log;
    // Set to false before start() to act as a machine where no engine can be made; the factory
    // then returns null.
    bool engineCreated = true;
    int factoryCalls = 0;

    std::unique_ptr<SpeechEngine> NewEngine() override {
        // Counted before the null answer, so a failed attempt differs from no attempt: the count
        // is 1 in the first case and 0 in the second.
        ++factoryCalls;
        if (!engineCreated) return nullptr;
        return std::make_unique<FakeEngine>(log);
    }
    // The board's start-up, which loads the panel and so creates the engine.
    void start() {
        StartPanel();
        // Index 3 goes by each record's SoundFlag, index 2 is the always-play mode. The choice is
        // made after StartPanel, and a test that wants the other mode must set it after start().
        options().controls().Option2[3]->setChecked(true); // sounds by the records' flags
        log.calls.clear();
    }
    // Writes the bytes untouched, for files that are deliberately empty or malformed. A plain
    // string literal picks the const char* overload below instead, which converts to code page
    // 932.
    void putTape(const QString& base, const QByteArray& bytes) {
        testsupport::WriteFile(dir.filePath(base + QStringLiteral("tp.csv")), bytes);
    }
    // Texts in this file are UTF-8; the broadcast data file is code page 932.
    void putTape(const QString& base, const char* utf8) {
        putTape(base, platform::EncodeCp932(QString::fromUtf8(utf8)).value());
    }
    void putRoute(const QString& base, int stops) {
        testsupport::WriteFile(dir.filePath(base + QStringLiteral(".hy3")), route(stops));
    }
    // The keypad's route set.
    void routeSet(const QString& routeNo) {
        // Label2[0] holds the route number and Label2[2] the section; Command1_Click(1) then sets
        // them as if they had been keyed in.
        ctl().Label2[0]->setText(routeNo);
        ctl().Label2[2]->setText(QStringLiteral("1"));
        ctl().Command1_Click(1);
        testsupport::RunDisplay(3000); // the lamp test
        // Whatever the route set and the lamp test played or sent to the engine is dropped here. A
        // test that needs earlier entries to survive a route set has to click Command1 itself.
        played.clear();
        log.calls.clear();
    }
    // A synchronous sound before the announcement ends at once.
    void next() {
        QTest::mouseClick(ctl().cmdTapeNext, Qt::LeftButton);
        // Advances the display clock by nothing, which is enough to run what is already due: the
        // end of a synchronous sound and the speech that waits for it.
        testsupport::RunDisplay(0);
    }
    void back() {
        QTest::mouseClick(ctl().cmdTapeBack, Qt::LeftButton);
        testsupport::RunDisplay(0);
    }
    // Asks about the buttons apart from their frame. isEnabled() would be false for every button
    // in a disabled group box, while isEnabledTo() ignores the frame's own state, so tests can
    // check the two separately.
    bool buttonsEnabled() {
        for (QPushButton* b : {ctl().cmdTapeBack, ctl().cmdTapeNext, ctl().cmdTapeStop, ctl().cmdTapeSet})
            if (!b->isEnabledTo(ctl().grpKz_Tape)) return false; // as they would be in an enabled frame
        return true;
    }
    // Keeps the sounds that belong to the tape: 送り plays on S3 and 戻し on S2. Everything on S1 is
    // left out, and so is snd7.wav on S2, because neither is a sound the tape's cases expect.
    std::vector<Played> tapeSounds() const {
        std::vector<Played> out;
        for (const Played& p : played)
            if (p.channel != QLatin1String("S1") &&
                !(p.channel == QLatin1String("S2") && p.path == "snd7.wav"))
                out.push_back(p);
        return out;
    }
    QStringList spoken() const { return log.calls.filter(QStringLiteral("speak:")); }
};

// Six records: text, StepFlag, SoundFlag.
const char* const SixRecords = "一,0,1\r\n二,0,2\r\n三,0,3\r\n四,0,0\r\n五,0,4\r\n六,0,-1\r\n";

// One start-up: the system name reported, whether the factory delivers an engine, and the
// availability and number of factory calls that must follow.
struct InitCase {
    const char* os;
    bool created;
    bool available;
    int factoryCalls;
};

// Speech is available only if the system is not Windows Vista and the factory returned an engine.
// The third row would deliver an engine, yet the count must stay 0, so the system name is tested
// first.
TEST_F(Tape, StartUpDecidesWhetherSpeechIsAvailable) {
    const InitCase cases[] = {
        {"Debian GNU/Linux 12 (bookworm)", true, true, 1},
        {"Debian GNU/Linux 12 (bookworm)", false, false, 1},
        {"Windows Vista", true, false, 0}, // never even tried there
    };
    for (const InitCase& c : cases) {
        osName = QString::fromUtf8(c.os);
        engineCreated = c.created;
        factoryCalls = 0;
        start();
        EXPECT_EQ(tape().SpeechAvailable, c.available) << c.os;
        EXPECT_EQ(factoryCalls, c.factoryCalls) << c.os;
        EXPECT_EQ(ctl().grpKz_Tape->title(),
                  c.available ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
        EXPECT_EQ(ctl().grpKz_Tape->isEnabled(), c.available);
        // Asked relative to the frame, because in the first case the frame itself is enabled while
        // its buttons are not yet.
        EXPECT_FALSE(ctl().cmdTapeNext->isEnabledTo(ctl().grpKz_Tape))
            << "the buttons wait for the first load";
        testsupport::Wiring().DestroyAll();
        // Windows and engine both go, so that the next start() has to decide about speech afresh.
        // The "released" entry this leaves in the log is cleared by start().
        tape().Engine.reset();
    }
}

TEST_F(Tape, RouteSetLoadsTheRoutesBroadcastDataAndEnablesTheButtons) {
    start();
    putRoute("1", 3);
    putTape("1", "one,0,0\r\ntwo,1,1\r\nthree,1,1\r\n");
    // A decoy: if the leading zeros of "00001" were misread and route 0 chosen, the count would be
    // 1 and the text "zero".
    putTape("0", "zero,0,0\r\n");
    // Five digits name the same files as "1", so 1.hy3 and 1tp.csv are the ones loaded.
    routeSet("00001");
    EXPECT_EQ(GetTapeCount(tape()), 3);
    // Position 0 means before the first record. Records are numbered from 1, so TapeRecords[2] is
    // the second line of the file and the first 送り speaks record 1.
    EXPECT_EQ(GetTapePos(tape()), 0);
    EXPECT_EQ(tape().TapeRecords[2].Text, "two");
    EXPECT_TRUE(ctl().grpKz_Tape->isEnabled());
    EXPECT_TRUE(buttonsEnabled());
    next();
    EXPECT_EQ(spoken(), QStringList{"speak:one"});

}

// A refused route set leaves the tape with the route still on the board, as it leaves
// the board: neither a route without fare data nor a section past the end brings its
// announcements, whose step flags would then move the other route's board.
TEST_F(Tape, ARefusedRouteSetLeavesTheTapeAsItWas) {
    start();
    putRoute("1", 3);
    putTape("1", "one,0,0\r\ntwo,1,1\r\nthree,1,1\r\n");
    putTape("0", "zero,1,0\r\n");
    putRoute("2", 2);
    putTape("2", "a,1,0\r\nb,1,0\r\nc,1,0\r\nd,1,0\r\n");
    routeSet("1");
    // One step forward puts the tape at position 1, so a reload, which starts again at 0, could
    // not go unnoticed.
    next();
    ASSERT_EQ(GetTapePos(tape()), 1);
    // Route 0 has a tape but no fare file, route 3 has neither, and route 2 has both but only 2
    // stops, so section 9 lies past its end. The first two give the no-data message and the last
    // the section message.
    const QStringList refused[] = {{"00000", "1"}, {"3", "1"}, {"2", "9"}};
    for (const QStringList& set : refused) {
        ctl().Label2[0]->setText(set[0]);
        ctl().Label2[2]->setText(set[1]);
        // Clicked directly instead of through routeSet(), which would clear the log; the final
        // check needs "speak:one" from before the refusals.
        ctl().Command1_Click(1);
        EXPECT_EQ(testsupport::Route().StopCount, 3) << set[0].toStdString();
        EXPECT_EQ(GetTapeCount(tape()), 3) << set[0].toStdString();
        EXPECT_EQ(GetTapePos(tape()), 1) << set[0].toStdString();
        EXPECT_EQ(tape().TapeRecords[2].Text, "two") << set[0].toStdString();
        EXPECT_TRUE(ctl().grpKz_Tape->isEnabled()) << set[0].toStdString();
        EXPECT_TRUE(buttonsEnabled()) << set[0].toStdString();
    }
    EXPECT_EQ(messages.texts(), (QStringList{mdlRoute::MsgNoData, mdlRoute::MsgNoData, mdlRoute::MsgSectionTooLarge}));
    // The next step speaks record 2 of route 1, so the records as well as the position came
    // through all three refusals.
    next();
    EXPECT_EQ(spoken(), (QStringList{"speak:one", "speak:two"}));
}

// A save of the route killed between its two renames (the fare file new, the broadcast
// data still old): the route set completes it before it reads either.
TEST_F(Tape, AHalfSavedRouteIsMadeWholeBeforeTheRouteSetReadsIt) {
    start();
    putRoute("4", 3);
    putTape("4", "old,0,0\r\n");
    // Leaves the fare file at its new 5 stops and the tape at its old single record. Had the set
    // read them as they lay, the board would show 5 stops beside the tape "old".
    ASSERT_TRUE(testsupport::SaveKilledAfterFirstRename(
        {{dir.filePath("4.hy3"), route(5)}, {dir.filePath("4tp.csv"), "new,1,0\r\nnewer,1,0\r\n"}}));
    routeSet("4");
    EXPECT_EQ(testsupport::Route().StopCount, 5);
    EXPECT_EQ(GetTapeCount(tape()), 2);
    EXPECT_EQ(tape().TapeRecords[1].Text, "new");
    // Hidden files are listed too, so nothing the interrupted save left behind may remain beside
    // the two finished files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"4.hy3", "4tp.csv"}));
}

// The file is still read without an engine, hence the count of 1; only the frame and its buttons
// stay disabled.
TEST_F(Tape, WithoutSpeechALoadLeavesTheButtonsDisabled) {
    engineCreated = false;
    start();
    putRoute("1", 3);
    putTape("1", "one,0,0\r\n");
    routeSet("1");
    EXPECT_EQ(GetTapeCount(tape()), 1);
    EXPECT_FALSE(ctl().grpKz_Tape->isEnabled());
    EXPECT_FALSE(buttonsEnabled());
}

// A tape file that cannot be loaded. An empty QByteArray is a file of no bytes, whereas nullopt
// means that no file is written.
struct BadFile {
    const char* name;
    std::optional<QByteArray> bytes; // none: no file at all
};

// Each case first loads a good tape and moves to record 2, then swaps the file and sets the same
// route again. That shows what a failed load leaves alone: the buttons stay enabled from the good
// load, the route loads with its 4 stops, and no message appears. Only the frame is disabled.
TEST_F(Tape, AnUnreadableFileDisablesTheFrameSilentlyAndTheRouteStillLoads) {
    const BadFile cases[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"flag out of range", "one,0,0\r\ntwo,70000,0\r\n"},
        {"record cut short", "one,0,0\r\ntwo,1"},
    };
    for (const BadFile& c : cases) {
        start();
        putRoute("7", 4);
        putTape("7", "a,0,0\r\nb,0,0\r\nc,0,0\r\n");
        routeSet("7");
        next();
        next();
        ASSERT_EQ(GetTapePos(tape()), 2);
        // The good file goes first in every case; without this the "missing" case would simply
        // load it again.
        QFile::remove(dir.filePath("7tp.csv"));
        if (c.bytes) putTape("7", *c.bytes);
        routeSet("7");
        EXPECT_FALSE(ctl().grpKz_Tape->isEnabled()) << c.name;
        EXPECT_TRUE(buttonsEnabled()) << c.name << ": the buttons keep their state";
        EXPECT_TRUE(ctl().Command2[1]->isEnabled()) << c.name << ": the board works as usual";
        EXPECT_EQ(testsupport::Route().StopCount, 4) << c.name;
        EXPECT_TRUE(messages.texts().isEmpty()) << c.name;
        if (!c.bytes) {
            // With no file the count falls to 0 while the position stays at 2, so a position
            // greater than the count is a state the tape can be in.
            EXPECT_EQ(GetTapeCount(tape()), 0);
            EXPECT_EQ(GetTapePos(tape()), 2) << "the position keeps its state";
        }
        testsupport::Wiring().DestroyAll();
        tape().Engine.reset();
    }
}

TEST_F(Tape, TheFileIsFoundWhateverTheCaseOfItsNameAndAFifoIsNoFile) {
    start();
    putRoute("1", 3);
    // Written directly, since putTape() always uses the lower-case ending.
    testsupport::WriteFile(dir.filePath("1TP.CSV"), "upper,0,0\r\n");
    routeSet("1");
    EXPECT_EQ(GetTapeCount(tape()), 1);
    EXPECT_EQ(tape().TapeRecords[1].Text, "upper");
    EXPECT_TRUE(ctl().grpKz_Tape->isEnabled());

    // Opening a FIFO would wait for ever: it is refused like a missing file.
    putRoute("2", 3);
    // The FIFO has to exist for the case to mean anything: if mkfifo failed, the set would only
    // meet a missing file and pass all the same.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("2tp.csv")).constData(), 0644), 0);
    routeSet("2");
    EXPECT_FALSE(ctl().grpKz_Tape->isEnabled());
    EXPECT_EQ(testsupport::Route().StopCount, 3);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Tape, AFileWithFewerLinesReplacesTheRecords) {
    start();
    putRoute("3", 3);
    putTape("3", "a,0,0\r\nb,0,0\r\nc,0,0\r\nd,0,0\r\ne,0,0\r\n");
    routeSet("3");
    EXPECT_EQ(GetTapeCount(tape()), 5);
    next();
    next();
    // The last line has no line end and still counts as a record, so the new tape has 3 records
    // and none of the old d and e.
    putTape("3", "x,0,0\r\ny,0,0\r\nz,0,0");
    routeSet("3");
    EXPECT_EQ(GetTapeCount(tape()), 3);
    EXPECT_EQ(GetTapePos(tape()), 0);
    // Five steps over three records: the last two speak nothing and leave the position at 3.
    for (int i = 0; i < 5; ++i)
        next();
    EXPECT_EQ(spoken(), (QStringList{"speak:x", "speak:y", "speak:z"}));
    EXPECT_EQ(GetTapePos(tape()), 3);
}

// The system name is tested at each load and not only at start-up. The engine already exists here,
// yet the second set neither reads the new file nor empties the tape: the count stays 1 and the
// text "a".
TEST_F(Tape, OnWindowsVistaTheLoadChangesNothing) {
    start();
    putRoute("1", 3);
    putTape("1", "a,0,0\r\n");
    routeSet("1");
    osName = QStringLiteral("Windows Vista");
    putTape("1", "x,0,0\r\ny,0,0\r\n");
    routeSet("1");
    EXPECT_EQ(GetTapeCount(tape()), 1);
    EXPECT_EQ(tape().TapeRecords[1].Text, "a");
}

// Each step is stop, speak, status in that order. The stop comes even before the first
// announcement, when nothing is being spoken yet.
TEST_F(Tape, EachRecordIsSpokenAfterStoppingTheLastOne) {
    start();
    putRoute("1", 3);
    putTape("1", SixRecords);
    routeSet("1");
    next();
    next();
    EXPECT_EQ(log.calls, (QStringList{"stop", "speak:一", "status", "stop", "speak:二", "status"}));

    // A status of -1 stops the engine once more.
    log.calls.clear();
    log.status = -1;
    next();
    EXPECT_EQ(log.calls, (QStringList{"stop", "speak:三", "status", "stop"}));
}

// Both arrays are indexed by record number less one, whichever way the tape runs: backward[4] is
// what 戻し plays on reaching record 5.
struct SoundCase {
    bool alwaysPlay;
    bool synchronous;
    // per record 1..6 for 送り, then back from 6 to 1 for 戻し: the sound box played, -1 for none
    std::array<int, 6> forward;
    std::array<int, 6> backward;
};

// By the flags, 1, 2 and 3 play boxes 4, 5 and 6, that is, the flag plus 3. The flags 0, 4 and -1
// of records 4 to 6 play nothing. The synchronous choice changes only how a sound is played, not
// which one.
TEST_F(Tape, PreAnnouncementSoundsFollowTheFlagsOrTheAlwaysPlayMode) {
    const SoundCase cases[] = {
        {false, true, {4, 5, 6, -1, -1, -1}, {4, 5, 6, -1, -1, -1}},
        {false, false, {4, 5, 6, -1, -1, -1}, {4, 5, 6, -1, -1, -1}},
        // Always-play: 送り always plays box 3, 戻し still goes by the flags alone.
        {true, true, {3, 3, 3, 3, 3, 3}, {4, 5, 6, -1, -1, -1}},
    };
    for (const SoundCase& c : cases) {
        start();
        putRoute("1", 3);
        putTape("1", SixRecords);
        // Has to follow start(), which selects index 3 itself.
        options().controls().Option2[c.alwaysPlay ? 2 : 3]->setChecked(true);
        options().controls().Option7[c.synchronous ? 0 : 1]->setChecked(true);
        routeSet("1");
        for (int i = 0; i < 6; ++i) {
            played.clear();
            next();
            std::vector<Played> want;
            if (c.forward[static_cast<size_t>(i)] >= 0)
                want.push_back({QStringLiteral("snd%1.wav").arg(c.forward[static_cast<size_t>(i)]), "S3",
                                c.synchronous});
            EXPECT_EQ(tapeSounds(), want) << "送り onto record " << i + 1 << " always " << c.alwaysPlay;
        }
        // From record 6 back to 1: records 5, 4, ... 1, and then 1 once more (nothing played).
        for (int rec = 5; rec >= 1; --rec) {
            played.clear();
            back();
            std::vector<Played> want;
            if (c.backward[static_cast<size_t>(rec - 1)] >= 0)
                want.push_back({QStringLiteral("snd%1.wav").arg(c.backward[static_cast<size_t>(rec - 1)]),
                                "S2", c.synchronous});
            EXPECT_EQ(tapeSounds(), want) << "戻し onto record " << rec << " always " << c.alwaysPlay;
        }
        // Six announcements forward and five back; records 4 to 6 are spoken although they have no
        // sound by the flags.
        EXPECT_EQ(spoken().size(), 11);
        testsupport::Wiring().DestroyAll();
        tape().Engine.reset();
        log.calls.clear();
    }
}

TEST_F(Tape, ASoundIsPlayedBeforeTheSpeechStarts) {
    start();
    putRoute("1", 3);
    putTape("1", SixRecords);
    routeSet("1");
    // Writes plays into the engine's log, so that sounds and engine calls stand in one list and
    // their order can be compared. The usual recording into played does not happen in this test.
    testsupport::Stub().playSound = [this](const QString& p, const QString&, bool, int) {
        log.calls << "play:" + p;
    };
    testsupport::Stub().closeSounds = [] {};
    next();
    EXPECT_EQ(log.calls, (QStringList{"play:snd4.wav", "stop", "speak:一", "status"}));
}

// Four stops; the tape's step flags decide when the board follows.
const char* const Steps = "発車,0,0\r\n次は停2,1,1\r\n案内,0,0\r\n次は停3,1,1\r\n終点,1,3\r\n";

// The step flags run 0, 1, 0, 1, 1, so the board stands at 0, 1, 1, 2, 3 after the five steps: it
// moves on arriving at a flagged record and otherwise waits.
TEST_F(Tape, StepFlagsStepTheBoardWithTheTape) {
    start();
    putRoute("1", 4);
    putTape("1", Steps);
    routeSet("1");
    const int expected[] = {0, 1, 1, 2, 3};
    for (int i = 0; i < 5; ++i) {
        next();
        EXPECT_EQ(testsupport::Route().CurStop, expected[i]) << "after 送り " << i + 1;
    }
    // At the end nothing is spoken, but the last record's flag steps the board again.
    putRoute("1", 6);
    routeSet("1");
    for (int i = 0; i < 5; ++i)
        next();
    ASSERT_EQ(testsupport::Route().CurStop, 3);
    log.calls.clear();
    played.clear();
    next();
    next();
    EXPECT_EQ(GetTapePos(tape()), 5);
    EXPECT_TRUE(spoken().isEmpty());
    EXPECT_TRUE(tapeSounds().empty());
    EXPECT_EQ(testsupport::Route().CurStop, 5);
}

// The flag that counts is that of the record arrived at, not of the one left. Record 4 has flag 1,
// yet going back from it to record 3, whose flag is 0, leaves the board at 2; arriving at record 2
// then moves it to 1.
TEST_F(Tape, BackSpeaksThePreviousRecordAndTestsItsFlag) {
    start();
    putRoute("1", 4);
    putTape("1", Steps);
    routeSet("1");
    for (int i = 0; i < 4; ++i)
        next(); // at record 4, board at stop 3
    ASSERT_EQ(testsupport::Route().CurStop, 2);
    log.calls.clear();
    back(); // record 3: flag 0, no step
    EXPECT_EQ(spoken(), QStringList{"speak:案内"});
    EXPECT_EQ(testsupport::Route().CurStop, 2);
    back(); // record 2: flag 1, one stop back
    EXPECT_EQ(spoken(), (QStringList{"speak:案内", "speak:次は停2"}));
    EXPECT_EQ(testsupport::Route().CurStop, 1);
}

TEST_F(Tape, BackBeforeTheFirstRecordSpeaksNothingAndTestsRecordOne) {
    start();
    putRoute("1", 4);
    putTape("1", "次は停2,1,1\r\n二,0,0\r\n");
    routeSet("1");
    // Moves the board two stops on with its own button while the tape stays at position 0, so
    // there are stops to go back over.
    ctl().Command2_Click(1);
    ctl().Command2_Click(1);
    ASSERT_EQ(testsupport::Route().CurStop, 2);
    log.calls.clear();
    back();
    EXPECT_EQ(GetTapePos(tape()), 1);
    // The whole log is empty, so the engine is not even told to stop; only the board moves, from 2
    // to 1 and then to 0.
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(testsupport::Route().CurStop, 1) << "record 1's step flag is tested";
    back(); // at record 1 already: again nothing spoken, another step back
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(testsupport::Route().CurStop, 0);
}

// The position has moved to 2 before the engine throws and is not taken back. Record 2 has flag 1,
// so the board steps as it would after a successful announcement, and no message is shown.
TEST_F(Tape, AnEngineErrorEndsTheStepSilently) {
    start();
    putRoute("1", 4);
    putTape("1", Steps);
    routeSet("1");
    next();
    log.throwOnSpeak = true;
    next();
    EXPECT_EQ(GetTapePos(tape()), 2);
    EXPECT_EQ(testsupport::Route().CurStop, 1) << "the handler still tests the step flag";
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Tape, StopAndSettingsButtonsReachTheEngine) {
    start();
    putRoute("1", 3);
    putTape("1", SixRecords);
    routeSet("1");
    QTest::mouseClick(ctl().cmdTapeStop, Qt::LeftButton);
    QTest::mouseClick(ctl().cmdTapeSet, Qt::LeftButton);
    EXPECT_EQ(log.calls, (QStringList{"stop", "settings:音声の調節"}));
    // The settings are opened with the panel as their owner.
    EXPECT_EQ(log.settingsOwner, &ctl());
}

// Check1 clears the display. Unchecking it must not simply enable the frame: without an engine the
// frame was disabled before and has to stay so.
TEST_F(Tape, DisplayClearDisablesTheFrameAndRestoresItBySpeechAvailability) {
    for (bool available : {true, false}) {
        engineCreated = available;
        start();
        putRoute("1", 3);
        putTape("1", SixRecords);
        routeSet("1");
        ctl().Check1->setChecked(true);
        EXPECT_FALSE(ctl().grpKz_Tape->isEnabled());
        ctl().Check1->setChecked(false);
        EXPECT_EQ(ctl().grpKz_Tape->isEnabled(), available);
        testsupport::Wiring().DestroyAll();
        tape().Engine.reset();
    }
}

TEST_F(Tape, QuitReleasesTheEngine) {
    start();
    // The answer to the question asked on closing, set beforehand because the close handler asks
    // it at once.
    messages.answer = platform::MsgResult::Yes;
    ctl().Form_QueryUnload();
    // The release is the only entry: quitting destroys the engine without a separate stop call.
    EXPECT_EQ(log.calls, QStringList{"released"});
    EXPECT_EQ(tape().Engine, nullptr);
}

// The bundled broadcast data keep step with their routes: stepping the tape to its end
// brings the board to the last stop exactly with the last "次は" announcement. The board
// itself is not driven (route 1's long names would scroll); the step rule is the handler's.
TEST_F(Tape, SampleTapesFollowTheirRoutesToTheTerminus) {
    const QString samples = QStringLiteral(FARAVEL_SAMPLES_DIR "/");
    start();
    for (const char* routeNo : {"0", "1", "2"}) {
        // The route is set in the shared state and loaded directly, without the keypad; the
        // callback then loads the tape and passes the result to the panel, which enables the
        // buttons.
        testsupport::Route().RouteNo = QString::fromLatin1(routeNo);
        testsupport::Route().SectionNo = 1;
        ASSERT_TRUE(mdlRoute::LoadRouteData(testsupport::Stub(), testsupport::Route(), samples, samples,
                                            [this](const QString& folder, const QString& base) {
                                                ctl().ShowBroadcastLoad(LoadBroadcastData(
                                                    testsupport::Stub(), tape(), folder, base));
                                            }))
            << routeNo;
        ASSERT_GT(GetTapeCount(tape()), 0) << routeNo;
        ASSERT_TRUE(buttonsEnabled()) << routeNo;
        // Stands in for the board's position, counting from 0 for the first stop.
        int stop = 0;
        for (int pos = 1; pos <= GetTapeCount(tape()); ++pos) {
            const TapeRecord& r = tape().TapeRecords[static_cast<size_t>(pos)];
            EXPECT_FALSE(r.Text.isEmpty()) << routeNo << " record " << pos;
            // Flags 1 to 3 select a sound and 0 means none, so sample data must not hold any other
            // value.
            EXPECT_TRUE(r.SoundFlag >= 0 && r.SoundFlag <= 3) << routeNo << " record " << pos;
            // Called without the panel's handler, so the announcement is made but the board does
            // not move; the lines below apply the step flag to the counter instead.
            TapeNext(testsupport::Stub(), tape(), options());
            testsupport::RunDisplay(0); // a synchronous sound before it ends at once
            ASSERT_EQ(GetTapePos(tape()), pos);
            if (GetStepFlag(tape(), GetTapePos(tape())) != 1) continue;
            ++stop;
            // Stops the test before the table is read past its last stop: with stop below
            // StopCount, the index stop + 1 is at most StopCount.
            ASSERT_LT(stop, testsupport::Route().StopCount) << routeNo << ": more steps than stops";
            EXPECT_TRUE(r.Text.startsWith(QStringLiteral("次は、"))) << routeNo << " record " << pos;
            // StopTable counts from 1 and the counter from 0. After the first step stop is 1 and
            // the announcement must name StopTable[2], the second stop.
            EXPECT_TRUE(r.Text.contains(testsupport::Route().StopTable[stop + 1].StopName))
                << routeNo << " record " << pos;
        }
        EXPECT_EQ(stop, testsupport::Route().StopCount - 1) << routeNo;
        EXPECT_EQ(GetStepFlag(tape(), GetTapeCount(tape())), 0) << routeNo << ": the last record does not step";
        // One announcement for each record. The log is then cleared, so the next route's count
        // starts from nothing.
        EXPECT_EQ(spoken().size(), GetTapeCount(tape()));
        log.calls.clear();
    }
}

} // namespace
