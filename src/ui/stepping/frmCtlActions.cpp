// The control panel's handlers: input, route set, data step, display clear,
// scroll settings, settings and version buttons, quitting.
#include "core/board/PanelArt.h"
#include "core/platform/At.h"
#include "core/platform/ConnectEach.h"
#include "core/platform/Host.h"
#include "core/platform/MessageBox.h"
#include "core/platform/Numeric.h"
#include "core/platform/RuntimeError.h"
#include "core/sound/mdlSndAPI.h"
#include "core/stepping/DispRules.h"
#include "core/stepping/PanelActions.h"
#include "core/stepping/mdlRoute.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/companion/Call_dlg110.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/platform/GroupBox.h"
#include "ui/settings/frmOption.h"
#include "ui/sound/mdlKz_Tape.h"
#include "ui/stepping/PanelWidgets.h"
#include "ui/stepping/frmCtl.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

using platform::At;

namespace {

void play(platform::Host& host, const frmOption& options, int n, const QString& channel, bool synchronous,
          std::function<void()> ended = {}) {
    mdlSndAPI::PlaySoundFile(host, options.soundFile(n), channel, synchronous, 0, std::move(ended));
}

// The route set's lamp test: every segment lit this long.
constexpr int LampTestMs = 3000;

} // namespace

void frmCtl::Connect() {
    using platform::ConnectEach;
    ConnectEach(Frame1, &PanelFrame::DblClick, this, [this](int i) { Frame1_DblClick(i); });
    ConnectEach(CommandButton1, &QPushButton::clicked, this, [this](int i) { CommandButton1_Click(i); });
    ConnectEach(Command1, &QPushButton::clicked, this, [this](int i) { Command1_Click(i); });
    ConnectEach(Command2, &QPushButton::clicked, this, [this](int i) { Command2_Click(i); });
    ConnectEach(HScroll1, &QScrollBar::valueChanged, this, [this](int i) { HScroll1_Change(i); });
    connect(Check1, &QPushButton::toggled, this, &frmCtl::Check1_Click);
    connect(Command4, &QPushButton::clicked, this, &frmCtl::Command4_Click);
    connect(Command8, &QPushButton::clicked, this, &frmCtl::Command8_Click);
    connect(Option4Group, &QButtonGroup::idClicked, this, &frmCtl::Option4_Click);
    ConnectTape();
}

QPushButton* frmCtl::ActionButton(PanelAction action) {
    switch (action) {
    case PanelAction::DataStep:
        return Command2[1];
    case PanelAction::DataBack:
        return Command2[0];
    case PanelAction::TapeNext:
        return cmdTapeNext;
    case PanelAction::TapeBack:
        return cmdTapeBack;
    case PanelAction::TapeStop:
        return cmdTapeStop;
    case PanelAction::RouteSet:
        return At(Command1, HiddenFrame == 0 ? 1 : 0); // of the frame in front
    case PanelAction::DisplayClear:
        return Check1;
    case PanelAction::LateNight:
        return nullptr; // a check box, not a push button
    case PanelAction::Backlight:
        return At(Option4, (backlight() + 1) % 3);
    case PanelAction::PanelShown: // the window itself
    case PanelAction::FullScreen: // the board's
        return nullptr;
    }
    return nullptr;
}

void frmCtl::RunAction(PanelAction action) {
    // Input is held during a wait; an action that comes another way waits as well.
    if (Waiting()) {
        afterWait_.push_back([this, action] { RunAction(action); });
        return;
    }
    // A click on the button itself: nothing while it is disabled, and the same handlers.
    if (action == PanelAction::LateNight)
        Check2->click();
    else if (action == PanelAction::PanelShown)
        setVisible(!isVisible()); // hidden, its keys still act on the board
    else if (action == PanelAction::FullScreen)
        peers_.ToggleFullScreen();
    else if (QPushButton* button = ActionButton(action))
        button->click();
}

