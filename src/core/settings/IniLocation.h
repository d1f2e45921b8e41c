#pragma once

#include <QString>

// Where the settings file lies. A program that runs from a folder of its own (a build, a
// copied folder) keeps the file beside itself, as long as the user can write there or the
// file is already there; the installed program, and one in a folder the user cannot write,
// keeps it in the user's configuration folder. The file's bytes are the same in both places.
namespace IniLocation {

struct Place {
    QString folder;
    bool userFolder = false; // the user's configuration folder, which the first save creates
};

// programDir: the executable's folder; fileName: the settings file's name in it;
// configDir: the user's configuration folder for this application; installedBinDir: the
// folder the install puts the program in (never portable, even where it is writable).
Place Choose(const QString& programDir, const QString& fileName, const QString& configDir,
             const QString& installedBinDir);

// The place for this run, from the running executable and the user's folders.
Place ForThisRun(const QString& baseName);

} // namespace IniLocation
