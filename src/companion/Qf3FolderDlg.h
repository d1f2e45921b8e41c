#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace companion {

// Modal folder picker. Returns the chosen folder, or an empty text when cancelled.
QString Qf3FolderDlg(QWidget* owner, const QString& title);

// Test seam: replaces the picker; returns the previous one. An empty function restores the real picker.
using FolderDlgFn = std::function<QString(QWidget*, const QString&)>;
FolderDlgFn SetFolderDlg(FolderDlgFn fn);

} // namespace companion
