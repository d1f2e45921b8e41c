// The display settings as a user reaches them: the board's right-click menu, their window,
// the command line and their file beside the settings file.
#include "core/settings/DisplaySettings.h"
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "ui/app/BoardMenu.h"
#include "ui/app/CommandLine.h"
#include "ui/app/DisplayFile.h"
#include "ui/app/mdlIniIoEx.h"
#include "ui/settings/DisplaySettingsWindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives one set of display settings from each place that can change it and checks that the others
// follow. The menu, the window and F11 write to the session's DisplaySettings, and the tests read
// the effect from the board's view. The file test saves and loads the same settings in a temporary
// folder and compares raw bytes, where a file that cannot be opened reads as "(none)". The last
// test stops at the parser and needs no windows.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The settings folder is moved to a temporary one for the length of a test. The settings
// themselves belong to the session, so they are reset as well.
class Display : public testsupport::AppWindows {
protected:
    QTemporaryDir dir;
    QString previousFolder;
    void SetUp() override {
        // Comes before StartWindows, so that the windows start with the temporary folder and not
        // the one in use before.
        previousFolder = mdlIniIoEx::SetFolder(testsupport::Settings(), dir.path());
        StartWindows();
    }
    void TearDown() override {
        // The windows close while the temporary folder is still set, so anything written on
        // closing lands there.
        CloseWindows();
        mdlIniIoEx::SetFolder(testsupport::Settings(), previousFolder);
        display().resetAll(); // the session outlives the test
        // Reading empty bytes takes the place of the file a test loaded last, which may have been
        // one that was refused.
        display().read({});
    }
    DisplaySettings& display() { return forms().Display(); }
    static Forms& forms() { return testsupport::Wiring(); }
    // Finds an item by its exact text. Some texts change with the state, as the panel's item does
    // between hiding and showing, so a lookup also checks what the menu believes.
    static QAction* item(QMenu* menu, const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no menu item " << qPrintable(text);
        return nullptr;
    }
};

TEST_F(Display, TheBoardsMenuSetsTheSizeFullScreenAndThePanel) {
    QMenu* menu = BoardMenu::Make(forms(), &board());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
    // Compares the whole list, so the order counts too; separators were left out above.
    EXPECT_EQ(texts, (QStringList{"等倍（1 倍）", "2 倍", "3 倍", "4 倍", "画面に合わせる", "全画面表示",
                                  "集中操作盤を隠す", "表示の設定..."}));
    EXPECT_TRUE(item(menu, QStringLiteral("等倍（1 倍）"))->isChecked());
    item(menu, QStringLiteral("3 倍"))->trigger();
    EXPECT_EQ(board().view().scale, 3);
    item(menu, QStringLiteral("画面に合わせる"))->trigger();
    EXPECT_TRUE(board().view().fit);
    item(menu, QStringLiteral("2 倍"))->trigger(); // a size of its own ends the fit
    // Choosing 2 leaves no trace of the 3 or the fit before it: scale 2, no fit, no full screen,
    // black around the board.
    EXPECT_EQ(board().view(), (Form1::View{2, false, false, Qt::black}));
    item(menu, QStringLiteral("全画面表示"))->trigger();
    EXPECT_TRUE(board().view().fullScreen);
    item(menu, QStringLiteral("集中操作盤を隠す"))->trigger();
    EXPECT_FALSE(ctl().isVisible());
    delete menu;

    menu = BoardMenu::Make(forms(), &board()); // made anew each time: it shows what is
    EXPECT_TRUE(item(menu, QStringLiteral("2 倍"))->isChecked());
    EXPECT_TRUE(item(menu, QStringLiteral("全画面表示"))->isChecked());
    item(menu, QStringLiteral("集中操作盤を表示"))->trigger();
    EXPECT_TRUE(ctl().isVisible());
    item(menu, QStringLiteral("表示の設定..."))->trigger();
    delete menu;
    ASSERT_TRUE(forms().ShowDisplayWindow().isVisible());

    // F11 on either window, as the panel's other keys.
    for (QWidget* to : {static_cast<QWidget*>(&board()), static_cast<QWidget*>(&ctl())}) {
        QTest::keyClick(to, Qt::Key_F11);
        EXPECT_FALSE(board().view().fullScreen);
        QTest::keyClick(to, Qt::Key_F11);
        EXPECT_TRUE(board().view().fullScreen);
    }
}

