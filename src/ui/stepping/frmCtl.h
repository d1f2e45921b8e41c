#pragma once

#include "core/companion/TicketPlugin.h"

#include <QDialog>
#include <QImage>
#include <QRegion>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Host;
}

class DialList;
enum class PanelAction;
class PanelKeys;
class Form1;
class frmOption;
class PanelFrame;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QWidget;
class WrapButton;
namespace platform {
class GroupBox;
}
namespace IniFile {
struct CtrlDataInfo;
}
struct BoardStop;
struct RouteState;
struct TapeState;
namespace mdlKz_Tape {
enum class BroadcastLoad;
}

// The executable's base name: it names the model in captions and the settings file.
QString ExecutableBaseName();

// The control panel ("集中操作盤"): the operator's panel of the simulated bus. Route
// and section are dialled or keyed in, "リセット" sets the route, the step buttons
// move through the stops; closing it quits the application.
class frmCtl : public QDialog {
    Q_OBJECT
public:
    // What the control panel asks of the application around it.
    class Peers {
    public:
        virtual ~Peers() = default;
        virtual Form1& Board() = 0;
        virtual frmOption& Options() = 0;
        // The announcement tape: the engine from the panel's load to quit (true when it
        // speaks), the broadcast data at each route set.
        virtual bool InitSpeechEngine() = 0;
        virtual void ReleaseSpeechEngine() = 0;
        virtual mdlKz_Tape::BroadcastLoad LoadBroadcastData(const QString& folder, const QString& baseName) = 0;
        // The settings file: where it lies (the version box names it) and the save at quit.
        virtual QString SettingsFilePath() = 0;
        virtual void SaveSettings() = 0;
        // The board full screen, or back in its window.
        virtual void ToggleFullScreen() = 0;
    };

    // The route it sets and steps through, and the tape its buttons play: the session's.
    // What it asks of its surroundings (sounds, messages, the clock, the quit) goes to `host`.
    frmCtl(Peers& peers, platform::Host& host, RouteState& route, TapeState& tape, QWidget* parent = nullptr);
    ~frmCtl() override;

    static constexpr int DesignWidthTwips = 5295;
    static constexpr int DesignHeightTwips = 2595;

    // Input frames: 0 with the dials, 1 with the keypad, lying on one another.
    std::array<PanelFrame*, 2> Frame1{};
    QLabel* Label5 = nullptr;                      // "系統設定", the dial frame's heading
    QLabel* Label6 = nullptr;                      // "系　統" over the route dials
    QLabel* Label7 = nullptr;                      // "区間" over the section dials
    std::array<DialList*, 5> List2{};              // route digits, made by BuildDials
    std::array<DialList*, 3> List3{};              // section digits, made by BuildDials
    QWidget* Picture1 = nullptr;                   // the black bar between the route and section dials
    std::array<WrapButton*, 2> Command1{};         // "リセット" of each frame
    QLabel* Label9 = nullptr;                      // the keypad's black display frame
    std::array<QLabel*, 3> Label2{};               // route entry, "-", section entry
    std::array<QPushButton*, 12> CommandButton1{}; // keypad 0 to 9, "系統", "区間"

