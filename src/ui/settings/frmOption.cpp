/*
 * Keeps the program's options in a State object and shows them on a window whose controls are made
 * on first use. A control's change goes through Connect to a setter (SetCheck, SetOption, SetList,
 * SetText or SetColour), which stores the value if it differs, runs a handler where one is given,
 * and then calls Refresh. Refresh copies the State back to the controls with their signals
 * blocked, so the path ends there. Setters called from code take the same path, and before the
 * controls exist Refresh simply returns. Build has to fill the lists before it calls Connect, and
 * Connect must run once per set of controls.
 */
#include "ui/settings/frmOption.h"

#include "core/platform/At.h"
#include "core/platform/ConnectEach.h"
#include "core/platform/Host.h"
#include "core/platform/ShellOpen.h"
#include "core/platform/Twips.h"
#include "ui/companion/Qf3ChooseColor.h"
#include "ui/companion/Qf3FileDlg.h"
#include "ui/companion/Qf3FolderDlg.h"
#include "ui/controls/Kz_Degit.h"
#include "ui/settings/ColorButton.h"
#include "ui/settings/WordWrapped.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/settings/frmOptionState.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <vector>

using platform::At;

using platform::TwipRect;

namespace {

// Description and pattern pairs, each piece ended by a NUL, one more NUL at the end.
QString FilterOf(std::initializer_list<QString> pieces) {
    // Two pieces "A" and "*.a" give A, NUL, *.a, NUL, NUL. The last NUL reads as an empty piece
    // and ends the list, so an empty piece among the others would cut it short.
    QString f;
    for (const QString& p : pieces)
        f += p + QChar(u'\0');
    return f + QChar(u'\0');
}

} // namespace

