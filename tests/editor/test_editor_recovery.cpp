// Unsaved edits survive a run ended by a signal: the recovery file, and its offer at the
// next start.
#include "core/editor/RouteRecovery.h"
#include "support/TestSupport.h"
#include "ui/app/QuitSignals.h"
#include "ui/editor/EditorWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using Doc = RouteDocument;

// A route holding what a plain save could lose or not write at all: a name kept in its
// second code, a name code page 932 cannot hold, a reading, profile keys, a broadcast line
// without its end.
RouteDocument Awkward() {
    RouteDocument d;
    EditorStop a;
    a.name = QStringLiteral("髙島屋前");
    // Encoding the name afresh could give "髙" its other code. The recovery therefore has to carry
    // these 8 bytes, two for each character, beside the text.
    a.nameBytes = QByteArray("\xEE\xE0\x93\x87\x89\xAE\x91\x4F", 8);
    a.keepBytes = true;
    a.ticketNo = 1;
    a.cols[1] = 170;
    // Set far from column 1 and negative, so a recovery that kept only the first columns or only
    // positive values would fail the comparison.
    a.cols[150] = -1;
    a.reading = QStringLiteral("たかしまやまえ");
    a.profileOther.insert(QStringLiteral("en"), QStringLiteral("Takashimaya"));
    EditorStop b;
    b.name = QStringLiteral("🚌のりば");
    b.cols[1] = 210;
    d.stops = {a, b};
    EditorTapeLine l;
    l.record = {QStringLiteral("次は"), 1, 2};
    // The raw line says "x" where the record says "次は". A recovery that rebuilt one from the other
    // would be noticed.
    l.rawLine = "x,1,2";
    l.lineEnd = "";
    l.keepBytes = true;
    d.tape = {l, EditorTapeLine{{QStringLiteral("新"), 0, 0}, {}, "\r\n", false, true}};
    d.hadTapeFile = true;
    d.profileRest.stops = {{QStringLiteral("よぶん"), {}}};
    d.profileRest.other.insert(QStringLiteral("trips"), 3);
    return d;
}

TEST(RouteRecovery, GivesBackTheRouteAsEdited) {
    RouteRecovery r;
    r.doc = Awkward();
    r.path = QStringLiteral("/routes/12.hy3");
    r.newNumber = QStringLiteral("7");
    // The first value is two control bytes, not readable text, and has to come back from the file
    // unchanged.
    r.disk = {QByteArray("\x01\x02", 2), QByteArrayLiteral("none")};
    // Has no milliseconds, so the comparison below does not depend on whether the file keeps them.
    r.written = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 1));
    QString why;
    const std::optional<RouteRecovery> back = RouteRecovery::Read(r.Write(), &why);
    // ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_TRUE(back->doc == r.doc);
    EXPECT_EQ(back->path, r.path);
    EXPECT_EQ(back->newNumber, r.newNumber);
    EXPECT_EQ(back->disk, r.disk);
    EXPECT_EQ(back->written, r.written);
    // Read has to refuse data that is empty, an object that states version 2, and JSON that is an
    // array, rather than hand back an empty route.
    for (const QByteArray& bad : {QByteArray(), QByteArray("{\"version\": 2}"), QByteArray("[1]")})
        EXPECT_FALSE(RouteRecovery::Read(bad, &why)) << bad.toStdString();
}

