#pragma once

class Forms;
class QMenu;
class QWidget;

// The board's right-click menu: its size (1× to 4×, fitted to the screen), full screen,
// the control panel hidden or shown, and the display settings window.
namespace BoardMenu {

// The menu, not yet shown; it deletes itself when closed.
QMenu* Make(Forms& forms, QWidget* parent);

} // namespace BoardMenu
