/*
 * Builds the board, the options window and the control panel on first request, keeps them until
 * DestroyAll, and hands them the session's settings, route and tape. The board and the control
 * panel get a reference to this object and reach the other windows, the settings file and the tape
 * through it; the options window is heard through its signals instead. Start brings everything up
 * in a fixed order, with the settings file read last so that it overrides the defaults.
 */
#include "app/Forms.h"

#include "app/mdlIniIoEx.h"
#include "platform/ScreenPlace.h"
#include "sound/mdlKz_Tape.h"
#include "stepping/mdlRoute.h"

Forms::Forms(Session& session) : session_(session) {}

Forms::~Forms() {
    DestroyAll();
}

Form1& Forms::Board() {
    if (!board_) board_ = std::make_unique<Form1>(*this);
    return *board_;
}

frmOption& Forms::Options() {
    // Created hidden; its own load handler runs in the constructor.
    if (!options_) {
        options_ = std::make_unique<frmOption>(session_.settings.CustomColors);
        ListenTo(*options_);
    }
    return *options_;
}

// The handlers look up their target when a signal arrives, so connecting creates no window, though
// a signal may. The options window is also the context object, so the connections end with it.
void Forms::ListenTo(frmOption& options) {
    QObject::connect(&options, &frmOption::lookChanged, &options,
                     [this](const BoardLook& look) { Board().apply(look); });
    QObject::connect(&options, &frmOption::backlightOptionsChanged, &options, [this] { Ctl().ShowBacklight(); });
    QObject::connect(&options, &frmOption::previewSizeChanged, &options,
                     [this](int width, int height) { Ctl().SetPreviewSize(width, height); });
    QObject::connect(&options, &frmOption::companiesOffered, &options,
                     [this](const QString& plugin) { Ctl().OfferCompanies(plugin); });
    QObject::connect(&options, &frmOption::companyListCleared, &options, [this] { Ctl().ClearCompanies(); });
    QObject::connect(&options, &frmOption::pluginChanged, &options, [this] { Ctl().RedrawTicketPreview(); });
}

frmCtl& Forms::Ctl() {
    if (!ctl_) {
        ctl_ = std::make_unique<frmCtl>(*this, session_.route, session_.tape);
        // ControlPanel() returns this pointer and so gives null before the panel exists, where
        // Ctl() would create it.
        panel_ = ctl_.get();
    }
    return *ctl_;
}

void Forms::Start() {
    Form1& board = Board();
    mdlBoard::ResetAllDegits(board);
    ApplyDefaults(); // the options window is loaded by now; it stays hidden
    QWidget* panel = ShowControlPanel();
    if (panel) panel->raise();
    board.Form_Load();
    if (panel) panel->move(platform::BottomRightPlace(*panel));
    LoadSettings();
}

void Forms::ApplyDefaults() {
    mdlBoard::ApplyDefaults(Board(), Options());
}

QWidget* Forms::ShowControlPanel() {
    return ShowPanel();
}

QWidget* Forms::ShowPanel() {
    frmCtl& p = Ctl();
    // The load handler runs on every call, not just when the panel is created, and before the
    // window shows.
    p.Form_Load();
    p.show();
    return &p;
}

QWidget* Forms::ControlPanel() {
    return panel_;
}

void Forms::LoadSettings() {
    mdlIniIoEx::LoadIniFile(session_.settings, *this);
}

bool Forms::InitSpeechEngine() {
    return mdlKz_Tape::InitSpeechEngine(session_.tape);
}

void Forms::ReleaseSpeechEngine() {
    mdlKz_Tape::ReleaseSpeechEngine(session_.tape);
}

mdlKz_Tape::BroadcastLoad Forms::LoadBroadcastData(const QString& folder, const QString& baseName) {
    return mdlKz_Tape::LoadBroadcastData(session_.tape, folder, baseName);
}

QString Forms::SettingsFilePath() {
    return mdlIniIoEx::IniFilePath(session_.settings);
}

void Forms::SaveSettings() {
    mdlIniIoEx::SaveIniFile(session_.settings, *this);
}

// The reverse of the order in which Start creates them. Asking for a window afterwards builds a
// new one, and panel_ is cleared because it owns nothing and would dangle.
void Forms::DestroyAll() {
    ctl_.reset();
    options_.reset();
    board_.reset();
    panel_ = nullptr;
}

namespace mdlBoard {

void ApplyDefaults(Form1& board, frmOption& options) {
    options.setLabelsShown(true);
    options.setLabelColour(0, 0x00FFFFFF);
    options.setLabelColour(1, 0x00C0FFC0);
    options.setLabelColour(2, 0x00C0FFC0);
    IniIO::SeirikenNumSet(board, 0, 0);
    board.setPicture(board.imgRes[0]);
    // Copies of a BoardPicture share one drawing, so a deferred picture is drawn at most once for
    // all three.
    board.imgRes[1] = board.imgRes[0];
    board.imgRes[2] = board.imgRes[0];
}

} // namespace mdlBoard
