/*
 * Makes each window when it is first asked for, connects the signals between them and carries
 * settings from the session to the board. One connection, made with the board, follows the display
 * settings: the view is set again at every change, the page time and the modern options only for
 * their own keys. What the options window announces goes on to the board or the panel. Start
 * brings the windows up in a fixed order and reads the settings files last, so that their values
 * replace the built-in defaults.
 */
#include "ui/app/Forms.h"

#include "core/platform/ScreenPlace.h"
#include "core/stepping/ModernFares.h"
#include "core/stepping/StopNameTurns.h"
#include "core/stepping/mdlRoute.h"
#include "ui/app/BoardMenu.h"
#include "ui/app/DisplayFile.h"
#include "ui/app/mdlIniIoEx.h"
#include "ui/board/BoardCell.h"
#include "ui/board/ModernBoard.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/settings/DisplaySettingsWindow.h"
#include "ui/sound/mdlKz_Tape.h"

#include <QMenu>

Forms::Forms(Session& session, platform::Host& host) : session_(session), host_(host) {}

Forms::~Forms() {
    DestroyAll();
}

Form1& Forms::Board() {
    if (!board_) {
        board_ = std::make_unique<Form1>(host_);
        Form1* b = board_.get();
        b->setView(DisplayedView());
        b->setPageMs(1000 * Display().whole(u"board/pageSeconds"));
        // ApplyModernSettings calls Board() again. This works because board_ is already set: the
        // inner call returns the window instead of making another.
        ApplyModernSettings();
        // The board is the connection's context, so the link to the session's settings, which
        // outlive the board, ends when the board goes.
        QObject::connect(&Display(), &DisplaySettings::changed, b, [this, b](const QString& id) {
            b->setView(DisplayedView());
            if (id == u"board/pageSeconds") b->setPageMs(1000 * Display().whole(u"board/pageSeconds"));
            if (id == u"board/style" || id.startsWith(u"modern/") || id == u"board/languages" ||
                id == u"board/nameSeconds" || id == u"board/namePass")
                ApplyModernSettings();
        });
        QObject::connect(b, &Form1::menuRequested, b,
                         [this, b](const QPoint& at) { BoardMenu::Make(*this, b)->popup(at); });
        // The board has no say over the panel: a close asks the panel's quit question, and the
        // panel waits while a cell's dialog is open.
        QObject::connect(b, &Form1::CloseAsked, b, [this] {
            if (QWidget* panel = ControlPanel()) panel->close();
        });
        QObject::connect(b, &Form1::PagesWritten, b, [this] { ShowModern(); });
        QObject::connect(b, &Form1::CellDialogOpen, b, [this](bool open) {
            if (QWidget* panel = ControlPanel()) panel->setEnabled(!open);
        });
    }
    return *board_;
}

Form1::View Forms::DisplayedView() const {
    const DisplaySettings& d = session_.display;
    Form1::View v;
    v.scale = d.whole(u"board/scale");
    v.fit = d.on(u"board/fit");
    v.fullScreen = d.on(u"board/fullscreen");
    v.background = d.colour(u"board/background");
    return v;
}

DisplaySettingsWindow& Forms::ShowDisplayWindow() {
    // The pointer turns null when the window is deleted, so this test also catches one that went
    // with an earlier board.
    if (!displayWindow_)
        displayWindow_ =
            new DisplaySettingsWindow(host_, Display(), session_.settings.CustomColors, &Board());
    DisplaySettingsWindow* w = displayWindow_;
    w->show();
    w->raise();
    w->activateWindow();
    return *w;
}

void Forms::ToggleFullScreen() {
    DisplaySettings& d = Display();
    // Only the setting is written here; the board reads it through DisplayedView when the settings
    // announce the change.
    d.set(u"board/fullscreen", d.on(u"board/fullscreen") ? QStringLiteral("false") : QStringLiteral("true"));
}

frmOption& Forms::Options() {
    // Created hidden; its own load handler runs in the constructor.
    if (!options_) {
        options_ = std::make_unique<frmOption>(host_, session_.settings.CustomColors);
        ListenTo(*options_);
    }
    return *options_;
}

ModernOptions Forms::DisplayedModernOptions() const {
    const DisplaySettings& d = session_.display;
    ModernOptions o;
    const QString child = d.value(u"modern/child");
    // A value other than off or both, an unknown one included, gives Alternate.
    o.child = child == u"off"    ? ModernOptions::Child::Off
              : child == u"both" ? ModernOptions::Child::Both
                                 : ModernOptions::Child::Alternate;
    o.ic = d.on(u"modern/ic");
    o.clock = d.on(u"modern/clock");
    o.tierMs = d.whole(u"modern/childSeconds") * 1000;
    o.languages = ModernOptions::Languages(d.value(u"board/languages"));
    return o;
}

void Forms::ApplyModernSettings() {
    const DisplaySettings& d = session_.display;
    Form1& board = Board();
    board.Modern().setOptions(DisplayedModernOptions());
    ChimeiRotation rotation;
    rotation.holdMs = d.whole(u"board/nameSeconds") * 1000;
    rotation.onePass = d.on(u"board/namePass");
    board.strip()->setRotation(rotation);
    // The style goes last because SetBoardStyle may show the strip's name again and fills the
    // modern face, and both read the options set above. A style other than modern gives the
    // classic one.
    SetBoardStyle(d.value(u"board/style") == u"modern" ? Form1::Style::Modern : Form1::Style::Classic);
}

