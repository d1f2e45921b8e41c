/*
 * Builds the options dialog in code, runs its handlers and answers for its choices. The
 * constructor makes six page buttons and six frames, has one BuildPage method fill each frame,
 * then connects the signals and fills the lists, in that order because Connect needs the page
 * controls to exist. The handlers then switch pages, enable controls and fill in paths and
 * colours. OK runs the onApply callback and closes the dialog. The const getters at the end read
 * straight from the controls, so there is no second copy of a choice to keep in step.
 */
#include "settings/frmOption.h"

#include "companion/Qf3ChooseColor.h"
#include "companion/Qf3FileDlg.h"
#include "companion/Qf3FolderDlg.h"
#include "controls/Kz_Degit.h"
#include "platform/ConnectEach.h"
#include "platform/ShellOpen.h"
#include "platform/Twips.h"
#include "platform/Wait.h"
#include "settings/ColorButton.h"
#include "settings/WordWrapped.h"
#include "settings/mdlSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using platform::TwipRect;

namespace {

// The control's own enabled state, whatever its containers are.
void TurnOver(QWidget* w) {
    // isEnabledTo leaves the parent's state out. With isEnabled, a control inside a greyed frame
    // would read as disabled every time, so turning it over would always enable it.
    w->setEnabled(!w->isEnabledTo(w->parentWidget()));
}

// Description and pattern pairs, each piece ended by a NUL, one more NUL at the end.
QString FilterOf(std::initializer_list<QString> pieces) {
    // The NULs are added as QChar, since a plain C string would end at the first one. The pieces A
    // and *.a give A NUL *.a NUL NUL.
    QString f;
    for (const QString& p : pieces)
        f += p + QChar(u'\0');
    return f + QChar(u'\0');
}

} // namespace

