// Page 0: the folders of the fare data and the broadcast data.
#include "ui/settings/frmOptionControls.h"
#include "ui/settings/frmOptionLayout.h"

using namespace frmOptionLayout;

// Fills the page with two like blocks, one for the fare data folder and one for the broadcast data
// folder, and keeps each control under the block's index. The boxes start empty.
void frmOptionControls::BuildPage0(QGroupBox* page) {
    static const char16_t* label[2] = {u"運賃データ(*.hy3)のあるフォルダー：",
                                       u"放送用データ(*****Tp.csv)のあるフォルダー："};
    static const char16_t* open[2] = {u"上記運賃データの場所をエクスプローラで開く",
                                      u"上記放送用データの場所をエクスプローラで開く"};
    for (size_t i = 0; i < 2; ++i) {
        // The blocks start at 24 and 120; within each, the box lies 22 below the caption and the
        // open button 50 below.
        const int top = 24 + static_cast<int>(i) * 96;
        Label3[i] = Caption(page, QString::fromUtf16(label[i]), 12, top, 480);
        Text2[i] = TextBox(page, 12, top + 22, 478);
        Command3[i] = Dots(page, 494, top + 22);
        NameFileBox(Text2[i], Command3[i],
                    i == 0 ? QStringLiteral("運賃データのフォルダー")
                           : QStringLiteral("放送用データのフォルダー"));
        Command10[i] = new QPushButton(QString::fromUtf16(open[i]), page);
        Place(Command10[i], 12, top + 50, Command10[i]->sizeHint().width() + 16, 24);
    }
}
