#pragma once

#include <QString>

namespace platform {
class Host;
}

class DisplaySettings;
struct SettingsState;

// The display settings' file, <base>-display.ini in the settings file's folder: read at
// the end of the start-up, after the settings file, and written at the quit beside it when
// something changed (no file is made while every value is its default).
namespace DisplayFile {

QString Path(const SettingsState& settings);

// A missing file leaves the defaults; what the file gets wrong goes to standard error
// (the default stands in for it). A file that cannot be read as one is kept as <name>.bak
// at the save that replaces it.
void Load(SettingsState& settings, DisplaySettings& display);

// Failures show a message; the quit goes on.
void Save(platform::Host& host, SettingsState& settings, DisplaySettings& display);

} // namespace DisplayFile
