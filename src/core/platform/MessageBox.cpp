/*
 * Packs a message into a MsgRequest and returns whatever the host answers.
 */
#include "core/platform/MessageBox.h"

#include "core/platform/Host.h"

namespace platform {

MsgResult MsgBox(Host& host, const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 QWidget* owner) {
    return host.MessageBox(MsgRequest{text, title, buttons, icon, owner, {}});
}

MsgResult MsgBoxWithDetails(Host& host, const QString& text, const QString& details) {
    // The details travel apart from the text; this box has no icon and no owner window.
    const MsgRequest request{text, DefaultTitle(), MsgButtons::Ok, MsgIcon::None, nullptr, details};
    return host.MessageBox(request);
}

} // namespace platform
