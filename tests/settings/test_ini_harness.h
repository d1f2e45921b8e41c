// Board, options window and control panel started as the application starts them,
// with the settings file in a temporary folder.
#pragma once

#include "core/sound/mdlSndAPI.h"
#include "support/TestSupport.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/app/mdlIniIoEx.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/controls/Kz_Degit.h"
#include "ui/settings/ColorButton.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/stepping/PanelWidgets.h"
#include "ui/stepping/frmCtl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace initest {

using testsupport::Le16;
using testsupport::Le32;
// Runs the real windows against a settings file in a temporary folder, so that a test can start,
// change controls, quit and start again, then compare states. SetUp() redirects the settings
// folder, fixes the clock and hooks in the real load, save and control panel; these sit in objects
// shared between tests, so TearDown() has to undo them. start() loads, quit() saves, and restart()
// drops the windows so that only the file carries values over. Snapshot() and errors() turn the
// outcome into comparable text.
inline QByteArray text(const QByteArray& cp932) {
    // The count is of encoded bytes, not characters: "/snd/髙.wav" has 10 characters but counts 11,
    // as 髙 takes two bytes.
    return Le16(static_cast<int>(cp932.size())) + cp932;
}

// A file that is missing or cannot be opened gives the same empty array as an empty file, so tests
// that care must check for existence separately.
inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class IniRun : public ::testing::Test {
protected:
    QTemporaryDir dir;
    testsupport::MessageCapture messages{platform::MsgResult::Yes};
    // Counts requests to end the application; tests that check it set it to 0 just before quit().
    int ended = 0;
    QString previousFolder;
    testsupport::StubHost::NowFn previousNow;

    void SetUp() override {
        previousFolder = mdlIniIoEx::SetFolder(testsupport::Settings(), dir.path());
        // With a fixed clock, text made from today's date is the same in every run and can be
        // compared with a literal such as 2024/05/06.
        previousNow = std::exchange(testsupport::Stub().now,
                                    [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); });
        testsupport::Stub().playSound = [](const QString&, const QString&, bool, int) {};
        testsupport::Stub().closeSounds = [] {};
        // The request is only counted, so the test process lives on and can look at the file after
        // a quit.
        testsupport::Stub().endApplication = [this] { ++ended; };
        testsupport::Wiring().showControlPanel = testsupport::Wiring().ShowRealPanel();
        testsupport::Wiring().loadSettings = testsupport::Wiring().RealLoadSettings();
        testsupport::Wiring().saveSettings = testsupport::Wiring().RealSaveSettings();
        // The custom colours belong to the shared settings, not to a window, so destroying the
        // windows would not reset them.
        testsupport::Settings().CustomColors = {};
    }
    void TearDown() override {
        // The windows go first, while the folder, clock and hooks they were started with are still
        // in place.
        testsupport::Wiring().DestroyAll();
        testsupport::Wiring().showControlPanel = nullptr;
        testsupport::Wiring().loadSettings = nullptr;
        testsupport::Wiring().saveSettings = nullptr;
        // The handler captures this fixture, which is about to be destroyed, so it must not stay
        // behind in the shared stub.
        testsupport::Stub().endApplication = nullptr;
        testsupport::Settings().CustomColors = {};
        mdlIniIoEx::SetFolder(testsupport::Settings(), previousFolder);
        testsupport::Stub().now = previousNow;
    }

    // The application's start: the board's load handler ends by reading the file.
    void start() {
        testsupport::Wiring().Start();
        testsupport::Wiring().Board().show();
        testsupport::Wiring().Ctl().raise();
    }
    // Quit from the control panel, answering Yes.
    void quit() {
        messages.answer = platform::MsgResult::Yes;
        // The unload must be accepted even where the save fails. A failed ASSERT leaves only
        // quit(), not the calling test, which runs on.
        ASSERT_TRUE(testsupport::Wiring().Ctl().Form_QueryUnload());
    }
    // A new run: fresh windows, nothing kept but the file.
    void restart() {
        // Messages are cleared after the old windows are gone and before the new start, so what is
        // captured afterwards comes from this start and its load.
        testsupport::Wiring().DestroyAll();
        testsupport::Settings().CustomColors = {};
        messages.clear();
        start();
    }
    QString path() const { return mdlIniIoEx::IniFilePath(testsupport::Settings()); }
    // Message texts other than the quit question.
    QStringList errors() const {
        // Told apart by the buttons alone: any message with just an OK button counts, whatever its
        // text.
        QStringList out;
        for (const platform::MsgRequest& m : messages.messages())
            if (m.buttons == platform::MsgButtons::Ok) out << m.text;
        return out;
    }

    Form1& board() { return testsupport::Wiring().Board(); }
    frmOption& options() { return testsupport::Wiring().Options(); }
    frmCtl& ctl() { return testsupport::Wiring().Ctl(); }

    // The input frame in front: the one the point in the middle of the frames belongs to.
    int frontFrame() {
        // childAt() gives the innermost visible widget at the point, perhaps a control inside a
        // frame, so the loop climbs the parents until it meets one of the two frames. The result
        // is -1 when neither is met.
        QWidget* w = ctl().childAt(ctl().Frame1[0]->geometry().center());
        for (; w; w = w->parentWidget())
            for (int i = 0; i < 2; ++i)
                if (w == ctl().Frame1[static_cast<size_t>(i)]) return i;
        return -1;
    }

    // Every stored control read straight from the windows, one line each.
    QStringList Snapshot() {
        QStringList s;
        frmOption& o = options();
        auto check = [&](const char* n, QAbstractButton* b) {
            s << QStringLiteral("%1=%2").arg(n).arg(b->isChecked());
        };
        auto list = [&](const char* n, QComboBox* c) {
            s << QStringLiteral("%1=%2").arg(n).arg(c->currentIndex());
        };
        auto colour = [&](const char* n, ColorButton* b) {
            // Six places in hex, padded with spaces: 0x000005 becomes five spaces and a 5.
            s << QStringLiteral("%1=%2").arg(n).arg(b->BackColor(), 6, 16);
        };
        // Both values go in with one arg() call, so a percent sign followed by a digit in a stored
        // path is not taken for a placeholder.
        auto line = [&](const char* n, const QString& t) { s << QStringLiteral("%1=%2").arg(n, t); };
        for (int i = 0; i < 2; ++i)
            line("Text2", o.controls().Text2[static_cast<size_t>(i)]->text());
        check("Check1", o.controls().Check1);
        for (ColorButton* b : o.controls().Command5)
            colour("Command5", b);
        list("Combo2", o.controls().Combo2);
        check("Check2", o.controls().Check2);
        for (int i = 0; i < 8; ++i)
            check(qPrintable(QStringLiteral("Option3(%1)").arg(i)),
                  o.controls().Option3[static_cast<size_t>(i)]);
        for (QLineEdit* t : o.controls().txtSelectPanel)
            line("txtSelectPanel", t->text());
        for (ColorButton* b : o.controls().Command8)
            colour("Command8", b);
        for (int i = 0; i < 5; ++i) {
            check(qPrintable(QStringLiteral("Check3(%1)").arg(i)),
                  o.controls().Check3[static_cast<size_t>(i)]);
            list(qPrintable(QStringLiteral("Combo4(%1)").arg(i)),
                 o.controls().Combo4[static_cast<size_t>(i)]);
        }
        for (ColorButton* b : o.controls().Command9)
            colour("Command9", b);
        list("Combo3", o.controls().Combo3);
        check("Check4", o.controls().Check4);
        list("Combo6", o.controls().Combo6);
        list("Combo5", o.controls().Combo5);
        check("Check5", o.controls().Check5);
        for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
            line(qPrintable(QStringLiteral("txtSelectSound(%1)").arg(i)),
                 o.controls().txtSelectSound[static_cast<size_t>(i)]->text());
        for (int i = 0; i < 4; ++i)
            check(qPrintable(QStringLiteral("Option2(%1)").arg(i)),
                  o.controls().Option2[static_cast<size_t>(i)]);
        for (int i = 0; i < 2; ++i) {
            check(qPrintable(QStringLiteral("Option6(%1)").arg(i)),
                  o.controls().Option6[static_cast<size_t>(i)]);
            check(qPrintable(QStringLiteral("Option7(%1)").arg(i)),
                  o.controls().Option7[static_cast<size_t>(i)]);
        }
        list("Combo1", o.controls().Combo1);
        check("chkUseSeiriPrev", o.controls().chkUseSeiriPrev);
        line("txtSeiriPlgDir", o.controls().txtSeiriPlgDir->text());
        for (int i = 0; i < 3; ++i)
            check(qPrintable(QStringLiteral("Option4(%1)").arg(i)),
                  o.controls().Option4[static_cast<size_t>(i)]);
        line("Label10", o.controls().Label10->text());

        frmCtl& c = ctl();
        // The stored number and the frame really in front are both recorded because they can
        // differ: a loaded 7 stays in HiddenFrame while frame 1 remains in front.
        line("HiddenFrame", QString::number(c.HiddenFrame));
        line("front frame", QString::number(frontFrame()));
        line("HScroll1(0)", QString::number(c.HScroll1[0]->value()));
        line("HScroll1(1)", QString::number(c.HScroll1[1]->value()));
        check("ctl Check2", c.Check2);
        check("ctl Check4", c.Check4);
        line("ctl width", QString::number(c.width())); // the preview pane opens with Check4
        line("ctl pos", QStringLiteral("%1,%2").arg(c.x()).arg(c.y()));
        line("board pos", QStringLiteral("%1,%2").arg(board().x()).arg(board().y()));
        for (int i = 0; i < 17; ++i)
            line(qPrintable(QStringLiteral("CustomColors(%1)").arg(i)),
                 QString::number(testsupport::Settings().CustomColors[static_cast<size_t>(i)], 16));
        // Cells are numbered from 1. Reading them from the board shows whether the settings
        // reached the display and not only the options window.
        for (int k = 1; k <= 50; ++k) {
            const BoardCell* d = board().cell(k);
            line(qPrintable(QStringLiteral("Degit(%1)").arg(k)),
                 QStringLiteral("%1 %2 %3").arg(d->Shift()).arg(d->ZeroMode()).arg(d->FillZero()));
        }
        return s;
    }
};

} // namespace initest