void frmCtl::Frame1_DblClick(int index) {
    if (index != 0 && index != 1) return;
    if (index == 1) BuildDials(); // the dials come to the front
    HiddenFrame = static_cast<int16_t>(index);
    At(Frame1, index)->lower();
}

void frmCtl::CommandButton1_Click(int index) {
    play(host_, peers_.Options(), 1, QStringLiteral("S1"), false);
    if (index == 10) {
        KeyTarget = -1;
        Label2[0]->clear();
    } else if (index == 11) {
        KeyTarget = 0;
        Label2[2]->clear();
    } else if (index >= 0 && index <= 9) {
        QLabel* entry = KeyTarget == -1 ? Label2[0] : Label2[2];
        const int limit = KeyTarget == -1 ? 5 : 3;
        if (entry->text().size() < limit) entry->setText(entry->text() + QString::number(index));
    }
}

void frmCtl::List2_Click() {
    play(host_, peers_.Options(), 1, QStringLiteral("S1"), false);
}
void frmCtl::List3_Click() {
    play(host_, peers_.Options(), 0, QStringLiteral("S1"), false);
}

void frmCtl::Command1_Click(int index) {
    // One asked for while the panel waits (the remote's, the command line's) comes after the wait.
    if (Waiting()) {
        afterWait_.push_back([this, index] { Command1_Click(index); });
        return;
    }
    QString route, section;
    if (index == 0) {
        BuildDials();
        for (auto* d : List2)
            route += d->SelectedText();
        for (auto* d : List3)
            section += d->SelectedText();
    } else {
        route = Label2[0]->text();
        section = Label2[2]->text();
    }
    RouteSet(route, section);
}

void frmCtl::SetRoute(const QString& route, const QString& section) {
    BuildDials();
    const auto turn = [](DialList* dial, QChar digit) {
        const int row = digit.digitValue();
        dial->setCurrentRow(row);
        dial->scrollToItem(dial->item(row), QAbstractItemView::PositionAtTop);
    };
    for (size_t i = 0; i < List2.size(); ++i)
        turn(List2[i], route.at(static_cast<qsizetype>(i)));
    for (size_t i = 0; i < List3.size(); ++i)
        turn(List3[i], section.at(static_cast<qsizetype>(i)));
    Command1_Click(0);
}

void frmCtl::KeyInRoute(const QString& route, const QString& section) {
    Label2[0]->setText(route);
    Label2[2]->setText(section);
    Command1[1]->click();
}

void frmCtl::RouteSet(const QString& route, const QString& section) {
    frmOption& options = peers_.Options();
    Form1& board = peers_.Board();
    const bool runFolder = !route_.RunFolder.isEmpty();
    const QString fareFolder = mdlRoute::WithSeparator(runFolder ? route_.RunFolder : options.fareFolder());
    const QString broadcastFolder =
        mdlRoute::WithSeparator(runFolder ? route_.RunFolder : options.broadcastFolder());
    play(host_, options, 0, QStringLiteral("S1"), false);

    int16_t sectionNo = 0;
    try {
        sectionNo = platform::CInt(platform::Val(section));
    } catch (const platform::RuntimeError&) {
        // More digits than any section: the load refuses it unless the route is long enough.
        sectionNo = mdlRoute::MaxSection;
    }
    if (sectionNo == 0) sectionNo = 1;
    if (sectionNo > mdlRoute::MaxSection) sectionNo = mdlRoute::MaxSection;

    // The load reads the new route and section; a refused one leaves the route
    // still loaded as it was, so its fares keep stepping from its own section.
    const QString keptRoute = route_.RouteNo;
    const int16_t keptSection = route_.SectionNo;
    route_.RouteNo = route;
    route_.SectionNo = sectionNo;
    const auto loadTape = [this](const QString& folder, const QString& baseName) {
        ShowBroadcastLoad(peers_.LoadBroadcastData(folder, baseName));
    };
    if (!mdlRoute::LoadRouteData(host_, route_, fareFolder, broadcastFolder, loadTape)) {
        route_.RouteNo = keptRoute;
        route_.SectionNo = keptSection;
        emit RouteSetRefused();
        return;
    }

    shownStop_ = -1; // the first stop of a route set is news, even the one shown before
    board.BeginRoute(route_.Tickets());
    WarnIfStepSoundAmongFares();
    SavedTsugiwaMode = board.TsugiwaMode();
    board.ShowText(QStringLiteral("系統設定"));
    board.LightAllCells();
    // The lamp test runs on the display clock; what the user does meanwhile comes after it.
    BeginWait();
    platform::DisplayClock& clock = host_.Clock();
    clock.CallAt(clock.Now() + LampTestMs, this, [this] {
        EndWait();
        EndRouteSet();
    });
}

