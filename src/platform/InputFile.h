#pragma once

#include <QString>

// Every reader of a file the user names or the system looks up (settings, fare and
// broadcast data, plug-ins, panel pictures, sounds) asks here before it opens one.
namespace platform {

// True for a regular file, or a link to one. A folder, FIFO, device or socket in the
// place of a file is refused like a missing one, and never opened: opening a FIFO
// waits for a writer for ever.
bool IsReadableFile(const QString& path);

// The file at `path` if it is there; otherwise one in the same folder whose name
// differs only in the case of its letters (the first in name order when several do),
// as the platform the data comes from finds "0TP.csv" for "0tp.csv". Empty when none
// is a readable file.
QString FindFileAnyCase(const QString& path);

} // namespace platform
