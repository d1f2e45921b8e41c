#pragma once

#include "core/board/BoardLook.h"
#include "core/board/BoardPicture.h"
#include "core/board/BoardStop.h"
#include "core/board/TicketPages.h"
#include "core/platform/At.h"
#include "ui/board/DrawnItem.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
class Host;
}

class BoardCell;
class ChimeiCtl_C2;
class ModernBoard;
class SeirikenLabel;
class QTimer;
class QWindow;

// The board: the simulated fare display, a borderless window over a panel
// picture with fifty fare cells under their ticket numbers and the stop-name
// strip. Passive after start-up: the control panel and the options drive it through its calls.
class Form1 : public QWidget, public DrawnBoard {
    Q_OBJECT
public:
    // What it asks of its surroundings (the clock, messages, the window move) goes to `host`.
    explicit Form1(platform::Host& host, QWidget* parent = nullptr);
    ~Form1() override;

    // What the board asks of its surroundings.
    platform::Host& host() const { return host_; }

    static constexpr int ClientWidth = 652;
    static constexpr int ClientHeight = 342;

    static constexpr int CellSlots = 51; // fare cells and ticket numbers 0 to 50; 0 hidden
    static constexpr int ClockCells = 2; // hours and minutes

    // The board's parts, each under its design name: the fare cell Degit(n) and the ticket
    // number lblSeiriNum(n), n 0 to CellSlots - 1; the clock cell TimeDegit(i); the strip
    // ChimeiCtl; the page sign lblPage; the clock's timer Timer1.
    BoardCell* cell(int n) const { return platform::At(Degit, n); }
    SeirikenLabel* label(int n) const { return platform::At(lblSeiriNum, n); }
    BoardCell* clockCell(int i) const { return platform::At(TimeDegit, i); }
    ChimeiCtl_C2* strip() const { return ChimeiCtl; }
    const SeirikenLabel& pageSign() const { return *lblPage; }
    const QTimer& clockTimer() const { return *Timer1; }
    // The built-in pictures imgRes(0) to imgRes(2), for the backlight OFF, ON1, ON2.
    const BoardPicture& builtInPicture(int state) const { return platform::At(imgRes, state); }
    void setBuiltInPicture(int state, const BoardPicture& picture) { platform::At(imgRes, state) = picture; }
    // The route's fares by ticket number and the page the cells show.
    const TicketPages& pages() const { return Pages; }
    // Each fare cell's digit rules, rules[1] to rules[50] (the settings save).
    std::array<CellRules, CellSlots> cellRules() const;
    // Writes the fifty label texts in numbering `style` (IniIO::SeirikenNumSet), the page
    // shown keeping its own numbers.
    void NumberLabels(int16_t style, int16_t zeroFill);

    // Shows page `page` of Pages: cells, labels and the sign.
    void ShowPage(int page);
    // Turns the pages from the first, one every PageMs(), while the route has more than one.
    void StartPaging();
    // No more turning: the first page's labels back, the sign hidden. The cells keep their values.
    void StopPaging();
    bool Paging() const { return pageCall_ != 0; }
    int PageMs() const { return pageMs_; }
    // From the next turn on; below 1000 ms is 1000.
    void setPageMs(int ms);
    // The page the board shows at display time `ms` while it turns (0 when it does not).
    int PageAt(qint64 ms) const;

    // The face the board shows: the classic one, or today's in its place (ModernBoard, its
    // own size), fed by the same writes; the strip moves onto it. The modern face never turns
    // pages: it shows every ticket at once.
    enum class Style { Classic, Modern };
    Style style() const { return style_; }
    void setStyle(Style style);
    ModernBoard& Modern() const { return *modern_; }

    // The board's background picture, drawn at the top-left in its own size.
    const QImage& Picture() const { return picture_.image(); }
    void setPicture(const BoardPicture& picture);

    // The board's own part of the start-up, once the control panel is shown: the top-left
    // corner, the window region, a repaint. The application orders the rest around it.
    void Form_Load();