void frmCtl::WarnIfStepSoundAmongFares() {
    const frmOption& options = peers_.Options();
    const int tickets = route_.Profile.tickets();
    const int column = options.stepSoundColumnIndex() + 1;
    if (options.stepSoundAlways() || tickets <= 0 || !DispRules::StepSoundAmongFares(tickets, column)) return;
    // Once a run for the same route and column: the reset is pressed often.
    const QString what = QStringLiteral("%1/%2/%3").arg(mdlRoute::BaseName(route_.RouteNo)).arg(tickets).arg(column);
    if (warnedStepSound_.contains(what)) return;
    warnedStepSound_.insert(what);
    platform::MsgBox(host_, DispRules::StepSoundAmongFaresText(tickets, column), platform::MsgButtons::Ok,
                     platform::MsgIcon::Exclamation);
}

void frmCtl::EndRouteSet() {
    frmOption& options = peers_.Options();
    Form1& board = peers_.Board();
    try {
        board.ZeroCells();
        Command2[0]->setEnabled(true);
        Command2[1]->setEnabled(true);
        Check1->setEnabled(true);
        if (options.ticketDateMode() != 2)
            RouteSetDate = host_.Now().toString(QStringLiteral("MM-dd-yyyy"));
        else
            RouteSetDate = options.ticketFixedDate();
        board.setTsugiwaMode(SavedTsugiwaMode);
        DispData(static_cast<int16_t>(route_.CurStop + 1));
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(host_, e.number() == platform::RuntimeError::FileNotFound ? mdlRoute::MsgNoData
                                                                                   : e.description());
    }
}

void frmCtl::Command2_Click(int index) {
    // A step asked for while the panel waits (the tape's, a key's) comes after the wait.
    if (Waiting()) {
        afterWait_.push_back([this, index] { Command2_Click(index); });
        return;
    }
    int16_t& CurStop = route_.CurStop;
    // Back stops at the first row, forward at the last.
    if (index == 0) {
        if (CurStop == 0) return; // nothing happens at all, not even a sound
        --CurStop;
    } else {
        if (CurStop + 1 >= route_.StopCount) return;
        ++CurStop;
    }
    frmOption& options = peers_.Options();
    const int sound = DispRules::StepSound(options.stepSoundAlways(), route_.CurrentRow(),
                                           options.stepSoundColumnIndex());
    if (sound >= 0 && options.stepSoundSynchronous()) {
        // The board changes only when the sound has ended; the strip stands still meanwhile.
        BeginWait();
        Form1& board = peers_.Board();
        board.HoldStill();
        play(host_, options, sound, QStringLiteral("S2"), true, [this, &board] {
            board.ReleaseStill();
            EndWait();
            // The step has no error box of its own; DispData itself does not throw.
            DispData(static_cast<int16_t>(route_.CurStop + 1));
        });
        return;
    }
    if (sound >= 0) play(host_, options, sound, QStringLiteral("S2"), false);
    DispData(static_cast<int16_t>(CurStop + 1));
}

void frmCtl::BeginWait() {
    if (waits_++ == 0) host_.Clock().HoldInput();
}

void frmCtl::EndWait() {
    if (waits_ == 0 || --waits_ > 0) return;
    platform::DisplayClock& clock = host_.Clock();
    clock.ReleaseInput();
    // From the clock's dispatch, after whatever the ended wait goes on to do.
    if (!afterWait_.empty()) clock.CallAt(clock.Now(), this, [this] { RunAfterWait(); });
}