// Gives each test its own folder with a saved route of two stops, and prompts that answer at once.
// Messages are gathered in told and the questions put through choose in asked; choice is the
// answer they get.
class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the windows away from the user's own settings. It has to come before a QSettings
        // object is made, since existing ones keep their path.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("config")));
        farePath = dir.filePath(QStringLiteral("3.hy3"));
        RouteDocument d;
        d.stops.resize(2);
        d.stops[0].name = QStringLiteral("始発");
        d.stops[1].name = QStringLiteral("終点");
        testsupport::WriteFile(farePath, *d.FareBytes());
        prompts = EditorPrompts::Desktop(testsupport::Stub());
        prompts.recoveryFolder = dir.filePath(QStringLiteral("recovery"));
        prompts.inform = [this](QWidget*, const QString& text) { told << text; };
        // The save question is answered but not recorded, so asked holds only the questions put
        // through choose.
        prompts.askSave = [](QWidget*, const QString&) { return EditorPrompts::Answer::Discard; };
        // Reads choice through this at the time of the call, so a test can change the answer after
        // the prompts are set up.
        prompts.choose = [this](QWidget*, const QString& text, const QStringList&) {
            asked << text;
            return choice;
        };
    }
    QStringList recoveryFiles() {
        return QDir(prompts.recoveryFolder).entryList({QStringLiteral("*.json")}, QDir::Files);
    }
    QTemporaryDir dir;
    QString farePath;
    EditorPrompts prompts;
    QStringList told, asked;
    // Index of the answer: 0 restores the edits, 1 discards them, 2 puts the offer off, and -1
    // picks none of them.
    int choice = -1;
};

// The quit signals reach whichever window the test has.
EditorWindow* signalled = nullptr;

TEST_F(Recovery, ASignalKeepsTheEditsAndTheNextStartOffersThem) {
    // Static, so the handlers are installed once in the process even if the test is repeated. The
    // callback outlives each window and therefore goes through the global pointer instead of
    // capturing one.
    static const bool installed = QuitSignals::Install([] {
        if (signalled) signalled->quitOnSignal();
    });
    ASSERT_TRUE(installed);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QDir(prompts.recoveryFolder).removeRecursively();
        // Held by pointer so that the test decides when this run's window is gone, before the next
        // start is played.
        auto window = std::make_unique<EditorWindow>(prompts);
        window->show();
        ASSERT_TRUE(window->openFile(farePath));
        EXPECT_FALSE(window->writeRecovery()); // nothing unsaved: nothing written
        EXPECT_TRUE(recoveryFiles().isEmpty());
        ASSERT_TRUE(window->editor()->SetCellText(0, Doc::ReadingColumn, QStringLiteral("しはつ")));
        ASSERT_TRUE(
            window->editor()->SetCellText(1, Doc::NameColumn, QStringLiteral("終点🚌"))); // not savable yet
        // Copied before the signal, because the window no longer exists when the restored route is
        // compared with it.
        const RouteDocument edited = window->editor()->document();
        signalled = window.get();
        ::raise(signal);
        // qWaitFor goes on handling events for up to 5 seconds, so a quit that reaches the window
        // through the event loop can take place.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000)) << signal;
        // Cleared before the window is destroyed, so that the callback cannot reach a dead one.
        signalled = nullptr;
        EXPECT_TRUE(asked.isEmpty()); // nobody is there to answer
        ASSERT_EQ(recoveryFiles().size(), 1) << signal;
        window.reset();

        // The next start: while its run lives, a file is not offered; then it is.
        asked.clear();
        const QString name = QFileInfo(recoveryFiles()[0]).completeBaseName();
        {
            // The lock has the recovery file's base name: editor-1-1.json goes with
            // editor-1-1.lock. Holding it here plays a run that is still alive, and the end of the
            // block releases it before the offer that has to succeed.
            QLockFile live(QDir(prompts.recoveryFolder).filePath(name + QStringLiteral(".lock")));
            ASSERT_TRUE(live.tryLock(0));
            EditorWindow other(prompts);
            EXPECT_FALSE(other.offerRecovery());
            EXPECT_TRUE(asked.isEmpty());
        }
        choice = 0;
        EditorWindow next(prompts);
        ASSERT_TRUE(next.offerRecovery());
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("前回、保存しないで終わった編集があります。")));
        EXPECT_TRUE(asked[0].contains(QDir::toNativeSeparators(farePath)));
        EXPECT_TRUE(next.editor()->document() == edited);
        EXPECT_EQ(next.filePath(), QFileInfo(farePath).absoluteFilePath());
        EXPECT_TRUE(next.isWindowModified());
        // The restored edits are the new run's: its own file, the old one gone.
        ASSERT_EQ(recoveryFiles().size(), 1);
        // A new base name shows that the window wrote a file for its own run and did not take over
        // the old one.
        EXPECT_NE(QFileInfo(recoveryFiles()[0]).completeBaseName(), name);
        // Saved, they need no recovery.
        ASSERT_TRUE(next.editor()->SetCellText(1, Doc::NameColumn, QStringLiteral("終点")));
        ASSERT_TRUE(next.save());
        EXPECT_FALSE(next.isWindowModified());
        EXPECT_TRUE(recoveryFiles().isEmpty());
        asked.clear();
        choice = -1;
    }
}

