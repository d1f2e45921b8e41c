/*
 * Keeps the windows in function-local statics that start empty and are filled by the first call to
 * their accessor. The panel pointer is separate and owns nothing: Ctl() sets it on creation, and
 * SetPanel() can point it at another widget.
 */
#include "board/Forms.h"

#include "board/Form1.h"
#include "settings/frmOption.h"
#include "stepping/frmCtl.h"

#include <QPointer>
#include <memory>

namespace Forms {
namespace {

std::unique_ptr<Form1>& board() {
    static std::unique_ptr<Form1> b;
    return b;
}
std::unique_ptr<frmOption>& options() {
    static std::unique_ptr<frmOption> o;
    return o;
}
std::unique_ptr<frmCtl>& ctl() {
    static std::unique_ptr<frmCtl> c;
    return c;
}
// QPointer turns null when its widget is destroyed, so Panel() does not return a dangling pointer.
QPointer<QWidget>& panel() {
    static QPointer<QWidget> p;
    return p;
}

} // namespace

Form1& Board() {
    if (!board()) board() = std::make_unique<Form1>();
    return *board();
}

frmOption& Options() {
    // Created hidden; its own load handler runs in the constructor.
    if (!options()) {
        options() = std::make_unique<frmOption>();
        // OK applies the options to the board, then hides the window.
        frmOption* o = options().get();
        // The raw pointer is held by the very window it points to.
        o->onApply = [o] { o->SetProp(); };
    }
    return *options();
}

bool OptionsLoaded() {
    // Tests the pointer directly, since calling Options() would create the window.
    return options() != nullptr;
}

QWidget* Panel() {
    return panel();
}

frmCtl& Ctl() {
    if (!ctl()) {
        ctl() = std::make_unique<frmCtl>();
        panel() = ctl().get();
    }
    return *ctl();
}

bool CtlLoaded() {
    return ctl() != nullptr;
}

QWidget* ShowPanel() {
    frmCtl& panel = Ctl();
    panel.Form_Load();
    panel.show();
    return &panel;
}

void SetPanel(QWidget* p) {
    panel() = p;
}

void DestroyAll() {
    ctl().reset();
    options().reset();
    board().reset();
    // Also drops a widget given to SetPanel(), without deleting it.
    panel() = nullptr;
}

} // namespace Forms
