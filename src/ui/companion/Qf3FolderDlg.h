#pragma once

#include <QString>

namespace platform {
class Host;
}

class QWidget;

namespace companion {

// Modal folder picker. Returns the chosen folder, or an empty text when cancelled.
QString Qf3FolderDlg(platform::Host& host, QWidget* owner, const QString& title);

// Goes through the host; ShowFolderDlg is the picker itself, as the desktop host shows it.
QString ShowFolderDlg(QWidget* owner, const QString& title);

} // namespace companion
