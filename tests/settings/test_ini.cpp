// The settings file through the real windows: nothing without a file, the defaults
// at the first quit, every option back after a restart.
#include "support/AppWindows.h"
#include "test_ini_harness.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/settings/frmOptionControls.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <tuple>
#include <vector>

using namespace initest;

namespace {

// The file of a first run that changed nothing: 548 bytes of fields and the date.
QByteArray DefaultFile(int32_t ctlLeft, int32_t ctlTop) {
    QByteArray f;
    f += text("") + text("");                              // Text2(0), Text2(1)
    f += Le16(1);                                          // Check1: labels shown
    f += Le32(0xFFFFFF) + Le32(0xC0FFC0) + Le32(0xC0FFC0); // Command5(0..2)
    f += Le16(0);                                          // Combo2: style 0
    f += Le16(0);                                          // Check2
    f += Le16(-1) + Le16(0);                               // Option3(0), Option3(1): automatic panels
    f += Le16(-1) + Le16(0);                               // Option3(7), Option3(6): OFF built-in
    f += Le16(-1) + Le16(0);                               // Option3(3), Option3(2): ON1 built-in
    f += Le16(-1) + Le16(0);                               // Option3(4), Option3(5): ON2 built-in
    f += text("") + text("") + text("");                   // txtSelectPanel(0..2)
    f += Le32(0x808080) + Le32(0x969696) + Le32(0x72D2F8); // Command8(0..2)
    f += Le16(0) + Le16(0) + Le16(0);                      // Check3(0), Combo4(0), Check3(4)
    f += Le16(0) + Le16(0);                                // Check3(1), Combo4(1)
    f += Le16(0) + Le16(0);                                // Check3(2), Combo4(2)
    f += Le16(0) + Le16(0) + Le16(0);                      // Check3(3), Combo4(4), Combo4(3)
    f += Le32(0x808080) + Le32(0x00FFFF);                  // Command9(0), Command9(1)
    f += Le16(-1) + Le16(0);                               // Combo3: no choice, Check4
    f += Le16(-1);                                         // Combo6: no choice
    f += Le32(0x00FFFF);                                   // Command9(2)
    f += Le16(-1) + Le16(0);                               // Combo5: no choice, Check5
    f += text("") + text("");                              // txtSelectSound(0), (1)
    f += Le16(-1) + Le16(0);                               // Option2(0), Option2(1)
    f += Le16(0) + Le16(-1);                               // Option6(0), Option6(1): asynchronous
    f += text("");                                         // txtSelectSound(7)
    f += Le16(0);                                          // Combo1: column 1
    f += text("") + text("") + text("");                   // txtSelectSound(8..10)
    f += Le16(-1) + Le16(0);                               // Option2(2), Option2(3)
    f += Le16(-1) + Le16(0);                               // Option7(0): synchronous, Option7(1)
    f += text("") + text("") + text("") + text("");        // txtSelectSound(3..6)
    f += Le16(0);                                          // chkUseSeiriPrev
    f += text("");                                         // txtSeiriPlgDir
    f += Le16(-1) + Le16(0) + Le16(0);                     // Option4(0..2)
    f += text("2024/05/06");                               // Label10: the day of the start
    f += Le16(0);                                          // HiddenFrame
    f += Le32(1) + Le32(0);                                // HScroll1(0), HScroll1(1)
    f += Le16(0) + Le16(0);                                // Check2, Check4 of the panel
    f += Le32(ctlLeft) + Le32(ctlTop);                     // panel at the bottom-right corner
    f += Le32(0) + Le32(0);                                // board at the top-left corner
    for (int i = 0; i < 17; ++i)
        f += Le32(0);             // CustomColors
    f += Le16(50);                // cell count
    for (int k = 1; k <= 50; ++k) // Shift, ZeroMode, FillZero; Shift 1 on 48 and 50
        f += Le16(k == 48 || k == 50 ? 1 : 0) + Le16(0) + Le16(0);
    return f;
}

} // namespace

TEST_F(IniRun, WithoutAFileNothingIsSaidOrCreatedAndTheFirstQuitWritesTheDefaults) {
    start();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_EQ(board().pos(), QPoint(0, 0));
    EXPECT_EQ(frontFrame(), 1); // the keypad lies on the dials in the design
    const QPoint ctlAt = ctl().pos();

    quit();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(errors().isEmpty());
    const QByteArray saved = ReadAll(path());
    EXPECT_EQ(saved.size(), 558);
    EXPECT_EQ(saved.toHex(' '), DefaultFile(ctlAt.x() * 15, ctlAt.y() * 15).toHex(' '));

    // A stored 0 as the hidden frame sends the dials behind: the keypad shows.
    restart();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(ctl().HiddenFrame, 0);
    EXPECT_EQ(frontFrame(), 1);
    EXPECT_EQ(ctl().pos(), ctlAt);
}

