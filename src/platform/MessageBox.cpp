/*
 * Packs the message box arguments into one MsgRequest for the host and returns the host's answer.
 */
#include "platform/MessageBox.h"

#include "platform/Host.h"

namespace platform {

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 QWidget* owner) {
    return host().MessageBox(MsgRequest{text, title, buttons, icon, owner});
}

} // namespace platform
