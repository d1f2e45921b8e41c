#pragma once

#include "core/settings/IniFile.h"

#include <QDate>
#include <QString>

// The installed program's first run: no settings file anywhere for this user. It starts on
// the demo settings, with the sounds and pictures of the installed samples folder, and the
// sample routes copied into the user's routes folder, which both data folders then name.
namespace FirstRun {

// The samples folder the install put beside the program (share/faravel/samples); empty
// for a program that has none there (a build).
QString InstalledSamples();

// The user's routes folder in the XDG data folder (~/.local/share/faravel/routes).
QString UserRoutes();

// Copies the sample routes of `samples` (N.hy3 and Ntp.csv) into `routes`, made if
// needed, leaving every file already there alone; the copies are the user's to change.
// False when the folder cannot be made or a copy fails.
bool CopySampleRoutes(const QString& samples, const QString& routes);

// The demo settings on the files of `samples`, with `routes` as both data folders; the
// sample routes are copied there first.
IniFile::Settings Start(const QString& samples, const QString& routes, QDate today);

// Where the route editor opens and saves when no route is open: the user's routes folder
// for an installed program (the sample routes copied there where it does not exist yet),
// else empty.
QString EditorFolder();
// The same for the samples folder `samples` (empty: none) and the routes folder `routes`.
QString EditorFolder(const QString& samples, const QString& routes);

} // namespace FirstRun
