/*
 * Builds and runs a modal about box with an icon beside selectable text; Call_dlg110 reaches it by
 * way of the host, passing its arguments on unchanged.
 */
#include "ui/companion/Call_dlg110.h"

#include "core/platform/Host.h"
#include "core/platform/UiFont.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace companion {

// `kind` is left unnamed because it has no effect on this box.
int32_t ShowDlg110(QWidget* owner, int32_t, const QString& text, const QImage& icon) {
    QDialog dialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint);
    dialog.setWindowTitle(QStringLiteral("バージョン情報"));
    auto* iconLabel = new QLabel(&dialog);
    iconLabel->setPixmap(QPixmap::fromImage(icon));
    iconLabel->setAlignment(Qt::AlignTop);
    auto* body = new QLabel(&dialog);
    QString shown = text;
    // Line ends become plain newlines, then trimmed() drops blank lines and spaces at both ends.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body->setText(shown.trimmed());
    // Without this the label would guess the format, and text that looks like markup would be
    // rendered instead of shown as written.
    body->setTextFormat(Qt::PlainText);
    body->setFont(platform::UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel);
    row->addSpacing(8);
    row->addWidget(body, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addWidget(buttons);
    dialog.exec();
    // The result is 1 however the box was closed.
    return 1;
}

int32_t Call_dlg110(platform::Host& host, QWidget* owner, int32_t kind, const QString& text,
                    const QImage& icon) {
    return host.AboutBox(owner, kind, text, icon);
}

} // namespace companion
