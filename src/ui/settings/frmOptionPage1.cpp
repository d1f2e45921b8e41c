// Page 1: the ticket-number labels and the board panels.
#include "ui/settings/ColorButton.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/settings/frmOptionLayout.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace frmOptionLayout;

// Builds the ticket-number label options, the board panel options and the yellow note, from top to
// bottom, and keeps the controls other code needs in the members. The start state is consistent in
// itself: labels on, panels assigned automatically, and the per-backlight frames therefore off and
// hidden. Each control is a Qt child of the page or of a frame on it, so Qt deletes them with the
// page.
void frmOptionControls::BuildPage1(QGroupBox* page) {
    Check1 = Fit(new QCheckBox(QStringLiteral("整理券番号自動表示機能を使用"), page), 12, 18);
    Check1->setChecked(true);

    Frame3 = Frame(page, QString(), 8, 38, 517, 106);
    Label15 =
        Note(Frame3,
             QStringLiteral(
                 "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"),
             8, 6, 500, 30);
    Label4[1] = Caption(Frame3, QStringLiteral("整理券番号のバックライトカラー(文字色)"), 8, 40, 0, OverH);
    static const char16_t* state[3] = {u"OFF：", u"ON1：", u"ON2："};
    for (size_t i = 0; i < 3; ++i) {
        // The three groups start at 8, 90 and 172. In the first, the caption ends at 42 and the
        // colour button spans 44 to 84.
        const int left = 8 + static_cast<int>(i) * 82;
        QLabel* l = Caption(Frame3, QString::fromUtf16(state[i]), left, 58, 34);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Command5[i] = Place(new ColorButton(Frame3), RightOf(l, 2), 58, 40, RowH);
        // The caption's last character, the full-width colon, is cut off, so "OFF：" is read as
        // "OFF".
        Command5[i]->setAccessibleName(QStringLiteral("整理券番号の文字色 %1").arg(l->text().chopped(1)));
    }
    // The start-up gives these their colours; the design's are the same.
    Command5[0]->setBackColor(0xFFFFFF);
    Command5[1]->setBackColor(0xC0FFC0);
    Command5[2]->setBackColor(0xC0FFC0);
    Label4[5] = Caption(Frame3, QStringLiteral("整理券番号表示設定"), 270, 40, 0, OverH);
    Combo2 = DropList(Frame3, 270, 57, 238);
    Combo2->setAccessibleName(QStringLiteral("整理券番号表示設定"));
    Check2 = Fit(new QCheckBox(QStringLiteral("数字が1桁の番号は頭に0を付け足す"), Frame3), 8, 82);

    Frame4 = Frame(page, QStringLiteral("本体パネル"), 8, 148, 517, 110);
    Option3[0] =
        Fit(new QRadioButton(QStringLiteral("内蔵しているパネルを自動で割り当てる"), Frame4), 10, 18);
    Option3[1] = Fit(new QRadioButton(QStringLiteral("個別に設定する"), Frame4), RightOf(Option3[0], 24), 18);
    Option3[0]->setChecked(true);

    struct Image {
        const char16_t* caption;
        size_t builtIn, user;
    };
    // The indexes must stay paired as SetOptionInfo sets them: 6 with 7, 2 with 3, 4 with 5. The
    // built-in choice is the odd one for OFF and ON1 but the even one for ON2, so it can't be
    // worked out from the row.
    static const Image images[3] = {
        {u"バックライトOFF時の画像：", 7, 6}, {u"ON1の画像：", 3, 2}, {u"ON2の画像：", 4, 5}};
    for (size_t i = 0; i < 3; ++i) {
        QGroupBox* f =
            Frame(Frame4, QString::fromUtf16(images[i].caption), 5 + static_cast<int>(i) * 169, 40, 167, 64);
        // Radio buttons exclude one another only among children of the same parent. A frame per
        // backlight therefore keeps its pair apart from the other pairs and from Option3[0] and
        // Option3[1].
        Frame6[i] = f;
        Option3[images[i].builtIn] = Fit(new QRadioButton(QStringLiteral("内蔵"), f), 4, 16);
        Option3[images[i].user] = Fit(new QRadioButton(QStringLiteral("ユーザーパネル"), f),
                                      RightOf(Option3[images[i].builtIn], 4), 16);
        Option3[images[i].builtIn]->setChecked(true);
        txtSelectPanel[i] = TextBox(f, 6, 38, 130);
        Command6[i] = Dots(f, 138, 38);
        NameFileBox(txtSelectPanel[i], Command6[i], QString::fromUtf16(images[i].caption).chopped(1));
        // Matches Option3[0], which starts checked: the single pictures count only once individual
        // panels are chosen.
        f->setEnabled(false);
        f->setVisible(false);
    }

    // The note sits on a yellow band.
    Label12 = Place(new QLabel(page), 8, 262, 517, 66);
    // A label does not paint its palette's Window colour unless this is on.
    Label12->setAutoFillBackground(true);
    QPalette yellow = Label12->palette();
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
    Label12->setPalette(yellow);
    // Made after Label12 because later siblings lie on top in Qt; the other way round the band
    // would cover the text.
    Label5[1] = Note(
        page,
        QStringLiteral("※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、"
                       "はみ出た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、"
                       "余白部分はグレーになりますのでご注意ください。"),
        14, 266, 505, 58);
}
