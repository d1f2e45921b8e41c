// Settings files that cannot be read or written: one message in the stored layout,
// the previous file kept, the start-up state where nothing was applied.
#include "support/FullDisk.h"
#include "support/TestWiring.h"
#include "test_ini_harness.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/settings/frmOptionControls.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace initest;

namespace {

const QString PastEnd = QStringLiteral("エラー Code:62\r\n内容:ファイルにこれ以上データがありません。");
const QString AccessError = QStringLiteral("エラー Code:75\r\n内容:パス/ファイル アクセス エラーです。");

} // namespace

TEST_F(IniRun, AFileTheLoadCannotUseIsReportedAndNothingOfItApplied) {
    start();
    const QStringList startUp = Snapshot();
    options().controls().Check1->setChecked(false);
    ctl().HScroll1[0]->setValue(500);
    quit();
    const QByteArray good = ReadAll(path());
    ASSERT_EQ(good.size(), 558);

    const struct {
        const char* what;
        std::function<void(const QString&)> put;
        QString message;
    } cases[] = {
        {"empty", [](const QString& p) { testsupport::WriteFile(p, QByteArray()); }, PastEnd},
        {"cut in the sounds", [&](const QString& p) { testsupport::WriteFile(p, good.left(120)); }, PastEnd},
        {"one byte short", [&](const QString& p) { testsupport::WriteFile(p, good.chopped(1)); }, PastEnd},
        {"a text count past the end",
         [&](const QString& p) { testsupport::WriteFile(p, good.left(2) + Le16(0xFFFF)); }, PastEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path());
        QDir(path()).removeRecursively();
        c.put(path());
        const QByteArray before = ReadAll(path());
        restart();
        ASSERT_EQ(messages.messages().size(), 1u);
        const platform::MsgRequest& m = messages.messages()[0];
        // The file is there, so the message says where it will be kept.
        const QString kept =
            QStringLiteral("\r\n読み込めなかった設定ファイルは、終了時に「%1.bak」として残します。")
                .arg(QFileInfo(path()).fileName());
        EXPECT_EQ(m.text.toStdString(), (c.message + kept).toStdString());
        EXPECT_EQ(m.title, QStringLiteral("FaravelVer4"));
        EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(Snapshot().join(u'\n').toStdString(), startUp.join(u'\n').toStdString());
        EXPECT_TRUE(options().controls().Check1->isChecked());
        EXPECT_EQ(ReadAll(path()), before);
    }
}

TEST_F(IniRun, ARefusedFileIsKeptAsBakBeforeTheSaveReplacesIt) {
    start();
    options().controls().txtSelectSound[0]->setText(QStringLiteral("/home/bus/発車.wav"));
    quit();
    const QByteArray good = ReadAll(path());
    const QString bak = path() + QStringLiteral(".bak");

    // One byte short: refused at start-up, moved aside at quit, the new file written.
    const QByteArray first = good.chopped(1);
    testsupport::WriteFile(path(), first);
    restart();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].startsWith(PastEnd));
    EXPECT_TRUE(errors()[0].endsWith(QFileInfo(bak).fileName() + QStringLiteral("」として残します。")));
    messages.clear();
    quit();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(ReadAll(bak), first);
    EXPECT_EQ(ReadAll(path()).size(), 558); // the defaults: nothing of the refused file was applied

    // A file that loads leaves the backup alone; the next refused one replaces it.
    restart();
    quit();
    EXPECT_EQ(ReadAll(bak), first);
    const QByteArray second = good.left(100);
    testsupport::WriteFile(path(), second);
    restart();
    quit();
    EXPECT_EQ(ReadAll(bak), second);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // Where no backup can be made the refused file is not written over.
    testsupport::WriteFile(path(), first);
    QFile::remove(bak);
    QDir().mkpath(bak);
    restart();
    messages.clear();
    quit();
    EXPECT_EQ(errors(), QStringList{AccessError});
    EXPECT_EQ(ReadAll(path()), first);
    QDir(bak).removeRecursively();
}

TEST_F(IniRun, AStoredTextNotChangedIsWrittenBackAsItsOwnBytes) {
    start();
    quit();
    // 0xFF decodes to nothing in code page 932; 0xEEE0 is the other code of 髙.
    const QByteArray odd = QByteArray("/snd/\xFF") + QByteArray::fromHex("EEE0") + ".wav";
    QByteArray f = ReadAll(path());
    // txtSelectSound(0) is the first text of the sound block: after 2 folder texts, the
    // panel's 34 bytes and 3 texts, the digits' 32 and the strip's 22 bytes.
    const qsizetype at = 2 + 2 + 34 + 2 * 3 + 32 + 22;
    ASSERT_EQ(f.mid(at, 2), Le16(0));
    f.replace(at, 2, Le16(static_cast<int>(odd.size())) + odd);
    testsupport::WriteFile(path(), f);

    restart();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(options().controls().txtSelectSound[0]->text().contains(QChar(0xFFFD)));
    options().controls().Check1->setChecked(false); // another change is saved with it
    quit();
    EXPECT_TRUE(errors().isEmpty());
    const QByteArray saved = ReadAll(path());
    EXPECT_EQ(saved.mid(at, 2 + odd.size()), Le16(static_cast<int>(odd.size())) + odd);
    EXPECT_EQ(IniFile::Read(saved).settings.Panel.labelsShown, 0);

    // Once the user types over it, the new text is stored as any other.
    restart();
    options().controls().txtSelectSound[0]->setText(QStringLiteral("/snd/髙.wav"));
    quit();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(ReadAll(path()).mid(at, 13), Le16(11) + QByteArray("/snd/\xFB\xFC.wav"));
}

