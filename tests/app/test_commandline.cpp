// The simulator's command line: what it refuses, what it prints, and the route set it asks for.
#include "core/settings/DisplaySettings.h"
#include "core/stepping/PanelActions.h"
#include "core/stepping/mdlRoute.h"
#include "ui/board/ModernBoard.h"
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "ui/app/CommandLine.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/stepping/PanelWidgets.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the command line at three depths. Most tests hand a list of words to the parser in this
// process, with a program path put in front as argv has it, and read the result's fields. One
// starts the built program without a display and reads its exit status and both output streams.
// The fixture tests carry a parsed route set out on real windows and look at the dials, the lamps'
// delay, the fares and the messages. Route, wiring and display settings are shared by the whole
// test process, so these tests put them back when they end.
CommandLine::Result parse(QStringList args) {
    args.prepend(QStringLiteral("/usr/bin/faravel"));
    return CommandLine::Parse(args);
}

// The result holds text, one character for each dial: five for the route and three for the
// section. Short numbers are filled with zeros from the left, so "12" becomes "00012" and "25"
// becomes "025", and a section not given becomes "001". The cases cover both ends of the route
// range, 0 and 99999, and the last section, 300.
TEST(CommandLine, RouteAndSectionBecomeDialDigits) {
    struct Case {
        QStringList args;
        const char* route;
        const char* section;
    } const cases[] = {
        {{"--route", "12"}, "00012", "001"},
        {{"--route", "0"}, "00000", "001"},
        {{"--route=99999", "--section=300"}, "99999", "300"},
        {{"--route", "00123", "--section", "007"}, "00123", "007"},
        {{"--section", "25", "--route", "3"}, "00003", "025"},
        {{"-platform", "offscreen", "--route", "1"}, "00001", "001"}, // Qt's own options pass
    };
    for (const Case& c : cases) {
        const CommandLine::Result r = parse(c.args);
        EXPECT_FALSE(r.exit) << qPrintable(c.args.join(u' ')) << qPrintable(r.err);
        // ASSERT, since the next lines dereference the optional.
        ASSERT_TRUE(r.routeSet.has_value()) << qPrintable(c.args.join(u' '));
        EXPECT_EQ(r.routeSet->route, QLatin1String(c.route));
        EXPECT_EQ(r.routeSet->section, QLatin1String(c.section));
    }
    // No arguments are no mistake: there is no route to set and no reason to exit, so the program
    // starts as usual.
    EXPECT_FALSE(parse({}).routeSet.has_value());
    EXPECT_FALSE(parse({}).exit);
}

// Without values of its own a played ride steps every 10 seconds at speed 1 and stays open at the
// end. The second call mixes "--interval=2.5" with "--speed 10", as both spellings must give the
// same result.
TEST(CommandLine, PlayTakesItsIntervalSpeedAndEnd) {
    const CommandLine::Result plain = parse({"--route", "2", "--play"});
    ASSERT_TRUE(plain.play.has_value()) << qPrintable(plain.err);
    EXPECT_EQ(plain.play->intervalSeconds, 10);
    EXPECT_EQ(plain.play->speed, 1);
    EXPECT_FALSE(plain.play->quitAtEnd);
    const CommandLine::Result r =
        parse({"--route", "2", "--play", "--interval=2.5", "--speed", "10", "--quit-at-end"});
    ASSERT_TRUE(r.play.has_value()) << qPrintable(r.err);
    // An exact comparison holds here because 2.5 has an exact binary form.
    EXPECT_EQ(r.play->intervalSeconds, 2.5);
    EXPECT_EQ(r.play->speed, 10);
    EXPECT_TRUE(r.play->quitAtEnd);
    EXPECT_FALSE(parse({"--route", "2"}).play.has_value());
}

