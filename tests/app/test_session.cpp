// Two sessions side by side, each with its own windows: nothing one route set or step
// changes may reach the other's route, tape or board (state kept anywhere but in the
// session would).
#include "core/session/Session.h"
#include "support/TestSupport.h"
#include "ui/app/Forms.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/sound/mdlKz_Tape.h"
#include "ui/stepping/frmCtl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The application's windows without the settings file or a speech engine.
class QuietForms : public Forms {
public:
    using Forms::Forms;
    void LoadSettings() override {}
    void SaveSettings() override {}
    bool InitSpeechEngine() override { return false; }
};

TEST(Session, TwoSessionsKeepTheirOwnRouteTapeAndBoard) {
    testsupport::MessageCapture messages;
    Session a, b;
    QuietForms fa(a, testsupport::Stub()), fb(b, testsupport::Stub());
    for (Forms* f : {static_cast<Forms*>(&fa), static_cast<Forms*>(&fb)}) {
        f->Start();
        f->Board().show();
        for (QLineEdit* folder : f->Options().controls().Text2)
            folder->setText(QStringLiteral(FARAVEL_SAMPLES_DIR));
    }
    fa.Ctl().SetRoute(QStringLiteral("00000"), QStringLiteral("003"));
    fb.Ctl().SetRoute(QStringLiteral("00001"), QStringLiteral("001"));
    testsupport::RunDisplay(3000); // both lamp tests
    fa.Ctl().Command2_Click(1);
    testsupport::RunDisplay(0);
    ASSERT_TRUE(messages.messages().empty()) << qPrintable(messages.texts().join(u'\n'));

    EXPECT_EQ(a.route.RouteNo, QStringLiteral("00000"));
    EXPECT_EQ(a.route.CurStop, 3);
    EXPECT_EQ(b.route.RouteNo, QStringLiteral("00001"));
    EXPECT_EQ(b.route.CurStop, 0);
    EXPECT_NE(a.route.StopTable[1].StopName, b.route.StopTable[1].StopName);
    // Each route brought its own announcements.
    ASSERT_GT(mdlKz_Tape::GetTapeCount(a.tape), 0);
    ASSERT_GT(mdlKz_Tape::GetTapeCount(b.tape), 0);
    EXPECT_NE(a.tape.TapeRecords[1].Text, b.tape.TapeRecords[1].Text);

    // Each board shows its own session's stop.
    EXPECT_EQ(fa.Board().strip()->Text(), a.route.StopTable[4].StopName);
    EXPECT_EQ(fb.Board().strip()->Text(), b.route.StopTable[1].StopName);
    EXPECT_EQ(fb.Board().cell(1)->DisplayText(), QString::number(b.route.StopTable[1].Cols[1]));
    EXPECT_EQ(fa.Board().cell(1)->DisplayText(), QString()); // below route 0's section 3
}

// A change of the options of one session shows on its own board only.
TEST(Session, AnOptionsWindowsLookReachesItsOwnBoard) {
    Session a, b;
    QuietForms fa(a, testsupport::Stub()), fb(b, testsupport::Stub());
    fa.Start();
    fb.Start();
    const bool before = fb.Board().label(1)->isHidden();
    fa.Options().controls().Check1->setChecked(false); // the ticket-number labels off
    fa.Options().SetProp();
    EXPECT_TRUE(fa.Board().label(1)->isHidden());
    EXPECT_EQ(fb.Board().label(1)->isHidden(), before);
}

} // namespace
