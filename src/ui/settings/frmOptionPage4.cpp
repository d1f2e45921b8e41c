// Page 4: the sounds, with two sub-pages (stepping, before an announcement).
#include "ui/settings/WordWrapped.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/settings/frmOptionLayout.h"

#include <QButtonGroup>
#include <QRadioButton>

using namespace frmOptionLayout;

namespace {

// Three sound boxes side by side, each under its caption "「n」の場合".
void CaseColumns(QWidget* f, int top, std::array<QLineEdit*, 11>& box, std::array<QPushButton*, 11>& pick,
                 size_t first, const QString& what) {
    // The columns start at 26, 188 and 350. Each takes 154 pixels (box 128, gap 2, picker 24),
    // which leaves 8 before the next. The three boxes are stored at first to first + 2, which must
    // stay within the arrays' 0 to 10, while the captions count from 1.
    for (size_t k = 0; k < 3; ++k) {
        const int left = 26 + static_cast<int>(k) * 162;
        Caption(f, QStringLiteral("「%1」の場合").arg(k + 1), left, top, 0, OverH);
        box[first + k] = TextBox(f, left, top + 18, 128);
        pick[first + k] = Dots(f, left + 130, top + 18);
        // For k = 0 and the stepping sounds this gives "送り・戻し時のサウンド（「1」の場合）".
        NameFileBox(box[first + k], pick[first + k],
                    QStringLiteral("%1（「%2」の場合）").arg(what).arg(k + 1));
    }
}

} // namespace