TEST(CommandLine, RecordPlaysTheRideToItsEnd) {
    // No --play is given: --record brings it along, which is why --speed is accepted here. The odd
    // capitals show that the ending is matched without regard to case while the path is kept as
    // typed.
    const CommandLine::Result r = parse({"--route", "2", "--record", "ride.WebM", "--fps", "60", "--speed", "4"});
    ASSERT_TRUE(r.record.has_value()) << qPrintable(r.err);
    EXPECT_EQ(r.record->path, QStringLiteral("ride.WebM"));
    EXPECT_EQ(r.record->fps, 60);
    // A recording is a played ride that ends at the terminus.
    ASSERT_TRUE(r.play.has_value());
    EXPECT_TRUE(r.play->quitAtEnd);
    EXPECT_EQ(r.play->speed, 4);
    EXPECT_EQ(parse({"--route", "2", "--record", "a.mp4"}).record->fps, 30);
    EXPECT_FALSE(parse({"--route", "2", "--play"}).record.has_value());
}

TEST(CommandLine, RoutesNamesAFolderOfItsOwn) {
    QTemporaryDir dir;
    const CommandLine::Result r =
        parse({QStringLiteral("--routes"), dir.path(), QStringLiteral("--route=7")});
    EXPECT_FALSE(r.exit) << qPrintable(r.err);
    EXPECT_EQ(r.routesFolder, dir.path());
    ASSERT_TRUE(r.routeSet.has_value());
    EXPECT_TRUE(parse({}).routesFolder.isEmpty());
    // Relative to the folder the program starts in.
    const QString here = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back at the end. If the change
    // fails, the test stops with nothing to put back.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QDir().mkdir(QStringLiteral("バス"));
    // The result is a full path, resolved while parsing, so it still names the same folder after
    // the current one changes.
    EXPECT_EQ(parse({QStringLiteral("--routes=バス")}).routesFolder, dir.filePath(QStringLiteral("バス")));
    QDir::setCurrent(here);
}

