#pragma once

#include "board/Form1.h"
#include "settings/frmOption.h"
#include "stepping/frmCtl.h"

class QWidget;

// The application's windows, each created once and kept for the whole run, as the
// system's forms are: the board, the options window (created hidden on first
// touch), and the control panel once it exists.
namespace Forms {

// What the windows ask of one another, answered with the application's windows: the
// only place that knows which window shows which and how the start-up and the quit
// reach the settings file and the announcement tape.
class Wiring : public Form1::Peers, public frmCtl::Peers, public frmOption::Peers {
public:
    // The board's start-up.
    void ApplyDefaults(Form1& board) override;
    QWidget* ShowControlPanel() override;
    QWidget* ControlPanel() override;
    void LoadSettings() override;
    // The windows each asks for.
    Form1& Board() override;
    frmOption& Options() override;
    // The control panel's tape and quit.
    void InitSpeechEngine(const mdlKz_Tape::TapeFrame& frame) override;
    void ReleaseSpeechEngine() override;
    void LoadBroadcastData(const QString& folder, const QString& baseName,
                           const mdlKz_Tape::TapeFrame& frame) override;
    QString SettingsFilePath() override;
    void SaveSettings() override;
    // The options window's reach into the control panel.
    int BacklightState() override;
    void ApplyBacklight(int state) override;
    void SetPreviewSize(int width, int height) override;
    QComboBox* CompanyList() override;
    void RedrawTicketPreview() override;
};

// The wiring the windows are built with: the application's, unless a test put its own.
Wiring& CurrentWiring();
// Tests: a wiring of their own for the windows built after this; nullptr restores the
// application's. Returns the previous one (nullptr when it was the application's).
Wiring* SetWiring(Wiring* wiring);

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

// Tests build a fresh set of windows for each case.
void DestroyAll();

} // namespace Forms

// Module routines of the board's start-up.
namespace mdlBoard {

// The built-in defaults (label switch, label colours, numbering, panel pictures).
void ApplyDefaults(Form1& board, frmOption& options);

} // namespace mdlBoard
