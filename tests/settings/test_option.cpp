// The options window: load results, the turn-over handlers, the panel frames,
// the pickers behind their seams, the preview cell, OK and the page in front.
#include "core/platform/Host.h"
#include "core/platform/ShellOpen.h"
#include "support/StubHost.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/companion/Qf3ChooseColor.h"
#include "ui/companion/Qf3FileDlg.h"
#include "ui/companion/Qf3FolderDlg.h"
#include "ui/controls/Kz_Degit.h"
#include "ui/settings/ColorButton.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>

// Readable failure output.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The unlit colour of the board's first fare cell: what OK pushes there.
uint32_t BoardUnlit() {
    // The board is asked again on every call, so a test can hold one result and compare it with a
    // later one around a click on Command4.
    return testsupport::Wiring().Board().cell(1)->BaseForeColor();
}

// Runs `seen` when the watched window hides.
class HideWatch : public QObject {
public:
    explicit HideWatch(std::function<void()> seen) : seen_(std::move(seen)) {}
    // The filter sees the event before the window does, and returning false lets the event go on,
    // so watching does not change how the window hides.
    bool eventFilter(QObject*, QEvent* e) override {
        // The callback runs inside the hide event, so it sees the state at that moment and not
        // what is left after exec returns.
        if (e->type() == QEvent::Hide) seen_();
        return false;
    }

private:
    std::function<void()> seen_;
};

// One entry per picker call, cancelled ones included. The owner is not kept, because the stub
// checks it on the spot.
struct FolderCall {
    QString title;
};
struct FileCall {
    int mode;
    QString filter, initial, title;
};