// Each case must fill err, leave out empty and ask for an exit with the usage status. The cases
// sit just outside the limits: six digits for a route, 0 and 301 for a section, 0 seconds for an
// interval. "nan" and "inf" are there because number parsing accepts them as doubles, so they need
// a refusal of their own. FARAVEL_PATH exists but is a file, not a folder.
TEST(CommandLine, BadValuesAreRefusedWithStatusTwo) {
    struct Case {
        QStringList args;
        const char* says;
    } const cases[] = {
        {{"--route", "abc"}, "--route: 'abc' is not a route number"},
        {{"--route", "123456"}, "--route: '123456' is not a route number"},
        {{"--route", "-1"}, "--route: '-1' is not a route number"},
        {{"--route", ""}, "--route: '' is not a route number"},
        {{"--route", "1", "--section", "0"}, "--section: '0' is not a section"},
        {{"--route", "1", "--section", "301"}, "--section: '301' is not a section"},
        {{"--route", "1", "--section", "x"}, "--section: 'x' is not a section"},
        {{"--section", "2"}, "--section needs --route"},
        {{"--route"}, "Missing value after '--route'"},
        {{"--frobnicate"}, "Unknown option 'frobnicate'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--routes", "/nonexistent/routes"},
         "--routes: '/nonexistent/routes' is not a folder that can be read"},
        {{"--routes", FARAVEL_PATH}, "is not a folder that can be read"},
        {{"--routes="}, "--routes: '' is not a folder"},
        {{"--routes"}, "Missing value after '--routes'"},
        {{"--play"}, "--play needs --route"},
        {{"--route", "1", "--interval", "5"}, "--interval needs --play"},
        {{"--route", "1", "--quit-at-end"}, "--quit-at-end needs --play"},
        {{"--route", "1", "--play", "--interval", "0"}, "--interval: '0' is not a number of seconds"},
        {{"--route", "1", "--play", "--interval", "nan"}, "--interval: 'nan'"},
        {{"--route", "1", "--play", "--speed", "-2"}, "--speed: '-2' is not a factor"},
        {{"--route", "1", "--play", "--speed", "inf"}, "--speed: 'inf'"},
        {{"--record", "a.mp4"}, "--record needs --route"},
        {{"--route", "1", "--record", "a.avi"}, "--record: 'a.avi' ends in neither .mp4"},
        {{"--route", "1", "--record", "mp4"}, "--record: 'mp4' ends in neither"},
        {{"--route", "1", "--record", "a.mp4", "--fps", "25"}, "--fps: '25' is neither 30 nor 60"},
        {{"--route", "1", "--fps", "30"}, "--fps needs --record"},
    };
    for (const Case& c : cases) {
        const CommandLine::Result r = parse(c.args);
        EXPECT_TRUE(r.exit) << qPrintable(c.args.join(u' '));
        EXPECT_EQ(r.exitCode, CommandLine::UsageError) << qPrintable(c.args.join(u' '));
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("faravel: "))) << qPrintable(r.err);
        // Looks for a part of the message, as several cases give just its beginning or its middle.
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << qPrintable(r.err);
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// Run as a process with no display at all: a window, even a QApplication, would abort it.
struct Ran {
    // The program's exit code, or -1 when it crashed or ran out of time. No test expects -1, so
    // either one shows up as a failure.
    int status;
    QString out, err;
};
// Starts the built program and waits for its end. The platform is set to xcb, which needs an X
// server, and both display variables are taken away. A platform such as offscreen, inherited from
// the environment, would let a window open unnoticed.
Ran faravel(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FARAVEL_PATH), args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        // Waits for the killed process to be gone before the QProcess is destroyed, which must not
        // happen while it still runs.
        p.waitForFinished();
        return {-1, {}, {}};
    }
    // exitCode() means something after a normal exit alone, so a crash is turned into -1 first.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(CommandLine, HelpVersionAndBadValuesNeedNoWindow) {
    const Ran version = faravel({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("faravel " FARAVEL_VERSION "\n"));

    const Ran help = faravel({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: faravel [options]"))) << qPrintable(help.out);
    for (const char* option :
         {"--route <number>", "--section <number>", "--routes <folder>", "--version", "--help"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    EXPECT_FALSE(help.out.contains(QLatin1String("platform"))); // Qt's own options stay out of it
    // Every panel action with its keys and its button.
    for (const PanelActionInfo& a : PanelActions::All()) {
        // Builds the expected line: the key names filled with spaces to 18 columns, then the
        // button's text. Taking both from PanelActions::All() makes a new action fail here until
        // the help shows it.
        const QString line = QString::fromLatin1(a.keyNames).leftJustified(18) + QString::fromUtf8(a.button);
        EXPECT_TRUE(help.out.contains(line)) << a.name;
    }

    const Ran bad = faravel({QStringLiteral("--route"), QStringLiteral("12x")});
    // The plain number 2 pins the status a shell sees, whatever name the code gives it.
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.startsWith(QStringLiteral("faravel: --route: '12x' is not a route number")))
        << qPrintable(bad.err);

    const Ran noFolder = faravel({QStringLiteral("--routes"), QStringLiteral("/nonexistent/routes")});
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_TRUE(noFolder.err.startsWith(QStringLiteral("faravel: --routes: '/nonexistent/routes'")))
        << qPrintable(noFolder.err);
}

// Windows on an empty route. The route and the wiring outlive a test, so both ends of the fixture
// clean them.
class RouteSetAtStart : public testsupport::AppWindows {
protected:
    QTemporaryDir dir;
    testsupport::MessageCapture messages;
    void SetUp() override {
        // Clears what an earlier test left before the windows come up, so that the numbers checked
        // later can come from this test's route set alone.
        mdlRoute::ClearStopTable(testsupport::Route());
        testsupport::Route().StopCount = testsupport::Route().CurStop = testsupport::Route().SectionNo = 0;
        testsupport::Route().RouteNo.clear();
        StartWindows();
    }
    void TearDown() override {
        // Done here rather than in the test, so that a failed ASSERT cannot leave them set. The
        // loader captures a local of the test by reference and must not outlive it.
        testsupport::Route().RunFolder.clear();
        testsupport::Wiring().loadBroadcastData = nullptr;
        CloseWindows();
    }
};

// The sample route 0 from its third stop, exactly as the dials and "リセット" would set it.
TEST_F(RouteSetAtStart, DialsTurnAndTheRouteIsSet) {
    // Text2[0] holds the fare folder.
    options().controls().Text2[0]->setText(QStringLiteral(FARAVEL_SAMPLES_DIR));
    CommandLine::PerformRouteSet(ctl(), {QStringLiteral("00000"), QStringLiteral("003")});
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(testsupport::Route().RouteNo, QStringLiteral("00000"));
    EXPECT_EQ(testsupport::Route().SectionNo, 3);
    // CurStop counts from 0 and the section from 1, so section 3 is stop index 2.
    EXPECT_EQ(testsupport::Route().CurStop, 2);
    // One millisecond short of three seconds the button must still be off. The next millisecond
    // brings it back, which pins the length exactly.
    testsupport::RunDisplay(2999); // the lamp test runs its three seconds
    EXPECT_FALSE(ctl().Command2[1]->isEnabled());
    testsupport::RunDisplay(1);
    EXPECT_TRUE(ctl().Command2[1]->isEnabled());
    QString dials;
    // Reads the dials back in order, five route digits and then three section digits: "00000" and
    // "003" give "00000003".
    for (auto* d : ctl().List2)
        dials += d->SelectedText();
    for (auto* d : ctl().List3)
        dials += d->SelectedText();
    EXPECT_EQ(dials, QStringLiteral("00000003"));
    // Stop 3 of the sample, started there: no one holds tickets 1 and 2, ticket 3 pays 170 yen.
    EXPECT_EQ(board().cell(1)->DisplayText(), QString());
    EXPECT_EQ(board().cell(3)->DisplayText(), QStringLiteral("170"));
}

// A route with no fare file reports it as the button would, naming the file in the details.
TEST_F(RouteSetAtStart, AMissingRouteShowsTheButtonsMessage) {
    // A new temporary folder has no fare file, so the lookup is sure to fail.
    options().controls().Text2[0]->setText(dir.path());
    CommandLine::PerformRouteSet(ctl(), {QStringLiteral("00042"), QStringLiteral("001")});
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("指定した系統のデータがありません...")});
    ASSERT_EQ(messages.messages().size(), 1u);
    // The file name drops the dial's leading zeros: "00042" is looked for as 42.hy3.
    EXPECT_EQ(messages.messages()[0].details,
              QStringLiteral("探したファイル：") + dir.filePath(QStringLiteral("42.hy3")));
}

// --routes: both kinds of data come from its folder; the options keep and show their own.
TEST_F(RouteSetAtStart, TheRunsFolderStandsInForTheOptionsFolders) {
    // Both option folders point at an empty folder, so a fare that appears can come from the run's
    // folder alone.
    options().controls().Text2[0]->setText(dir.path());
    options().controls().Text2[1]->setText(dir.path());
    testsupport::Route().RunFolder = QStringLiteral(FARAVEL_SAMPLES_DIR);
    QStringList tapeFolders;
    // Stands in for the tape loader: it notes the folder asked for and reads nothing.
    testsupport::Wiring().loadBroadcastData = [&](const QString& folder, const QString&) {
        tapeFolders << folder;
        return mdlKz_Tape::BroadcastLoad::Unchanged;
    };
    CommandLine::PerformRouteSet(ctl(), {QStringLiteral("00000"), QStringLiteral("003")});
    testsupport::RunDisplay(3000); // the lamp test
    EXPECT_TRUE(messages.messages().empty()) << qPrintable(messages.texts().join(u'\n'));
    EXPECT_EQ(board().cell(3)->DisplayText(), QStringLiteral("170"));
    testsupport::Wiring().loadBroadcastData = nullptr;
    // One call, and the folder arrives with a slash at its end although RunFolder was set without
    // one.
    EXPECT_EQ(tapeFolders, QStringList{QStringLiteral(FARAVEL_SAMPLES_DIR "/")});
    EXPECT_EQ(options().controls().Text2[0]->text(), dir.path());
    EXPECT_EQ(options().fareFolder(), dir.path());
    EXPECT_EQ(options().broadcastFolder(), dir.path());

    // A route set the folder cannot serve names the file in that folder.
    CommandLine::PerformRouteSet(ctl(), {QStringLiteral("00042"), QStringLiteral("001")});
    // Exactly one message also shows that the first route set, which worked, added none.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("指定した系統のデータがありません..."));
    EXPECT_EQ(messages.messages()[0].details,
              QStringLiteral("探したファイル：" FARAVEL_SAMPLES_DIR "/42.hy3"));
}

} // namespace

