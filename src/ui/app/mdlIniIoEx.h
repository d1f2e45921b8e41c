#pragma once

#include "core/settings/SettingsState.h"

#include <QString>

class Forms;

// The settings file (IniLocation says where it lies): read once at the end of the board's
// start-up, written once at quit. Between the two the settings live in the
// controls; the blocks here are only a staging area.
namespace mdlIniIoEx {

// The settings file's folder (IniLocation), a separator, the executable's base name, ".in4".
QString IniFilePath(const SettingsState& settings);

// Restores cells, strip, options window, control panel and positions, then SetProp.
// A missing file changes nothing and says nothing, except at the installed program's
// first run (ui/app/FirstRun), which starts on the demo settings instead and creates no
// settings file; other failures show ErrorText and,
// for a file that is there, BackupNote: the save at quit first renames the refused
// file to <name>.bak (one backup, replaced each time), so it is never written over.
void LoadIniFile(SettingsState& settings, Forms& forms);

// Gathers every block and replaces the file in one step: a failed save leaves the
// previous file as it was. Failures show ErrorText; the quit goes on.
void SaveIniFile(SettingsState& settings, Forms& forms);

// The line added to a load's failure: the refused file is kept as <file name>.bak.
QString BackupNote(const QString& path);

// "エラー Code:" number, CR LF, "内容:" description.
QString ErrorText(int number, const QString& description);

// Tests: a missing file is a first run on the samples folder `samples` and the routes
// folder `routes`; empty for both puts back the program's own choice.
void SetFirstRun(SettingsState& settings, const QString& samples, const QString& routes);

// Tests: the folder the file lies in instead of the application's (empty restores it).
// Returns the previous one.
QString SetFolder(SettingsState& settings, const QString& folder);

} // namespace mdlIniIoEx
