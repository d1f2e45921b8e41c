/*
 * Keeps one static table that ties each panel action to its names, button text, keys and repeat
 * flag, and answers lookups into it. Info finds a row by enum value, ByName by command-line name
 * and ForKey by key press, while KeyTable prints the rows as text. They read the table through
 * All, and a search from the top means the first matching row wins.
 */
#include "core/stepping/PanelActions.h"

#include <algorithm>

namespace PanelActions {

// Built on the first call and kept until the program ends, so references from All and Info stay
// valid. keys and keyNames are separate fields: change both together, or the help text no longer
// tells what ForKey accepts.
const std::vector<PanelActionInfo>& All() {
    // Keys that presentation clickers and foot pedals send: next and previous, blank, start, stop.
    static const std::vector<PanelActionInfo> all{
        {PanelAction::DataStep,
         "data-step",
         "DataStep",
         "データ送り",
         "next stop",
         {Qt::Key_PageDown, Qt::Key_Right},
         "PageDown, Right",
         true},
        {PanelAction::DataBack,
         "data-back",
         "DataBack",
         "データ戻し",
         "stop before",
         {Qt::Key_PageUp, Qt::Key_Left},
         "PageUp, Left",
         true},
        {PanelAction::TapeNext,
         "tape-next",
         "TapeNext",
         "音合 送り",
         "speak the next announcement",
         {Qt::Key_Space},
         "Space",
         false},
        {PanelAction::TapeBack,
         "tape-back",
         "TapeBack",
         "音合 戻し",
         "speak the announcement before",
         {Qt::Key_Backspace},
         "Backspace",
         false},
        {PanelAction::TapeStop,
         "tape-stop",
         "TapeStop",
         "音合 ■",
         "stop speaking",
         {Qt::Key_Escape},
         "Esc",
         false},
        {PanelAction::RouteSet,
         "route-set",
         "RouteSet",
         "リセット",
         "set the route of the input frame in front",
         {Qt::Key_F5, Qt::Key_R},
         "F5, R",
         false},
        {PanelAction::DisplayClear,
         "display-clear",
         "DisplayClear",
         "表示消去",
         "darken the board, and light it again",
         {Qt::Key_B, Qt::Key_Period},
         "B, .",
         false},
        {PanelAction::LateNight,
         "late-night",
         "LateNight",
         "深夜料金",
         "late-night fares on and off",
         {Qt::Key_N},
         "N",
         false},
        {PanelAction::Backlight,
         "backlight",
         "Backlight",
         "バックライト",
         "backlight OFF, ON1, ON2 in turn",
         {Qt::Key_L},
         "L",
         false},
        {PanelAction::PanelShown,
         "panel",
         "TogglePanel",
         "集中操作盤",
         "hide the control panel, and show it again",
         {Qt::Key_H},
         "H",
         false},
        {PanelAction::FullScreen,
         "fullscreen",
         "FullScreen",
         "全画面表示",
         "the board full screen, and back",
         {Qt::Key_F11},
         "F11",
         false},
    };
    return all;
}

// The search result is dereferenced unchecked, so a new PanelAction value needs its row in the
// table at the same time.
const PanelActionInfo& Info(PanelAction action) {
    const auto& all = All();
    return *std::find_if(all.begin(), all.end(),
                         [action](const PanelActionInfo& i) { return i.action == action; });
}

// Compares the whole text, case included: "data-step" matches, while the method name "DataStep"
// gives none.
std::optional<PanelAction> ByName(const QString& name) {
    for (const PanelActionInfo& i : All())
        if (name == QLatin1String(i.name)) return i.action;
    return std::nullopt;
}

std::optional<PanelAction> ForKey(int key, Qt::KeyboardModifiers modifiers) {
    // Shift is not in this mask, so Shift+R still runs RouteSet.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    for (const PanelActionInfo& i : All())
        if (std::find(i.keys.begin(), i.keys.end(), key) != i.keys.end()) return i.action;
    return std::nullopt;
}

QString KeyTable() {
    QString table;
    for (const PanelActionInfo& i : All()) {
        // Padding lines up the button column: "PageDown, Right" has 15 characters and gets three
        // spaces. Longer text would not be cut.
        const QString keys = QString::fromLatin1(i.keyNames);
        table += QStringLiteral("  %1%2 (%3)\n")
                     .arg(keys.leftJustified(18), QString::fromUtf8(i.button), QString::fromLatin1(i.what));
    }
    return table;
}

} // namespace PanelActions
