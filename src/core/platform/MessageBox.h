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
    QString details; // behind the box's details button; also on standard error
};

inline const QString& DefaultTitle() {
    static const QString title = QStringLiteral("FaravelVer4");
    return title;
}

class Host;

// Every message box of the system goes through here, to the host. Lines inside `text` are
// separated by CR LF, as the stored texts have them.
MsgResult MsgBox(Host& host, const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = DefaultTitle(),
                 QWidget* owner = nullptr);

// An OK box whose text says what happened and whose details say where (a file's path).
MsgResult MsgBoxWithDetails(Host& host, const QString& text, const QString& details);

// The Qt message box of the desktop, as the application's host shows it.
MsgResult QtMsgBox(const MsgRequest& request);

} // namespace platform
