#pragma once

class Form1;
class frmCtl;
class frmOption;
class QWidget;

// The application's windows, each created once and kept for the whole run, as the
// system's forms are: the board, the options window (created hidden on first
// touch), and the control panel once it exists.
namespace Forms {

Form1& Board();
frmOption& Options();
bool OptionsLoaded();

// The control panel, when one is shown (nullptr before).
QWidget* Panel();
void SetPanel(QWidget* panel);

// The control panel window, created on first use (the board's start-up shows it).
frmCtl& Ctl();
// How the board's start-up shows the panel: its load handler first, then the window.
QWidget* ShowPanel();
bool CtlLoaded();

// Tests build a fresh set of windows for each case.
void DestroyAll();

} // namespace Forms