    // The display options (the options window's OK, the end of the settings load): labels,
    // their numbering, the cells' and the clock's colours, the strip.
    void apply(const BoardLook& look);
    // Each fare cell's digit rules (rules[1] to rules[50]; the settings load), the cells blank.
    void applyCellRules(const std::array<CellRules, 51>& rules);
    // The backlight's colour of the fifty ticket-number labels.
    void setLabelColour(uint32_t colour);

    // What the control panel shows (Form1Show.cpp).
    // A stop's fares and information digits, in the cells or in the pages they turn through.
    void ShowFares(const BoardStop& stop);
    // A stop name on the strip: 「次は」 as `tsugiwaMode` has it, never before the first stop.
    void ShowName(const QString& name, int16_t tsugiwaMode, bool firstStop);
    // Draws ahead, a few cells at a time while idle, the faces and the name's characters of a
    // stop that may be shown next, so that showing it only copies them. Nothing shown changes.
    void PrepareStop(const BoardStop& stop, const QString& name);
    // A text on the strip with no 「次は」, the prefix mode kept for what follows.
    void ShowText(const QString& text);
    void BlankName();
    // The name drawn afresh (the options may have changed how).
    void RedrawName(const QString& name);
    int16_t TsugiwaMode() const;
    void setTsugiwaMode(int16_t mode);
    // The strip's scroll: its speed and its wait before each pass.
    void setScroll(int16_t speed, int32_t startWaitMs);
    // The strip stands where it is (a synchronous sound), the time held never counting.
    void HoldStill();
    void ReleaseStill();
    // A route set: the pages of `tickets` tickets, none turning; the lamp test lights every
    // segment of the fifty cells; its end sets them to 0.
    void BeginRoute(int tickets);
    void LightAllCells();
    void ZeroCells();
    // The display clear: everything dark and the clock stopped; its release starts the clock
    // again where it is shown.
    void Darken();
    void Undarken();

    void Degit_DblClick(int index);
    void Timer1_Timer();

    // Window position in twips, for the settings file.
    struct FormInfoBlock {
        int32_t Left = 0;
        int32_t Top = 0;
    };
    FormInfoBlock GetFormInfo() const;
    void SetFormInfo(const FormInfoBlock& info);

    // How the board is shown: at `scale` times its size, or at the largest whole multiple
    // that fits its window (`fit`: a window as large as the screen takes, which may be
    // resized); in a window of that size or full screen, `background` filling what the
    // board leaves of it.
    struct View {
        int scale = 1;
        bool fit = false;
        bool fullScreen = false;
        QColor background = Qt::black;
        bool operator==(const View&) const = default;
    };
    const View& view() const { return view_; }
    void setView(const View& view);

    // The whole multiple the board is shown at now, and where its top-left corner lies in
    // the window (inside a full screen larger than the board).
    int paintScale() const { return paintScale_; }
    QPoint boardOrigin() const { return origin_; }
    static constexpr int MaxScale = 8; // what fitting a screen may reach
    // The classic board's size at `scale`; the face shown now (the modern one is larger) at it.
    static QSize BoardSize(int scale) { return QSize(ClientWidth, ClientHeight) * scale; }
    QSize FaceSize(int scale) const;
    // The largest whole multiple of `face` that fits `area`: 1 to MaxScale.
    static int FitScale(const QSize& area, const QSize& face = BoardSize(1));

    // Paints the board at `scale` with its top-left corner at p's origin, as the window
    // shows it at that scale, with no screen needed (at 1× pixel for pixel the window):
    // text, digits and the built-in panel are drawn at the scale, a user's panel picture
    // and the strip's dots are enlarged pixel by pixel. The strip as it shows at display
    // time `stripMs`, or as it shows now.
    void paintBoard(QPainter& p, int scale, std::optional<qint64> stripMs = std::nullopt);
    // The same into an image of FaceSize(scale) pixels.
    QImage renderBoard(int scale, std::optional<qint64> stripMs = std::nullopt);