    QPushButton* Check1 = nullptr;         // "表示消去": darkens the board while pressed in
    std::array<WrapButton*, 2> Command2{}; // "データ戻し", "データ送り": a stop back or on
    platform::GroupBox* grpKz_Tape = nullptr;       // the announcement tape's frame; its title says if it speaks
    QPushButton* cmdTapeBack = nullptr;    // "戻し": the previous announcement
    QPushButton* cmdTapeNext = nullptr;    // "送り": the next announcement
    QPushButton* cmdTapeStop = nullptr;    // "■": stops speaking
    QPushButton* cmdTapeSet = nullptr;     // "調整": the voice settings
    platform::GroupBox* Frame2 = nullptr;           // "バックライト"
    std::array<QPushButton*, 3> Option4{}; // backlight OFF, ON1, ON2
    QButtonGroup* Option4Group = nullptr;  // makes the three one choice
    QWidget* Frame6 = nullptr;             // scroll speed and interval, late-night switch
    std::array<QLabel*, 2> Label3{};       // "ｽｸﾛｰﾙ速度", "ｽｸﾛｰﾙ間隔"
    std::array<QScrollBar*, 2> HScroll1{}; // the strip's scroll speed, its wait before a scroll
    std::array<QLabel*, 2> Label1{};       // the two bars' values
    QCheckBox* Check2 = nullptr;           // "深夜料金": every fare doubles
    QPushButton* Command4 = nullptr;       // "設定...": opens the options window
    QPushButton* Command8 = nullptr;       // "ﾊﾞｰｼﾞｮﾝ": the version box

    // Ticket preview, to the right of the operating area.
    QPushButton* Check4 = nullptr;     // ">>" / "<<": opens and closes the preview pane
    QLabel* Label4 = nullptr;          // "整理券プレビュー", the pane's heading
    QLabel* picSeirikenPrev = nullptr; // the numbered ticket of the current stop
    QComboBox* Combo1 = nullptr;       // the plug-in's company names
    QMenu* MnuHide = nullptr;          // the ticket's right-click menu
    QAction* MnuHideCopy = nullptr;    // "コピー(&C)": the ticket to the clipboard

    QString RouteSetDate;
    int16_t SavedTsugiwaMode = 0;
    int16_t HiddenFrame = 0;
    int16_t KeyTarget = 0; // -1 route entry, 0 section entry

    void Form_Load();
    // Makes the dials the first time they are needed: their frame comes to the front, a
    // route is set from them, or the panel is first activated (the keyboard starts on the
    // first dial). Behind the keypad they would only slow the start-up.
    void BuildDials();
    // Puts row stopNo of the stop table onto the board.
    void DispData(int16_t stopNo);
    // Block 7 of the settings file, from and into the panel.
    IniFile::CtrlDataInfo GetCtrlDataInfo() const;
    void SetCtrlDataInfo(const IniFile::CtrlDataInfo& info);

    void Frame1_DblClick(int index);
    void CommandButton1_Click(int index);
    void List2_Click();
    void List3_Click();
    void Command1_Click(int index);
    // The route set asked for from outside the panel (the command line): the dials turn to
    // the route (five digits) and the section (three), and their "リセット" runs.
    void SetRoute(const QString& route, const QString& section);
    // The same on the keypad (the remote control's): its entries show the route and section
    // and its "リセット" is clicked, so nothing happens that the disabled button would not do.
    void KeyInRoute(const QString& route, const QString& section);
    void Command2_Click(int index);
    void Check1_Click();
    void HScroll1_Change(int index);
    void Command4_Click();
    void Command8_Click();
    // Asks, and on Yes runs the quit sequence; false when the user said No.
    bool Form_QueryUnload();
    // The quit sequence after the question's Yes: sounds closed, settings saved, run ended.
    // A second call while quitting does nothing.
    void Quit();

    // True while the panel waits (the route set's lamp test, a synchronous sound): the
    // user's input is held, and what else asks meanwhile runs after it, in order.
    bool Waiting() const { return waits_ > 0; }

    // The version box text, lines ended by CR LF; its last line says where the settings file lies.
    static QString VersionText(const QString& baseName, int year, const QString& iniPath);

    // Runs what the action's button runs, when it could be pressed: the keys and the
    // remote control come here.
    void RunAction(PanelAction action);
    // The push button an action clicks (none for the late-night check box and the panel itself).
    QPushButton* ActionButton(PanelAction action);

    // The announcement tape's buttons (frmCtlTape.cpp).
    void cmdTapeNext_Click();
    void cmdTapeBack_Click();
    void cmdTapeStop_Click();
    void cmdTapeSet_Click();

