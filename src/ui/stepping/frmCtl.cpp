/*
 * Builds the panel dialog, lays its controls out in twips and gives them their starting state. The
 * constructor makes the two input frames, the right side and the preview, then connects signals
 * and starts PanelKeys on the panel and the board. The digit dials wait until the window is first
 * activated, when event calls BuildDials. Form_Load is a separate step after construction: it
 * titles the board, masks the keypad keys, applies the scroll bars' starting values and starts the
 * speech engine.
 */
#include "ui/stepping/frmCtl.h"
#include "ui/sound/mdlKz_Tape.h"

#include "core/platform/Color.h"
#include "core/platform/Twips.h"
#include "core/platform/UiFont.h"
#include "ui/board/Form1.h"
#include "ui/platform/GroupBox.h"
#include "ui/stepping/BoxedLabel.h"
#include "ui/stepping/KeypadKey.h"
#include "ui/stepping/PanelKeys.h"
#include "ui/stepping/PanelWidgets.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>

using platform::TwipRect;

namespace {

const QString PGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString Gothic = QStringLiteral("ＭＳ ゴシック");

// Texts of disabled controls on the black panel.
const QColor DisabledInk(0x70, 0x70, 0x70);

void setColors(QWidget* w, const QColor& back, const QColor& text) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Button, back);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::ButtonText, text);
    // setColor without a group writes all three groups, so the disabled ink has to come after the
    // calls above.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, DisabledInk);
    // Most of the panel inherits these very colours from the panel: setting them again
    // would only resolve the palette once more and tell the widget's children.
    if (pal != w->palette()) w->setPalette(pal);
    // Needed even when the palette was left alone: a widget that merely inherits its colours would
    // not fill itself, and what lies beneath would show through.
    w->setAutoFillBackground(true);
}

QLabel* label(QWidget* parent, const QString& text, const QRect& r, const QColor& back = Qt::black,
              const QColor& ink = Qt::white) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    setColors(l, back, ink);
    return l;
}

WrapButton* wrapButton(QWidget* parent, const QString& text, const QRect& r, const QColor& face) {
    auto* b = new WrapButton(text, parent);
    b->setGeometry(r);
    b->face = face;
    b->textColor = Qt::black;
    b->setFont(platform::UiFont(PGothic, 9));
    return b;
}

BoxedLabel* boxedLabel(QWidget* parent, const QString& text, const QRect& r, const QColor& box,
                       int rightPadding, const QColor& ink = Qt::white) {
    auto* l = new BoxedLabel(text, box, rightPadding, parent);
    l->setGeometry(r);
    setColors(l, Qt::black, ink);
    return l;
}

QPushButton* keyButton(QWidget* parent, const QString& text, const QRect& r, const QColor& face, qreal points,
                       bool bold) {
    auto* b = new KeypadKey(text, face, parent);
    b->setGeometry(r);
    b->setFont(platform::UiFont(PGothic, points, bold));
    return b;
}

} // namespace

// completeBaseName cuts only at the last dot: a file named a.b.exe gives a.b. The fixed name
// stands in when Qt reports no path.
QString ExecutableBaseName() {
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("faravel") : QFileInfo(path).completeBaseName();
}

