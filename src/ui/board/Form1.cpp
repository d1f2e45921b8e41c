#include "ui/board/Form1.h"

#include "core/board/BoardLayout.h"
#include "core/board/PanelArt.h"
#include "core/board/SeirikenNumbers.h"
#include "core/platform/Host.h"
#include "core/platform/MessageBox.h"
#include "core/platform/Numeric.h"
#include "core/platform/PropertyBag.h"
#include "core/platform/RuntimeError.h"
#include "core/platform/ScreenPlace.h"
#include "core/platform/Twips.h"
#include "ui/board/BoardCell.h"
#include "ui/board/ModernBoard.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {


// Point sizes are those of a 96-dpi screen, so the layout holds on any screen.
QFont labelFont(const QString& family, qreal points) {
    QFont f(family);
    f.setPixelSize(qRound(points * 96.0 / 72.0));
    f.setBold(true);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

const QString& DigitLabelFace = SeirikenLabel::DigitFace();

// The board as a screen reader sees it: its child widgets, then the cells and the ticket
// numbers it draws itself, or the modern face's parts while that shows.
class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(Form1* board) : QAccessibleWidget(board) {}
    const Form1& board() const { return *static_cast<Form1*>(widget()); }
    // The drawn children in their order: fare cells, clock cells, ticket numbers.
    QObject* drawn(int at) const {
        const Form1& b = board();
        if (b.style() == Form1::Style::Modern) return b.Modern().Readable(at);
        if (at < Form1::CellSlots) return b.cell(at);
        at -= Form1::CellSlots;
        if (at < Form1::ClockCells) return b.clockCell(at);
        at -= Form1::ClockCells;
        return at < Form1::CellSlots ? b.label(at) : nullptr;
    }
    int drawnCount() const {
        if (board().style() == Form1::Style::Modern) return board().Modern().ReadableCount();
        return Form1::CellSlots + Form1::ClockCells + Form1::CellSlots;
    }

    int childCount() const override { return QAccessibleWidget::childCount() + drawnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        QObject* object = index - widgets < drawnCount() ? drawn(index - widgets) : nullptr;
        return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && child->object())
            for (int k = 0; k < drawnCount(); ++k)
                if (drawn(k) == child->object()) return QAccessibleWidget::childCount() + k;
        return QAccessibleWidget::indexOfChild(child);
    }
};

QAccessibleInterface* BoardInterface(const QString& className, QObject* object) {
    if (className == QLatin1StringView(Form1::staticMetaObject.className()))
        return new BoardAccessible(static_cast<Form1*>(object));
    return nullptr;
}

} // namespace