void frmCtl::RunAfterWait() {
    while (!Waiting() && !afterWait_.empty()) {
        const std::function<void()> next = std::move(afterWait_.front());
        afterWait_.pop_front();
        next();
    }
}

void frmCtl::Check1_Click() {
    Form1& board = peers_.Board();
    if (Check1->isChecked()) {
        shownStop_ = -1;
        board.Darken();
        for (QWidget* w : {static_cast<QWidget*>(Frame1[0]), static_cast<QWidget*>(Frame1[1]),
                           static_cast<QWidget*>(Command2[0]), static_cast<QWidget*>(Command2[1]),
                           static_cast<QWidget*>(grpKz_Tape), Frame6})
            w->setEnabled(false);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(Frame1[0]), static_cast<QWidget*>(Frame1[1]),
                           static_cast<QWidget*>(Command2[0]), static_cast<QWidget*>(Command2[1]), Frame6})
            w->setEnabled(true);
        board.Undarken();
        grpKz_Tape->setEnabled(tape_.SpeechAvailable);
        DispData(static_cast<int16_t>(route_.CurStop + 1));
    }
}

void frmCtl::HScroll1_Change(int index) {
    At(Label1, index)->setText(QString::number(At(HScroll1, index)->value()));
    peers_.Board().setScroll(static_cast<int16_t>(HScroll1[0]->value()), HScroll1[1]->value());
}

void frmCtl::Command4_Click() {
    Form1& board = peers_.Board();
    board.setEnabled(false);
    setEnabled(false);
    frmOption& options = peers_.Options();
    options.setEnabled(true);
    options.exec();
    board.setEnabled(true);
    setEnabled(true);
    // While the display clear is on the board stays dark; its release shows the stop again.
    if (Check1->isChecked()) return;
    board.RedrawName(route_.CurrentRow().StopName);
}

QString frmCtl::VersionText(const QString& baseName, int year, const QString& iniPath) {
    const QString crlf = QStringLiteral("\r\n");
    // The first year alone while it is still this year, or when the clock is set back.
    constexpr int firstYear = 2026;
    const QString years =
        year > firstYear ? QStringLiteral("%1-%2").arg(firstYear).arg(year) : QString::number(firstYear);
    return QStringLiteral("機種：") + baseName + crlf +
           QStringLiteral("バージョン：" FARAVEL_VERSION "  ServiceRelease 1") + crlf + crlf +
           QStringLiteral("配布：Faravel プロジェクト（路線バス運賃表示器シミュレーター）") + crlf +
           QStringLiteral("開発：Faravel 開発チーム ") + years + crlf + crlf +
           QStringLiteral("設定ファイル：") + QDir::toNativeSeparators(iniPath) + crlf;
}

void frmCtl::Command8_Click() {
    Form1& board = peers_.Board();
    board.setEnabled(false);
    companion::Call_dlg110(
        host_, this, 1,
        VersionText(ExecutableBaseName(), host_.Now().date().year(), peers_.SettingsFilePath()),
        PanelArt::DrawIcon(48));
    board.setEnabled(true);
}

bool frmCtl::Form_QueryUnload() {
    if (platform::MsgBox(host_, QStringLiteral("Faravelを終了しますか？"), platform::MsgButtons::YesNo,
                         platform::MsgIcon::Question, QStringLiteral("Faravelの終了確認"),
                         this) != platform::MsgResult::Yes)
        return false;
    Quit();
    return true;
}

void frmCtl::Quit() {
    if (quitting_) return;
    quitting_ = true;
    peers_.Board().BlankName();
    mdlSndAPI::CloseAllSounds(host_);
    peers_.ReleaseSpeechEngine();
    peers_.SaveSettings();
    // At once: every window closes and no further handler runs.
    host_.EndApplication();
}

void frmCtl::closeEvent(QCloseEvent* event) {
    if (quitting_ || Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}
