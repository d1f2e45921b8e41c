#pragma once

#include <QString>

namespace platform {

// Shows a folder in the desktop's file manager. Only a text naming an existing
// folder is opened: a file or a program typed in its place is never started.
// Anything else does nothing, and a failure reports nothing.
class Host;

void OpenFolder(Host& host, const QString& path);

} // namespace platform
