#pragma once

#include "core/board/ModernView.h"
#include "core/session/Session.h"
#include "ui/board/Form1.h"
#include "ui/settings/frmOption.h"
#include "ui/stepping/frmCtl.h"

#include <QPointer>
#include <memory>

class DisplaySettingsWindow;
class QWidget;

// The application's windows for one session: the board, the options window (created
// hidden) and the control panel, each made when first asked for and kept until this goes,
// and what the windows ask of one another. main makes one with the session; it is the only
// place that knows which window shows which and how the start-up and the quit reach the
// settings file and the announcement tape.
class Forms : public frmCtl::Peers {
public:
    // The windows ask their surroundings through `host`, which outlives them as the session does.
    Forms(Session& session, platform::Host& host);
    ~Forms() override;
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    Session& session() { return session_; }
    platform::Host& host() { return host_; }

    Form1& Board() override;
    frmOption& Options() override;
    frmCtl& Ctl();
    // What an options window announces goes to the board and the panel (each made when first
    // reached): Options() does it for the application's own; tests call it for theirs.
    void ListenTo(frmOption& options);
    bool OptionsLoaded() const { return options_ != nullptr; }

    // The start-up, in its order: the fare cells blank, the built-in defaults (the options
    // window's first touch), the control panel loaded, shown and raised, the board's own
    // load, the panel to the bottom-right corner, the settings file last.
    void Start();

    // The steps of the start-up and the quit that tests replace.
    virtual void ApplyDefaults();
    // The control panel, loaded and shown; nullptr where the run has none.
    virtual QWidget* ShowControlPanel();
    virtual void LoadSettings();

    // The control panel once it is shown (nullptr before); tests may put another.
    QWidget* ControlPanel();
    void SetPanel(QWidget* panel) { panel_ = panel; }
    // How the start-up shows the panel: its load handler first, then the window.
    QWidget* ShowPanel();

    // The control panel's tape and quit.
    bool InitSpeechEngine() override;
    void ReleaseSpeechEngine() override;
    mdlKz_Tape::BroadcastLoad LoadBroadcastData(const QString& folder, const QString& baseName) override;
    QString SettingsFilePath() override;
    void SaveSettings() override;
    void ToggleFullScreen() override;

    // The display settings (DisplaySettings::Keys()), which the board follows.
    DisplaySettings& Display() { return session_.display; }
    // The display settings window, made when first shown.
    DisplaySettingsWindow& ShowDisplayWindow();
    // The board as the display settings show it.
    Form1::View DisplayedView() const;

    // The board's face; the modern one is shown what the panel last wrote, and shown
    // again whenever the panel writes.
    void SetBoardStyle(Form1::Style style);
    void ShowModern();
    // The display settings' style and modern options onto the board and its strip.
    void ApplyModernSettings();
    ModernOptions DisplayedModernOptions() const;

    // The windows go (the panel first, the board last); the next ask makes them afresh.
    void DestroyAll();

private:
    Session& session_;
    platform::Host& host_;
    std::unique_ptr<Form1> board_;
    std::unique_ptr<frmOption> options_;
    std::unique_ptr<frmCtl> ctl_;
    QPointer<QWidget> panel_;
    QPointer<DisplaySettingsWindow> displayWindow_; // the board's: it goes with it
};

// Module routines of the board's start-up.
namespace mdlBoard {

// The built-in defaults (label switch, label colours, numbering, panel pictures).
void ApplyDefaults(Form1& board, frmOption& options);

} // namespace mdlBoard
