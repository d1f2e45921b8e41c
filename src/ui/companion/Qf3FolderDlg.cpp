/*
 * Runs a modal folder picker, either through the host or directly as a Qt dialog, and gives the
 * result with native separators, or an empty text if nothing was accepted.
 */
#include "ui/companion/Qf3FolderDlg.h"

#include "core/platform/Host.h"
#include "ui/companion/PickerLayout.h"

#include <QDir>
#include <QFileDialog>

namespace companion {

QString ShowFolderDlg(QWidget* owner, const QString& title) {
    QFileDialog dialog(owner, title);
    dialog.setFileMode(QFileDialog::Directory);
    // Files are left out of the listing, since only a folder can be the answer.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    PreparePicker(dialog);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList folders = dialog.selectedFiles();
    return folders.isEmpty() ? QString() : QDir::toNativeSeparators(folders.first());
}

QString Qf3FolderDlg(platform::Host& host, QWidget* owner, const QString& title) {
    return host.FolderPicker(owner, title);
}

} // namespace companion
