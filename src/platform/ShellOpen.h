#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

// Shows a folder in the desktop's file manager. Only a text naming an existing
// folder is opened: a file or a program typed in its place is never started.
// Anything else does nothing, and a failure reports nothing.
void OpenFolder(const QString& path);

// Test seam: replaces the desktop call that receives the folder's URL; returns
// the previous one. An empty function restores the real call.
using OpenUrlFn = std::function<bool(const QUrl&)>;
OpenUrlFn SetOpenUrl(OpenUrlFn fn);

} // namespace platform
