#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class QFile;

// Every reader of a file the user names or the system looks up (settings, fare and
// broadcast data, plug-ins, panel pictures, sounds) asks here before it opens one.
namespace platform {

// True for a regular file, or a link to one. A folder, FIFO, device or socket in the
// place of a file is refused like a missing one, and never opened: opening a FIFO
// waits for a writer for ever.
bool IsReadableFile(const QString& path);

// Why a file could not be read whole.
enum class InputProblem { None, Missing, NotAFile, TooLarge, Unreadable };

struct InputBytes {
    QByteArray bytes;
    InputProblem problem = InputProblem::None;
    QString error; // the system's words for Missing and Unreadable
    bool ok() const { return problem == InputProblem::None; }
};

// The bytes of the regular file at `path`, at most `limit` of them: a folder, FIFO, device
// or socket is refused without waiting (the file is opened without blocking and checked
// before anything is read), and so is a file larger than `limit`.
InputBytes ReadInputFile(const QString& path, qint64 limit);

// Opens the regular file at `path` for reading as ReadInputFile checks it, for a reader
// that reads as it goes. False, with `problem` set, where it is no such file.
bool OpenInputFile(QFile& file, const QString& path, InputProblem* problem, QString* error = nullptr);

// The file at `path` if it is there; otherwise one in the same folder whose name
// differs only in the case of its letters (the first in name order when several do),
// as the platform the data comes from finds "0TP.csv" for "0tp.csv". Empty when none
// is a readable file.
QString FindFileAnyCase(const QString& path);

// The names in one folder as they were read at one moment, for several looks into it.
struct FolderNames {
    QByteArray folder;             // as the system names it ("." for the current one)
    std::vector<QByteArray> names; // unsorted
    bool read = false;
};

// FindFileAnyCase, looking the spellings up in `names` where they are the names of the
// path's folder instead of reading it again (a name they lack is not there).
QString FindFileAnyCase(const QString& path, const FolderNames* names);

// An open file's identity, size and times as the file system keeps them. Two equal
// stamps of a settled file name the same bytes: every write moves the change time, which
// no tool sets back.
struct FileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = -1, modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of an open file whose last change is over a second old; none for a file
// changed more recently (its times are coarser than the clock, so a write within the
// same tick would leave them alone), or where the system gives no stamp.
std::optional<FileStamp> SettledStampOf(const QFile& file);

} // namespace platform
