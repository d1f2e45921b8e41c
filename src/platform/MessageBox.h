#pragma once

#include <QString>
#include <functional>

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

// Every message box of the system goes through here. Lines inside `text` are
// separated by CR LF, as the stored texts have them.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = DefaultTitle(), QWidget* owner = nullptr);

using MsgHandler = std::function<MsgResult(const MsgRequest&)>;

// Replaces the message box (tests read the exact text); returns the previous handler.
MsgHandler SetMsgHandler(MsgHandler handler);

// The Qt message box of the desktop; installed by the application at start.
MsgResult QtMsgBox(const MsgRequest& request);

} // namespace platform