TEST_F(Recovery, DiscardedOrPutOffAndTheNormalQuit) {
    for (int answer : {1, 2}) {
        QDir(prompts.recoveryFolder).removeRecursively();
        {
            // This window is destroyed at the end of the block without close(), so the file it
            // wrote is left behind as after an interrupted run.
            EditorWindow w(prompts);
            ASSERT_TRUE(w.openFile(farePath));
            ASSERT_TRUE(w.editor()->SetCellText(0, Doc::TicketColumn, QStringLiteral("1")));
            ASSERT_TRUE(w.writeRecovery());
        }
        choice = answer;
        EditorWindow next(prompts);
        // False for both answers, since neither brings edits back. Only the recovery file tells
        // them apart: 1 removes it, 2 leaves it.
        EXPECT_FALSE(next.offerRecovery());
        EXPECT_EQ(recoveryFiles().size(), answer == 1 ? 0 : 1) << answer; // 捨てる, あとで
        EXPECT_FALSE(next.isWindowModified());
    }
    // A window closed as a user closes it leaves no recovery behind.
    QDir(prompts.recoveryFolder).removeRecursively();
    EditorWindow w(prompts);
    w.show();
    ASSERT_TRUE(w.openFile(farePath));
    ASSERT_TRUE(w.editor()->SetCellText(0, Doc::TicketColumn, QStringLiteral("1")));
    ASSERT_TRUE(w.writeRecovery());
    ASSERT_EQ(recoveryFiles().size(), 1);
    EXPECT_TRUE(w.close()); // the question's Discard
    EXPECT_TRUE(recoveryFiles().isEmpty());
}

// The program itself: a signal while it asks about a recovery file ends it normally,
// and the file stays for the next start.
TEST_F(Recovery, TheProgramEndsOnASignalEvenWhileItAsks) {
    const QString data = dir.filePath(QStringLiteral("data"));
    // The program started below gets data as its XDG_DATA_HOME, so the file must lie where it
    // looks under that folder.
    const QString folder = data + QStringLiteral("/faravel/recovery");
    RouteRecovery r;
    r.doc = Awkward();
    r.path = farePath;
    r.written = QDateTime::currentDateTime();
    testsupport::WriteFile(folder + QStringLiteral("/editor-1-1.json"), r.Write());
    // The file is written once, before the loop. The second signal finds it only if the first run
    // has left it in place.
    for (int signal : {SIGTERM, SIGHUP}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program open its window and its question without a
        // display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        // Joins the error output to the normal one, so that readAll() below can show both when the
        // program does not end.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(FARAVEL_EDITOR_PATH), {});
        ASSERT_TRUE(p.waitForStarted());
        // False is the good result here: after 2 seconds the program is still running, waiting at
        // its question.
        EXPECT_FALSE(p.waitForFinished(2000)) << "it waits for an answer";
        // While it asks, the file is its: locked.
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/editor-1-1.lock"))) << signal;
        ::kill(static_cast<pid_t>(p.processId()), signal);
        const bool ended = p.waitForFinished(10000);
        // A program that ignored the signal is killed before the ASSERT leaves the test, so that
        // none is left running when the QProcess goes.
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        ASSERT_TRUE(ended) << signal << ": " << p.readAll().toStdString();
        // A process ended by the signal's default action would be reported as CrashExit.
        // NormalExit with code 0 shows that the program handled the signal and quit by itself.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(p.exitCode(), 0) << signal;
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/editor-1-1.json"))) << signal;
    }
}

} // namespace