// Puts the two general sounds on top and below them two sub-pages that take up the same rectangle.
// Neither sub-page is hidden here and neither of their buttons is checked; Frame2[0] is made last,
// so it covers Frame2[1] as long as both are shown. Sounds 0 and 1 stand on the page itself, 3 to
// 6 in Frame2[0] and 7 to 10 in Frame2[1].
void frmOptionControls::BuildPage4(QGroupBox* page) {
    static const char16_t* top[2] = {u"系統設定時のサウンド：", u"リセット時のサウンド："};
    for (size_t i = 0; i < 2; ++i) {
        const int y = 18 + static_cast<int>(i) * 24;
        Caption(page, QString::fromUtf16(top[i]), 10, y, 138);
        txtSelectSound[i] = TextBox(page, 150, y, 344);
        cmdSelectSound[i] = Dots(page, 498, y);
        NameFileBox(txtSelectSound[i], cmdSelectSound[i], QString::fromUtf16(top[i]).chopped(1));
    }
    // Index 2 is not used; its controls exist so that every index names a control.
    txtSelectSound[2] = new QLineEdit(page);
    // Hidden explicitly, because Qt shows a page's other children along with the page.
    txtSelectSound[2]->hide();
    cmdSelectSound[2] = new QPushButton(QStringLiteral("..."), page);
    cmdSelectSound[2]->hide();

    // Push buttons do not exclude one another by themselves; the group, exclusive by default,
    // keeps at most one checked. The ids given below equal the index in both Option5 and Frame2.
    auto* subPages = new QButtonGroup(page);
    // Index 1 is made first because it stands on the left, and Qt's default tab order follows the
    // order of creation.
    Option5[1] = new WrapPushButton(QStringLiteral("送り・戻し時のサウンド..."), page);
    Option5[0] = new WrapPushButton(QStringLiteral("放送前のサウンド..."), page);
    for (size_t i : {1u, 0u}) {
        Option5[i]->setCheckable(true);
        subPages->addButton(Option5[i], static_cast<int>(i));
    }
    Place(Option5[1], 10, 68, Option5[1]->sizeHint().width() + 16, 22);
    Place(Option5[0], RightOf(Option5[1], 2), 68, Option5[0]->sizeHint().width() + 16, 22);

    // Stepping sounds.
    QGroupBox* f1 = Frame2[1] = Frame(page, QStringLiteral("送り・戻し時のサウンド"), 8, 92, 517, 204);
    Frame8 = Frame(f1, QStringLiteral("再生方法"), 8, 16, 501, 56);
    // Frame8 is this pair's parent, so choosing here does not uncheck Option2[0] or Option2[1],
    // which are children of f1.
    Option6[0] =
        Fit(new QRadioButton(QStringLiteral("同期再生(サウンドが完全に再生された後で運賃切り替え)"), Frame8),
            8, 15);
    Option6[1] = Fit(
        new QRadioButton(QStringLiteral("非同期再生(サウンドを再生しながら運賃切り替え)"), Frame8), 8, 35);
    Option6[1]->setChecked(true);
    Option2[0] = Fit(new QRadioButton(QStringLiteral("常に右記のサウンドを鳴らす"), f1), 8, 75);
    Option2[0]->setChecked(true);
    // The box takes what the option's text leaves and ends at 480 in any font, 4 pixels before its
    // picker. If the option ends so that the box starts at 200, the box is 280 wide.
    txtSelectSound[7] = TextBox(f1, RightOf(Option2[0]), 75, 480 - RightOf(Option2[0]));
    cmdSelectSound[7] = Dots(f1, 484, 75);
    NameFileBox(txtSelectSound[7], cmdSelectSound[7], QStringLiteral("送り・戻し時のサウンド"));
    // Given a fixed area for two lines, since Fit would take the width from the size hint instead.
    Option2[1] = Place(
        new WrapRadioButton(
            QStringLiteral("運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす"
                           "（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）"),
            f1),
        8, 99, 500, 30);
    // The row reads as a sentence that runs on into the captions below it: the data in the chosen
    // column, in the case of 「1」, 「2」 or 「3」. Each part is placed from the one before, so the
    // order of these lines matters.
    Label1[2] = Caption(f1, QStringLiteral("運賃データの"), 26, 131);
    Combo1 = DropList(f1, RightOf(Label1[2], 2), 130, 56);
    Combo1->setAccessibleName(QStringLiteral("サウンドを決める運賃データの列"));
    QLabel* column = Caption(f1, QStringLiteral("列目"), RightOf(Combo1, 2), 131);
    Caption(f1, QStringLiteral("のデータが、"), RightOf(column, 2), 131);
    // Fills sounds 8, 9 and 10.
    CaseColumns(f1, 154, txtSelectSound, cmdSelectSound, 8, QStringLiteral("送り・戻し時のサウンド"));

    // Sounds before an announcement.
    QGroupBox* f0 = Frame2[0] = Frame(
        page,
        QStringLiteral("放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"),
        8, 92, 517, 204);
    Frame9 = Frame(f0, QStringLiteral("再生方法"), 8, 16, 501, 56);
    Option7[0] = Fit(
        new QRadioButton(QStringLiteral("同期再生(サウンドが完全に再生された後で放送開始)"), Frame9), 8, 15);
    Option7[1] =
        Fit(new QRadioButton(QStringLiteral("非同期再生(サウンドを再生しながら放送開始)"), Frame9), 8, 35);
    // The start choice differs from the stepping sound's: here the announcement waits for the
    // sound to finish.
    Option7[0]->setChecked(true);
    Option2[2] = Fit(new QRadioButton(QStringLiteral("常に右記のサウンドを鳴らす"), f0), 8, 75);
    Option2[2]->setChecked(true);
    txtSelectSound[3] = TextBox(f0, RightOf(Option2[2]), 75, 480 - RightOf(Option2[2]));
    cmdSelectSound[3] = Dots(f0, 484, 75);
    NameFileBox(txtSelectSound[3], cmdSelectSound[3], QStringLiteral("放送前のサウンド"));
    Option2[3] =
        Place(new WrapRadioButton(
                  QStringLiteral("放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす"
                                 "（フラグの内容が1～3以外の場合はサウンドは鳴りません）"),
                  f0),
              8, 99, 500, 30);
    // Fills sounds 4, 5 and 6. The columns sit 20 higher than the stepping ones because there is
    // no column row; the flag comes from the broadcast data.
    CaseColumns(f0, 134, txtSelectSound, cmdSelectSound, 4, QStringLiteral("放送前のサウンド"));

    // A child of the page and placed below both sub-pages, which end at 296, so it stays in view
    // whichever is shown.
    Label1[7] =
        Note(page,
             QStringLiteral("「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、"
                            "あらかじめご了承ください。"),
             12, 300, 510, 30);
}