TEST_F(IniRun, EveryBlockComesBackAfterARestart) {
    start();
    const QStringList defaults = Snapshot();

    frmOption& o = options();
    o.controls().Text2[0]->setText(QStringLiteral("/home/運転士/運賃データ"));
    o.controls().Text2[1]->setText(QStringLiteral("/srv/放送"));
    o.controls().Check1->setChecked(false);
    o.controls().Command5[0]->setBackColor(0x010203);
    o.controls().Command5[1]->setBackColor(0x040506);
    o.controls().Command5[2]->setBackColor(0x070809);
    o.controls().Combo2->setCurrentIndex(7);
    o.controls().Check2->setChecked(true);
    for (int i : {1, 6, 2, 5})
        o.controls().Option3[static_cast<size_t>(i)]->setChecked(true);
    o.controls().txtSelectPanel[0]->setText(QStringLiteral("off①.bmp"));
    o.controls().txtSelectPanel[1]->setText(QStringLiteral("on1.gif"));
    o.controls().txtSelectPanel[2]->setText(QStringLiteral("on2.jpg"));
    o.controls().Command8[0]->setBackColor(0x0A0B0C);
    o.controls().Command8[1]->setBackColor(0x0D0E0F);
    o.controls().Command8[2]->setBackColor(0x101112);
    for (QCheckBox* c : o.controls().Check3)
        c->setChecked(true);
    const int cells[5] = {49, 1, 2, 3, 149};
    for (int i = 0; i < 5; ++i)
        o.controls().Combo4[static_cast<size_t>(i)]->setCurrentIndex(cells[i]);
    o.controls().Command9[0]->setBackColor(0x131415);
    o.controls().Command9[1]->setBackColor(0x161718);
    o.controls().Command9[2]->setBackColor(0x191A1B);
    o.controls().Combo3->setCurrentIndex(2);
    o.controls().Check4->setChecked(true);
    o.controls().Combo6->setCurrentIndex(1);
    o.controls().Combo5->setCurrentIndex(3);
    o.controls().Check5->setChecked(true);
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        o.controls().txtSelectSound[static_cast<size_t>(i)]->setText(QStringLiteral("髙島屋%1.wav").arg(i));
    o.controls().Option2[1]->setChecked(true);
    o.controls().Option2[3]->setChecked(true);
    o.controls().Option6[0]->setChecked(true);
    o.controls().Option7[1]->setChecked(true);
    o.controls().Combo1->setCurrentIndex(99);
    o.controls().chkUseSeiriPrev->setChecked(true);
    o.controls().txtSeiriPlgDir->setText(QStringLiteral(FARAVEL_SOURCE_DIR "/samples/classic.4SP"));
    o.controls().Option4[2]->setChecked(true);
    testsupport::PickFixedDate(o, 2020, 1, 2);

    ctl().Frame1_DblClick(1);
    ctl().HScroll1[0]->setValue(1234);
    ctl().HScroll1[1]->setValue(2500);
    ctl().Check2->setChecked(true);
    ctl().Check4->setChecked(true);
    // Partly off the screen on purpose: positions are restored as stored while a piece
    // of the window stays on it. (The offscreen platform shifts a framed window that
    // lies left of the screen, so the panel goes right.)
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ctl().move(screen.right() - 40, screen.bottom() - 50);
    board().move(-30, -20);
    for (int i = 0; i < 17; ++i)
        testsupport::Settings().CustomColors[static_cast<size_t>(i)] = 0x10000u * static_cast<uint32_t>(i) + 7;
    for (int k = 1; k <= 50; ++k) {
        BoardCell* d = board().cell(k);
        d->setShift(static_cast<int16_t>(k % 4));
        d->setZeroMode(static_cast<int16_t>(1 + k % 3));
        d->setFillZero(static_cast<int16_t>(k % 5));
    }
    const QStringList changed = Snapshot();
    ASSERT_EQ(changed.size(), defaults.size());
    for (qsizetype i = 0; i < changed.size(); ++i) {
        if (changed[i].startsWith(QStringLiteral("Option4(1)")))
            continue; // the middle one of three stays off
        EXPECT_NE(changed[i].toStdString(), defaults[i].toStdString());
    }

    quit();
    ASSERT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // Texts are stored as code page 932 bytes after their byte count.
    EXPECT_EQ(ReadAll(path()).left(25).toHex(),
              (Le16(23) + "/home/" + QByteArray::fromHex("895E935D8E6D") + "/" +
               QByteArray::fromHex("895E92C0") + QByteArray::fromHex("8366815B835E"))
                  .toHex());

    restart();
    EXPECT_TRUE(messages.messages().empty());
    const QStringList back = Snapshot();
    ASSERT_EQ(back.size(), changed.size());
    for (qsizetype i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i].toStdString(), changed[i].toStdString());
    // The stored plug-in is loaded again: its abilities are listed.
    EXPECT_GE(options().controls().List1->count(), 6);

    // The handlers ran as a user's changes would have run them.
    frmOption& w = options();
    EXPECT_FALSE(w.controls().Frame3->isEnabledTo(&w));
    for (QGroupBox* f : w.controls().Frame6) {
        EXPECT_TRUE(f->isEnabledTo(&w));
        EXPECT_FALSE(f->isHidden());
    }
    for (QComboBox* c : w.controls().Combo4)
        EXPECT_TRUE(c->isEnabledTo(&w));
    EXPECT_TRUE(w.controls().Check3[4]->isEnabledTo(&w));
    EXPECT_EQ(w.controls().Kz_Degit1->BackColor(), 0x0A0B0Cu);
    EXPECT_EQ(w.controls().Kz_Degit1->BaseForeColor(), 0x0D0E0Fu);
    EXPECT_EQ(w.controls().Kz_Degit1->DegitForeColor(), 0x101112u);
    EXPECT_EQ(ctl().Label1[0]->text(), QStringLiteral("1234"));
    EXPECT_EQ(ctl().Label1[1]->text(), QStringLiteral("2500"));

    // The board: cells blank in the stored colours, the strip as the options say (SetProp ran last).
    for (int k = 1; k <= 50; ++k) {
        const BoardCell* d = board().cell(k);
        EXPECT_EQ(d->BackColor(), 0x0A0B0Cu);
        EXPECT_EQ(d->BaseForeColor(), 0x0D0E0Fu);
        EXPECT_EQ(d->DegitForeColor(), 0x101112u);
        EXPECT_EQ(d->Value(), DegitValue(QStringLiteral(" ")));
        EXPECT_FALSE(board().label(k)->isVisibleTo(&board()));
        EXPECT_EQ(board().label(k)->ForeColor(), 0x010203u);
    }
    for (int i = 0; i < Form1::ClockCells; ++i)
        EXPECT_EQ(board().clockCell(i)->DegitForeColor(), 0x101112u);
    const ChimeiCtl_C2* strip = board().strip();
    EXPECT_EQ(strip->BackColor(), 0x131415u);
    EXPECT_EQ(strip->ForeColor(), 0x161718u);
    EXPECT_EQ(strip->FontMode(), 2);
    EXPECT_TRUE(strip->FontBold());
    EXPECT_EQ(strip->TsugiwaMode(), 1);
    EXPECT_EQ(strip->TsugiwaColor(), 0x191A1Bu);
    EXPECT_EQ(strip->TsugiwaFontMode(), 3);
    EXPECT_TRUE(strip->TsugiwaBold());
    EXPECT_EQ(strip->Speed(), 1234);
    EXPECT_EQ(strip->ScrollStartWait(), 2500);
}

