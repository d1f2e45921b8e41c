// Page 5's handlers: choosing the ticket plug-in, listing what it can print, and
// the ticket date.
#include "core/platform/MessageBox.h"
#include "ui/companion/Call_dlg111.h"
#include "ui/companion/QF4Plugin.h"
#include "ui/companion/Qf3FileDlg.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/settings/frmOptionState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

// The controls must already exist, because ui_ is dereferenced here. Each connection has this
// window as its context object, so Qt drops it when the window is destroyed.
void frmOption::ConnectPreview() {
    frmOptionControls& c = *ui_;
    // The settings load sets the box from code and relies on the handler running.
    connect(c.chkUseSeiriPrev, &QAbstractButton::toggled, this, [this](bool on) {
        // The box's state is stored as 1 or 0, and chkUseSeiriPrev_Click tests for exactly 1.
        SetCheck(state_->Preview.previewOn, on ? 1 : 0, [this] { chkUseSeiriPrev_Click(); });
    });
    connect(c.Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(c.Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(c.Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

const QString& frmOption::PluginFilter() {
    // The description and the pattern each end in a null character, and one more null closes the
    // list. The string is built on the first call and then shared, so the returned reference stays
    // valid.
    static const QString f = QStringLiteral("整理券プラグイン(*.4SP)") + QChar(u'\0') +
                             QStringLiteral("*.4SP") + QChar(u'\0') + QChar(u'\0');
    return f;
}

// Returns 0 before touching any state when the path is empty or QF4_GetPlgInfo reports 0, and 2
// once the plug-in's details are in. It does not store the path; that is left to Command1_Click.
int frmOption::SetPlgin(const QString& path) {
    if (path.isEmpty()) return 0;
    companion::PlgInfo info{};
    if (companion::QF4_GetPlgInfo(path, info) == 0) return 0;
    State& s = *state_;
    companion::QF4_GetPlgComment(path, s.pluginComment);

    // Only a field of exactly 1 counts as possible; any other value reads as not possible.
    auto verdict = [](int32_t field) {
        return field == 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
    };
    QStringList& list = s.pluginProperties;
    list.clear();
    list.append(QStringLiteral("日付の印字 ") + verdict(info.CanDate));
    list.append(QStringLiteral("時刻の印字 ") + verdict(info.CanTime));
    list.append(QStringLiteral("系統番号の印字 ") + verdict(info.CanRouteNo));
    list.append(QStringLiteral("停名の印字 ") + verdict(info.CanStopName));
    list.append(QStringLiteral("バーコード印字 ") + verdict(info.CanBarcode));
    // The barcode details are listed only for a plug-in that prints barcodes, so the list has ten
    // lines with them and six without.
    if (info.CanBarcode == 1) {
        list.append(QStringLiteral("バーコード本数 ---> ") + QString::number(info.BarcodeCount));
        list.append(QStringLiteral("バーコード系統方式 ") +
                    (info.BarcodeRouteMode == 1 ? QStringLiteral("---> 連番式")
                                                : QStringLiteral("---> 系統番号＋往復フラグ")));
        list.append(QStringLiteral("設定可能な系統範囲 ---> 1 ～ ") + QString::number(info.RouteMax));
        list.append(QStringLiteral("停留所認識範囲 ---> ") + QString::number(info.StopRangeFrom) +
                    QStringLiteral(" ～ ") + QString::number(info.StopRangeTo));
    }
    // Unlike the fields above, any value from 1 up counts as possible here, the same test that
    // decides below whether companies are offered.
    list.append(QStringLiteral("社名切り替え:") +
                (info.CorpSwitch >= 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可")));

    Refresh();

    emit previewSizeChanged(info.PrevWidth, info.PrevHeight);
    if (info.CorpSwitch >= 1) emit companiesOffered(path);
    return 2;
}

void frmOption::Command1_Click() {
    const QString file =
        companion::Qf3FileDlg(host_, this, 0, PluginFilter(), QString(), QStringLiteral("プラグインの選択"));
    if (file.isEmpty()) return;
    // This has to come before SetPlgin, which may emit companiesOffered; clearing afterwards would
    // discard the new plug-in's companies.
    emit companyListCleared();
    // On a refusal the earlier path, property list and comment all stay, since SetPlgin returns
    // before changing them.
    if (SetPlgin(file) != 0) {
        SetText(state_->Preview.pluginPath, file);
        // The pane shows the shown stop's ticket from the new plug-in at once, not only
        // from the next stop change (a pane of the same size would keep the old one).
        emit pluginChanged();
    } else {
        platform::MsgBox(host_, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Stop,
                         QStringLiteral("プラグインロードエラー"), this);
    }
}

void frmOption::Command11_Click() {
    State& s = *state_;
    s.Preview.pluginPath.clear();
    s.pluginProperties.clear();
    s.pluginComment.clear();
    Refresh();
}

// The flag is set from the stored value, not turned over, so running the handler twice for one
// value gives the same result.
void frmOption::chkUseSeiriPrev_Click() {
    state_->previewFramesShown = state_->Preview.previewOn == 1;
}

void frmOption::Command7_Click() {
    companion::DateRecord date{};
    if (companion::Call_dlg111(host_, this, date) == 0) return;
    // Month and day are padded to two digits: year 2024, month 3, day 5 gives 2024/03/05. A dialog
    // result of 0 has already returned, leaving the old date.
    SetText(state_->Preview.fixedDate, QStringLiteral("%1/%2/%3")
                                           .arg(date.Year)
                                           .arg(date.Month, 2, 10, QChar(u'0'))
                                           .arg(date.Day, 2, 10, QChar(u'0')));
}
