// The remote control: its methods on the panel, and the running program on a private
// session bus driven by the test.
#include "core/stepping/PanelActions.h"
#include "core/stepping/mdlRoute.h"
#include "support/PanelWindows.h"
#include "support/TestSupport.h"
#include "ui/app/CommandLine.h"
#include "ui/app/RemoteControl.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/stepping/PanelWidgets.h"

#include <QCheckBox>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The value at r and c is 100 * r + c, so r = 2, c = 3 holds 203. For c below 100 no two pairs
// share a value.
QByteArray route(int count) {
    return testsupport::FareData(count, [](int r, int c) { return 100 * r + c; });
}

// Runs the panel inside the test process and calls RemoteControl on it directly, with no bus.
// Display time comes from the test's clock, so nothing that was started by a call moves on until
// invoke() or the test runs it.
class Remote : public testsupport::PanelWindows {
protected:
    void SetUp() override {
        PanelWindows::SetUp();
        StartPanel();
        // Both routes are written after the panel starts; they only have to be there when a test
        // sets one. 7 is reached as "007" and 0 by an empty keypad.
        testsupport::WriteFile(dir.filePath(QStringLiteral("7.hy3")), route(4));
        testsupport::WriteFile(dir.filePath(QStringLiteral("0.hy3")), route(4));
    }
    // Calls a method as the bus would, then lets the event loop run what it queued and
    // the display clock a route set's lamp test.
    static void invoke(RemoteControl& remote, const char* method) {
        // invokeMethod finds the slot by its name and returns false if there is none. The ASSERT
        // leaves only this helper, so the calling test carries on after such a failure.
        ASSERT_TRUE(QMetaObject::invokeMethod(&remote, method)) << method;
        QCoreApplication::processEvents();
        testsupport::RunDisplay(3000);
    }
};

} // namespace

TEST_F(Remote, EveryPanelActionIsAMethodThatRunsItsButton) {
    RemoteControl remote(ctl());
    const QMetaObject* meta = remote.metaObject();
    // Ties the action table to the class: indexOfSlot gives -1 unless a slot exists with exactly
    // this name and no arguments. An action added to the table without its slot fails here.
    for (const PanelActionInfo& a : PanelActions::All())
        EXPECT_GE(meta->indexOfSlot(QByteArray(a.method) + "()"), 0) << a.method;
    // Each entry holds the signal's two arguments, the stop's number and its name. The number
    // counts from 1, while CurStop in the route counts from 0.
    QSignalSpy shown(&remote, &RemoteControl::StopChanged);

    invoke(remote, "RouteSet"); // the keypad in front, empty: route 0 from section 1
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0][0].toInt(), 1);
    EXPECT_EQ(shown[0][1].toString(), QStringLiteral("停1"));
    // The stops shown go 1, 2, 3 and back to 2. With the route set that makes four signals, and
    // CurStop ends at 1, which is stop 2.
    invoke(remote, "DataStep");
    invoke(remote, "DataStep");
    invoke(remote, "DataBack");
    EXPECT_EQ(testsupport::Route().CurStop, 1);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[3][0].toInt(), 2);
    invoke(remote, "LateNight");
    EXPECT_TRUE(ctl().Check2->isChecked());
    invoke(remote, "Backlight");
    EXPECT_EQ(ctl().backlight(), 1);
    invoke(remote, "DisplayClear");
    EXPECT_TRUE(ctl().Check1->isChecked());
    invoke(remote, "DataStep"); // its button is off while the board is dark
    EXPECT_EQ(testsupport::Route().CurStop, 1);
    invoke(remote, "DisplayClear"); // the same stop again, shown anew
    // Only lifting the display clear adds the fifth signal. Late night, the backlight, the first
    // clear and the step tried on the dark board have added none since the count of four.
    EXPECT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[4][0].toInt(), 2);
}