Form1::Form1(platform::Host& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), host_(host) {
    static const bool accessible = [] {
        QAccessible::installFactory(BoardInterface);
        return true;
    }();
    Q_UNUSED(accessible);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(ClientWidth, ClientHeight);

    // The cells come with the window's design values: two cells of the last row
    // are shifted by one position.
    for (int k = 0; k <= BoardLayout::CellCount; ++k) {
        auto* cell = new BoardCell(host_, this);
        platform::PropertyBag design;
        if (k == 48 || k == 50) design.set(QStringLiteral("Shift"), 1);
        cell->ReadProperties(design);
        cell->setGeometry(k == 0 ? BoardLayout::HiddenCellRect() : BoardLayout::CellRect(k));
        cell->setVisible(k != 0);
        Degit[static_cast<size_t>(k)] = cell;
        if (k > 0) connect(cell, &BoardCell::DblClick, this, [this, k] { Degit_DblClick(k); });
    }
    const QFont numberFont = labelFont(DigitLabelFace, 12);
    for (int k = 0; k <= BoardLayout::CellCount; ++k) {
        auto* label = new SeirikenLabel(this);
        if (k == 0) {
            label->setFont(labelFont(QStringLiteral("カルネオ数字平体"), 12.75));
            label->setGeometry(BoardLayout::HiddenLabelRect());
            label->hide();
        } else {
            label->setFont(numberFont);
            label->setGeometry(BoardLayout::LabelRect(k));
            label->setText(QString::number(k)); // placeholder until the numbering runs
        }
        lblSeiriNum[static_cast<size_t>(k)] = label;
        if (k > 0) Degit[static_cast<size_t>(k)]->setTicketLabel(label);
    }

    lblPage = new SeirikenLabel(this);
    lblPage->setFont(labelFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    lblPage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblPage->setGeometry(BoardLayout::PageSignRect());
    lblPage->hide();

    ChimeiCtl = new ChimeiCtl_C2(host_, this);
    {
        platform::PropertyBag design;
        design.set(QStringLiteral("ForeColor"), 0x80C0FF);
        ChimeiCtl->ReadProperties(design);
    }
    ChimeiCtl->setGeometry(BoardLayout::StripRect());

    for (int i = 0; i < 2; ++i) {
        auto* clock = new BoardCell(host_, this);
        platform::PropertyBag design;
        design.set(QStringLiteral("Keta"), 2);
        clock->ReadProperties(design);
        clock->setGeometry(BoardLayout::ClockRect(i));
        clock->hide();
        TimeDegit[static_cast<size_t>(i)] = clock;
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);

    modern_ = new ModernBoard(host_, this);
    connect(modern_, &ModernBoard::changed, this, qOverload<>(&QWidget::update));
    // The header and the next stops speak the language of the strip's name.
    modern_->setLanguageAt([this](qint64 ms) {
        const int turn = ChimeiCtl->TurnAt(ms);
        return turn >= 0 && turn < ChimeiCtl->Turns().size() ? ChimeiCtl->Turns()[turn].language : QString();
    });
    connect(ChimeiCtl, &ChimeiCtl_C::TurnShown, modern_, &ModernBoard::LanguageTurned);
    modern_->ReadOn(this);

    // Last: the start-up draws it meanwhile.
    setWindowIcon(QIcon(QPixmap::fromImage(PanelArt::BoardIcon())));

    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // Drawn when first shown or asked for: a board on picture files never needs it.
    imgRes[0] = BoardPicture::Drawn([](qreal ratio) { return PanelArt::DrawBuiltinPanel(ratio); }, dpr);
}

Form1::~Form1() = default;

void Form1::setPicture(const BoardPicture& picture) {
    picture_ = picture;
    update();
}

void Form1::setStyle(Style style) {
    if (style == style_) return;
    style_ = style;
    const bool modern = style == Style::Modern;
    if (modern) StopPaging();
    modern_->setActive(modern);
    applyView(); // its own size at the scale, the strip in its place
    // Back on the classic face a route of many tickets turns its pages again.
    if (!modern && Pages.paged() && Pages.row() >= 0) StartPaging();
    ApplyWindowRegion();
    update();
    // The drawn children are the other face's now.
    if (QAccessible::isActive()) {
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
}

void Form1::contextMenuEvent(QContextMenuEvent* event) {
    emit menuRequested(event->globalPos());
}

void Form1::closeEvent(QCloseEvent* event) {
    // The board is never closed on its own: a window manager's close asks the
    // panel's quit question, and the board stays whatever the answer.
    event->ignore();
    emit CloseAsked();
}

void Form1::Form_Load() {
    moveNormal(QPoint(0, 0));
    ApplyWindowRegion();
    update();
}

void Form1::apply(const BoardLook& look) {
    for (int k = 1; k <= BoardLayout::CellCount; ++k)
        lblSeiriNum[static_cast<size_t>(k)]->setVisible(look.labelsShown);
    IniIO::SeirikenNumSet(*this, look.labelNumbering, look.labelLeadingZero ? 1 : 0);

    const auto colour = [&look](DigitCell* cell) {
        cell->setBackColor(look.cellColours[0]);
        cell->setBaseForeColor(look.cellColours[1]);
        cell->setDegitForeColor(look.cellColours[2]);
    };
    for (int k = 1; k <= BoardLayout::CellCount; ++k)
        colour(Degit[static_cast<size_t>(k)]);
    for (DigitCell* clock : TimeDegit)
        colour(clock);

    ChimeiCtl_C2* strip = ChimeiCtl;
    strip->setBackColor(look.stripColours[0]);
    strip->setForeColor(look.stripColours[1]);
    strip->setFontMode(look.nameFontMode);
    strip->setFontBold(look.nameBold);
    strip->setTsugiwaMode(look.tsugiwaMode);
    strip->setTsugiwaColor(look.stripColours[2]);
    strip->setTsugiwaFontMode(look.tsugiwaFontMode);
    strip->setTsugiwaBold(look.tsugiwaBold);
}

void Form1::applyCellRules(const std::array<CellRules, 51>& rules) {
    for (int k = 1; k <= BoardLayout::CellCount; ++k) {
        BoardCell* cell = Degit[static_cast<size_t>(k)];
        const CellRules& r = rules[static_cast<size_t>(k)];
        cell->setZeroMode(r.zeroMode);
        cell->setShift(r.shift);
        cell->setFillZero(r.fillZero);
        cell->setValue(QStringLiteral(" ")); // shows nothing
    }
}

void Form1::setLabelColour(uint32_t colour) {
    for (int k = 1; k <= BoardLayout::CellCount; ++k)
        lblSeiriNum[static_cast<size_t>(k)]->setForeColor(colour);
    lblPage->setForeColor(colour); // the page sign is lit as the numbers are
}

void Form1::ApplyWindowRegion() {
    // Corner ellipses of 1 × 1 pixel round off less than a pixel: the region is the
    // whole client rectangle (the window's, at every scale).
    setMask(QRegion(0, 0, width(), height()));
}

void Form1::mousePressEvent(QMouseEvent* event) {
    // Only the board's own surface drags; presses on visible controls are theirs.
    const QPoint at = toBoard(event->position());
    if (childAt(event->position().toPoint()) || cellAt(at)) return;
    for (const SeirikenLabel* label : lblSeiriNum)
        if (!label->isHidden() && label->geometry().contains(at)) return;
    Form_MouseDown(event);
}

void Form1::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = toBoard(event->position());
    if (BoardCell* cell = childAt(event->position().toPoint()) ? nullptr : cellAt(at)) {
        if (event->button() == Qt::LeftButton) emit cell->DblClick();
        return;
    }
    // Elsewhere the second press is a press like the first.
    mousePressEvent(event);
}

BoardCell* Form1::cellAt(const QPoint& at) const {
    if (style_ == Style::Modern) return nullptr; // the classic cells are not shown
    // The clocks lie over the cells where shown, as they were made after them.
    for (BoardCell* clock : TimeDegit)
        if (!clock->isHidden() && clock->geometry().contains(at)) return clock;
    for (BoardCell* cell : Degit)
        if (!cell->isHidden() && cell->geometry().contains(at)) return cell;
    return nullptr;
}

void Form1::Form_MouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (inFullScreen_) return; // it fills its screen: nothing to move
    if (host_.SystemMove(windowHandle())) return;
    // No window manager to move us (a bare X server): follow the mouse ourselves.
    manualDrag_ = true;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    if (manualDrag_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
}

void Form1::mouseReleaseEvent(QMouseEvent*) {
    manualDrag_ = false;
}

void Form1::Degit_DblClick(int index) {
    BoardCell* cell = Degit[static_cast<size_t>(index)];
    if (!cell->UserSet()) return;
    emit CellDialogOpen(true);
    if (cell->ShowSetDlg() == 1) {
        const int16_t zeroMode = cell->ZeroMode();
        const int16_t shift = cell->Shift();
        const int16_t fillZero = cell->FillZero();
        for (int i = 1; i <= BoardLayout::CellCount; ++i) {
            BoardCell* c = Degit[static_cast<size_t>(i)];
            const DegitValue kept = c->Value();
            c->setShift(shift);
            c->setFillZero(fillZero);
            c->setZeroMode(zeroMode);
            c->setValue(kept); // repaint with the new rules
        }
    }
    emit CellDialogOpen(false);
}

void Form1::Timer1_Timer() {
    const QString now = host_.Now().toString(QStringLiteral("HH:mm:ss"));
    TimeDegit[0]->setValue(static_cast<int>(platform::Val(now.left(2))));
    TimeDegit[1]->setValue(static_cast<int>(platform::Val(now.mid(3, 2))));
}

Form1::FormInfoBlock Form1::GetFormInfo() const {
    FormInfoBlock info;
    const QPoint at = inFullScreen_ ? normalPlace_ : pos(); // where it goes back to
    info.Left = platform::Twips(at.x());
    info.Top = platform::Twips(at.y());
    return info;
}

void Form1::SetFormInfo(const FormInfoBlock& info) {
    // Kept exactly while some of the board can still be grabbed; else the start-up's corner.
    const QPoint stored(platform::Px(info.Left), platform::Px(info.Top));
    const QSize size = inFullScreen_ ? BoardSize(1) : frameGeometry().size();
    const bool reachable = platform::Reachable(QRect(stored, size), platform::ScreenRects());
    if (inFullScreen_)
        moveNormal(reachable ? stored : QPoint(0, 0)); // full screen on the screen it lies on
    else
        platform::MoveFrameTo(*this, reachable ? stored : QPoint(0, 0));
}

namespace {

void ApplyLabelPlan(Form1& board, const SeirikenNumbers::Plan& plan) {
    SeirikenLabel* first = board.label(1);
    QFont font = first->font();
    font.setFamily(plan.label1DigitFont ? DigitLabelFace : QStringLiteral("ＭＳ Ｐゴシック"));
    first->setFont(font);
    if (plan.label1Fixed) first->setText(*plan.label1Fixed);
    for (int k = 1; k <= BoardLayout::CellCount; ++k)
        if (const auto& text = plan.texts[static_cast<size_t>(k)]) board.label(k)->setText(*text);
}

} // namespace

void Form1::ShowPage(int page) {
    Pages.setPage(page);
    const int shown = Pages.page();
    for (int k = 1; k <= BoardLayout::CellCount; ++k)
        Degit[static_cast<size_t>(k)]->setValue(Pages.value(TicketPages::TicketAt(shown, k)));
    ApplyLabelPlan(*this, SeirikenNumbers::PlanFor(LabelStyle, LabelZeroFill, shown, Pages.tickets()));
    lblPage->setText(TicketPages::Sign(shown, Pages.tickets()));
    lblPage->setVisible(Pages.paged());
}

void Form1::StartPaging() {
    StopPaging();
    if (!Pages.paged() || style_ == Style::Modern) return;
    pagingStart_ = host_.Clock().Now();
    ShowPage(0);
    ScheduleTurn();
}

void Form1::ScheduleTurn() {
    platform::DisplayClock& clock = host_.Clock();
    const qint64 turns = (clock.Now() - pagingStart_) / pageMs_;
    pageCall_ = clock.CallAt(pagingStart_ + (turns + 1) * pageMs_, this, [this] {
        pageCall_ = 0;
        ShowPage(Pages.PageAfter(host_.Clock().Now() - pagingStart_, pageMs_));
        ScheduleTurn();
    });
}

void Form1::StopPaging() {
    if (pageCall_ != 0) host_.Clock().Cancel(pageCall_);
    pageCall_ = 0;
    if (Pages.page() != 0) {
        Pages.setPage(0);
        ApplyLabelPlan(*this, SeirikenNumbers::PlanFor(LabelStyle, LabelZeroFill));
    }
    lblPage->hide();
}

void Form1::setPageMs(int ms) {
    ms = std::max(ms, 1000);
    if (ms == pageMs_) return;
    pageMs_ = ms;
    if (!Paging()) return;
    // The page shown stands a whole new interval.
    platform::DisplayClock& clock = host_.Clock();
    clock.Cancel(pageCall_);
    pagingStart_ = clock.Now() - qint64(Pages.page()) * pageMs_;
    ScheduleTurn();
}

void Form1::NumberLabels(int16_t style, int16_t zeroFill) {
    LabelStyle = style;
    LabelZeroFill = zeroFill;
    ApplyLabelPlan(*this, SeirikenNumbers::PlanFor(style, zeroFill));
    // A later page keeps its own numbers under the new style.
    if (Pages.page() != 0)
        ApplyLabelPlan(*this, SeirikenNumbers::PlanFor(style, zeroFill, Pages.page(), Pages.tickets()));
}

std::array<CellRules, Form1::CellSlots> Form1::cellRules() const {
    std::array<CellRules, CellSlots> rules{};
    for (int k = 1; k < CellSlots; ++k) {
        const BoardCell& c = *cell(k);
        CellRules& r = platform::At(rules, k);
        r.zeroMode = c.ZeroMode();
        r.shift = c.Shift();
        r.fillZero = c.FillZero();
    }
    return rules;
}

int Form1::PageAt(qint64 ms) const {
    return Paging() ? Pages.PageAfter(ms - pagingStart_, pageMs_) : 0;
}

namespace mdlBoard {

void ResetAllDegits(Form1& board) {
    for (int i = 1; i <= BoardLayout::CellCount; ++i)
        board.cell(i)->ResetDegit(false);
}

} // namespace mdlBoard

namespace IniIO {

void SeirikenNumSet(Form1& board, int16_t style, int16_t zeroFill) {
    try {
        board.NumberLabels(style, zeroFill);
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(
            board.host(),
            QStringLiteral(
                "エラーです！\r\n\r\nコード：%1\r\n\r\n内容：%2\r\n\r\nモジュール：IniIO-SeirikenNumSet( )")
                .arg(e.number())
                .arg(e.description()),
            platform::MsgButtons::Ok, platform::MsgIcon::Stop, QStringLiteral("エラー！"));
    }
}

} // namespace IniIO
