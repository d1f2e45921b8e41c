#pragma once

#include <QByteArrayView>
#include <QString>

// Every file the system writes goes through here, so that a failed save never
// costs the user the file they had.
namespace platform {

// Replaces the file at `path` with `bytes`, or leaves the previous file byte for byte
// and throws RuntimeError:
//   61 the disk (or the user's quota) is full,
//   75 the file is marked read-only, a folder or device lies in its place, or neither
//      the folder nor the file may be written,
//   76 the folder does not exist,
//   57 any other input/output failure.
// The bytes go to a new file beside the old one, are synced to the disk and only then
// renamed over it. Where the folder does not let a new file be made but the file itself
// may be written, the file is rewritten in place: its space is reserved first, and the
// old bytes are put back when the write fails after all. A symbolic link is followed:
// the file it names is replaced, the link stays.
void SaveFile(const QString& path, QByteArrayView bytes);

// The in-place rewrite on its own (what SaveFile falls back to), with the same errors.
void SaveFileInPlace(const QString& path, QByteArrayView bytes);

} // namespace platform