// Every picker and the desktop call replaced for the test's life.
class OptionTest : public ::testing::Test {
protected:
    // The seams are replaced before the form is built, so no click in a test can reach a real
    // dialog or the desktop.
    void SetUp() override {
        // std::exchange installs the lambda and hands back the earlier picker in one step;
        // TearDown needs that earlier one.
        prevFolder_ =
            std::exchange(testsupport::Stub().folderPicker, [this](QWidget* owner, const QString& title) {
                // The form does not exist yet when this lambda is made. form.get() is read when
                // the picker runs, by which time SetUp has filled it.
                EXPECT_EQ(owner, form.get());
                folderCalls.push_back({title});
                return folderAnswer;
            });
        prevFile_ = std::exchange(testsupport::Stub().filePicker,
                                  [this](QWidget* owner, int mode, const QString& filter,
                                         const QString& initial, const QString& title) {
                                      EXPECT_EQ(owner, form.get());
                                      fileCalls.push_back({mode, filter, initial, title});
                                      return fileAnswer;
                                  });
        prevColor_ = testsupport::Stub().chooseColor = [this](QWidget*, uint32_t& colour,
                                                              std::array<uint32_t, 17>& custom) {
            // The offered colour has to be noted before the answer overwrites the same reference.
            colourOffered.push_back(colour);
            // The address is kept, not a copy, so a test can tell that the picker works on the
            // shared custom colours themselves.
            customSeen = &custom;
            colour = colourAnswer; // written even when "cancelled": the caller must not take it
            return colourResult;
        };
        prevOpen_ = std::exchange(testsupport::Stub().openUrl, [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        // The form gets the CustomColors array of the shared settings, the same one that a test
        // later expects to find in customSeen.
        form = std::make_unique<frmOption>(testsupport::Stub(), testsupport::Settings().CustomColors);
        testsupport::Wiring().ListenTo(*form);
    }
    void TearDown() override {
        // The form goes before the wiring it was connected to and before the stubs are changed, so
        // nothing it does while closing down meets a half-restored host.
        form.reset();
        testsupport::Wiring().DestroyAll();
        testsupport::Stub().folderPicker = prevFolder_;
        testsupport::Stub().filePicker = prevFile_;
        testsupport::Stub().chooseColor = prevColor_;
        testsupport::Stub().openUrl = prevOpen_;
    }

    std::unique_ptr<frmOption> form;
    // An empty answer stands for a cancelled picker, and empty is also the starting value, so a
    // test has to set a path to simulate a choice.
    QString folderAnswer, fileAnswer;
    uint32_t colourAnswer = 0;
    // 0 means cancelled and 1 means chosen. The stub writes colourAnswer in both cases, so only
    // this result may decide whether the colour is taken.
    int colourResult = 0;
    std::vector<FolderCall> folderCalls;
    std::vector<FileCall> fileCalls;
    std::vector<uint32_t> colourOffered;
    std::array<uint32_t, 17>* customSeen = nullptr;
    std::vector<QUrl> opened;

private:
    testsupport::StubHost::FolderPickerFn prevFolder_;
    testsupport::StubHost::FilePickerFn prevFile_;
    testsupport::StubHost::ChooseColorFn prevColor_;
    testsupport::StubHost::OpenUrlFn prevOpen_;
};

// Asks for the widget's own state relative to its parent. Plain isEnabled() is also false when
// some ancestor is disabled, and would then hide whether the handler touched this very control.
bool Enabled(QWidget* w) {
    return w->isEnabledTo(w->parentWidget());
}

QStringList Items(QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

// The list starts at "1", so an index is one less than the number shown: with Numbers(50), index
// 49 shows "50".
QStringList Numbers(int last) {
    QStringList n;
    for (int i = 1; i <= last; ++i)
        n << QString::number(i);
    return n;
}

TEST(OptionLoad, ListsAndDateAfterLoad) {
    // The clock stands one second before midnight on a date with a one-digit month and day, so the
    // label must pad both with zeros: 2024/02/09.
    auto previous = std::exchange(testsupport::Stub().now,
                                  [] { return QDateTime(QDate(2024, 2, 9), QTime(23, 59, 59)); });
    frmOption form(testsupport::Stub(), testsupport::Settings().CustomColors);
    testsupport::Wiring().ListenTo(form);
    // The clock goes back before anything is checked, so the form must have taken its date while
    // it was built or connected; a later reading would give today's date.
    testsupport::Stub().now = previous;

    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(Items(form.controls().Combo4[static_cast<size_t>(i)]), Numbers(50)) << "Combo4 " << i;
        EXPECT_EQ(form.controls().Combo4[static_cast<size_t>(i)]->currentIndex(), 0);
    }
    // These two lists run to 150, unlike the four above. Combo4[4] therefore needs its own check
    // although it shares their array.
    for (QComboBox* c : {form.controls().Combo4[4], form.controls().Combo1}) {
        EXPECT_EQ(Items(c), Numbers(150));
        EXPECT_EQ(c->currentIndex(), 0);
    }
    // Comparing lists checks the order as well as the words. There are twelve styles, so valid
    // indexes run from 0 to 11.
    const QStringList styles = {
        "1,2,3... 50 （既定の表示）", "0,1,2... 49",           "「なし」、1,2... 49",
        "「なし」、2,3... 50",        "「無券」、1,2... 49",   "「無券」、2,3... 50",
        "「券なし」、1,2... 49",      "「券なし」、2,3... 50", "「券無し」、1,2... 49",
        "「券無し」、2,3... 50",      "(無地)、1,2... 49",     "(無地)、2,3... 50",
    };
    EXPECT_EQ(Items(form.controls().Combo2), styles);
    EXPECT_EQ(form.controls().Combo2->currentIndex(), 0);

    EXPECT_EQ(Items(form.controls().Combo3),
              QStringList({"ゴシック体", "明朝体", "漢字はゴシック、それ以外は明朝",
                           "漢字は明朝、それ以外はゴシック", "英数字はゴシック、それ以外は明朝"}));
    EXPECT_EQ(Items(form.controls().Combo6),
              QStringList(
                  {"「次は」表示なし", "「次は」を表示（「は」が小さい）", "「次は」を表示（同じ大きさ）"}));
    EXPECT_EQ(Items(form.controls().Combo5),
              QStringList({"すべてゴシック体", "「は」だけ明朝体", "すべて明朝体", "「は」だけゴシック体"}));
    // -1 means that nothing is selected: these lists are filled on load but, unlike the number
    // lists, get no first choice.
    for (QComboBox* c : {form.controls().Combo3, form.controls().Combo5, form.controls().Combo6})
        EXPECT_EQ(c->currentIndex(), -1);

    EXPECT_EQ(form.controls().Label10->text(), "2024/02/09");
    EXPECT_EQ(form.controls().Kz_Degit1->DegitSize(), 0);
    // Only the digits matter here; trimming drops any padding blanks around them.
    EXPECT_EQ(form.controls().Kz_Degit1->DisplayText().trimmed(), "123");
}

TEST(OptionLoad, StartStates) {
    frmOption form(testsupport::Stub(), testsupport::Settings().CustomColors);
    testsupport::Wiring().ListenTo(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "オプション");
    EXPECT_EQ(form.size(), QSize(638, 374));
    // Without the close button the window offers no title bar way out, which fits the later test
    // where closing has no effect.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form.controls().Option1[3]->geometry(), QRect(6, 172, 83, 56));
    EXPECT_EQ(form.controls().Frame1[5]->geometry(), QRect(97, 5, 533, 333));

    EXPECT_EQ(form.FrontPage(), 0);
    // The form has not been shown, so isVisible() would be false for every page. isHidden()
    // reports each frame's own flag, and only frame 0 may have it clear.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(!form.controls().Frame1[static_cast<size_t>(i)]->isHidden(), i == 0);
    // The sound pages start on index 1, not 0, which is why Frame2[0] is the hidden one.
    EXPECT_EQ(form.FrontSoundPage(), 1);
    EXPECT_TRUE(form.controls().Option5[1]->isChecked());
    EXPECT_TRUE(form.controls().Frame2[0]->isHidden());

    EXPECT_TRUE(form.controls().Check1->isChecked());
    EXPECT_TRUE(Enabled(form.controls().Frame3));
    for (QCheckBox* c : form.controls().Check3)
        EXPECT_FALSE(c->isChecked());
    for (QComboBox* c : form.controls().Combo4)
        EXPECT_FALSE(Enabled(c));
    // Check3[4] hangs on Check3[0]: with box 0 off at the start, box 4 cannot be used, while box 0
    // itself can.
    EXPECT_FALSE(Enabled(form.controls().Check3[4]));
    EXPECT_TRUE(Enabled(form.controls().Check3[0]));

    // Each pair of option buttons is its own choice; all of these are selected together.
    for (size_t i : {0u, 7u, 3u, 4u})
        EXPECT_TRUE(form.controls().Option3[i]->isChecked()) << i;
    // The other halves, in the same order as above: 0 goes with 1, 7 with 6, 3 with 2 and 4 with
    // 5.
    for (size_t i : {1u, 6u, 2u, 5u})
        EXPECT_FALSE(form.controls().Option3[i]->isChecked()) << i;
    for (QGroupBox* f : form.controls().Frame6)
        EXPECT_TRUE(f->isHidden() && !Enabled(f));
    // Both can be checked at once only because 0 and 2 belong to different choices within the same
    // array.
    EXPECT_TRUE(form.controls().Option2[0]->isChecked() && form.controls().Option2[2]->isChecked());
    EXPECT_TRUE(form.controls().Option6[1]->isChecked() && form.controls().Option7[0]->isChecked());
    EXPECT_TRUE(form.controls().Option4[0]->isChecked());
    EXPECT_FALSE(form.controls().chkUseSeiriPrev->isChecked());
    for (QGroupBox* f : {form.controls().Frame10, form.controls().Frame7})
        EXPECT_TRUE(f->isHidden() && !Enabled(f));

    // Index 2 of the sounds is unused but names a control.
    for (size_t i = 0; i < 11; ++i)
        EXPECT_NE(form.controls().txtSelectSound[i], nullptr) << i;
    // Later tests lean on these starting colours: 0x00FFFF must survive a cancelled pick, and
    // 0x72D2F8 must stay in the preview while the other digit colours change.
    EXPECT_EQ(form.controls().Command9[1]->BackColor(), 0x00FFFFu);
    EXPECT_EQ(form.controls().Command8[2]->BackColor(), 0x72D2F8u);
}

// ---- turn-over handlers ----

TEST_F(OptionTest, ClickingCheck3ZeroTwiceDisablesAgainAndKeepsCountFromZero) {
    form->controls().Option1[2]->click();
    // click() works on a form that is not shown but does nothing on a disabled button, so the
    // click on Check3[4] below counts only if this one has enabled it.
    form->controls().Check3[0]->click();
    EXPECT_TRUE(Enabled(form->controls().Combo4[0]));
    EXPECT_TRUE(Enabled(form->controls().Check3[4]));
    form->controls().Check3[4]->click();
    EXPECT_TRUE(form->controls().Check3[4]->isChecked());
    form->controls().Check3[0]->click();
    EXPECT_FALSE(Enabled(form->controls().Combo4[0]));
    EXPECT_FALSE(Enabled(form->controls().Check3[4]));
    // Disabling a box must not clear it: the tick set while it was usable is still there after
    // Check3[0] goes off.
    EXPECT_TRUE(form->controls().Check3[4]->isChecked());
    // Turning Check3(4) itself over changes no other control.
    for (size_t i : {1u, 2u, 3u, 4u})
        EXPECT_FALSE(Enabled(form->controls().Combo4[i]));
}

TEST_F(OptionTest, ValueFromCodeRunsTheHandlerOnlyOnAChange) {
    struct Case {
        size_t box;
        std::vector<QWidget*> controls;
    };
    // Boxes 0 and 3 each govern two controls. For box 0 the second is another check box, for box 3
    // a second list.
    const std::vector<Case> cases = {
        {0, {form->controls().Combo4[0], form->controls().Check3[4]}},
        {1, {form->controls().Combo4[1]}},
        {2, {form->controls().Combo4[2]}},
        {3, {form->controls().Combo4[3], form->controls().Combo4[4]}},
    };
    for (const Case& c : cases) {
        QCheckBox* box = form->controls().Check3[c.box];
        box->setChecked(true);
        for (QWidget* w : c.controls)
            EXPECT_TRUE(Enabled(w)) << "Check3 " << c.box;
        box->setChecked(true); // the same value: no second turn-over
        for (QWidget* w : c.controls)
            EXPECT_TRUE(Enabled(w)) << "Check3 " << c.box;
        box->setChecked(false);
        for (QWidget* w : c.controls)
            EXPECT_FALSE(Enabled(w)) << "Check3 " << c.box;
        // Repeating false matters as much as repeating true: a handler that flipped the controls
        // on each call would enable them again here.
        box->setChecked(false);
        for (QWidget* w : c.controls)
            EXPECT_FALSE(Enabled(w)) << "Check3 " << c.box;
    }
}

TEST_F(OptionTest, Check1TurnsFrame3OverFromCodeAndByClick) {
    form->controls().Check1->setChecked(false);
    EXPECT_FALSE(Enabled(form->controls().Frame3));
    // isEnabled() is used on purpose: Combo2 is unusable because Frame3 around it is disabled, so
    // the ancestors have to count.
    EXPECT_FALSE(form->controls().Combo2->isEnabled());
    form->controls().Check1->setChecked(false);
    EXPECT_FALSE(Enabled(form->controls().Frame3));
    form->controls().Option1[1]->click();
    // The box is off at this point, so one click turns it on, and the frame must follow just as it
    // did from code.
    form->controls().Check1->click();
    EXPECT_TRUE(form->controls().Check1->isChecked());
    EXPECT_TRUE(Enabled(form->controls().Frame3));
}

TEST_F(OptionTest, IndividualPanelsShowTheImageFramesUntilAutomaticIsChosenAgain) {
    form->controls().Option1[1]->click();
    form->controls().Option3[1]->click();
    for (QGroupBox* f : form->controls().Frame6)
        EXPECT_TRUE(!f->isHidden() && Enabled(f));
    // The order visits both halves of each remaining pair, 6 then 7, 2 then 3, 5 then 4, and ends
    // each pair on its starting choice. None of these clicks may hide the image frames or take the
    // choice away from Option3[1].
    for (size_t i : {6u, 7u, 2u, 3u, 5u, 4u}) {
        form->controls().Option3[i]->click();
        for (QGroupBox* f : form->controls().Frame6)
            EXPECT_TRUE(!f->isHidden() && Enabled(f)) << "after Option3 " << i;
    }
    EXPECT_TRUE(form->controls().Option3[1]->isChecked());
    form->controls().Option3[0]->click();
    for (QGroupBox* f : form->controls().Frame6)
        EXPECT_TRUE(f->isHidden() && !Enabled(f));
    // From code, as the settings load sets them.
    form->controls().Option3[1]->setChecked(true);
    for (QGroupBox* f : form->controls().Frame6)
        EXPECT_FALSE(f->isHidden());
}

// ---- pickers ----

TEST_F(OptionTest, FolderPickerFillsTheBoxOnlyWhenAFolderIsChosen) {
    form->controls().Text2[0]->setText("typed by hand");
    folderAnswer.clear();
    form->controls().Command3[0]->click();
    EXPECT_EQ(form->controls().Text2[0]->text(), "typed by hand");
    folderAnswer = "/data/broadcast";
    // The other button is used for the real choice, so the checks show both that button 1 fills
    // box 1 and that box 0 keeps its typed text.
    form->controls().Command3[1]->click();
    EXPECT_EQ(form->controls().Text2[1]->text(), "/data/broadcast");
    EXPECT_EQ(form->controls().Text2[0]->text(), "typed by hand");
    // The cancelled call counts too: the picker was opened twice although only one box changed.
    ASSERT_EQ(folderCalls.size(), 2u);
    EXPECT_EQ(folderCalls[0].title, "フォルダーを選択してください");
}

TEST_F(OptionTest, FilePickersUseTheirFiltersAndKeepTheTextWhenCancelled) {
    // The null is kept as a QChar because a null written inside a plain string literal would end
    // the text when it is appended.
    const QChar nul(u'\0');
    // Each entry is a description, a null, a pattern and a null, and one more null ends the list.
    // This is the layout the Windows file dialogs take, so the count and places of the nulls are
    // part of the expected value.
    const QString sound = QStringLiteral("Waveサウンド(*.wav)") + nul + "*.wav" + nul + "MP3サウンド(*.mp3)" +
                          nul + "*.mp3" + nul + "MIDIシーケンス(*.mid)" + nul + "*.mid" + nul + nul;
    const QString panel = QStringLiteral("ビットマップ(*.bmp)") + nul + "*.bmp" + nul + "GIF画像(*.gif)" +
                          nul + "*.gif" + nul + "JPEG画像(*.jpg)" + nul + "*.jpg" + nul + nul;

    form->controls().txtSelectSound[9]->setText("keep.wav");
    fileAnswer.clear();
    form->controls().cmdSelectSound[9]->click();
    EXPECT_EQ(form->controls().txtSelectSound[9]->text(), "keep.wav");
    fileAnswer = "/s/step.mp3";
    form->controls().cmdSelectSound[9]->click();
    EXPECT_EQ(form->controls().txtSelectSound[9]->text(), "/s/step.mp3");

    form->controls().Option3[1]->click(); // the image pickers are usable only with individual panels
    form->controls().txtSelectPanel[2]->setText("keep.bmp");
    fileAnswer.clear();
    form->controls().Command6[2]->click();
    EXPECT_EQ(form->controls().txtSelectPanel[2]->text(), "keep.bmp");
    fileAnswer = "/p/on2.gif";
    form->controls().Command6[2]->click();
    EXPECT_EQ(form->controls().txtSelectPanel[2]->text(), "/p/on2.gif");

    // Calls 0 and 1 come from the sound picker and 2 and 3 from the panel picker, each pair being
    // one cancelled and one answered.
    ASSERT_EQ(fileCalls.size(), 4u);
    EXPECT_EQ(fileCalls[0].title, "サウンドの選択");
    EXPECT_EQ(fileCalls[0].filter, sound);
    EXPECT_EQ(fileCalls[2].title, "パネル画像の選択");
    EXPECT_EQ(fileCalls[2].filter, panel);
    // The initial name stays empty even though the boxes held "keep.wav" and "keep.bmp" when their
    // pickers opened: the current text is not passed on.
    for (const FileCall& c : fileCalls)
        EXPECT_TRUE(c.mode == 0 && c.initial.isEmpty());
}

TEST_F(OptionTest, EverySoundPickerFillsItsOwnBox) {
    for (size_t i = 0; i < 11; ++i) {
        if (i == 2) continue;
        fileAnswer = QStringLiteral("/s/%1.wav").arg(i);
        form->controls().cmdSelectSound[i]->click();
    }
    // The boxes are read only after all the picks, so a button that wrote to a neighbour would
    // show up: if button 4 filled box 3, box 3 would hold /s/4.wav.
    for (size_t i = 0; i < 11; ++i) {
        if (i == 2) continue;
        EXPECT_EQ(form->controls().txtSelectSound[i]->text(), QStringLiteral("/s/%1.wav").arg(i));
    }
}

TEST_F(OptionTest, CancelledColourKeepsTheButtonAndAChoiceReplacesIt) {
    ColorButton* b = form->controls().Command9[1];
    colourAnswer = 0x112233;
    // The stub still writes 0x112233 on this cancelled call, so the button keeps 0x00FFFF only if
    // the form looks at the result before taking the colour.
    colourResult = 0;
    b->click();
    EXPECT_EQ(b->BackColor(), 0x00FFFFu);
    colourResult = 1;
    b->click();
    EXPECT_EQ(b->BackColor(), 0x112233u);
    ASSERT_EQ(colourOffered.size(), 2u);
    EXPECT_EQ(colourOffered[0], 0x00FFFFu);
    // The addresses are compared, not the contents, so a copy with equal colours would fail.
    EXPECT_EQ(customSeen, &testsupport::Settings().CustomColors);

    colourAnswer = 0x445566;
    form->controls().Command5[2]->click();
    EXPECT_EQ(form->controls().Command5[2]->BackColor(), 0x445566u);
}

TEST_F(OptionTest, DigitColoursRecolourThePreviewAtOnceAndTheBoardOnlyAtOk) {
    const uint32_t boardUnlit = BoardUnlit();
    colourResult = 1;
    colourAnswer = 0x010203;
    // Command8[1] sets the unlit colour of the preview. The next checks make sure that the
    // background and the lit digits keep their own colours.
    form->controls().Command8[1]->click();
    EXPECT_EQ(form->controls().Kz_Degit1->BaseForeColor(), 0x010203u);
    EXPECT_EQ(form->controls().Kz_Degit1->BackColor(), 0x808080u);
    EXPECT_EQ(form->controls().Kz_Degit1->DegitForeColor(), 0x72D2F8u);
    colourAnswer = 0x0A0B0C;
    form->controls().Command8[0]->click();
    EXPECT_EQ(form->controls().Kz_Degit1->BackColor(), 0x0A0B0Cu);
    // Two colours have changed in the preview by now, yet the board still has the value saved at
    // the start; only the click on Command4 carries them over.
    EXPECT_EQ(BoardUnlit(), boardUnlit);
    form->controls().Command4->click();
    EXPECT_EQ(BoardUnlit(), 0x010203u);
}

// ---- opening a data folder ----

TEST_F(OptionTest, OnlyAnExistingFolderIsOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("run.sh");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    // None of these names an existing folder: there is a real file, a missing path, an empty text,
    // a program by full path, a bare program name and a web address.
    const QStringList nothing = {file,      dir.filePath("missing"), "",
                                 "/bin/sh", "notepad.exe",           "http://example.com/"};
    for (const QString& text : nothing) {
        form->controls().Text2[0]->setText(text);
        form->controls().Command10[0]->click();
    }
    EXPECT_TRUE(opened.empty());

    // A real folder goes through the second box and button, which also shows that each button
    // reads its own box.
    form->controls().Text2[1]->setText(dir.path());
    form->controls().Command10[1]->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(dir.path()));
}

TEST_F(OptionTest, FailedOpenReportsNothing) {
    // This replaces the fixture's opener for one test. TearDown puts back the one saved in SetUp,
    // so no clean-up is needed here.
    testsupport::Stub().openUrl = [this](const QUrl& url) {
        opened.push_back(url);
        return false;
    };
    // The temporary folder exists, so the request gets past the folder check and really reaches
    // the failing opener; the single entry in opened confirms it.
    form->controls().Text2[0]->setText(QDir::tempPath());
    form->controls().Command10[0]->click(); // no message box, no exception
    EXPECT_EQ(opened.size(), 1u);
}

// ---- showing, OK, the page in front ----

TEST_F(OptionTest, OkAppliesThenHidesAndReopeningShowsTheLastPage) {
    // The board has its new colours when the window hides.
    form->controls().Command8[1]->setBackColor(0x010203);
    // A list rather than a single value, so the comparison after exec also proves that the window
    // hid exactly once.
    std::vector<uint32_t> unlitAtHide;
    HideWatch watch([&] { unlitAtHide.push_back(BoardUnlit()); });
    form->installEventFilter(&watch);

    // exec() blocks, so the steps are queued first. With a delay of 0 they run once its event loop
    // starts, when the window is already up.
    QTimer::singleShot(0, form.get(), [&] {
        // Two pages are visited so that the last one, 4, is what must come back, not merely the
        // first one clicked.
        form->controls().Option1[3]->click();
        form->controls().Option1[4]->click();
        form->controls().Option5[0]->click();
        form->controls().Command4->click();
    });
    form->exec();
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(unlitAtHide, std::vector<uint32_t>{0x010203u});

    // -1 is no page number, so the check after exec fails unless the queued steps have run and
    // recorded a page.
    int pageShown = -1;
    bool soundFrame0 = false;
    QTimer::singleShot(0, form.get(), [&] {
        pageShown = form->FrontPage();
        // isVisible() is meaningful here because the window is on screen, and it must be read now:
        // after Command4 it would be false for both frames.
        soundFrame0 = form->controls().Frame2[0]->isVisible() && !form->controls().Frame2[1]->isVisible();
        EXPECT_TRUE(form->controls().Frame1[4]->isVisible());
        EXPECT_FALSE(form->controls().Frame1[0]->isVisible());
        form->controls().Command4->click();
    });
    form->exec();
    EXPECT_EQ(pageShown, 4);
    EXPECT_TRUE(soundFrame0);
    EXPECT_TRUE(form->controls().Option1[4]->isChecked());
}

TEST_F(OptionTest, EscapeAndCloseDoNotLeave) {
    // The pending colour is the probe: if Escape or closing applied the settings, the board would
    // already show 0x010203 before OK.
    form->controls().Command8[1]->setBackColor(0x010203);
    const uint32_t boardUnlit = BoardUnlit();
    bool stillShown = false;
    uint32_t unlitBeforeOk = 0;
    QTimer::singleShot(0, form.get(), [&] {
        QTest::keyClick(form.get(), Qt::Key_Escape);
        form->close();
        // Both values are taken before Command4 is clicked, because that click hides the window,
        // applies the colour and lets exec() return.
        stillShown = form->isVisible();
        unlitBeforeOk = BoardUnlit();
        form->controls().Command4->click();
    });
    form->exec();
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(unlitBeforeOk, boardUnlit);
    EXPECT_EQ(BoardUnlit(), 0x010203u);
}

TEST_F(OptionTest, EnterInATextBoxPressesNoButton) {
    // show() returns at once, unlike exec(), so the key press can follow directly without a queued
    // step.
    form->show();
    form->controls().Option1[0]->click();
    form->controls().Text2[0]->setFocus();
    // In a Qt dialog, Return in a line edit can press a default button. A pressed folder button
    // would leave an entry in folderCalls, and a pressed Command4 would hide the window.
    QTest::keyClick(form->controls().Text2[0], Qt::Key_Return);
    EXPECT_TRUE(folderCalls.empty());
    EXPECT_TRUE(form->isVisible());
    form->hide();
}

} // namespace
