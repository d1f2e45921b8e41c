#include "app/Forms.h"

#include "app/mdlIniIoEx.h"
#include "sound/mdlKz_Tape.h"
#include "stepping/mdlRoute.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace Forms {
namespace {

std::unique_ptr<Form1>& board() {
    static std::unique_ptr<Form1> b;
    return b;
}
std::unique_ptr<frmOption>& options() {
    static std::unique_ptr<frmOption> o;
    return o;
}
std::unique_ptr<frmCtl>& ctl() {
    static std::unique_ptr<frmCtl> c;
    return c;
}
QPointer<QWidget>& panel() {
    static QPointer<QWidget> p;
    return p;
}
Wiring*& installed() {
    static Wiring* w = nullptr;
    return w;
}

} // namespace

void Wiring::ApplyDefaults(Form1& b) {
    mdlBoard::ApplyDefaults(b, Forms::Options());
}

QWidget* Wiring::ShowControlPanel() {
    return ShowPanel();
}

QWidget* Wiring::ControlPanel() {
    return Panel();
}

void Wiring::LoadSettings() {
    mdlIniIoEx::LoadIniFile();
}

Form1& Wiring::Board() {
    return Forms::Board();
}

frmOption& Wiring::Options() {
    return Forms::Options();
}

void Wiring::InitSpeechEngine(const mdlKz_Tape::TapeFrame& frame) {
    mdlKz_Tape::InitSpeechEngine(frame);
}

void Wiring::ReleaseSpeechEngine() {
    mdlKz_Tape::ReleaseSpeechEngine();
}

void Wiring::LoadBroadcastData(const QString& folder, const QString& baseName,
                               const mdlKz_Tape::TapeFrame& frame) {
    mdlKz_Tape::LoadBroadcastData(folder, baseName, frame);
}

QString Wiring::SettingsFilePath() {
    return mdlIniIoEx::IniFilePath();
}

void Wiring::SaveSettings() {
    mdlIniIoEx::SaveIniFile();
}

int Wiring::BacklightState() {
    return Ctl().backlight();
}

void Wiring::ApplyBacklight(int state) {
    Ctl().Option4_Click(state);
}

void Wiring::SetPreviewSize(int width, int height) {
    Ctl().SetPreviewSize(width, height);
}

QComboBox* Wiring::CompanyList() {
    return Ctl().Combo1;
}

void Wiring::RedrawTicketPreview() {
    if (mdlRoute::StopCount > 0) Ctl().DrawTicketPreview(static_cast<int16_t>(mdlRoute::CurStop + 1));
}

Wiring& CurrentWiring() {
    static Wiring application;
    return installed() ? *installed() : application;
}

Wiring* SetWiring(Wiring* wiring) {
    Wiring* previous = installed();
    installed() = wiring;
    return previous;
}

Form1& Board() {
    if (!board()) board() = std::make_unique<Form1>(CurrentWiring());
    return *board();
}

frmOption& Options() {
    // Created hidden; its own load handler runs in the constructor.
    if (!options()) options() = std::make_unique<frmOption>(CurrentWiring());
    return *options();
}

bool OptionsLoaded() {
    return options() != nullptr;
}

QWidget* Panel() {
    return panel();
}

frmCtl& Ctl() {
    if (!ctl()) {
        ctl() = std::make_unique<frmCtl>(CurrentWiring());
        panel() = ctl().get();
    }
    return *ctl();
}

QWidget* ShowPanel() {
    frmCtl& p = Ctl();
    p.Form_Load();
    p.show();
    return &p;
}

void SetPanel(QWidget* p) {
    panel() = p;
}

void DestroyAll() {
    ctl().reset();
    options().reset();
    board().reset();
    panel() = nullptr;
}

} // namespace Forms

namespace mdlBoard {

void ApplyDefaults(Form1& board, frmOption& options) {
    options.setLabelsShown(true);
    options.setLabelColour(0, 0x00FFFFFF);
    options.setLabelColour(1, 0x00C0FFC0);
    options.setLabelColour(2, 0x00C0FFC0);
    IniIO::SeirikenNumSet(board, 0, 0);
    board.setPicture(board.imgRes[0]);
    board.imgRes[1] = board.imgRes[0];
    board.imgRes[2] = board.imgRes[0];
}

} // namespace mdlBoard
