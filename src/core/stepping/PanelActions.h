#pragma once

#include <QString>
#include <Qt>
#include <optional>
#include <vector>

// What the panel's buttons do, by name: the keys, the remote control and --help all
// list the same actions.
enum class PanelAction {
    DataStep,     // "データ送り"
    DataBack,     // "データ戻し"
    TapeNext,     // the tape's "送り"
    TapeBack,     // the tape's "戻し"
    TapeStop,     // the tape's "■"
    RouteSet,     // "リセット" of the input frame in front
    DisplayClear, // "表示消去", on and off
    LateNight,    // "深夜料金", on and off
    Backlight,    // the backlight's next state: OFF, ON1, ON2, OFF ...
    PanelShown,   // the control panel hidden, or shown again: the board alone on the screen
    FullScreen,   // the board full screen on its screen, and back
};

struct PanelActionInfo {
    PanelAction action;
    const char* name;   // on the command line: faravel --remote NAME
    const char* method; // the remote control's method
    const char* button; // the panel's button
    const char* what;   // what it does, in a few English words
    std::vector<Qt::Key> keys;
    const char* keyNames; // the keys as --help and the README name them
    bool repeats;         // a key held down repeats it
};

namespace PanelActions {

// Every action, in the panel's order.
const std::vector<PanelActionInfo>& All();
const PanelActionInfo& Info(PanelAction action);
std::optional<PanelAction> ByName(const QString& name);
// The action a key press runs: none with Ctrl, Alt or Meta held.
std::optional<PanelAction> ForKey(int key, Qt::KeyboardModifiers modifiers);
// The key table, one action a line, for --help.
QString KeyTable();

} // namespace PanelActions
