#include "platform/MessageBox.h"

#include <cstdio>

namespace platform {
namespace {

// Without a window system (the command-line tool) messages go to stderr.
MsgResult StderrMsgBox(const MsgRequest& r) {
    std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(r.title), qUtf8Printable(r.text));
    return r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
}

MsgHandler& handler() {
    static MsgHandler h = StderrMsgBox;
    return h;
}

} // namespace

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 QWidget* owner) {
    return handler()(MsgRequest{text, title, buttons, icon, owner});
}

MsgHandler SetMsgHandler(MsgHandler h) {
    MsgHandler previous = std::move(handler());
    handler() = h ? std::move(h) : MsgHandler(StderrMsgBox);
    return previous;
}

} // namespace platform