frmOption::frmOption(Peers& peers, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), peers_(peers) {
    setWindowTitle(QStringLiteral("オプション"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // One grey for the window, the frames and the buttons; light, shadow and
    // disabled text follow from it, so that frames and greyed captions show.
    setPalette(QPalette(QColor(0xC0, 0xC0, 0xC0)));
    setAutoFillBackground(true);
    // At 15 twips to the pixel this is 638 by 374 pixels; the size is fixed because the controls
    // below sit at absolute positions.
    setFixedSize(platform::Px(9570), platform::Px(5610));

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

    // A button group is exclusive by default, so one page button is down at a time. The ids equal
    // the Frame1 indexes.
    auto* pages = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        auto* b = new WrapPushButton(QString::fromUtf16(buttonCaption[i]), this);
        b->setCheckable(true);
        b->setGeometry(TwipRect(90, buttonTop[i], 1250, 833));
        pages->addButton(b, i);
        Option1[static_cast<size_t>(i)] = b;
    }
    for (int i = 0; i < 6; ++i) {
        auto* f = new QGroupBox(QString::fromUtf16(frameCaption[i]), this);
        f->setGeometry(TwipRect(1455, 75, 8000, 5000));
        Frame1[static_cast<size_t>(i)] = f;
    }
    // Every page must be built before Connect runs: it puts page buttons into groups and connects
    // Check1 directly, without the nullptr check that ConnectEach makes.
    BuildPage0(Frame1[0]);
    BuildPage1(Frame1[1]);
    BuildPage2(Frame1[2]);
    BuildPage3(Frame1[3]);
    BuildPage4(Frame1[4]);
    BuildPage5(Frame1[5]);

    Command4 = new QPushButton(QStringLiteral("OK"), this);
    Command4->setGeometry(TwipRect(7995, 5145, 1380, 375));

    // Enter in a text box must not press whatever button follows it.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // Connect has not run yet, so checking a button does not reach its handler. The calls by hand
    // hide the other frames and set frontPage_ and frontSoundPage_.
    Option1[0]->setChecked(true);
    Option1_Click(0);
    Option5[1]->setChecked(true);
    Option5_Click(1);

    Connect();
    Form_Load();
}

// Must run only once: a second call would connect each handler twice, and those that turn a state
// over would cancel themselves out.
void frmOption::Connect() {
    // Each choice is its own exclusive group. Qt's automatic exclusivity looks at
    // all buttons below the parent, frames within frames included, so a pair that
    // shares its frame with a nested frame's buttons would not switch over.
    auto group = [this](std::initializer_list<QAbstractButton*> buttons) {
        auto* g = new QButtonGroup(this);
        for (QAbstractButton* b : buttons)
            g->addButton(b);
    };
    // Option2 and Option3 each hold several independent pairs, so the groups follow the choices,
    // not the arrays.
    group({Option2[0], Option2[1]});
    group({Option2[2], Option2[3]});
    group({Option3[0], Option3[1]});
    group({Option3[7], Option3[6]});
    group({Option3[3], Option3[2]});
    group({Option3[4], Option3[5]});
    group({Option4[0], Option4[1], Option4[2]});
    group({Option6[0], Option6[1]});
    group({Option7[0], Option7[1]});

    // Option buttons and check boxes: on every change, also from code. Buttons: user clicks only.
    using platform::ConnectEach;
    // A switch within an exclusive group toggles two buttons, one off and one on; testing the flag
    // lets only the newly checked one run its handler.
    ConnectEach(Option1, &QAbstractButton::toggled, this, [this](int i, bool on) {
        if (on) Option1_Click(i);
    });
    ConnectEach(Option5, &QAbstractButton::toggled, this, [this](int i, bool on) {
        if (on) Option5_Click(i);
    });
    // Check boxes react to both directions of the change, because their handlers turn a state over
    // each time.
    connect(Check1, &QAbstractButton::toggled, this, [this] { Check1_Click(); });
    ConnectEach(Check3, &QAbstractButton::toggled, this, [this](int i) { Check3_Click(i); });
    ConnectEach(Option3, &QAbstractButton::toggled, this, [this](int i, bool on) {
        if (on) Option3_Click(i);
    });
    // The clicked signal also carries a bool; these lambdas take the index alone, so ConnectEach
    // drops it.
    ConnectEach(Command3, &QPushButton::clicked, this, [this](int i) { Command3_Click(i); });
    ConnectEach(Command10, &QPushButton::clicked, this, [this](int i) { Command10_Click(i); });
    ConnectEach(cmdSelectSound, &QPushButton::clicked, this, [this](int i) { cmdSelectSound_Click(i); });
    ConnectEach(Command6, &QPushButton::clicked, this, [this](int i) { Command6_Click(i); });
    ConnectEach(Command5, &QPushButton::clicked, this, [this](int i) { Command5_Click(i); });
    ConnectEach(Command8, &QPushButton::clicked, this, [this](int i) { Command8_Click(i); });
    ConnectEach(Command9, &QPushButton::clicked, this, [this](int i) { Command9_Click(i); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    ConnectPreview();
}

// The number lists are appended without clearing first, so a second call would double them.
void frmOption::Form_Load() {
    Kz_Degit1->setDegitSize(0);
    for (int i = 0; i <= 3; ++i) {
        QComboBox* c = Combo4[static_cast<size_t>(i)];
        for (int n = 1; n <= 50; ++n)
            c->addItem(QString::number(n));
        // Numbers start at 1 but indexes at 0: index 0 shows 1 and index 49 shows 50.
        c->setCurrentIndex(0);
    }
    for (QComboBox* c : {Combo1, Combo4[4]}) {
        for (int n = 1; n <= 150; ++n)
            c->addItem(QString::number(n));
        c->setCurrentIndex(0);
    }
    AddComboItem();
    Label10->setText(platform::Now().date().toString(QStringLiteral("yyyy/MM/dd")));
}

// Each entry names a numbering style and its last number. All twelve cover fifty places: 1 to 50,
// 0 to 49, or one worded or blank place followed by 1 to 49 or 2 to 50.
void frmOption::AddComboItem() {
    struct Style {
        const char16_t* prefix;
        int last;
    };
    static const Style styles[12] = {
        {u"1,2,3...", 50},           {u"0,1,2...", 49},           {u"「なし」、1,2...", 49},
        {u"「なし」、2,3...", 50},   {u"「無券」、1,2...", 49},   {u"「無券」、2,3...", 50},
        {u"「券なし」、1,2...", 49}, {u"「券なし」、2,3...", 50}, {u"「券無し」、1,2...", 49},
        {u"「券無し」、2,3...", 50}, {u"(無地)、1,2...", 49},     {u"(無地)、2,3...", 50},
    };
    Combo2->clear();
    for (const Style& s : styles) {
        QString entry = QString::fromUtf16(s.prefix) + u' ' + QString::number(s.last);
        // After the clear above, the count is 0 only for the first style, so that entry alone is
        // marked as the default.
        if (Combo2->count() == 0) entry += QStringLiteral(" （既定の表示）");
        Combo2->addItem(entry);
    }
    Combo2->setCurrentIndex(0);
}

QString frmOption::GetPathString() {
    return companion::Qf3FolderDlg(this, QStringLiteral("フォルダーを選択してください"));
}

// The variable goes in as the button's present colour and comes back as the chosen one; the button
// changes only on a nonzero result. The custom colours are kept in mdlSettings, so all buttons
// that come here share them.
void frmOption::GetBtnColor(ColorButton* button) {
    uint32_t colour = button->BackColor();
    if (companion::Qf3ChooseColor(this, colour, mdlSettings::CustomColors) != 0) button->setBackColor(colour);
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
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

void frmOption::Option1_Click(int index) {
    // Only the page in front is shown, so that Tab stays on it.
    for (int i = 0; i < 6; ++i)
        Frame1[static_cast<size_t>(i)]->setVisible(i == index);
    Frame1[static_cast<size_t>(index)]->raise();
    frontPage_ = index;
}

// Works like Option1_Click for the two Frame2 frames, with frontSoundPage_ recording the one
// shown.
void frmOption::Option5_Click(int index) {
    for (int i = 0; i < 2; ++i)
        Frame2[static_cast<size_t>(i)]->setVisible(i == index);
    Frame2[static_cast<size_t>(index)]->raise();
    frontSoundPage_ = index;
}

// Turns the state over rather than copying the box: the design starts each
// pair in step, and the handler runs only on a change, so they stay in step.
void frmOption::Check1_Click() {
    TurnOver(Frame3);
}

// Boxes 0 to 3 each govern the combo of the same index; box 0 also governs box 4, and box 3 also
// Combo4[4]. Box 4 has no case and changes nothing. Calling this without a real change of the box
// would put the pair out of step, so set the box and let the signal run it.
void frmOption::Check3_Click(int index) {
    switch (index) {
    case 0:
        TurnOver(Combo4[0]);
        // Enabling or disabling a box does not emit toggled, so this does not re-enter the
        // handler.
        TurnOver(Check3[4]);
        break;
    case 1:
        TurnOver(Combo4[1]);
        break;
    case 2:
        TurnOver(Combo4[2]);
        break;
    case 3:
        TurnOver(Combo4[3]);
        TurnOver(Combo4[4]);
        break;
    default:
        break;
    }
}

// The index is ignored: every Option3 pair arrives here but only Option3[0] decides, so a change
// in another pair just sets the same state again. With Option3[1] chosen, Option3[0] is off and
// the Frame6 frames are shown.
void frmOption::Option3_Click(int) {
    const bool individual = !Option3[0]->isChecked();
    for (QGroupBox* f : Frame6) {
        f->setEnabled(individual);
        f->setVisible(individual);
    }
}

// An empty result leaves the old folder text in place.
void frmOption::Command3_Click(int index) {
    const QString folder = GetPathString();
    if (!folder.isEmpty()) Text2[static_cast<size_t>(index)]->setText(folder);
}

// The box may hold any text; OpenFolder ignores whatever is not an existing folder.
void frmOption::Command10_Click(int index) {
    platform::OpenFolder(Text2[static_cast<size_t>(index)]->text());
}

// Button and text box are matched by index alone; an empty result keeps the old path.
void frmOption::cmdSelectSound_Click(int index) {
    const QString file =
        companion::Qf3FileDlg(this, 0, SoundFilter(), QString(), QStringLiteral("サウンドの選択"));
    if (!file.isEmpty()) txtSelectSound[static_cast<size_t>(index)]->setText(file);
}

void frmOption::Command6_Click(int index) {
    const QString file =
        companion::Qf3FileDlg(this, 0, PanelFilter(), QString(), QStringLiteral("パネル画像の選択"));
    if (!file.isEmpty()) txtSelectPanel[static_cast<size_t>(index)]->setText(file);
}

void frmOption::Command5_Click(int index) {
    GetBtnColor(Command5[static_cast<size_t>(index)]);
}

void frmOption::Command9_Click(int index) {
    GetBtnColor(Command9[static_cast<size_t>(index)]);
}

// All three colours are copied to Kz_Degit1 whichever button was pressed, so it matches the
// buttons even after a choice that changed nothing.
void frmOption::Command8_Click(int index) {
    GetBtnColor(Command8[static_cast<size_t>(index)]);
    Kz_Degit1->setBackColor(Command8[0]->BackColor());
    Kz_Degit1->setBaseForeColor(Command8[1]->BackColor());
    Kz_Degit1->setDegitForeColor(Command8[2]->BackColor());
}

// onApply may be empty. It runs before accept, and if it throws, the dialog is not closed here.
void frmOption::Command4_Click() {
    if (onApply) onApply();
    accept();
}

// The index is not checked; it must lie within txtSelectSound.
QString frmOption::soundFile(int n) const {
    return txtSelectSound[static_cast<size_t>(n)]->text();
}

bool frmOption::stepSoundAlways() const {
    return Option2[0]->isChecked();
}

// Zero-based, one less than the number shown: with 150 selected this returns 149.
int frmOption::stepSoundColumnIndex() const {
    return Combo1->currentIndex();
}

bool frmOption::stepSoundSynchronous() const {
    return Option6[0]->isChecked();
}

// Reads the second Option2 pair, indexes 2 and 3; the step sound uses 0 and 1.
bool frmOption::tapeSoundAlways() const {
    return Option2[2]->isChecked();
}

bool frmOption::tapeSoundSynchronous() const {
    return Option7[0]->isChecked();
}

int frmOption::ticketDateMode() const {
    // Neither of the first two selected counts as the fixed date.
    return Option4[0]->isChecked() ? 0 : Option4[1]->isChecked() ? 1 : 2;
}

// Text, not a date value: Form_Load starts it as today's date in a form such as 2000/01/02.
QString frmOption::ticketFixedDate() const {
    return Label10->text();
}
