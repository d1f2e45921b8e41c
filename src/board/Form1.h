#pragma once

#include "board/BoardLook.h"
#include "board/BoardPicture.h"
#include "board/BoardStop.h"
#include "board/TicketPages.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>

class BoardCell;
class ChimeiCtl_C2;
class ModernBoard;
class SeirikenLabel;
class QTimer;
class QWindow;

// The board: the simulated fare display, a borderless window over a panel
// picture with fifty fare cells under their ticket numbers and the stop-name
// strip. Passive after start-up: the control panel and the options write into it.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    static constexpr int ClientWidth = 652;
    static constexpr int ClientHeight = 342;

    std::array<BoardCell*, 51> Degit{};           // 1..50 fare cells; 0 hidden
    std::array<SeirikenLabel*, 51> lblSeiriNum{}; // 1..50 ticket numbers; 0 hidden
    ChimeiCtl_C2* ChimeiCtl = nullptr;            // the stop-name strip
    std::array<BoardCell*, 2> TimeDegit{};        // clock hours and minutes, hidden
    QTimer* Timer1 = nullptr;                     // ticks the clock cells once a second
    std::array<BoardPicture, 3> imgRes;           // built-in pictures for OFF, ON1, ON2

    // The route's fares by ticket number, and the page of fifty the cells show. A route of
    // more than fifty tickets turns its pages on the display clock; one of fifty or fewer
    // never turns, and its cells are written as they always were.
    TicketPages Pages;
    SeirikenLabel* lblPage = nullptr; // the page shown ("整理券 51～100  2/3"); hidden on one page
    // The numbering the labels were last given (IniIO::SeirikenNumSet), for the pages after the first.
    int16_t LabelStyle = 0;
    int16_t LabelZeroFill = 0;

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
    // that fits its screen (`fit`); in a window of that size or full screen, `background`
    // filling what the board leaves of it.
    struct View {
        int scale = 1;
        bool fit = false;
        bool fullScreen = false;
        QColor background = Qt::black;
        bool operator==(const View&) const = default;
    };
    const View& view() const { return view_; }
    void setView(const View& view);

signals:
    // Pages has been written: a stop shown, the route set's zeros, the display clear.
    void PagesWritten();
    // A right-click on the board: its menu, at `global`.
    void menuRequested(const QPoint& global);
    // The window manager asked to close the board: the panel's quit question decides.
    void CloseAsked();
    // A cell's settings dialog opens (true) or has closed (false): the panel waits meanwhile.
    void CellDialogOpen(bool open);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Form_MouseDown(QMouseEvent* event);
    // The shown cell under a point of the board, if any.
    BoardCell* cellAt(const QPoint& at) const;
    void ApplyWindowRegion();

    void ScheduleTurn();

    BoardPicture picture_;
    Style style_ = Style::Classic;
    ModernBoard* modern_ = nullptr;
    int pageMs_ = TicketPages::DefaultPageMs;
    qint64 pagingStart_ = 0; // display time the first page came
    quint64 pageCall_ = 0;   // the display clock's call for the next turn
    View view_;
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
