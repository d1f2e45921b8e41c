/*
 * Shows a modal box with an icon and a text. Calls go through one stored function, at first the
 * real dialog, so a replacement takes effect from the next call.
 */
#include "companion/Call_dlg110.h"

#include "board/PanelArt.h"
#include "platform/UiFont.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace companion {
namespace {

int32_t RealDialog(QWidget* owner, int32_t, const QString& text) {
    QDialog dialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint);
    dialog.setWindowTitle(QStringLiteral("バージョン情報"));
    auto* icon = new QLabel(&dialog);
    icon->setPixmap(QPixmap::fromImage(PanelArt::DrawIcon(48)));
    icon->setAlignment(Qt::AlignTop);
    auto* body = new QLabel(&dialog);
    QString shown = text;
    // The label breaks lines at LF alone, so the CR is dropped; trimming then removes blank lines
    // at both ends.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body->setText(shown.trimmed());
    // Keeps Qt from guessing at rich text: a "<" in the text is shown as written.
    body->setTextFormat(Qt::PlainText);
    body->setFont(platform::UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(8);
    row->addWidget(body, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addWidget(buttons);
    dialog.exec();
    // The result is the same whether OK or the close button ended the dialog.
    return 1;
}

Dlg110Fn& hook() {
    static Dlg110Fn fn = RealDialog;
    return fn;
}

} // namespace

int32_t Call_dlg110(QWidget* owner, int32_t kind, const QString& text) {
    return hook()(owner, kind, text);
}

Dlg110Fn SetDlg110Hook(Dlg110Fn fn) {
    // Moving leaves the stored function unspecified, so it must be assigned again before the next
    // call.
    Dlg110Fn previous = std::move(hook());
    hook() = fn ? std::move(fn) : Dlg110Fn(RealDialog);
    return previous;
}

} // namespace companion
