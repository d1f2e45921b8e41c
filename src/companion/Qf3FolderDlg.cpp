/*
 * Asks the user for one folder through a replaceable function, at first one that runs Qt's file
 * dialog.
 */
#include "companion/Qf3FolderDlg.h"

#include "companion/PickerLayout.h"

#include <QDir>
#include <QFileDialog>

namespace companion {
namespace {

QString RealFolderDlg(QWidget* owner, const QString& title) {
    QFileDialog dialog(owner, title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    PreparePicker(dialog);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList folders = dialog.selectedFiles();
    // Qt gives forward slashes; on Windows C:/a/b becomes C:\a\b. An empty selection reads as a
    // cancel.
    return folders.isEmpty() ? QString() : QDir::toNativeSeparators(folders.first());
}

FolderDlgFn& folderFn() {
    static FolderDlgFn f = RealFolderDlg;
    return f;
}

} // namespace

QString Qf3FolderDlg(QWidget* owner, const QString& title) {
    return folderFn()(owner, title);
}

FolderDlgFn SetFolderDlg(FolderDlgFn fn) {
    // The moved-from function is unspecified, so the next line refills it in either case.
    FolderDlgFn previous = std::move(folderFn());
    folderFn() = fn ? std::move(fn) : FolderDlgFn(RealFolderDlg);
    return previous;
}

} // namespace companion