TEST_F(IniRun, AFolderOrFifoInTheFilesPlaceIsNoFileAndIsNeverOpened) {
    start();
    const QStringList startUp = Snapshot();
    const struct {
        const char* what;
        std::function<void(const QString&)> put;
    } cases[] = {
        {"a folder", [](const QString& p) { QDir().mkpath(p); }},
        {"a FIFO, which would wait for a writer for ever",
         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0644), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path());
        QDir(path()).removeRecursively();
        c.put(path());
        restart();
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(Snapshot().join(u'\n').toStdString(), startUp.join(u'\n').toStdString());
        // Nor does the save open it: it cannot replace what is no file.
        ended = 0;
        quit();
        EXPECT_EQ(errors(), QStringList{AccessError});
        EXPECT_EQ(ended, 1);
    }
    QFile::remove(path());
}

TEST_F(IniRun, OddValuesInACompleteFileLoadWithoutHarm) {
    start();
    quit();
    QByteArray f = ReadAll(path());
    ASSERT_EQ(f.size(), 558);
    // Offsets in a file whose texts are all empty but the date.
    f.replace(4, 2, Le16(5));           // Check1: neither 0 nor 1 counts as off
    f.replace(84, 2, Le16(99));         // Combo3: no such entry, so none is chosen
    f.replace(76, 4, Le32(0x80000005)); // Command9(0) with a top byte: the button keeps the colour
    f.replace(158, 2, Le16(7));         // HiddenFrame: no such frame, nothing is switched
    f.replace(160, 4, Le32(99999));     // HScroll1(0): beyond the bar's end
    testsupport::WriteFile(path(), f);

    restart();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(options().controls().Check1->isChecked());
    EXPECT_FALSE(options().controls().Frame3->isEnabledTo(&options())); // the handler ran as for a click
    EXPECT_EQ(options().controls().Combo3->currentIndex(), -1);
    EXPECT_EQ(options().controls().Command9[0]->BackColor(), 0x000005u);
    EXPECT_EQ(ctl().HiddenFrame, 7);
    EXPECT_EQ(frontFrame(), 1);
    EXPECT_EQ(ctl().HScroll1[0]->value(), 2000);
    EXPECT_EQ(board().strip()->Speed(), 2000);
}

TEST_F(IniRun, ASaveThatCannotWriteKeepsThePreviousFileAndTheQuitGoesOn) {
    start();
    quit();
    const QByteArray previous = ReadAll(path());
    ASSERT_FALSE(previous.isEmpty());

    // Marked read-only.
    restart();
    options().controls().Check1->setChecked(false);
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ended = 0;
    quit();
    EXPECT_EQ(errors(), QStringList{AccessError});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ReadAll(path()), previous);
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A text code page 932 cannot hold: the save refuses rather than drop the character.
    restart();
    options().controls().txtSelectSound[0]->setText(QStringLiteral("/home/bus/café.wav"));
    ended = 0;
    quit();
    EXPECT_EQ(errors(), QStringList{QStringLiteral(
                            "エラー Code:5\r\n内容:「é」は設定ファイルに保存できない文字です（項目：系統設定"
                            "時のサウンド）。設定は保存されず、前回の設定ファイルがそのまま残ります。")});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ReadAll(path()), previous);

    // The folder is gone.
    restart();
    mdlIniIoEx::SetFolder(testsupport::Settings(), dir.filePath(QStringLiteral("gone")));
    ended = 0;
    quit();
    EXPECT_EQ(errors(), QStringList{QStringLiteral("エラー Code:76\r\n内容:パスが見つかりません。")});
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
}

TEST_F(IniRun, ASaveOntoAFullDiskSaysSoAndKeepsThePreviousFile) {
    testsupport::FullDisk disk;
    if (!disk.ready()) GTEST_SKIP() << disk.reason().toStdString();
    mdlIniIoEx::SetFolder(testsupport::Settings(), disk.filePath(QString()));
    start();
    options().controls().txtSelectSound[0]->setText(QStringLiteral("/home/bus/系統設定.wav"));
    quit();
    const QByteArray previous = ReadAll(path());
    ASSERT_GT(previous.size(), 558);

    disk.fill();
    restart();
    options().controls().Check1->setChecked(false);
    options().controls().txtSelectSound[0]->setText(QString(300, u'長'));
    ended = 0;
    quit();
    EXPECT_EQ(errors(),
              QStringList{QStringLiteral("エラー Code:61\r\n内容:ディスクの空き容量が不足しています。")});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ReadAll(path()), previous);
    EXPECT_EQ(disk.entries(), QStringList{QFileInfo(path()).fileName()});
}

TEST_F(IniRun, AStoredPluginThatNoLongerLoadsIsIgnoredSilently) {
    start();
    options().controls().chkUseSeiriPrev->setChecked(true);
    options().controls().txtSeiriPlgDir->setText(dir.filePath(QStringLiteral("消えた.4SP")));
    quit();
    restart();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(options().controls().txtSeiriPlgDir->text(), dir.filePath(QStringLiteral("消えた.4SP")));
    EXPECT_EQ(options().controls().List1->count(), 0);
    EXPECT_FALSE(options().controls().Frame10->isHidden()); // the check box's handler showed the frames
}

// A save of the settings killed before its rename left a hidden temporary: the next
// start's load removes it once its process is gone.
TEST_F(IniRun, TheLoadRemovesWhatAKilledSaveLeft) {
    start();
    quit();
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const QFileInfo file(path());
    const QString stale = file.dir().filePath("." + file.fileName() + "." + QString::number(gone) + ".0.tmp");
    const QString living = file.dir().filePath("." + file.fileName() + ".1.0.tmp");
    testsupport::WriteFile(stale, "half a settings file");
    testsupport::WriteFile(living, "another program's save");
    restart();
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(living));
    QFile::remove(living);
}
