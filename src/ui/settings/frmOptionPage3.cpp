// Page 3: the stop-name strip and its 「次は」 prefix.
#include "ui/settings/ColorButton.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/settings/frmOptionLayout.h"

#include <QCheckBox>

using namespace frmOptionLayout;

namespace {

// Builds two frames of the same shape, one for the stop name and one for 「次は」, on rows 28 pixels
// apart. RowCaption right-aligns each row's caption to end at 160, so that the controls can all
// start at 164. The members get their start colours at the end, and the three lists are cleared
// last, because Qt selects the first entry when entries are added to an empty list.
QLabel* RowCaption(QWidget* parent, const QString& text, int y) {
    QLabel* l = Caption(parent, text, 10, y, 150);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

void frmOptionControls::BuildPage3(QGroupBox* page) {
    // Both frames share these two texts, so the accessible names set below are what tells a screen
    // reader's user which frame a control belongs to.
    const QString bold = QStringLiteral("太字（表示の不具合はサポート対象外）");
    const QString font = QStringLiteral("フォントオプション：");

    Frame11 = Frame(page, QStringLiteral("停名部分の設定"), 8, 18, 517, 136);
    RowCaption(Frame11, QStringLiteral("背景色："), 22);
    Command9[0] = Place(new ColorButton(Frame11), 164, 22, 48, RowH);
    RowCaption(Frame11, QStringLiteral("文字色："), 50);
    Command9[1] = Place(new ColorButton(Frame11), 164, 50, 48, RowH);
    Command9[0]->setAccessibleName(QStringLiteral("停名の背景色"));
    Command9[1]->setAccessibleName(QStringLiteral("停名の文字色"));
    RowCaption(Frame11, font, 78);
    // An entry is known by its place, 0 to 4 from the top (明朝体 is 1), so a new one put in the
    // middle would shift the indexes after it. The list starts one pixel above its caption because
    // it is two pixels taller, which centres both on the same line.
    Combo3 = DropList(Frame11, 164, 77, 300,
                      {QStringLiteral("ゴシック体"), QStringLiteral("明朝体"),
                       QStringLiteral("漢字はゴシック、それ以外は明朝"),
                       QStringLiteral("漢字は明朝、それ以外はゴシック"),
                       QStringLiteral("英数字はゴシック、それ以外は明朝")});
    Check4 = Fit(new QCheckBox(bold, Frame11), 164, 106);
    Combo3->setAccessibleName(QStringLiteral("停名のフォントオプション"));
    Check4->setAccessibleName(QStringLiteral("停名を太字にする"));

    Frame12 = Frame(page, QStringLiteral("「次は」の表示設定(データの最初は「次は」は表示されません)"), 8,
                    164, 517, 136);
    RowCaption(Frame12, QStringLiteral("「次は」表示オプション："), 22);
    // By index: 0 shows no 「次は」, 1 shows it with a smaller 「は」, 2 shows it in one size.
    Combo6 = DropList(Frame12, 164, 21, 300,
                      {QStringLiteral("「次は」表示なし"), QStringLiteral("「次は」を表示（「は」が小さい）"),
                       QStringLiteral("「次は」を表示（同じ大きさ）")});
    RowCaption(Frame12, QStringLiteral("「次は」の文字色："), 50);
    Command9[2] = Place(new ColorButton(Frame12), 164, 50, 48, RowH);
    Command9[2]->setAccessibleName(QStringLiteral("「次は」の文字色"));
    RowCaption(Frame12, font, 78);
    // By index, 0 and 2 use one typeface throughout, while 1 and 3 set only 「は」 apart.
    Combo5 = DropList(Frame12, 164, 77, 300,
                      {QStringLiteral("すべてゴシック体"), QStringLiteral("「は」だけ明朝体"),
                       QStringLiteral("すべて明朝体"), QStringLiteral("「は」だけゴシック体")});
    Check5 = Fit(new QCheckBox(bold, Frame12), 164, 106);
    Combo6->setAccessibleName(QStringLiteral("「次は」表示オプション"));
    Combo5->setAccessibleName(QStringLiteral("「次は」のフォントオプション"));
    Check5->setAccessibleName(QStringLiteral("「次は」を太字にする"));

    Command9[0]->setBackColor(0x808080);
    Command9[1]->setBackColor(0x00FFFF);
    Command9[2]->setBackColor(0x00FFFF);

    // No entry is chosen until the user picks one or the settings file sets one.
    for (QComboBox* c : {Combo3, Combo6, Combo5})
        c->setCurrentIndex(-1);
}