// The order counts: BuildDials later needs Frame1[0] and Picture1 from the first builder, and
// Connect needs the controls that the builders make. Values set while building therefore change
// before any slot connected there can hear of it.
frmCtl::frmCtl(Peers& peers, platform::Host& host, RouteState& route, TapeState& tape, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      peers_(peers), host_(host), route_(route), tape_(tape) {
    setWindowTitle(QStringLiteral("集中操作盤"));
    setFixedSize(platform::Px(DesignWidthTwips), platform::Px(DesignHeightTwips));
    setColors(this, Qt::black, Qt::white);
    setFont(platform::UiFont(PGothic, 9));
    BuildInputFrames();
    BuildRightSide();
    BuildPreview();
    Connect();
    // PanelKeys filters the whole application's events from the moment it is made, so it comes
    // last. It is a QObject child of this dialog and goes with it.
    keys_ = new PanelKeys(*this, peers_.Board());
}

frmCtl::~frmCtl() = default;

// Does its work on the first activation and returns at once on later ones, when List2[0] is set.
// Code that can run earlier must not count on List2 or List3 holding dials.
void frmCtl::BuildDials() {
    if (List2[0]) return;
    QWidget* f0 = Frame1[0];
    const auto dial = [&](int left, int width) {
        auto* d = new DialList(f0);
        d->setGeometry(TwipRect(left, 915, width, 315));
        d->setFont(platform::UiFont(Gothic, 12.75));
        // Overlapping neighbours: later dials sit on top, and the bar and "リセット" on them.
        d->stackUnder(Picture1);
        // A child added to a parent that is already visible stays hidden until it is shown.
        d->show();
        return d;
    };
    // A screen reader names each dial by the digit it turns.
    static const char16_t* place[5] = {u"万", u"千", u"百", u"十", u"一"};
    // The route dials are 465 wide but only 195 apart, so each covers all but the first 195 twips
    // of the one before. The last reaches 870 + 465 = 1335: Picture1 covers it from 1065 to 1230,
    // and the first section dial from 1230 on.
    const int routeLeft[5] = {90, 285, 480, 675, 870};
    for (size_t i = 0; i < List2.size(); ++i) {
        List2[i] = dial(routeLeft[i], 465);
        List2[i]->setAccessibleName(QStringLiteral("系統の%1の位").arg(QString::fromUtf16(place[i])));
    }
    const int sectionLeft[3] = {1230, 1470, 1710};
    for (size_t i = 0; i < List3.size(); ++i) {
        List3[i] = dial(sectionLeft[i], 225);
        // Sections have three digits, so i + 2 skips the two highest places: 0, 1 and 2 name the
        // hundreds, tens and ones.
        List3[i]->setAccessibleName(QStringLiteral("区間の%1の位").arg(QString::fromUtf16(place[i + 2])));
    }

    // Made last, the dials still come first in the Tab order, as their frame does: Qt
    // places a widget only after one that takes focus, so the frame takes it for the move.
    std::vector<QWidget*> order{f0};
    order.insert(order.end(), List2.begin(), List2.end());
    order.insert(order.end(), List3.begin(), List3.end());
    f0->setFocusPolicy(Qt::TabFocus);
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    f0->setFocusPolicy(Qt::NoFocus);

    // Click carries no index, so the five route dials share one slot and the three section dials
    // another.
    for (auto* d : List2)
        connect(d, &DialList::Click, this, &frmCtl::List2_Click);
    for (auto* d : List3)
        connect(d, &DialList::Click, this, &frmCtl::List3_Click);
}

bool frmCtl::event(QEvent* event) {
    // Activation gives the keyboard to the first control in the Tab order: a dial.
    if (event->type() == QEvent::WindowActivate) BuildDials();
    return QDialog::event(event);
}

void frmCtl::BuildInputFrames() {
    // Both frames take the same rectangle, and the one made second lies over the first while both
    // are visible. The top at -60 lifts the children by as much: one placed at 255 sits at 195 in
    // the dialog.
    for (int i = 0; i < 2; ++i) {
        Frame1[static_cast<size_t>(i)] = new PanelFrame(this);
        Frame1[static_cast<size_t>(i)]->setGeometry(TwipRect(30, -60, 1995, 2625));
        setColors(Frame1[static_cast<size_t>(i)], Qt::black, Qt::white);
    }

    // Frame 0: the dials.
    QWidget* f0 = Frame1[0];
    Label5 = label(f0, QStringLiteral("系統設定"), TwipRect(225, 255, 1530, 375));
    Label5->setFont(platform::UiFont(PGothic, 14.25));
    Label5->setAlignment(Qt::AlignCenter);
    Label6 = label(f0, QStringLiteral("系　統"), TwipRect(240, 705, 825, 210));
    Label7 = label(f0, QStringLiteral("区間"), TwipRect(1425, 705, 525, 210));
    // The bar between the route and the section dials. It has to exist before BuildDials, which
    // stacks the dials beneath it; the reset button is made after it and so lies above both.
    Picture1 = new QWidget(f0);
    Picture1->setGeometry(TwipRect(1065, 825, 165, 465));
    setColors(Picture1, Qt::black, Qt::white);
    Command1[0] =
        wrapButton(f0, QStringLiteral("リセット"), TwipRect(105, 1455, 1845, 315), QColor(0xE0, 0xE0, 0xE0));

    // Frame 1: the keypad.
    QWidget* f1 = Frame1[1];
    // Made before the entries so that it lies behind them, and its box shows through the two
    // transparent ones.
    Label9 = boxedLabel(f1, QString(), TwipRect(255, 165, 1545, 330), QColor(0xC0, 0xC0, 0xC0), 0);
    // FromBgr takes blue, green and red from high to low: 0x000080FF is blue 00, green 80 and red
    // FF, an orange.
    const QColor entryInk = platform::FromBgr(0x000080FF);
    Label2[0] = new QLabel(f1);
    Label2[0]->setGeometry(TwipRect(225, 180, 810, 315));
    Label2[1] = new QLabel(QStringLiteral("-"), f1);
    Label2[1]->setGeometry(TwipRect(1125, 180, 150, 150));
    Label2[2] = new QLabel(f1);
    Label2[2]->setGeometry(TwipRect(1290, 180, 465, 270));
    for (int i = 0; i < 3; ++i) {
        QLabel* l = Label2[static_cast<size_t>(i)];
        l->setFont(platform::UiFont(Gothic, 14.25));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, entryInk);
        pal.setColor(QPalette::Window, Qt::black);
        l->setPalette(pal);
        l->setAutoFillBackground(i == 1); // the entries are transparent; the dash has a black back
        l->setAlignment(i == 1 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignVCenter);
    }
    // 7 8 9 / 4 5 6 / 1 2 3 / 0 系統 区間
    const int colLeft[3] = {330, 810, 1290};
    const int rowTop[4] = {570, 975, 1395, 1815};
    const QColor keyFace = platform::FromBgr(0x00E0E0E0);
    for (int digit = 1; digit <= 9; ++digit) {
        // The digits run upward from the bottom: 7 gives row 0, column 0; 6 gives row 1, column 2;
        // 1 gives row 2, column 0.
        const int row = 2 - (digit - 1) / 3, col = (digit - 1) % 3;
        CommandButton1[static_cast<size_t>(digit)] = keyButton(
            f1, QString::number(digit), TwipRect(colLeft[col], rowTop[row], 450, 390), keyFace, 15.75, true);
    }
    CommandButton1[0] =
        keyButton(f1, QStringLiteral("0"), TwipRect(330, 1815, 450, 405), keyFace, 15.75, true);
    const QColor yellow = platform::FromBgr(0x0000FFFF);
    // Indexes 0 to 9 are the digits themselves, so the two yellow keys follow at 10 and 11.
    CommandButton1[10] =
        keyButton(f1, QStringLiteral("系統"), TwipRect(810, 1815, 450, 390), yellow, 8.25, false);
    CommandButton1[11] =
        keyButton(f1, QStringLiteral("区間"), TwipRect(1290, 1815, 450, 390), yellow, 8.25, false);
    Command1[1] =
        wrapButton(f1, QStringLiteral("リセット"), TwipRect(330, 2250, 1380, 315), QColor(0xE0, 0xE0, 0xE0));
    // Two buttons read alike: a screen reader says whose each is.
    Command1[0]->setAccessibleName(QStringLiteral("ダイヤルのリセット"));
    Command1[1]->setAccessibleName(QStringLiteral("テンキーのリセット"));

    // Children without a tip of their own show their frame's.
    for (PanelFrame* f : Frame1)
        f->setToolTip(
            QStringLiteral("枠の何もない所をダブルクリックすると、テンキーとダイヤルが切り替わります"));
}

