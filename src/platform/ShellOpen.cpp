/*
 * Hands an existing folder to the desktop as a file URL, through one replaceable function that
 * OpenFolder calls and SetOpenUrl swaps.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace platform {
namespace {

bool RealOpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

OpenUrlFn& openFn() {
    static OpenUrlFn f = RealOpenUrl;
    return f;
}

} // namespace

void OpenFolder(const QString& path) {
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    if (!info.isDir()) return;
    openFn()(QUrl::fromLocalFile(info.absoluteFilePath()));
}

OpenUrlFn SetOpenUrl(OpenUrlFn fn) {
    // Moved out first, since the next line overwrites the slot.
    OpenUrlFn previous = std::move(openFn());
    openFn() = fn ? std::move(fn) : OpenUrlFn(RealOpenUrl);
    return previous;
}

} // namespace platform
