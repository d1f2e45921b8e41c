#pragma once

#include "core/settings/DisplaySettings.h"
#include "core/settings/SettingsState.h"
#include "core/sound/TapeState.h"
#include "core/stepping/mdlRoute.h"

// Everything the simulator keeps for a run, one part per subsystem: made by main and handed
// to the windows and routines that need a part of it. Nothing of it lives at namespace scope.
struct Session {
    RouteState route;        // the loaded route and where the board stands on it
    TapeState tape;          // the announcement tape and its speech engine
    SettingsState settings;  // the settings file's staging blocks and the picker's colours
    DisplaySettings display; // how the board is shown (the display settings file's options)
};
