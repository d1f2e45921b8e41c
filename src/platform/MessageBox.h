#pragma once

#include <QString>

class QWidget;

namespace platform {

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Stop, Question, Exclamation, Information };
enum class MsgResult { Ok, Yes, No };

struct MsgRequest {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QWidget* owner = nullptr;
};

inline const QString& DefaultTitle() {
    static const QString title = QStringLiteral("FaravelVer4");
    return title;
}

// Every message box of the system goes through here, to the host. Lines inside `text` are
// separated by CR LF, as the stored texts have them.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = DefaultTitle(), QWidget* owner = nullptr);

// The Qt message box of the desktop, as the application's host shows it.
MsgResult QtMsgBox(const MsgRequest& request);

} // namespace platform