namespace {

// --style modern shows today's board for this run; the display settings file keeps its own.
TEST(CommandLine, StyleModernShowsTheModernBoardForThisRun) {
    using Pairs = std::vector<std::pair<QString, QString>>;
    const CommandLine::Result r = parse({"--style", "modern"});
    EXPECT_FALSE(r.exit) << qPrintable(r.err);
    EXPECT_EQ(r.display, (Pairs{{"board/style", "modern"}}));
    // Any other value is Qt's widget style, as -style always was, and only that reaches Qt.
    const CommandLine::Result qts = parse({"-style", "Fusion"});
    EXPECT_FALSE(qts.exit) << qPrintable(qts.err);
    EXPECT_TRUE(qts.display.empty());
    // Holds the bytes that argv points into, so it must stay unchanged for as long as the pointers
    // are used.
    std::vector<QByteArray> given{"faravel", "--style", "modern", "-style", "Fusion", "--route", "2",
                                  "-style=classic", "--style=Windows", "--style"};
    std::vector<char*> argv;
    argv.reserve(given.size());
    for (QByteArray& a : given)
        argv.push_back(a.data());
    std::vector<char*> forQt = CommandLine::QtArguments(int(argv.size()), argv.data());
    // Like argv itself, the list ends in a null pointer. It is taken off before the words are
    // compared.
    ASSERT_EQ(forQt.back(), nullptr);
    forQt.pop_back();
    QStringList seen;
    for (const char* a : forQt)
        seen << QString::fromLatin1(a);
    // "--style modern" goes with both its words, and so does "-style=classic". "-style Fusion" and
    // "--style=Windows" stay for Qt, and so does the last "--style", which has no value after it.
    EXPECT_EQ(seen, (QStringList{"faravel", "-style", "Fusion", "--route", "2", "--style=Windows", "--style"}));
    EXPECT_TRUE(parse({"--help"}).out.contains(QLatin1String("--style"))) << qPrintable(parse({"--help"}).out);

    Forms& forms = testsupport::Wiring();
    // Clears away windows of earlier tests, so the style is in place before the board is asked
    // for.
    forms.DestroyAll();
    DisplaySettings& display = forms.Display();
    for (const auto& [id, value] : r.display)
        display.setForThisRun(id, value); // as main does
    EXPECT_EQ(forms.Board().style(), Form1::Style::Modern);
    EXPECT_EQ(forms.Board().size(), ModernBoard::Size());
    // Looks for both ways of writing the pair, with and without spaces, so the check does not hang
    // on the file's layout.
    EXPECT_FALSE(display.write().contains("style = modern")) << display.write().constData();
    EXPECT_FALSE(display.write().contains("style=modern")) << display.write().constData();
    // A reset also ends the values set for this run: the next lines find the classic board and its
    // size again.
    display.resetAll();
    EXPECT_EQ(forms.Board().style(), Form1::Style::Classic);
    EXPECT_EQ(forms.Board().size(), QSize(Form1::ClientWidth, Form1::ClientHeight));
    forms.DestroyAll();
}

} // namespace
