#pragma once

#include "core/platform/InputFile.h"
#include "core/platform/RuntimeError.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// Files that belong together (a route's fare data and broadcast data) saved as one: after
// an interruption at any point, whoever reads them next finds them all old or all new.
namespace platform {

struct FileToSave {
    QString path;
    QByteArray bytes;
};

// A failed save together: SaveFile's error number, the file it failed on, and whether
// every file is still byte for byte as it was. Where not, the files were left for the
// next SettleSave to make whole again, all old or all new.
class SaveTogetherError : public RuntimeError {
public:
    SaveTogetherError(int number, QString path, bool unchanged)
        : RuntimeError(number), path_(std::move(path)), unchanged_(unchanged) {}
    const QString& path() const { return path_; }
    bool unchanged() const { return unchanged_; }

private:
    QString path_;
    bool unchanged_;
};

// Saves the files, all in one folder, as one. Each is written to a hidden file beside it
// and synced; a journal beside the first names the renames to make and is synced before
// the first of them, and removed after the last. A failure on the way puts back the files
// already replaced. A folder that takes no new file refuses a save of more than one file
// (75): a rewrite in place could not be undone; so does a journal still there once the
// files are settled (another save being made). One file is saved as SaveFile saves it.
// Throws SaveTogetherError.
void SaveTogether(const std::vector<FileToSave>& files);

// What every reader of such files does first, with the first file's path: completes a
// save together that was interrupted (its journal is still there and no process holds it),
// and removes the hidden temporaries beside `path` that a process now gone left. A save
// still being made is left alone. Never throws; where nothing can be done the files are
// read as they are. `seen`, where given, gets the names of the folder it read for that
// (unread where it read none), for the reader's further looks into it.
void SettleSave(const QString& path, FolderNames* seen = nullptr);

// Tests only: called before each step of a save with the step's name; a non-zero result
// fails the step with that errno. Empty for none.
void SetSaveStepHook(std::function<int(const char* step)> hook);

} // namespace platform
