// Page 5's handlers: choosing the ticket plug-in, listing what it can print, and
// the ticket date.
#include "companion/Call_dlg111.h"
#include "companion/QF4Plugin.h"
#include "companion/Qf3FileDlg.h"
#include "platform/MessageBox.h"
#include "settings/frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

void frmOption::ConnectPreview() {
    // The settings load sets the box from code and relies on the handler running.
    connect(chkUseSeiriPrev, &QAbstractButton::toggled, this, [this] { chkUseSeiriPrev_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

// A label and its pattern, each closed by a NUL, with one more NUL to end the list. The NULs are
// appended as QChar so that they count towards the string's length.
const QString& frmOption::PluginFilter() {
    static const QString f = QStringLiteral("整理券プラグイン(*.4SP)") + QChar(u'\0') +
                             QStringLiteral("*.4SP") + QChar(u'\0') + QChar(u'\0');
    return f;
}

// Asks the plug-in what it can do and lists the answers on the page. Both failure exits come
// before any control is touched, so a rejected file leaves the list and comment as they were. The
// path itself is not stored here: Command1_Click writes it after success, and SetOptionInfo passes
// the text already in the box.
int frmOption::SetPlgin(const QString& path) {
    if (path.isEmpty()) return 0;
    companion::PlgInfo info{};
    if (companion::QF4_GetPlgInfo(path, info) == 0) return 0;
    companion::QF4_SetPlgComment(path, txtPlginComment);

    // Only exactly 1 reads as possible; 0 or any other value reads as not possible.
    auto verdict = [](int32_t field) {
        return field == 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
    };
    List1->clear();
    List1->addItem(QStringLiteral("日付の印字 ") + verdict(info.CanDate));
    List1->addItem(QStringLiteral("時刻の印字 ") + verdict(info.CanTime));
    List1->addItem(QStringLiteral("系統番号の印字 ") + verdict(info.CanRouteNo));
    List1->addItem(QStringLiteral("停名の印字 ") + verdict(info.CanStopName));
    List1->addItem(QStringLiteral("バーコード印字 ") + verdict(info.CanBarcode));
    // The barcode details are listed only for a plug-in that prints barcodes, so the list ends
    // with 6 rows without them and 10 with them.
    if (info.CanBarcode == 1) {
        List1->addItem(QStringLiteral("バーコード本数 ---> ") + QString::number(info.BarcodeCount));
        List1->addItem(QStringLiteral("バーコード系統方式 ") +
                       (info.BarcodeRouteMode == 1 ? QStringLiteral("---> 連番式")
                                                   : QStringLiteral("---> 系統番号＋往復フラグ")));
        List1->addItem(QStringLiteral("設定可能な系統範囲 ---> 1 ～ ") + QString::number(info.RouteMax));
        List1->addItem(QStringLiteral("停留所認識範囲 ---> ") + QString::number(info.StopRangeFrom) +
                       QStringLiteral(" ～ ") + QString::number(info.StopRangeTo));
    }
    // Unlike the fields above, any value of 1 or more counts as yes, and the same test decides
    // below whether the company list is filled.
    List1->addItem(QStringLiteral("社名切り替え:") +
                   (info.CorpSwitch >= 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可")));

    peers_.SetPreviewSize(info.PrevWidth, info.PrevHeight);
    if (info.CorpSwitch >= 1) companion::QF4_SetCorpAddList(path, peers_.CompanyList());
    return 2;
}

void frmOption::Command1_Click() {
    const QString file =
        companion::Qf3FileDlg(this, 0, PluginFilter(), QString(), QStringLiteral("プラグインの選択"));
    // An empty name ends the handler before anything has changed.
    if (file.isEmpty()) return;
    // Emptied ahead of SetPlgin, which adds companies only when CorpSwitch is 1 or more; otherwise
    // the previous plug-in's names would stay in the list.
    peers_.CompanyList()->clear();
    if (SetPlgin(file) != 0) {
        // Stored only after a successful load, because GetOptionInfo saves this text and
        // SetOptionInfo loads the plug-in from it at the next start.
        txtSeiriPlgDir->setText(file);
        // The pane shows the shown stop's ticket from the new plug-in at once, not only
        // from the next stop change (a pane of the same size would keep the old one).
        peers_.RedrawTicketPreview();
    } else {
        platform::MsgBox(QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Stop,
                         QStringLiteral("プラグインロードエラー"), this);
    }
}

// With the path empty, the next settings load passes an empty string to SetPlgin, which returns 0
// at once.
void frmOption::Command11_Click() {
    txtSeiriPlgDir->clear();
    List1->clear();
    txtPlginComment->clear();
}

// Hiding the frames leaves their values alone: GetOptionInfo still saves the plug-in path and the
// date choice while the box is off.
void frmOption::chkUseSeiriPrev_Click() {
    const bool on = chkUseSeiriPrev->isChecked();
    for (QGroupBox* f : {Frame10, Frame7}) {
        f->setVisible(on);
        f->setEnabled(on);
    }
}

void frmOption::Command7_Click() {
    companion::DateRecord date{};
    if (companion::Call_dlg111(this, date) == 0) return;
    // Month and day are padded to two digits, so year 2024, month 3, day 7 gives 2024/03/07. This
    // text is itself the stored value: GetOptionInfo saves the label as it stands.
    Label10->setText(QStringLiteral("%1/%2/%3")
                         .arg(date.Year)
                         .arg(date.Month, 2, 10, QChar(u'0'))
                         .arg(date.Day, 2, 10, QChar(u'0')));
}