TEST_F(Display, TheWindowAppliesAtOnceAndFollowsChangesMadeElsewhere) {
    DisplaySettingsWindow& w = forms().ShowDisplayWindow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("表示の設定"));
    auto* scale = qobject_cast<QSpinBox*>(w.control(QStringLiteral("board/scale")));
    auto* fit = qobject_cast<QCheckBox*>(w.control(QStringLiteral("board/fit")));
    auto* background = qobject_cast<QLineEdit*>(w.control(QStringLiteral("board/background")));
    // A control that is missing or of another type comes out of the cast as null and stops the
    // test here.
    ASSERT_TRUE(scale && fit && background);
    scale->setValue(4);
    EXPECT_EQ(board().view().scale, 4);
    fit->click();
    EXPECT_TRUE(board().view().fit);

    // Typed and ended with Return, which presses no button (the swatch would open the picker).
    int picked = 0;
    // Takes the place of the colour picker, which would wait for a user. It counts its calls and
    // answers with a colour; the value carries blue in its high byte and red in its low one, so
    // 0x00FF0000 must appear as #0000FF.
    testsupport::Stub().chooseColor = [&](QWidget*, uint32_t& c, std::array<uint32_t, 17>&) {
        ++picked;
        c = 0x00FF0000; // blue
        return 1;
    };
    background->setText(QStringLiteral("#00ff00"));
    QTest::keyClick(background, Qt::Key_Return);
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(board().view().background, QColor(0, 255, 0));
    background->setText(QStringLiteral("green")); // refused: the field shows the colour in use
    // setText does not send this signal, so the end of typing is signalled by hand.
    emit background->editingFinished();
    // The colour typed as "#00ff00" comes back in capitals, as the field shows the stored value
    // and not the text typed.
    EXPECT_EQ(background->text(), QStringLiteral("#00FF00"));
    EXPECT_EQ(board().view().background, QColor(0, 255, 0));
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->accessibleName() == QStringLiteral("周りの色")) b->click(); // the picker
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(background->text(), QStringLiteral("#0000FF"));
    // The stub captures a local by reference, so it is removed before the test returns.
    testsupport::Stub().chooseColor = nullptr;

    // Changes the setting past the window, whose field must follow by itself.
    display().set(u"board/scale", QStringLiteral("2")); // the board's menu, F11 ...
    EXPECT_EQ(scale->value(), 2);
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("既定に戻す")) b->click();
    // The button resets every value seen here, the scale, the fit and the background, to those of
    // a fresh View.
    EXPECT_EQ(board().view(), Form1::View{});
    EXPECT_EQ(scale->value(), 1);
    EXPECT_FALSE(fit->isChecked());
    EXPECT_EQ(background->text(), QStringLiteral("#000000"));
}

TEST_F(Display, TheFileLiesBesideTheSettingsFileAndLosesNothing) {
    const QString path = DisplayFile::Path(testsupport::Settings());
    const QFileInfo ini(mdlIniIoEx::IniFilePath(testsupport::Settings())); // faravel.in4 for the program
    EXPECT_EQ(QFileInfo(path).dir(), QDir(dir.path()));
    // completeBaseName drops the last ending alone: faravel.in4 gives faravel-display.ini.
    EXPECT_EQ(QFileInfo(path).fileName(), ini.completeBaseName() + QStringLiteral("-display.ini"));
    // The first save writes every option; one with nothing changed writes nothing, so an
    // edit made while the program ran is not written over.
    display().set(u"board/scale", QStringLiteral("2"));
    DisplayFile::Save(testsupport::Stub(), testsupport::Settings(), display());
    ASSERT_TRUE(QFile::exists(path));
    // A second object reads the file, so the 2 must come from the disk and not from memory.
    DisplaySettings again;
    EXPECT_TRUE(again.read(bytesOf(path)).isEmpty());
    EXPECT_EQ(again.whole(u"board/scale"), 2);
    // Plays the part of a user editing the file meanwhile. The settings in memory still say 2, yet
    // the save must leave the 3 alone.
    testsupport::WriteFile(path, "[board]\nscale=3\n");
    DisplayFile::Save(testsupport::Stub(), testsupport::Settings(), display());
    EXPECT_EQ(bytesOf(path), QByteArray("[board]\nscale=3\n"));

    // A file that is not one is kept aside at the save, not written over.
    const QByteArray notUtf8("[board]\nscale=3\n\x95\x5C\n");
    testsupport::WriteFile(path, notUtf8);
    DisplayFile::Load(testsupport::Settings(), display());
    EXPECT_EQ(board().view().scale, 1);
    DisplayFile::Save(testsupport::Stub(), testsupport::Settings(), display());
    EXPECT_EQ(bytesOf(path + QStringLiteral(".bak")), notUtf8);
    // The save left two files: the old bytes under .bak and a new one that reads without complaint
    // and holds scale 1.
    again.read(bytesOf(path));
    EXPECT_FALSE(again.refused());
    EXPECT_EQ(again.whole(u"board/scale"), 1);
}

TEST(DisplayCommandLine, OptionsSetThisRunsValues) {
    const auto parse = [](QStringList args) {
        args.prepend(QStringLiteral("faravel"));
        return CommandLine::Parse(args);
    };
    using Pairs = std::vector<std::pair<QString, QString>>;
    const CommandLine::Result r = parse({"--scale", "3", "--fullscreen", "--background=#00ff00", "--fit"});
    EXPECT_FALSE(r.exit) << qPrintable(r.err);
    // The pairs come in a fixed order, not the order typed: --fit was last and stands second.
    // Switches become "true", and the colour is put in capitals.
    EXPECT_EQ(r.display, (Pairs{{"board/scale", "3"},
                                {"board/fit", "true"},
                                {"board/fullscreen", "true"},
                                {"board/background", "#00FF00"}}));
    // 5 is just past the largest scale, and "2x" shows that a number with something after it is
    // refused rather than cut short.
    const struct {
        QStringList args;
        const char* message;
    } refused[] = {
        {{"--scale", "5"}, "--scale: '5' is not a whole number from 1 to 4."},
        {{"--scale", "2x"}, "--scale: '2x' is not a whole number from 1 to 4."},
        {{"--background", "green"}, "--background: 'green' is not a colour written #RRGGBB."},
    };
    for (const auto& c : refused) {
        const CommandLine::Result bad = parse(c.args);
        EXPECT_EQ(bad.exitCode, CommandLine::UsageError) << qPrintable(c.args.join(u' '));
        EXPECT_TRUE(bad.err.contains(QLatin1String(c.message))) << qPrintable(bad.err);
    }
}

} // namespace
