// Page 5: the ticket preview. Its handlers belong to the preview; here are the
// controls in their start states.
#include "ui/settings/frmOptionControls.h"
#include "ui/settings/frmOptionLayout.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace frmOptionLayout;

// Builds the check box for the preview, the plug-in frame and the ticket date frame. Both frames
// start disabled and hidden to match the unchecked box; chkUseSeiriPrev_Click shows or hides them.
// The plug-in's path, properties and remarks and the fixed date start empty.
void frmOptionControls::BuildPage5(QGroupBox* page) {
    chkUseSeiriPrev = Fit(new QCheckBox(QStringLiteral("整理券プレビュー機能を使用する"), page), 12, 18);

    Frame10 = Frame(page, QStringLiteral("整理券プラグイン設定"), 8, 40, 517, 152);
    Caption(
        Frame10,
        QStringLiteral("整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："), 8,
        16, 500);
    txtSeiriPlgDir = TextBox(Frame10, 8, 36, 448);
    Command1 = Dots(Frame10, 458, 36);
    // Made without text, because the text depends on which font turns out to be there.
    Command11 = Place(new QPushButton(Frame10), 484, 36, DotsW, RowH);
    NameFileBox(txtSeiriPlgDir, Command1, QStringLiteral("整理券プラグイン"));
    Command11->setAccessibleName(QStringLiteral("整理券プラグインを外す"));
    // The design draws a cross with "r" in the symbol face; without that face, the cross itself.
    const QFont marlett(QStringLiteral("Marlett"), 9);
    // QFontInfo gives the font really in use, while QFont would just return the family asked for,
    // even after a substitution. The test would then always succeed and the button could show a
    // plain letter "r".
    if (QFontInfo(marlett).family().compare(QStringLiteral("Marlett"), Qt::CaseInsensitive) == 0) {
        Command11->setFont(marlett);
        Command11->setText(QStringLiteral("r"));
    } else {
        Command11->setText(QStringLiteral("×"));
    }
    Caption(Frame10, QStringLiteral("上記プラグインのプロパティ："), 8, 60);
    List1 = Place(new QListWidget(Frame10), 8, 80, 246, 66);
    Caption(Frame10, QStringLiteral("上記プラグインの特記事項："), 262, 60);
    txtPlginComment = Place(new QPlainTextEdit(Frame10), 262, 80, 246, 66);
    txtPlginComment->setReadOnly(true);
    List1->setAccessibleName(QStringLiteral("プラグインのプロパティ"));
    txtPlginComment->setAccessibleName(QStringLiteral("プラグインの特記事項"));
    // Base is the background role of text views. Being read-only does not change it, so the grey
    // is set by hand.
    QPalette grey = txtPlginComment->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    txtPlginComment->setPalette(grey);

    Frame7 =
        Frame(page, QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"),
              8, 196, 517, 130);
    // The three options share Frame7 as parent, which makes them exclude one another. Their
    // indexes match the three date mode values SetOptionInfo sets.
    Option4[0] =
        Fit(new QRadioButton(
                QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"), Frame7),
            8, 18);
    Option4[0]->setChecked(true);
    Option4[1] =
        Fit(new QRadioButton(QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"), Frame7),
            8, 40);
    Note(Frame7,
         QStringLiteral("系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日"
                        "付変更を行いません。"),
         28, 60, 480, 30);
    Option4[2] = Fit(new QRadioButton(QStringLiteral("右記の日付に固定"), Frame7), 8, 98);
    // The width is fixed, not fitted, since the label is still empty; a date put in later does not
    // push Command7 aside. The sunken panel makes it look like a field, though it can't be typed
    // in.
    Label10 = Place(new QLabel(Frame7), RightOf(Option4[2], 8), 97, 90, RowH + 2);
    Label10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label10->setAlignment(Qt::AlignCenter);
    Command7 = new QPushButton(QStringLiteral("日付選択..."), Frame7);
    Place(Command7, RightOf(Label10, 8), 97, Command7->sizeHint().width() + 12, RowH + 2);

    // A further frame that belongs to the preview has to join this list, or it would show while
    // the check box is off.
    for (QGroupBox* f : {Frame10, Frame7}) {
        f->setEnabled(false);
        f->setVisible(false);
    }
}