void Forms::SetBoardStyle(Form1::Style style) {
    Form1& board = Board();
    // Compared before setStyle, after which the two would be equal and the strip's name would keep
    // the old style's way.
    const bool changed = style != board.style();
    board.setStyle(style);
    ChimeiCtl_C2* strip = board.strip();
    if (style == Form1::Style::Modern) {
        // The strip asks for a stop's names in turn when the panel shows its name: the row
        // the panel has just shown, where the name is that row's.
        strip->setTurnsSource([this](const QString& name) -> QList<ChimeiTurn> {
            const Form1& b = Board();
            const RouteState& route = session_.route;
            // The row counts from 0 but StopTable is read one higher: row 0 goes with StopTable[1]
            // and with Profile.stops[0]. With no row, a row past the route's end or a name that is
            // not the row's, the list is empty.
            const int row = b.pages().row();
            if (row < 0 || row >= route.StopCount || route.StopTable[size_t(row) + 1].StopName != name) return {};
            const auto at = size_t(row);
            // The profile may hold fewer stops than the route has; a row beyond its end passes
            // nullptr instead of reading outside the list.
            const RouteProfile::Stop* stop = at < route.Profile.stops.size() ? &route.Profile.stops[at] : nullptr;
            return StopNameTurns(name, stop, b.Modern().options().languages);
        });
    } else {
        strip->setTurnsSource(nullptr);
    }
    // The name shown takes the style's way at once.
    if (changed && !strip->Text().isEmpty()) strip->SetChimei(strip->Text());
    ShowModern();
}

void Forms::ShowModern() {
    Form1& board = Board();
    // PagesWritten leads here in either style, so the classic board has to be turned away before a
    // view is built.
    if (board.style() != Form1::Style::Modern) return;
    // Cell 1 alone supplies the zero mode, the zero fill and the Keta for the whole modern view.
    const BoardCell& first = *board.cell(1);
    board.Modern().setView(ModernFares::ViewOf(session_.route, board.pages(),
                                               {first.ZeroMode(), first.FillZero(), first.Keta()}));
}

// The handlers ask Board() or Ctl() when a signal comes instead of holding a pointer, so they
// reach the window that exists then, even one made again after DestroyAll. The options window is
// the context, and the connections end with it.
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
        ctl_ = std::make_unique<frmCtl>(*this, host_, session_.route, session_.tape);
        // From here ControlPanel() gives the new panel, in place of one put there by SetPanel.
        panel_ = ctl_.get();
    }
    return *ctl_;
}

void Forms::Start() {
    Form1& board = Board();
    mdlBoard::ResetAllDegits(board);
    ApplyDefaults(); // the options window is loaded by now; it stays hidden
    // A run without a panel gets nullptr here; raising and placing are then skipped, while the
    // board and the settings still load.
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
    p.Form_Load();
    p.show();
    return &p;
}

QWidget* Forms::ControlPanel() {
    return panel_;
}

void Forms::LoadSettings() {
    mdlIniIoEx::LoadIniFile(session_.settings, *this);
    DisplayFile::Load(session_.settings, Display());
}

bool Forms::InitSpeechEngine() {
    return mdlKz_Tape::InitSpeechEngine(host_, session_.tape);
}

void Forms::ReleaseSpeechEngine() {
    mdlKz_Tape::ReleaseSpeechEngine(session_.tape);
}

mdlKz_Tape::BroadcastLoad Forms::LoadBroadcastData(const QString& folder, const QString& baseName) {
    return mdlKz_Tape::LoadBroadcastData(host_, session_.tape, folder, baseName);
}

QString Forms::SettingsFilePath() {
    return mdlIniIoEx::IniFilePath(session_.settings);
}

void Forms::SaveSettings() {
    mdlIniIoEx::SaveIniFile(session_.settings, *this);
    DisplayFile::Save(host_, session_.settings, Display());
}

void Forms::DestroyAll() {
    // The panel calls back into this object as its Peers, and Board() and Options() make a window
    // that is missing. With the panel gone first, no late call from it can bring back a window
    // already destroyed.
    ctl_.reset();
    options_.reset();
    board_.reset();
    // A panel put by SetPanel is not owned here: it is forgotten, not deleted.
    panel_ = nullptr;
}

namespace mdlBoard {

void ApplyDefaults(Form1& board, frmOption& options) {
    options.setLabelsShown(true);
    options.setLabelColour(0, 0x00FFFFFF);
    options.setLabelColour(1, 0x00C0FFC0);
    options.setLabelColour(2, 0x00C0FFC0);
    IniIO::SeirikenNumSet(board, 0, 0);
    board.setPicture(board.builtInPicture(0));
    // Slots 1 and 2 take slot 0's picture, so all three start alike.
    board.setBuiltInPicture(1, board.builtInPicture(0));
    board.setBuiltInPicture(2, board.builtInPicture(0));
}

} // namespace mdlBoard