// The flags leave a title bar without a close button or system menu. Both references are kept, not
// copied, so the host and the colour array must outlive the window. State has to exist before
// Form_Load writes to it, while ui_ stays null until controls() is called.
frmOption::frmOption(platform::Host& host, CustomColorArray& customColors, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), host_(host),
      customColors_(customColors), state_(std::make_unique<State>()) {
    setWindowTitle(QStringLiteral("オプション"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // One grey for the window, the frames and the buttons; light, shadow and
    // disabled text follow from it, so that frames and greyed captions show.
    setPalette(QPalette(QColor(0xC0, 0xC0, 0xC0)));
    setAutoFillBackground(true);
    // The size is in the same unit as the rectangles in Build and must hold them: the frames reach
    // 1455 + 8000 = 9455 across, and the OK button reaches 5145 + 375 = 5520 down.
    setFixedSize(platform::Px(9570), platform::Px(5610));
    Form_Load();
}

// Defined here because the header only declares State and frmOptionControls; the unique_ptr
// members need the complete types to delete them.
frmOption::~frmOption() = default;

// show() and exec() both come through here, so the controls are in place before Qt lays out and
// paints the window. Hiding builds nothing.
void frmOption::setVisible(bool visible) {
    if (visible) controls();
    QDialog::setVisible(visible);
}

frmOptionControls& frmOption::controls() {
    if (!ui_) Build();
    return *ui_;
}

// Called through controls() only while ui_ is null. ui_ is assigned first because Option1_Click,
// Option5_Click, AddComboItem, Connect and Refresh, called further down, all work through it.
void frmOption::Build() {
    ui_ = std::make_unique<frmOptionControls>();
    frmOptionControls& c = *ui_;
    static const int buttonTop[6] = {45, 900, 1740, 2580, 3420, 4260};
    static const char16_t* buttonCaption[6] = {u"運賃データと　放送用データ",
                                               u"パネルと整理券番号表示",
                                               u"デジタル部品と情報用数字",
                                               u"停名の設定",
                                               u"サウンド",
                                               u"　　整理券　　　プレビュー"};
    static const char16_t* frameCaption[6] = {
        u"運賃データと放送用データ",
        u"パネルと整理券番号表示",
        u"デジタル部品と情報用数字",
        u"停名の設定",
        u"サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）",
        u"整理券プレビュー"};

    // The group keeps one page button pressed at a time and lets go of the previous one. The
    // button's place in Option1 is also its page number, the index that Option1_Click receives.
    auto* pages = new QButtonGroup(this);
    for (size_t i = 0; i < 6; ++i) {
        auto* b = new WrapPushButton(QString::fromUtf16(buttonCaption[i]), this);
        b->setCheckable(true);
        b->setGeometry(TwipRect(90, buttonTop[i], 1250, 833));
        pages->addButton(b, static_cast<int>(i));
        c.Option1[i] = b;
    }
    // The six frames share one rectangle, one on top of the other; Option1_Click decides which is
    // visible.
    for (size_t i = 0; i < 6; ++i) {
        auto* f = new QGroupBox(QString::fromUtf16(frameCaption[i]), this);
        f->setGeometry(TwipRect(1455, 75, 8000, 5000));
        c.Frame1[i] = f;
    }
    // The pages must be filled before the search for push buttons below, which reaches only those
    // already made, and before Connect, which needs the control pointers.
    c.BuildPage0(c.Frame1[0]);
    c.BuildPage1(c.Frame1[1]);
    c.BuildPage2(c.Frame1[2], host_);
    c.BuildPage3(c.Frame1[3]);
    c.BuildPage4(c.Frame1[4]);
    c.BuildPage5(c.Frame1[5]);

    c.Command4 = new QPushButton(QStringLiteral("OK"), this);
    c.Command4->setGeometry(TwipRect(7995, 5145, 1380, 375));

    // Enter in a text box must not press whatever button follows it.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    c.Kz_Degit1->setDegitSize(0);
    // An entry's text is its index plus one: index 0 reads "1", index 2 reads "3". The options
    // store the index, so the bounds used here must match the counts that Connect passes to
    // SetList.
    for (size_t i = 0; i <= 3; ++i)
        for (int n = 1; n <= frmOptionLists::Cells; ++n)
            c.Combo4[i]->addItem(QString::number(n));
    for (QComboBox* list : {c.Combo1, c.Combo4[4]})
        for (int n = 1; n <= frmOptionLists::Columns; ++n)
            list->addItem(QString::number(n));
    AddComboItem();

    // No signal is connected yet, so checking the button does not switch the page; the handler is
    // called directly. A page chosen before the controls existed is still in frontPage_ and comes
    // to the front here.
    At(c.Option1, frontPage_)->setChecked(true);
    Option1_Click(frontPage_);
    At(c.Option5, frontSoundPage_)->setChecked(true);
    Option5_Click(frontSoundPage_);

    // Connecting any earlier would lose options: a combo box selects index 0 when its first item
    // is added, and that signal would overwrite the stored index. Refresh then replaces whatever
    // the controls took on while being filled with the stored values.
    Connect();
    Refresh();
}

// Needs ui_ and must run once, as a second run would double each connection. The lambdas hold a
// reference to the State made in the constructor, so that object may be changed but not replaced
// while the controls live.
void frmOption::Connect() {
    frmOptionControls& c = *ui_;
    // Each choice is its own exclusive group. Qt's automatic exclusivity looks at
    // all buttons below the parent, frames within frames included, so a pair that
    // shares its frame with a nested frame's buttons would not switch over.
    auto group = [this](std::initializer_list<QAbstractButton*> buttons) {
        auto* g = new QButtonGroup(this);
        for (QAbstractButton* b : buttons)
            g->addButton(b);
    };
    // These pairs have to agree with the i & ~1 used below, which takes a button to the first of
    // its pair: 6 and 7 both give 6. The order inside the braces does not matter.
    group({c.Option2[0], c.Option2[1]});
    group({c.Option2[2], c.Option2[3]});
    group({c.Option3[0], c.Option3[1]});
    group({c.Option3[7], c.Option3[6]});
    group({c.Option3[3], c.Option3[2]});
    group({c.Option3[4], c.Option3[5]});
    group({c.Option4[0], c.Option4[1], c.Option4[2]});
    group({c.Option6[0], c.Option6[1]});
    group({c.Option7[0], c.Option7[1]});

    // Every change of a control, by the user or by code, goes to the option it shows;
    // the controls are updated from the options with their signals blocked.
    using platform::ConnectEach;
    State& s = *state_;
    // Switching toggles two buttons, one off and one on. Only the one going on is acted upon, so a
    // switch runs the handler once; the other groups below do the same.
    ConnectEach(c.Option1, &QAbstractButton::toggled, this, [this](int i, bool on) {
        if (on) Option1_Click(i);
    });
    ConnectEach(c.Option5, &QAbstractButton::toggled, this, [this](int i, bool on) {
        if (on) Option5_Click(i);
    });
    ConnectEach(c.Text2, &QLineEdit::textChanged, this,
                [this, &s](int i, const QString& t) { SetText(At(s.Folder.folders, i), t); });
    connect(c.Check1, &QAbstractButton::toggled, this,
            [this, &s](bool on) { SetCheck(s.Panel.labelsShown, on ? 1 : 0, [this] { Check1_Click(); }); });
    connect(c.Combo2, &QComboBox::currentIndexChanged, this, [this, &s](int i) {
        SetList(s.Panel.numberingStyle, static_cast<int16_t>(i), frmOptionLists::Numbering);
    });
    connect(c.Check2, &QAbstractButton::toggled, this,
            [this, &s](bool on) { SetCheck(s.Panel.leadingZero, on ? 1 : 0); });
    // Button 5 gives first 4 and size 2, so values 4 and 5 are cleared, value 5 becomes -1 and
    // Option3_Click(5) runs. The other three pairs in the array are left alone.
    ConnectEach(c.Option3, &QAbstractButton::toggled, this, [this, &s](int i, bool on) {
        if (on) SetOption(s.Panel.panelChoice.data(), i & ~1, 2, i, -1, [this, i] { Option3_Click(i); });
    });
    ConnectEach(c.txtSelectPanel, &QLineEdit::textChanged, this,
                [this, &s](int i, const QString& t) { SetText(At(s.Panel.userPanelFiles, i), t); });
    ConnectEach(c.Check3, &QAbstractButton::toggled, this, [this, &s](int i, bool on) {
        SetCheck(At(s.Digit.infoDigitOn, i), on ? 1 : 0, [this, i] { Check3_Click(i); });
    });
    // List 4 offers data columns and the other four slots' lists, 0 to 3, offer cells, so each is
    // checked against its own length.
    ConnectEach(c.Combo4, &QComboBox::currentIndexChanged, this, [this, &s](int i, int index) {
        SetList(At(s.Digit.infoDigitCell, i), static_cast<int16_t>(index),
                i == 4 ? frmOptionLists::Columns : frmOptionLists::Cells);
    });
    connect(c.Combo3, &QComboBox::currentIndexChanged, this, [this, &s](int i) {
        SetList(s.Chimei.nameFont, static_cast<int16_t>(i), frmOptionLists::NameFonts);
    });
    connect(c.Check4, &QAbstractButton::toggled, this,
            [this, &s](bool on) { SetCheck(s.Chimei.nameBold, on ? 1 : 0); });
    connect(c.Combo6, &QComboBox::currentIndexChanged, this, [this, &s](int i) {
        SetList(s.Chimei.tsugiwaMode, static_cast<int16_t>(i), frmOptionLists::Tsugiwa);
    });
    connect(c.Combo5, &QComboBox::currentIndexChanged, this, [this, &s](int i) {
        SetList(s.Chimei.tsugiwaFont, static_cast<int16_t>(i), frmOptionLists::TsugiwaFonts);
    });
    connect(c.Check5, &QAbstractButton::toggled, this,
            [this, &s](bool on) { SetCheck(s.Chimei.tsugiwaBold, on ? 1 : 0); });
    ConnectEach(c.txtSelectSound, &QLineEdit::textChanged, this,
                [this, &s](int i, const QString& t) { SetText(At(s.Sound.soundFiles, i), t); });
    // Four buttons form two independent pairs here, hence the i & ~1; Option6 and Option7 are one
    // pair each and start at 0.
    ConnectEach(c.Option2, &QAbstractButton::toggled, this, [this, &s](int i, bool on) {
        if (on) SetOption(s.Sound.soundChoice.data(), i & ~1, 2, i, -1);
    });
    ConnectEach(c.Option6, &QAbstractButton::toggled, this, [this, &s](int i, bool on) {
        if (on) SetOption(s.Sound.stepSoundTiming.data(), 0, 2, i, -1);
    });
    ConnectEach(c.Option7, &QAbstractButton::toggled, this, [this, &s](int i, bool on) {
        if (on) SetOption(s.Sound.announceSoundTiming.data(), 0, 2, i, -1);
    });
    connect(c.Combo1, &QComboBox::currentIndexChanged, this, [this, &s](int i) {
        SetList(s.Sound.stepSoundColumn, static_cast<int16_t>(i), frmOptionLists::Columns);
    });
    // One group of three, so selecting any of them clears the whole array before setting its own
    // value.
    ConnectEach(c.Option4, &QAbstractButton::toggled, this, [this, &s](int i, bool on) {
        if (on) SetOption(s.Preview.dateMode.data(), 0, 3, i, -1);
    });
    connect(c.txtSeiriPlgDir, &QLineEdit::textChanged, this,
            [this, &s](const QString& t) { SetText(s.Preview.pluginPath, t); });

    // Buttons: user clicks only.
    ConnectEach(c.Command3, &QPushButton::clicked, this, [this](int i) { Command3_Click(i); });
    ConnectEach(c.Command10, &QPushButton::clicked, this, [this](int i) { Command10_Click(i); });
    ConnectEach(c.cmdSelectSound, &QPushButton::clicked, this, [this](int i) { cmdSelectSound_Click(i); });
    ConnectEach(c.Command6, &QPushButton::clicked, this, [this](int i) { Command6_Click(i); });
    ConnectEach(c.Command5, &QPushButton::clicked, this, [this](int i) { Command5_Click(i); });
    ConnectEach(c.Command8, &QPushButton::clicked, this, [this](int i) { Command8_Click(i); });
    ConnectEach(c.Command9, &QPushButton::clicked, this, [this](int i) { Command9_Click(i); });
    // A colour given to a button from code is the option too.
    ConnectEach(c.Command5, &ColorButton::colorChanged, this,
                [this, &s](int i, uint32_t v) { SetColour(At(s.Panel.labelColours, i), v); });
    ConnectEach(c.Command8, &ColorButton::colorChanged, this,
                [this, &s](int i, uint32_t v) { SetColour(At(s.Digit.cellColours, i), v); });
    ConnectEach(c.Command9, &ColorButton::colorChanged, this,
                [this, &s](int i, uint32_t v) { SetColour(At(s.Chimei.stripColours, i), v); });
    connect(c.Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    ConnectPreview();
}

// Gives the fixed date a starting value, the host's current day with zero-padded month and day. It
// touches only the State, since the constructor calls it before any control exists.
void frmOption::Form_Load() {
    state_->Preview.fixedDate = host_.Now().date().toString(QStringLiteral("yyyy/MM/dd"));
}

// The position in this table is what numberingStyle stores, so reordering or inserting entries
// would change the meaning of saved settings. Must run before Connect, because clearing and
// filling the list changes its current index.
void frmOption::AddComboItem() {
    struct Style {
        const char16_t* prefix;
        int last;
    };
    // Each style spans fifty labels, which fixes its last number: 0 to 49 is fifty, and a worded
    // first label followed by 2 to 50 is 1 + 49.
    static const Style styles[12] = {
        {u"1,2,3...", 50},           {u"0,1,2...", 49},           {u"「なし」、1,2...", 49},
        {u"「なし」、2,3...", 50},   {u"「無券」、1,2...", 49},   {u"「無券」、2,3...", 50},
        {u"「券なし」、1,2...", 49}, {u"「券なし」、2,3...", 50}, {u"「券無し」、1,2...", 49},
        {u"「券無し」、2,3...", 50}, {u"(無地)、1,2...", 49},     {u"(無地)、2,3...", 50},
    };
    // SetList accepts indexes below Numbering. With a table of another length it would either let
    // through an index without an entry or turn a valid one into -1.
    static_assert(std::size(styles) == frmOptionLists::Numbering);
    QComboBox* list = ui_->Combo2;
    list->clear();
    for (const Style& s : styles) {
        QString entry = QString::fromUtf16(s.prefix) + u' ' + QString::number(s.last);
        // The count is still zero only for the first style, so that entry alone gets the note
        // marking it as the default.
        if (list->count() == 0) entry += QStringLiteral(" （既定の表示）");
        list->addItem(entry);
    }
}

QString frmOption::GetPathString() {
    return companion::Qf3FolderDlg(host_, this, QStringLiteral("フォルダーを選択してください"));
}

// The picker works on a copy, so a result of 0 leaves the option as it was. Otherwise SetColour
// stores the choice and Refresh recolours the button. The field is held by reference while the
// dialog is open and must stay in place until it returns.
void frmOption::PickColour(uint32_t& field) {
    uint32_t colour = field;
    if (companion::Qf3ChooseColor(host_, this, colour, customColors_) != 0) SetColour(field, colour);
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The pieces go in pairs, description then pattern; an odd number would shift all that follow.
const QString& frmOption::SoundFilter() {
    static const QString f = FilterOf({QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav"),
                                       QStringLiteral("MP3サウンド(*.mp3)"), QStringLiteral("*.mp3"),
                                       QStringLiteral("MIDIシーケンス(*.mid)"), QStringLiteral("*.mid")});
    return f;
}

const QString& frmOption::PanelFilter() {
    static const QString f = FilterOf({QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("*.bmp"),
                                       QStringLiteral("GIF画像(*.gif)"), QStringLiteral("*.gif"),
                                       QStringLiteral("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")});
    return f;
}

// The index is recorded even without controls, so that Build can open on that page. It must be 0
// to 5.
void frmOption::Option1_Click(int index) {
    frontPage_ = index;
    if (!ui_) return;
    // Only the page in front is shown, so that Tab stays on it.
    for (size_t i = 0; i < 6; ++i)
        ui_->Frame1[i]->setVisible(static_cast<int>(i) == index);
    At(ui_->Frame1, index)->raise();
}

// Works as Option1_Click does, for the two sub-pages in Frame2; index must be 0 or 1.
void frmOption::Option5_Click(int index) {
    frontSoundPage_ = index;
    if (!ui_) return;
    for (size_t i = 0; i < 2; ++i)
        ui_->Frame2[i]->setVisible(static_cast<int>(i) == index);
    At(ui_->Frame2, index)->raise();
}

// Turns the state over rather than copying the box: the design starts each
// pair in step, and the handler runs only on a change, so they stay in step.
void frmOption::Check1_Click() {
    state_->labelFrameOn = !state_->labelFrameOn;
}

// Flips what depends on the box. Box 0 governs its own list and the count-from-zero box, box 3
// governs lists 3 and 4, and box 4 has no dependents and falls to the default. Turning on box 3
// from the starting state thus makes Refresh enable Combo4[3] and Combo4[4]. As these are flips, a
// call without a real change would leave them reversed.
void frmOption::Check3_Click(int index) {
    State& s = *state_;
    auto turn = [&s](size_t list) { s.infoListOn[list] = !s.infoListOn[list]; };
    switch (index) {
    case 0:
        turn(0);
        s.countFromZeroOn = !s.countFromZeroOn;
        break;
    case 1:
        turn(1);
        break;
    case 2:
        turn(2);
        break;
    case 3:
        turn(3);
        turn(4);
        break;
    default:
        break;
    }
}

// The index is not needed: the frames depend on the first pair alone, and for the other pairs the
// same result is computed again. SetOption has already stored the new selection when this runs.
void frmOption::Option3_Click(int) {
    state_->panelFramesShown = state_->Panel.panelChoice[0] == 0;
}

// An empty path counts as no choice and keeps the old folder. Otherwise SetText stores it and
// Refresh puts it in the text box.
void frmOption::Command3_Click(int index) {
    const QString folder = GetPathString();
    if (!folder.isEmpty()) SetText(At(state_->Folder.folders, index), folder);
}

// Opens the folder as stored, which is also the text now in the box, since each edit is stored as
// it is typed.
void frmOption::Command10_Click(int index) {
    platform::OpenFolder(host_, At(state_->Folder.folders, index));
}

// As with folders, an empty result keeps the present file. A path picked here and one typed into
// the box end in the same SetText.
void frmOption::cmdSelectSound_Click(int index) {
    const QString file =
        companion::Qf3FileDlg(host_, this, 0, SoundFilter(), QString(), QStringLiteral("サウンドの選択"));
    if (!file.isEmpty()) SetText(At(state_->Sound.soundFiles, index), file);
}

void frmOption::Command6_Click(int index) {
    const QString file =
        companion::Qf3FileDlg(host_, this, 0, PanelFilter(), QString(), QStringLiteral("パネル画像の選択"));
    if (!file.isEmpty()) SetText(At(state_->Panel.userPanelFiles, index), file);
}

void frmOption::Command5_Click(int index) {
    PickColour(At(state_->Panel.labelColours, index));
}

void frmOption::Command9_Click(int index) {
    PickColour(At(state_->Chimei.stripColours, index));
}

void frmOption::Command8_Click(int index) {
    // The sample cell follows (Refresh).
    PickColour(At(state_->Digit.cellColours, index));
}

// Nothing is gathered from the controls here, as each change was stored when it was made. SetProp
// announces the result, and accept() then hides the window and ends a modal exec() with Accepted.
void frmOption::Command4_Click() {
    SetProp();
    accept();
}

// Only 1 counts as checked; 2 or -1 is stored as 0. The return on an equal value is essential,
// because Check1_Click and Check3_Click flip their state and would fall out of step if run without
// a change.
void frmOption::SetCheck(int16_t& field, int16_t value, const std::function<void()>& handler) {
    const int16_t on = value == 1 ? 1 : 0;
    if (field == on) return;
    field = on;
    // Runs after the field is set and before Refresh, so that its effects show at once: with
    // labelsShown going from 0 to 1, Check1_Click flips labelFrameOn and Refresh then enables
    // Frame3.
    if (handler) handler();
    Refresh();
}

// Selecting runs the handler when the button was not selected; clearing (a stored 0)
// runs none, so a group stored with every value 0 has none selected.
void frmOption::SetOption(int16_t* values, int first, int size, int index, int16_t value,
                          const std::function<void()>& handler) {
    // The index counts from the start of the array, not of the group, and must lie from first to
    // first + size - 1.
    int16_t& field = values[index];
    if (value == 0) {
        if (field == 0) return;
        field = 0;
    } else {
        if (field != 0) return;
        // Any nonzero value selects and is stored as -1. The whole group, this button included, is
        // cleared first, so {-1, 0} with index 1 becomes {0, -1}. This must be finished before the
        // handler, which reads the group.
        for (int i = first; i < first + size; ++i)
            values[i] = 0;
        field = -1;
        if (handler) handler();
    }
    Refresh();
}

// An index outside the list becomes -1, no selection: with a count of 12, 11 is kept while 12 and
// -5 both store -1. The comparison uses the corrected value, so a second bad index changes
// nothing.
void frmOption::SetList(int16_t& field, int16_t value, int count) {
    const int16_t index = value >= 0 && value < count ? value : int16_t{-1};
    if (field == index) return;
    field = index;
    Refresh();
}

// Text is stored as given, with no check that the path exists, and a half-typed path is stored on
// each keystroke.
void frmOption::SetText(QString& field, const QString& value) {
    if (field == value) return;
    field = value;
    Refresh();
}

// The top byte is dropped before comparing, so 0xFF123456 and 0x00123456 are the same colour and
// setting one over the other is no change.
void frmOption::SetColour(uint32_t& field, uint32_t value) {
    value &= 0x00FFFFFF;
    if (field == value) return;
    field = value;
    Refresh();
}

// Passes the same handler as the check box does, so labelFrameOn stays in step whether the value
// comes from code or from the user, with or without controls.
void frmOption::setLabelsShown(bool on) {
    SetCheck(state_->Panel.labelsShown, on ? 1 : 0, [this] { Check1_Click(); });
}

void frmOption::setLabelColour(int backlight, uint32_t colour) {
    SetColour(At(state_->Panel.labelColours, backlight), colour);
}

namespace {

// Each set only on a difference, so that a text box keeps its cursor and nothing repaints for nothing.
void Show(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}
// Uses the same test as SetCheck: only 1 shows as checked.
void Show(QAbstractButton* box, int16_t check) {
    box->setChecked(check == 1);
}
void Show(QComboBox* list, int16_t index) {
    if (list->currentIndex() != index) list->setCurrentIndex(index);
}
void Show(ColorButton* button, uint32_t colour) {
    button->setBackColor(colour);
}
void Enable(QWidget* w, bool on) {
    w->setEnabled(on);
}
void ShowFrame(QWidget* w, bool on) {
    w->setEnabled(on);
    w->setVisible(on);
}

// Option buttons show their group's values with the group's exclusivity off, so that
// a group stored with none selected shows none.
template <size_t N>
void ShowOptions(const std::array<QRadioButton*, N>& buttons, const std::array<int16_t, N>& values) {
    // Qt ignores unchecking the selected button of an exclusive group, so with stored values {0,
    // 0} the old selection would otherwise stay on. Once a group's exclusivity is off, its other
    // buttons no longer pass the test below, so each group is listed once even when the array
    // holds several pairs.
    std::vector<std::pair<QButtonGroup*, bool>> groups;
    for (QRadioButton* b : buttons)
        if (QButtonGroup* g = b->group(); g && g->exclusive()) {
            groups.emplace_back(g, true);
            g->setExclusive(false);
        }
    for (size_t i = 0; i < N; ++i)
        if (buttons[i]) buttons[i]->setChecked(values[i] != 0);
    // Exclusivity returns only after all the buttons are set; turned on earlier, it could alter a
    // button already shown.
    for (auto [g, exclusive] : groups)
        g->setExclusive(exclusive);
}

} // namespace

// Writes the whole State to the controls whichever option changed, so a setter need not know what
// depends on its value. A new option needs its line here, or changes made from code will not show.
void frmOption::Refresh() {
    if (!ui_) return;
    frmOptionControls& c = *ui_;
    const State& s = *state_;
    // Signals stay blocked: the options already hold these values.
    const QList<QWidget*> children = findChildren<QWidget*>();
    // The blockers last until the function returns and then restore each widget's earlier blocking
    // state. The list is taken afresh on each call, so widgets added later are covered too.
    std::vector<QSignalBlocker> blocked;
    blocked.reserve(static_cast<size_t>(children.size()));
    for (QWidget* w : children)
        blocked.emplace_back(w);

    for (size_t i = 0; i < 2; ++i)
        Show(c.Text2[i], s.Folder.folders[i]);

    Show(c.Check1, s.Panel.labelsShown);
    for (size_t i = 0; i < 3; ++i)
        Show(c.Command5[i], s.Panel.labelColours[i]);
    Show(c.Combo2, s.Panel.numberingStyle);
    Show(c.Check2, s.Panel.leadingZero);
    ShowOptions(c.Option3, s.Panel.panelChoice);
    for (size_t i = 0; i < 3; ++i)
        Show(c.txtSelectPanel[i], s.Panel.userPanelFiles[i]);
    // Enabling follows labelFrameOn rather than labelsShown itself; the handler passed to SetCheck
    // keeps the two together.
    Enable(c.Frame3, s.labelFrameOn);
    for (QGroupBox* f : c.Frame6)
        ShowFrame(f, s.panelFramesShown);

    for (size_t i = 0; i < 3; ++i)
        Show(c.Command8[i], s.Digit.cellColours[i]);
    // The sample cell is painted from the same three colours as the buttons above, so a picked
    // colour appears in it at once.
    c.Kz_Degit1->setBackColor(s.Digit.cellColours[0]);
    c.Kz_Degit1->setBaseForeColor(s.Digit.cellColours[1]);
    c.Kz_Degit1->setDegitForeColor(s.Digit.cellColours[2]);
    // The fifth slot is not like the rest: Combo4[4] is enabled along with list 3 by box 3, while
    // Check3[4] is enabled through countFromZeroOn by box 0.
    for (size_t i = 0; i < 5; ++i) {
        Show(c.Check3[i], s.Digit.infoDigitOn[i]);
        Show(c.Combo4[i], s.Digit.infoDigitCell[i]);
        Enable(c.Combo4[i], s.infoListOn[i]);
    }
    Enable(c.Check3[4], s.countFromZeroOn);

    for (size_t i = 0; i < 3; ++i)
        Show(c.Command9[i], s.Chimei.stripColours[i]);
    Show(c.Combo3, s.Chimei.nameFont);
    Show(c.Check4, s.Chimei.nameBold);
    Show(c.Combo6, s.Chimei.tsugiwaMode);
    Show(c.Combo5, s.Chimei.tsugiwaFont);
    Show(c.Check5, s.Chimei.tsugiwaBold);

    for (size_t i = 0; i < 11; ++i)
        Show(c.txtSelectSound[i], s.Sound.soundFiles[i]);
    ShowOptions(c.Option2, s.Sound.soundChoice);
    ShowOptions(c.Option6, s.Sound.stepSoundTiming);
    ShowOptions(c.Option7, s.Sound.announceSoundTiming);
    Show(c.Combo1, s.Sound.stepSoundColumn);

    Show(c.chkUseSeiriPrev, s.Preview.previewOn);
    Show(c.txtSeiriPlgDir, s.Preview.pluginPath);
    ShowOptions(c.Option4, s.Preview.dateMode);
    if (c.Label10->text() != s.Preview.fixedDate) c.Label10->setText(s.Preview.fixedDate);
    for (QGroupBox* f : {c.Frame10, c.Frame7})
        ShowFrame(f, s.previewFramesShown);
    // The entries are read back and compared first, since refilling the list would drop its
    // selection and scroll position on every unrelated change.
    QStringList shown;
    for (int i = 0; i < c.List1->count(); ++i)
        shown << c.List1->item(i)->text();
    if (shown != s.pluginProperties) {
        c.List1->clear();
        c.List1->addItems(s.pluginProperties);
    }
    if (c.txtPlginComment->toPlainText() != s.pluginComment) c.txtPlginComment->setPlainText(s.pluginComment);
}

// This and the accessors below read the State, not the controls, so an edit is visible to callers
// as soon as it is made, before OK is pressed.
QString frmOption::fareFolder() const {
    return state_->Folder.folders[0];
}
QString frmOption::broadcastFolder() const {
    return state_->Folder.folders[1];
}
bool frmOption::labelsShown() const {
    return state_->Panel.labelsShown == 1;
}
uint32_t frmOption::labelColour(int backlight) const {
    return At(state_->Panel.labelColours, backlight);
}
int frmOption::labelNumbering() const {
    return state_->Panel.numberingStyle;
}
bool frmOption::labelLeadingZero() const {
    return state_->Panel.leadingZero == 1;
}
// Reads the second button of the first pair, the same choice that makes panelFramesShown true.
bool frmOption::individualPanels() const {
    return state_->Panel.panelChoice[1] != 0;
}
// The user button is the first of its pair for OFF and ON1 but the second for ON2: backlight 2
// reads value 5 of the pair 4 and 5. The result does not take individualPanels into account, so a
// caller has to ask for both.
bool frmOption::userPanelChosen(int backlight) const {
    // The "user panel" button of each backlight: OFF, ON1, ON2.
    static constexpr std::array<size_t, 3> UserPanelButton = {6, 2, 5};
    return state_->Panel.panelChoice[At(UserPanelButton, backlight)] != 0;
}
// The file name is kept and returned even while the backlight's user panel is not chosen.
QString frmOption::userPanelFile(int backlight) const {
    return At(state_->Panel.userPanelFiles, backlight);
}
uint32_t frmOption::cellColour(int part) const {
    return At(state_->Digit.cellColours, part);
}
// Use n from 0 to 3; slot 4 of the same array holds the count-from-zero option instead.
bool frmOption::infoDigitShown(int n) const {
    return At(state_->Digit.infoDigitOn, n) == 1;
}
int frmOption::infoDigitCellIndex(int n) const {
    return At(state_->Digit.infoDigitCell, n);
}
// Gives the stored value even while the box is greyed because box 0 is off.
bool frmOption::stopsCountFromZero() const {
    return state_->Digit.infoDigitOn[4] == 1;
}
// Slot 4 holds a column index, unlike slots 0 to 3, which hold cell indexes; -1 means none is
// selected.
int frmOption::infoDataColumnIndex() const {
    return state_->Digit.infoDigitCell[4];
}
uint32_t frmOption::stripColour(int part) const {
    return At(state_->Chimei.stripColours, part);
}
int frmOption::nameFontMode() const {
    return state_->Chimei.nameFont;
}
bool frmOption::nameBold() const {
    return state_->Chimei.nameBold == 1;
}
int frmOption::tsugiwaMode() const {
    return state_->Chimei.tsugiwaMode;
}
int frmOption::tsugiwaFontMode() const {
    return state_->Chimei.tsugiwaFont;
}
bool frmOption::tsugiwaBold() const {
    return state_->Chimei.tsugiwaBold == 1;
}
QString frmOption::soundFile(int n) const {
    return At(state_->Sound.soundFiles, n);
}
// soundChoice holds two pairs: values 0 and 1 are for the step, 2 and 3 for the tape. The first of
// each pair means "always".
bool frmOption::stepSoundAlways() const {
    return state_->Sound.soundChoice[0] != 0;
}
int frmOption::stepSoundColumnIndex() const {
    return state_->Sound.stepSoundColumn;
}
bool frmOption::stepSoundSynchronous() const {
    return state_->Sound.stepSoundTiming[0] != 0;
}
bool frmOption::tapeSoundAlways() const {
    return state_->Sound.soundChoice[2] != 0;
}
bool frmOption::tapeSoundSynchronous() const {
    return state_->Sound.announceSoundTiming[0] != 0;
}
bool frmOption::ticketPreviewOn() const {
    return state_->Preview.previewOn == 1;
}
QString frmOption::ticketPluginFile() const {
    return state_->Preview.pluginPath;
}
int frmOption::ticketDateMode() const {
    // Neither of the first two selected counts as the fixed date.
    const auto& o = state_->Preview.dateMode;
    // {-1, 0, 0} gives 0 and {0, -1, 0} gives 1, while {0, 0, -1} and {0, 0, 0} both give 2, so a
    // group stored with nothing selected still yields a usable mode.
    return o[0] != 0 ? 0 : o[1] != 0 ? 1 : 2;
}
QString frmOption::ticketFixedDate() const {
    return state_->Preview.fixedDate;
}