TEST_F(IniRun, ExclusivePairsFollowTheFileBothWays) {
    // Each choice as (button, partner); the date mode is a choice of three.
    auto pairs = [this] {
        frmOption& o = options();
        return std::vector<std::pair<QRadioButton*, QRadioButton*>>{
            {o.controls().Option3[0], o.controls().Option3[1]},
            {o.controls().Option3[7], o.controls().Option3[6]},
            {o.controls().Option3[3], o.controls().Option3[2]},
            {o.controls().Option3[4], o.controls().Option3[5]},
            {o.controls().Option2[0], o.controls().Option2[1]},
            {o.controls().Option2[2], o.controls().Option2[3]},
            {o.controls().Option6[1], o.controls().Option6[0]},
            {o.controls().Option7[0], o.controls().Option7[1]}};
    };
    start();
    for (auto [first, second] : pairs())
        second->setChecked(true);
    options().controls().Option4[1]->setChecked(true);
    quit();
    restart();
    for (auto [first, second] : pairs()) {
        EXPECT_FALSE(first->isChecked()) << first->text().toStdString();
        EXPECT_TRUE(second->isChecked()) << second->text().toStdString();
    }
    EXPECT_TRUE(options().controls().Option4[1]->isChecked());
    for (QGroupBox* f : options().controls().Frame6)
        EXPECT_FALSE(f->isHidden());

    // Back again: the stored 0 on a selected button selects its partner, and the
    // panel-image frames hide as they would for a user's click.
    for (auto [first, second] : pairs())
        first->setChecked(true);
    options().controls().Option4[0]->setChecked(true);
    quit();
    restart();
    for (auto [first, second] : pairs()) {
        EXPECT_TRUE(first->isChecked()) << first->text().toStdString();
        EXPECT_FALSE(second->isChecked()) << second->text().toStdString();
    }
    EXPECT_TRUE(options().controls().Option4[0]->isChecked());
    for (QGroupBox* f : options().controls().Frame6)
        EXPECT_TRUE(f->isHidden());

    // Both stored as 0: neither is selected (a stepping sound neither synchronous nor
    // asynchronous is played while the fares change), and the next save keeps it so.
    IniFile::Settings none = IniFile::Read(ReadAll(path())).settings;
    none.Panel.panelChoice.fill(0);
    none.Sound.soundChoice.fill(0);
    none.Sound.stepSoundTiming.fill(0);
    none.Sound.announceSoundTiming.fill(0);
    none.Preview.dateMode.fill(0);
    testsupport::WriteFile(path(), *IniFile::Write(none).bytes);
    restart();
    for (auto [first, second] : pairs()) {
        EXPECT_FALSE(first->isChecked()) << first->text().toStdString();
        EXPECT_FALSE(second->isChecked()) << second->text().toStdString();
    }
    for (QRadioButton* b : options().controls().Option4)
        EXPECT_FALSE(b->isChecked());
    quit();
    const IniFile::Settings saved = IniFile::Read(ReadAll(path())).settings;
    EXPECT_EQ(saved.Sound, none.Sound);
    EXPECT_EQ(saved.Panel.panelChoice, none.Panel.panelChoice);
    EXPECT_EQ(saved.Preview.dateMode, none.Preview.dateMode);
}

