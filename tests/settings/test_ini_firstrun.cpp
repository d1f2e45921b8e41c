// The installed program's first run: the demo in place of the missing settings file.
#include "core/platform/InputFile.h"
#include "core/settings/DemoSettings.h"
#include "core/stepping/mdlRoute.h"
#include "support/TestWiring.h"
#include "test_ini_harness.h"
#include "ui/app/FirstRun.h"

#include <QDir>

namespace initest {
namespace {

// Checks when the demo settings and sample routes stand in for the settings file, and when they
// must not. The base fixture gives an empty settings folder; this one adds the samples folder and
// a route folder that does not exist yet. Each test arranges the disk, calls start(), which loads
// the settings, and then looks at the windows, the folders and the captured messages. The first
// test also quits and restarts, following the change from demo to stored file.
const QString Samples = QStringLiteral(FARAVEL_SAMPLES_DIR);

class FirstRunTest : public IniRun {
protected:
    QTemporaryDir data;
    // Only the path is built here, the folder is not created, so finding it after a start shows
    // that routes were copied.
    QString routes() const { return QDir(data.path()).filePath(QStringLiteral("faravel/routes")); }
    QStringList played;

    void SetUp() override {
        IniRun::SetUp();
        mdlIniIoEx::SetFirstRun(testsupport::Settings(), Samples, routes());
        // Set after IniRun::SetUp(), which installs a player that drops every call and would
        // otherwise replace this recorder.
        testsupport::Stub().playSound = [this](const QString& file, const QString&, bool, int) {
            played << file;
        };
    }
    void TearDown() override {
        mdlIniIoEx::SetFirstRun(testsupport::Settings(), QString(), QString());
        IniRun::TearDown();
    }
};

TEST_F(FirstRunTest, StartsOnTheDemoWithTheSamplesFilesAndCreatesNoSettingsFile) {
    start();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(QFileInfo::exists(path()));
    // The date is the one the base fixture's clock is fixed to, so the expected settings match
    // what the start builds.
    const IniFile::Settings demo =
        Demo::Settings(Samples, Demo::ArrivalIn(Samples), routes(), QDate(2024, 5, 6));
    EXPECT_EQ(board().cell(1)->DegitForeColor(), demo.Digit.cellColours[2]);
    EXPECT_EQ(board().cell(1)->BackColor(), 0x000000u);
    EXPECT_EQ(options().fareFolder(), QDir::toNativeSeparators(routes()));
    EXPECT_EQ(options().broadcastFolder(), QDir::toNativeSeparators(routes()));
    for (int n : {0, 1, 9})
        EXPECT_TRUE(platform::IsReadableFile(options().soundFile(n)))
            << n << " " << options().soundFile(n).toStdString();
    EXPECT_TRUE(options().userPanelFile(0).startsWith(Samples)) << options().userPanelFile(0).toStdString();
    EXPECT_EQ(options().ticketFixedDate(), QStringLiteral("2024/05/06"));

    // The routes are the user's copies: route 0 sets from there, with the demo's sound.
    for (const char* name : {"0.hy3", "0tp.csv", "1.hy3", "2tp.csv"})
        EXPECT_TRUE(QFileInfo(QDir(routes()).filePath(QLatin1String(name))).isWritable()) << name;
    EXPECT_FALSE(QFileInfo::exists(QDir(routes()).filePath(QStringLiteral("0.csv"))));
    ctl().Command1_Click(0);
    testsupport::RunDisplay(3000); // the lamp test
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    EXPECT_EQ(board().cell(1)->DisplayText().trimmed(), QStringLiteral("170"));
    ASSERT_FALSE(played.isEmpty());
    EXPECT_EQ(played.first(), options().soundFile(0));

    // The quit writes the user's file; the next run reads it and is no first run.
    quit();
    ASSERT_TRUE(QFileInfo::exists(path()));
    const QByteArray first = ReadAll(path());
    // A second first run would copy this route back, so its absence after the restart proves that
    // the stored file was used instead.
    QFile::remove(QDir(routes()).filePath(QStringLiteral("1.hy3")));
    restart();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(routes()).filePath(QStringLiteral("1.hy3"))));
    EXPECT_EQ(board().cell(1)->DegitForeColor(), demo.Digit.cellColours[2]);
    quit();
    EXPECT_EQ(ReadAll(path()), first);
}

TEST_F(FirstRunTest, NeverCopiesOverAUsersRoutes) {
    ASSERT_TRUE(QDir().mkpath(routes()));
    QFile mine(QDir(routes()).filePath(QStringLiteral("0.hy3")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    // The link's target does not exist, so QFileInfo::exists() reports false for it although the
    // name is taken. The copy has to leave such a link alone too, while still filling in names
    // that are free, such as 1.hy3.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/nonexistent"), QDir(routes()).filePath(QStringLiteral("0tp.csv"))));

    start();
    EXPECT_EQ(ReadAll(mine.fileName()), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo(QDir(routes()).filePath(QStringLiteral("0tp.csv"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(QDir(routes()).filePath(QStringLiteral("1.hy3"))));
}

TEST_F(FirstRunTest, AFileThereIsNoFirstRunEvenWhenRefused) {
    // Two bytes are too few to load, yet the file's presence alone rules out the demo: one error,
    // no routes, and the default colour.
    QFile bad(path());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("xx");
    bad.close();
    start();
    EXPECT_EQ(errors().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(routes()));
    EXPECT_EQ(board().cell(1)->BackColor(), IniFile::DegitInfo().cellColours[0]);
}

} // namespace
} // namespace initest
