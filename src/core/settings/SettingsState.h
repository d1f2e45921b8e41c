#pragma once

#include "core/settings/IniFile.h"

#include <QString>
#include <array>
#include <cstdint>

// The colour picker's custom colours (0x00BBGGRR), kept for the whole run and stored in
// the settings file. Every colour choice hands the whole array over.
using CustomColorArray = std::array<uint32_t, IniFile::CustomColorCount>;

// The settings file's state for the run. Between the load and the save the options live in
// the windows; the blocks here are only a staging area.
struct SettingsState {
    IniFile::Settings Blocks; // the in-memory copies of the eleven blocks
    CustomColorArray CustomColors{};
    // The last load refused a file that is there: the save keeps it as <name>.bak first.
    bool refusedFile = false;
    // The display settings file could not be read as one: the save keeps it as <name>.bak first.
    bool displayRefused = false;
    // Where the file lies instead of the application's place (tests; empty: the application's).
    QString folder;
    // A missing file is a first run on these samples and routes folders (tests); unset: the
    // program's own choice.
    struct FirstRunFolders {
        QString samples, routes;
        bool set = false;
    } firstRun;
};