TEST_F(IniRun, PositionsAtTheEndsOfTheRangeLoadWithoutOverflow) {
    start();
    const QPoint ctlAt = ctl().pos();
    for (int32_t v : {INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(v);
        QByteArray f = DefaultFile(v, v);
        f.replace(f.size() - 302 - 68 - 8, 8, Le32(v) + Le32(v)); // the board's Left and Top
        testsupport::WriteFile(path(), f);
        restart();
        EXPECT_TRUE(messages.messages().empty());
        // No screen reaches them: the start-up's places.
        EXPECT_EQ(board().pos(), QPoint(0, 0));
        EXPECT_EQ(ctl().pos(), ctlAt);
    }
}

TEST_F(IniRun, CellOptionsPassThroughTheCellRules) {
    start();
    quit();
    QByteArray f = ReadAll(path());
    ASSERT_EQ(f.size(), 558);
    // The fifty entries are the file's last 300 bytes: Shift, ZeroMode, FillZero each;
    // the cell count stands before them.
    auto entry = [&f](int k, int shift, int zeroMode, int fillZero) {
        f.replace(f.size() - 300 + (k - 1) * 6, 6, Le16(shift) + Le16(zeroMode) + Le16(fillZero));
    };
    for (int k = 1; k <= 50; ++k)
        entry(k, k % 4, k % 4, (k + 1) % 5);
    entry(1, 7, 4, 9);    // Shift 7 becomes 3, ZeroMode 4 becomes 0, FillZero 9 becomes 4 (Keta 4)
    entry(2, -2, 3, 2);   // Shift -2 becomes 0
    entry(50, 0, -1, -3); // the board's Shift 1 gives way; negative values pass
    f.replace(f.size() - 302, 2, Le16(3)); // a stored count of 3 still reads fifty entries
    testsupport::WriteFile(path(), f);

    restart();
    EXPECT_TRUE(messages.messages().empty());
    auto options = [this](int k) {
        const BoardCell* d = board().cell(k);
        return std::tuple{d->Shift(), d->ZeroMode(), d->FillZero()};
    };
    EXPECT_EQ(options(1), std::tuple(int16_t(3), int16_t(0), int16_t(4)));
    EXPECT_EQ(options(2), std::tuple(int16_t(0), int16_t(3), int16_t(2)));
    EXPECT_EQ(options(50), std::tuple(int16_t(0), int16_t(-1), int16_t(-3)));
    for (int k = 3; k < 50; ++k)
        EXPECT_EQ(options(k), std::tuple(int16_t(k % 4), int16_t(k % 4), int16_t((k + 1) % 5))) << k;
    // The cells show nothing until a route is set.
    for (int k = 1; k <= 50; ++k)
        EXPECT_EQ(board().cell(k)->DisplayText().trimmed(), QString());
}
