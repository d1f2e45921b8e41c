/*
 * Passes an existing folder to the host as an absolute file URL and quietly ignores other input.
 */
#include "core/platform/ShellOpen.h"

#include "core/platform/Host.h"

#include <QFileInfo>
#include <QUrl>

namespace platform {

void OpenFolder(Host& host, const QString& path) {
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    if (!info.isDir()) return;
    host.OpenUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

} // namespace platform