    QRect shownRect(const QRect& rect) const override;
    qreal drawnPixelRatio() const override;

signals:
    // Pages has been written: a stop shown, the route set's zeros, the display clear.
    void PagesWritten();
    // A right-click on the board: its menu, at `global`.
    void menuRequested(const QPoint& global);
    // The window manager asked to close the board: the panel's quit question decides.
    void CloseAsked();
    // A cell's settings dialog opens (true) or has closed (false): the panel waits meanwhile.
    void CellDialogOpen(bool open);
    // The scale or the board's place in the window changed.
    void viewChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    platform::Host& host_;
    void Form_MouseDown(QMouseEvent* event);
    // The shown cell under a point of the board, if any.
    BoardCell* cellAt(const QPoint& at) const;
    void ApplyWindowRegion();
    // The window's size or state, the scale and the board's place for view_ on its screen.
    void applyView();
    // Moves the window, or where full screen it goes back to (and its screen).
    void moveNormal(const QPoint& at);
    // The scale and the origin for the window's size now.
    void placeBoard();
    // Picture, cells, clock and labels where they meet `dirty` (the board's coordinates).
    void paintContent(QPainter& p, const QRegion& dirty, qreal ratio) const;
    // A point of the window in the board's coordinates.
    QPoint toBoard(const QPointF& at) const;

    void ScheduleTurn();
    void prepareSome();

    std::vector<std::pair<int, DegitValue>> preparing_; // (cell, value) still to draw ahead
    QString preparingName_;
    QTimer* prepareTimer_ = nullptr;

    std::array<BoardCell*, CellSlots> Degit{};           // 1..50 fare cells; 0 hidden
    std::array<SeirikenLabel*, CellSlots> lblSeiriNum{}; // 1..50 ticket numbers; 0 hidden
    ChimeiCtl_C2* ChimeiCtl = nullptr;                   // the stop-name strip
    std::array<BoardCell*, ClockCells> TimeDegit{};      // clock hours and minutes, hidden
    QTimer* Timer1 = nullptr;                            // ticks the clock cells once a second
    std::array<BoardPicture, 3> imgRes;                  // built-in pictures for OFF, ON1, ON2

    // The route's fares by ticket number, and the page of fifty the cells show. A route of
    // more than fifty tickets turns its pages on the display clock; one of fifty or fewer
    // never turns, and its cells are written as they always were.
    TicketPages Pages;
    SeirikenLabel* lblPage = nullptr; // the page shown ("整理券 51～100  2/3"); hidden on one page
    // The numbering the labels were last given, for the pages after the first.
    int16_t LabelStyle = 0;
    int16_t LabelZeroFill = 0;

    BoardPicture picture_;
    Style style_ = Style::Classic;
    ModernBoard* modern_ = nullptr;
    int pageMs_ = TicketPages::DefaultPageMs;
    qint64 pagingStart_ = 0; // display time the first page came
    quint64 pageCall_ = 0;   // the display clock's call for the next turn
    View view_;
    int paintScale_ = 1;
    QPoint origin_;
    qreal renderRatio_ = 0;   // while paintBoard draws: the ratio it draws at
    QPoint normalPlace_;      // the window's place before full screen
    bool inFullScreen_ = false;
    QSize fitFace_; // fitted to a window the user may resize: the face it was fitted for
    bool followsScreen_ = false;
    bool manualDrag_ = false;
    QPoint dragOffset_;
};

// Module routines of the board's start-up.
namespace mdlBoard {

// Blanks fare cells 1 to 50, in index order.
void ResetAllDegits(Form1& board);

} // namespace mdlBoard

// The ticket-number labels.
namespace IniIO {

// Writes the fifty label texts in one of twelve numbering styles.
void SeirikenNumSet(Form1& board, int16_t style, int16_t zeroFill);

} // namespace IniIO