    // The backlight switch.
    void Option4_Click(int index);
    // The selected backlight (ON2 where none is) shown again under changed panel options.
    void ShowBacklight();
    static bool FileExists(const QString& path);
    static QString BacklightErrorText(int number);

    // The ticket preview (frmCtlPreview.cpp).
    void DrawTicketPreview(int16_t stopNo);
    void Check4_Click();
    // After the user opens the pane: keep it on the screen.
    void KeepPaneOnScreen();
    // Button as the Windows model counts it: 1 left, 2 right, 4 middle.
    void picSeirikenPrev_MouseDown(int button, int shift, int x, int y);
    void MnuHideCopy_Click();
    // Resizes the pane; its drawing starts again white at the new size.
    void SetPreviewSize(int width, int height);
    // The company list: the names a plug-in offers added (none chosen), or emptied.
    void OfferCompanies(const QString& pluginPath);
    void ClearCompanies();
    // The shown stop's ticket drawn again, when a route is loaded.
    void RedrawTicketPreview();
    // The pane's persistent drawing, with the ticket of the stop change in it.
    const QImage& PreviewImage();

    // The late-night switch ("深夜料金") at the moment of asking: fares double.
    bool lateNight() const;
    // The backlight switch: 0 OFF, 1 ON1, 2 ON2, -1 none.
    int backlight() const;

    // The tape frame as a load of the route's broadcast data leaves it (the route set's).
    void ShowBroadcastLoad(mdlKz_Tape::BroadcastLoad load);

    // The route and the tape, for those who follow the ride.
    const RouteState& route() const { return route_; }
    TapeState& tape() const { return tape_; }

signals:
    // The board shows another stop: row stopNo of the stop table (a route set, a step, the
    // display clear released).
    void StopShown(int stopNo, const QString& name);
    // A route set was refused (its message shown): no such route, a section past its
    // stops, a file that cannot be read. The route loaded before stays.
    void RouteSetRefused();

public slots:
    // Esc has no role on the panel.
    void reject() override {}

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The route set itself, with the route and section texts as the dials or keypad give them.
    void RouteSet(const QString& route, const QString& section);
    void ShowSpeechAvailable(bool available);
    void BeginWait();
    void EndWait();
    void RunAfterWait();
    // The route set after its lamp test.
    void EndRouteSet();
    // A route whose profile's fares reach the step-sound column: one warning a run.
    void WarnIfStepSoundAmongFares();
    // The tape's next (1) or previous (0) announcement, and the board's step it may bring.
    void TapeStep(int direction);
    void BuildInputFrames();
    void BuildRightSide();
    void BuildPreview();
    void Connect();
    void ConnectTape();
    Peers& peers_;
    platform::Host& host_;
    RouteState& route_;
    TapeState& tape_;
    PanelKeys* keys_ = nullptr;
    bool quitting_ = false;
    int waits_ = 0;
    std::deque<std::function<void()>> afterWait_;
    // The stop last told, until a route set or the display clear makes any stop news.
    QString shownRoute_;
    int shownStop_ = -1;
    QSet<QString> warnedStepSound_;
    // A stop's fares and information digits as the board takes them.
    BoardStop StopFor(int16_t stopNo);
    // The stop after `stopNo` drawn ahead on the board, a while after `stopNo` is shown.
    void PrepareNextStop(int16_t stopNo);
    static constexpr int PrepareDelayMs = 40;
    quint64 prepared_ = 0;
    // The ticket preview: its picture, and the ticket a stop change gave it, drawn into the
    // picture when it is next shown or asked for (a closed pane would draw for nobody).
    void BlankPreview();
    QImage picSeirikenPrevImage_;
    struct PendingTicket {
        QString plugin;
        companion::TicketPlugin::Ticket ticket;
    };
    std::optional<PendingTicket> pendingTicket_;
};