TEST_F(Remote, SetRouteKeysTheRouteInAsWritten) {
    RemoteControl remote(ctl());
    // The zeros are part of what is checked: the file is 7.hy3, yet both RouteNo and the label
    // must read "007".
    remote.SetRoute(QStringLiteral("007"), 2);
    QCoreApplication::processEvents();
    testsupport::RunDisplay(3000); // the lamp test
    EXPECT_EQ(testsupport::Route().RouteNo, QStringLiteral("007"));
    EXPECT_EQ(testsupport::Route().SectionNo, 2);
    EXPECT_EQ(ctl().Label2[0]->text(), QStringLiteral("007"));
    // Refused: not a route, not a section, or the keypad off under the display clear.
    remote.SetRoute(QStringLiteral("7a"), 1);
    remote.SetRoute(QStringLiteral("123456"), 1);
    remote.SetRoute(QStringLiteral("0"), 0);
    remote.SetRoute(QStringLiteral("0"), 301);
    ctl().Check1->click();
    // Route 0 has a file and section 1 is in order, so the number cannot be the cause of this
    // refusal; the display clear is.
    remote.SetRoute(QStringLiteral("0"), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(testsupport::Route().RouteNo, QStringLiteral("007"));
    EXPECT_EQ(testsupport::Route().SectionNo, 2);
}

TEST(RemoteCommandLine, ActionsBecomeMethodCalls) {
    const auto parse = [](QStringList args) {
        // Parse expects the program's name as the first argument, as in argv, so every case gets
        // one put in front.
        args.prepend(QStringLiteral("faravel"));
        return CommandLine::Parse(args);
    };
    for (const PanelActionInfo& a : PanelActions::All()) {
        const CommandLine::Result r = parse({QStringLiteral("--remote"), QString::fromLatin1(a.name)});
        // Has to be an ASSERT, since the lines below read through r.remote, which is empty when
        // parsing fails.
        ASSERT_TRUE(r.remote.has_value()) << a.name << qPrintable(r.err);
        EXPECT_EQ(r.remote->method, QLatin1String(a.method));
        EXPECT_TRUE(r.remote->args.isEmpty());
    }
    const CommandLine::Result set = parse({"--remote", "set-route", "00123", "7"});
    ASSERT_TRUE(set.remote.has_value()) << qPrintable(set.err);
    EXPECT_EQ(set.remote->method, QStringLiteral("SetRoute"));
    // The route stays text, so "00123" keeps its zeros, while the section becomes the number 7.
    // Both types have to match the arguments of SetRoute.
    EXPECT_EQ(set.remote->args, (QVariantList{QStringLiteral("00123"), 7}));
    // With no section given, 1 is filled in, so the call always carries two arguments.
    EXPECT_EQ(parse({"--remote", "set-route", "5"}).remote->args, (QVariantList{QStringLiteral("5"), 1}));

    const struct {
        QStringList args;
        const char* says;
    } bad[] = {
        {{"--remote", "jump"}, "unknown action 'jump'"},
        {{"--remote", "data-step", "2"}, "--remote data-step takes no arguments"},
        {{"--remote", "set-route"}, "needs a route"},
        {{"--remote", "set-route", "1", "2", "3"}, "needs a route"},
        {{"--remote", "set-route", "x"}, "'x' is not a route number"},
        {{"--remote", "set-route", "1", "301"}, "'301' is not a section"},
        {{"--remote", "data-step", "--route", "1"}, "--remote takes no --route"},
    };
    // A refused line must leave three things: no call to send, the usage exit code, and a message
    // that contains the given words. Only part of the message is compared, so the rest of its
    // wording may change.
    for (const auto& c : bad) {
        const CommandLine::Result r = parse(c.args);
        EXPECT_FALSE(r.remote.has_value()) << qPrintable(c.args.join(u' '));
        EXPECT_EQ(r.exitCode, CommandLine::UsageError);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << qPrintable(r.err);
    }
}

namespace {

// A session bus of the test's own, and the simulator run on it as a user would run it.
class OnTheBus : public ::testing::Test {
protected:
    // Holds the copied program, and goes with the test.
    QTemporaryDir home;
    QProcess daemon;
    QString address;
    // Held by pointer so that the reference startBoard() returns stays good when a second board
    // makes the vector grow.
    std::vector<std::unique_ptr<QProcess>> boards;

    void SetUp() override {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        // TearDown still runs after a skip, which is why it asks whether the daemon is running
        // before it ends it.
        if (exe.isEmpty()) GTEST_SKIP() << "no dbus-daemon on this machine: the bus cannot be tried";
        // Without forking, the daemon stays the child that QProcess knows, so terminate() reaches
        // it. The 1 is the file descriptor, standard output, from which the address is read.
        daemon.start(exe, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
        ASSERT_TRUE(daemon.waitForStarted());
        // Waits for a whole line, as a partly written address would be useless. The trim below
        // takes off its line end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.canReadLine(); }, 10000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        // A copy of the program keeps its settings file in the test's folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(FARAVEL_PATH), home.filePath(QStringLiteral("faravel"))));
    }
    void TearDown() override {
        // The boards end first, while the bus they are connected to is still up.
        for (auto& b : boards)
            stop(*b);
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            daemon.waitForFinished();
        }
        // Qt keeps connections by name, and connectToBus returns an existing one whatever the
        // address. Left in place, "test" would tie the next test to this test's dead daemon.
        QDBusConnection::disconnectFromBus(QStringLiteral("test"));
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // This variable is what puts the board and the remote command on the private bus instead
        // of the user's. The two settings below spare the program a screen and a sound device.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        return env;
    }
    QDBusConnection bus() { return QDBusConnection::connectToBus(address, QStringLiteral("test")); }
    // Gives an empty string while nobody owns the name, so tests can poll it until a board is up.
    QString owner() {
        const QDBusReply<QString> r = bus().interface()->serviceOwner(RemoteControl::Service);
        return r.isValid() ? r.value() : QString();
    }
    QProcess& startBoard() {
        boards.push_back(std::make_unique<QProcess>());
        QProcess& b = *boards.back();
        b.setProcessEnvironment(environment());
        b.setWorkingDirectory(QStringLiteral(FARAVEL_SAMPLES_DIR));
        b.start(home.filePath(QStringLiteral("faravel")), {});
        // An ASSERT cannot be used here because it needs a function that returns void. A failed
        // start is recorded and the reference is returned all the same.
        EXPECT_TRUE(b.waitForStarted());
        return b;
    }
    static void stop(QProcess& b) {
        // Makes a second stop harmless: a test may end a board itself, and TearDown then goes over
        // it again.
        if (b.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(b.processId()), SIGTERM);
        if (!b.waitForFinished(10000)) b.kill();
    }
    struct Ran {
        int status;
        QString err;
    };
    // Runs the command to its end without running the test's event loop. The board is a process of
    // its own and can answer meanwhile; its signals reach the spies at the next qWaitFor.
    Ran remote(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(home.filePath(QStringLiteral("faravel")), QStringList{QStringLiteral("--remote")} + args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }
};

} // namespace

TEST_F(OnTheBus, RemoteDrivesTheRunningBoardAndHearsItsStops) {
    const Ran none = remote({QStringLiteral("data-step")});
    EXPECT_EQ(none.status, CommandLine::RemoteFailed);
    EXPECT_TRUE(none.err.contains(QLatin1String("no board is running"))) << qPrintable(none.err);

    startBoard();
    // A started process is not yet a reachable one; the name on the bus shows that the board is
    // ready for calls.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !owner().isEmpty(); }, 20000));
    QDBusInterface board(RemoteControl::Service, RemoteControl::Path, RemoteControl::Interface, bus());
    ASSERT_TRUE(board.isValid()) << qPrintable(board.lastError().message());
    // StopChanged is known only at run time, from what the board tells of its interface, so it is
    // named by string. The check below catches a signature that does not match.
    QSignalSpy stops(&board, SIGNAL(StopChanged(int, QString)));
    ASSERT_TRUE(stops.isValid());

    // The samples' route 0 from its second stop, then a step on: the stops' number and name.
    EXPECT_EQ(remote({QStringLiteral("set-route"), QStringLiteral("0"), QStringLiteral("2")}).status, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stops.size() >= 1; }, 20000));
    EXPECT_EQ(stops[0][0].toInt(), 2);
    EXPECT_EQ(stops[0][1].toString(), QStringLiteral("中央駅南口"));
    EXPECT_EQ(remote({QStringLiteral("data-step")}).status, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stops.size() >= 2; }, 20000));
    EXPECT_EQ(stops[1][0].toInt(), 3);

    // What the board refuses comes back as the call's error.
    const QDBusMessage refused = board.call(QStringLiteral("SetRoute"), QStringLiteral("12a"), 1);
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    EXPECT_TRUE(refused.errorMessage().contains(QLatin1String("'12a' is not a route number")));
}

TEST_F(OnTheBus, ASecondBoardWaitsForTheNameAndTakesItWhenTheFirstEnds) {
    QProcess& first = startBoard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !owner().isEmpty(); }, 20000));
    const QString firstOwner = owner();
    QProcess& second = startBoard();
    const auto queued = [&] {
        const QDBusMessage r =
            bus().call(QDBusMessage::createMethodCall(
                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListQueuedOwners"))
                       << RemoteControl::Service);
        // The list includes the present owner, so two running boards give 2.
        return r.arguments().value(0).toStringList().size();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return queued() == 2; }, 20000));
    EXPECT_EQ(owner(), firstOwner); // the first keeps it
    EXPECT_EQ(second.state(), QProcess::Running);
    stop(first);
    // The name may have no owner for a moment between the two boards, so an empty answer is not
    // taken for a new owner.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !owner().isEmpty() && owner() != firstOwner; }, 20000));
    // The command names no board; it goes to whoever holds the name, now the second.
    EXPECT_EQ(remote({QStringLiteral("backlight")}).status, 0);
}