void frmCtl::BuildRightSide() {
    const QColor yellow = platform::FromBgr(0x0000FFFF);
    Check1 = new WrapButton(QStringLiteral("表示消去"), this);
    Check1->setGeometry(TwipRect(2130, 75, 1275, 375));
    Check1->setCheckable(true);
    Check1->setEnabled(false);
    static_cast<WrapButton*>(Check1)->face = QColor(0xE0, 0xE0, 0xE0);
    static_cast<WrapButton*>(Check1)->textColor = Qt::black;

    Command2[0] = wrapButton(this, QStringLiteral("データ戻し"), TwipRect(2070, 495, 645, 750), yellow);
    Command2[1] = wrapButton(this, QStringLiteral("データ送り"), TwipRect(2730, 495, 690, 750), yellow);
    for (auto* b : Command2) {
        b->setFont(platform::UiFont(PGothic, 9, true));
        b->setEnabled(false);
    }

    grpKz_Tape = new platform::GroupBox(QStringLiteral("音合使用不可"), this);
    grpKz_Tape->setGeometry(TwipRect(2070 + 15, 1260, 1290, 1275));
    setColors(grpKz_Tape, Qt::black, Qt::white);
    grpKz_Tape->setEnabled(false);
    const QColor grey(0xE0, 0xE0, 0xE0);
    cmdTapeBack = wrapButton(grpKz_Tape, QStringLiteral("戻し"), TwipRect(60, 240, 570, 480), grey);
    cmdTapeNext = wrapButton(grpKz_Tape, QStringLiteral("送り"), TwipRect(660, 240, 570, 480), grey);
    cmdTapeStop = wrapButton(grpKz_Tape, QStringLiteral("■"), TwipRect(60, 750, 570, 450), grey);
    cmdTapeSet = wrapButton(grpKz_Tape, QStringLiteral("調整"), TwipRect(660, 750, 570, 450), grey);
    // Disabled one by one besides the group: Qt keeps a child that was itself disabled so when its
    // parent is enabled, and each button therefore has to be enabled on its own.
    for (auto* b : {cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet})
        b->setEnabled(false);

    Frame2 = new platform::GroupBox(QStringLiteral("バックライト"), this);
    Frame2->setGeometry(TwipRect(3465, 60, 1695, 720));
    setColors(Frame2, Qt::black, Qt::white);
    // A button group is exclusive by default, so one backlight choice is on at a time. The ids 0
    // to 2 match the indexes of Option4.
    Option4Group = new QButtonGroup(this);
    const char16_t* captions[3] = {u"OFF", u"ON1", u"ON2"};
    const QColor inks[3] = {Qt::black, QColor(0xC0, 0, 0), QColor(0, 0, 0xC0)};
    for (int i = 0; i < 3; ++i) {
        auto* b =
            wrapButton(Frame2, QString::fromUtf16(captions[i]), TwipRect(75 + i * 540, 255, 510, 390), grey);
        b->textColor = inks[i];
        b->setCheckable(true);
        b->setFont(platform::UiFont(PGothic, 9, true));
        Option4[static_cast<size_t>(i)] = b;
        Option4Group->addButton(b, i);
    }
    Option4[0]->setChecked(true);

    Frame6 = new QWidget(this);
    Frame6->setGeometry(TwipRect(3450, 780, 1725, 1410));
    setColors(Frame6, Qt::black, Qt::white);
    Label3[0] = label(Frame6, QStringLiteral("ｽｸﾛｰﾙ速度"), TwipRect(60, 150, 975, 225));
    Label3[1] = label(Frame6, QStringLiteral("ｽｸﾛｰﾙ間隔"), TwipRect(60, 645, 975, 225));
    // Both bars start at their lowest value, which a ReversedScrollBar shows at the right end, and
    // the Label1 boxes below start with the same 1 and 0. The range is set first, as setValue is
    // held within it.
    HScroll1[0] = new ReversedScrollBar(Frame6);
    HScroll1[0]->setGeometry(TwipRect(120, 405, 1440, 180));
    HScroll1[0]->setRange(1, 2000);
    HScroll1[0]->setValue(1);
    HScroll1[1] = new ReversedScrollBar(Frame6);
    HScroll1[1]->setGeometry(TwipRect(135, 900, 1410, 180));
    HScroll1[1]->setRange(0, 3000);
    HScroll1[1]->setValue(0);
    HScroll1[0]->setAccessibleName(QStringLiteral("スクロール速度"));
    HScroll1[1]->setAccessibleName(QStringLiteral("スクロール間隔"));
    for (auto* bar : HScroll1) {
        // An arrow click moves either bar by 1; a page of 250 crosses the interval's 3000 in
        // twelve trough clicks.
        bar->setSingleStep(1);
        // A click in the speed bar's trough is one step: a name must stay readable.
        bar->setPageStep(bar == HScroll1[0] ? 1 : 250);
        // A light thumb in a darker trough, as on an ordinary window, not the panel's black.
        QPalette pal(QColor(0xE4, 0xE2, 0xDC), QColor(0x86, 0x84, 0x80));
        pal.setColor(QPalette::Disabled, QPalette::Button, QColor(0x60, 0x60, 0x60));
        pal.setColor(QPalette::Disabled, QPalette::Window, QColor(0x40, 0x40, 0x40));
        bar->setPalette(pal);
        bar->setAutoFillBackground(false);
    }
    const QColor valueInk = platform::FromBgr(0x0080C0FF);
    const QColor valueBox(0x80, 0x80, 0x80);
    Label1[0] = boxedLabel(Frame6, QStringLiteral("1"), TwipRect(1050, 135, 555, 240), valueBox, 2, valueInk);
    Label1[1] = boxedLabel(Frame6, QStringLiteral("0"), TwipRect(1050, 615, 555, 240), valueBox, 2, valueInk);
    for (auto* l : Label1)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Check2 = new QCheckBox(QStringLiteral("深夜料金"), Frame6);
    Check2->setGeometry(TwipRect(105, 1125, 1515, 270));
    setColors(Check2, platform::FromBgr(0x00800000), platform::FromBgr(0x00C0FFFF));
    {
        // Has to follow setColors, which gave the disabled box the same back as the live one and
        // the panel's common grey ink.
        QPalette pal = Check2->palette();
        pal.setColor(QPalette::Disabled, QPalette::Window, QColor(0x20, 0x20, 0x40));
        pal.setColor(QPalette::Disabled, QPalette::Base, QColor(0x20, 0x20, 0x40));
        pal.setColor(QPalette::Disabled, QPalette::Button, QColor(0x20, 0x20, 0x40));
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x90));
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x90));
        Check2->setPalette(pal);
    }

    Command4 = wrapButton(this, QStringLiteral("設定..."), TwipRect(3450, 2250, 840, 300), grey);
    Command8 = wrapButton(this, QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), TwipRect(4290, 2250, 870, 300), grey);
}

void frmCtl::Form_Load() {
    // The board's caption names the model: the executable's base name.
    peers_.Board().setWindowTitle(QStringLiteral("Faravel - 型番:") + ExecutableBaseName());
    // Keypad buttons are trimmed to a rounded rectangle (2, 2)-(28, 25) with 2 × 2 corners.
    QPainterPath path;
    path.addRoundedRect(QRectF(2, 2, 26, 23), 1, 1);
    // A mask bounds both what is painted and where the mouse hits. The shape is in pixels and
    // shared by all twelve keys, so it does not follow a change of their geometry.
    const QRegion keyShape(path.toFillPolygon().toPolygon());
    for (int i = 0; i < 12; ++i)
        CommandButton1[static_cast<size_t>(i)]->setMask(keyShape);
    // The strip runs at what the two bars show from the start, not at its own defaults.
    HScroll1_Change(0);
    // Both calls are needed: the bars got their first values before Connect ran, so no slot
    // connected there has heard of them yet.
    HScroll1_Change(1);
    ShowSpeechAvailable(peers_.InitSpeechEngine());
}
