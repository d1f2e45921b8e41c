/*
 * Shows a message request as a modal Qt message box over its owner and turns the button that
 * closed it into a result.
 */
#include "core/platform/MessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace platform {

MsgResult QtMsgBox(const MsgRequest& r) {
    QMessageBox box(r.owner);
    box.setWindowTitle(r.title);
    // Qt breaks lines at LF; the stored texts use CR LF.
    QString text = r.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(text);
    // Plain text keeps Qt from guessing: a message that holds something like <b> is shown letter
    // for letter, not as rich text.
    box.setTextFormat(Qt::PlainText);
    if (!r.details.isEmpty()) box.setDetailedText(r.details);
    switch (r.icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    if (r.buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // The buttons exist only once setStandardButtons has made them, so the captions are set
        // after it.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        // Escape or the window's close button counts as No, the one button here with a rejecting
        // role.
        return box.exec() == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgResult::Ok;
}

} // namespace platform
