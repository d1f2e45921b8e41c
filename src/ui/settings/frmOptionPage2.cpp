// Page 2: the colours of the digit cells and the information digits.
#include "ui/controls/Kz_Degit.h"
#include "ui/settings/ColorButton.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/settings/frmOptionLayout.h"

#include <QCheckBox>

using namespace frmOptionLayout;

// Builds the cell colour choices with a live sample cell, then the information digit rows. The
// colour buttons get their start colours first, and the sample cell copies them from the buttons,
// so the two agree at the start. Each information row is laid out from left to right, every part
// placed from the right edge of the one before. The host is needed only to make the sample cell.
void frmOptionControls::BuildPage2(QGroupBox* page, platform::Host& host) {
    Frame5[0] = Frame(
        page, QStringLiteral("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"), 8,
        18, 517, 100);
    static const char16_t* colour[3] = {u"背景色：", u"未発光時の文字色：", u"発光時の文字色："};
    for (size_t i = 0; i < 3; ++i) {
        const int top = 20 + static_cast<int>(i) * 26;
        // The fixed width of 116 with right alignment lines up the colons, and puts all three
        // buttons at 130 (10 + 116 + 4).
        QLabel* l = Caption(Frame5[0], QString::fromUtf16(colour[i]), 10, top, 116);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Command8[i] = Place(new ColorButton(Frame5[0]), RightOf(l, 4), top, 48, RowH);
        Command8[i]->setAccessibleName(QStringLiteral("デジタル部品の") + l->text().chopped(1));
    }
    Command8[0]->setBackColor(0x808080);
    Command8[1]->setBackColor(0x969696);
    Command8[2]->setBackColor(0x72D2F8);
    Caption(Frame5[0], QStringLiteral("プレビュー"), 260, 18);
    Kz_Degit1 = new Kz_Degit(host, Frame5[0]);
    Kz_Degit1->move(260, 38);
    // Read back from the buttons instead of repeating the numbers, so a changed start colour needs
    // changing in one place. The buttons must have their colours by now.
    Kz_Degit1->setBackColor(Command8[0]->BackColor());
    Kz_Degit1->setBaseForeColor(Command8[1]->BackColor());
    Kz_Degit1->setDegitForeColor(Command8[2]->BackColor());
    Kz_Degit1->setValue(123);

    Frame5[1] = Frame(page, QStringLiteral("情報用数字の設定"), 8, 122, 517, 146);
    QWidget* f = Frame5[1];
    // The lists are made without entries; nothing on this page fills them.
    auto list = [f](int x, int y) { return DropList(f, x, y, 52); };
    auto check = [f](const QString& text, int x, int y) { return Fit(new QCheckBox(text, f), x, y + 1); };
    const QString cell = QStringLiteral("コマ目に表示する。");

    Check3[0] = check(QStringLiteral("停留所の順番（区間・個数）を、"), 10, 20);
    Combo4[0] = list(RightOf(Check3[0], 2), 20);
    Caption(f, cell, RightOf(Combo4[0]), 20);
    // Indented under the stop number's row because it only changes how that number is counted.
    Check3[4] = check(QStringLiteral("0から数える"), 30, 44);

    Check3[1] = check(QStringLiteral("整理券番号を、"), 10, 68);
    Combo4[1] = list(RightOf(Check3[1], 2), 68);
    Caption(f, cell, RightOf(Combo4[1]), 68);

    Check3[2] = check(QStringLiteral("系統番号を、"), 10, 92);
    Combo4[2] = list(RightOf(Check3[2], 2), 92);
    Caption(f, cell, RightOf(Combo4[2]), 92);

    Check3[3] = check(QStringLiteral("データの"), 10, 116);
    // Index 4 is the odd one out: it picks a data column, while lists 0 to 3 pick a cell. It comes
    // before Combo4[3] because the row names the column first and the cell last, and each part
    // needs its left neighbour already placed.
    Combo4[4] = list(RightOf(Check3[3], 2), 116);
    QLabel* column = Caption(f, QStringLiteral("列目の値を、"), RightOf(Combo4[4]), 116);
    Combo4[3] = list(RightOf(column), 116);
    Caption(f, cell, RightOf(Combo4[3]), 116);

    // Each row reads as one sentence; a screen reader gets each part's share of it.
    Check3[0]->setAccessibleName(QStringLiteral("停留所の順番（区間・個数）を表示する"));
    Check3[1]->setAccessibleName(QStringLiteral("整理券番号を表示する"));
    Check3[2]->setAccessibleName(QStringLiteral("系統番号を表示する"));
    Check3[3]->setAccessibleName(QStringLiteral("データの列の値を表示する"));
    Combo4[0]->setAccessibleName(QStringLiteral("停留所の順番を表示するコマ"));
    Combo4[1]->setAccessibleName(QStringLiteral("整理券番号を表示するコマ"));
    Combo4[2]->setAccessibleName(QStringLiteral("系統番号を表示するコマ"));
    Combo4[4]->setAccessibleName(QStringLiteral("値を表示するデータの列"));
    Combo4[3]->setAccessibleName(QStringLiteral("データの値を表示するコマ"));
    // The check boxes start unchecked, so the lists they govern start disabled. SetOptionInfo
    // counts on this pairing, as each check box turns the enabled state over instead of setting
    // it.
    for (QComboBox* c : Combo4)
        c->setEnabled(false);
    // Starts disabled along with the stop number's list, as Check3[0] is unchecked.
    Check3[4]->setEnabled(false);

    Label7 = Note(
        page,
        QStringLiteral("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。"
                       "また、これら情報用数字は運賃の表示よりも優先されます。"),
        12, 274, 510, 54);
}
