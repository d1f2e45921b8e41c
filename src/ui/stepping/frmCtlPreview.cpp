// The ticket preview on the control panel: the drawer handle, the pane with the
// ticket of the stop now shown, the company list and the copy menu.
#include "core/platform/At.h"
#include "core/platform/Host.h"
#include "core/platform/Numeric.h"
#include "core/platform/Twips.h"
#include "core/platform/UiFont.h"
#include "core/stepping/DispRules.h"
#include "core/stepping/mdlRoute.h"
#include "ui/companion/QF4Plugin.h"
#include "ui/platform/PaintInBands.h"
#include "ui/settings/frmOption.h"
#include "ui/stepping/frmCtl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <utility>

using platform::At;

using platform::TwipRect;

namespace {

// Outer widths set by the handle, and the fixed dialog border inside them.
constexpr int OpenWidthTwips = 9000, ClosedWidthTwips = 5385;
constexpr int BorderPx = 3;
constexpr int DesignPaneWidth = 96, DesignPaneHeight = 112;

const QString ToolTipOpen = QStringLiteral("整理券プレビューを開きます");
const QString ToolTipHide = QStringLiteral("整理券プレビューを隠します");

// The drawer handle: a slim grip with two chevrons pointing the way it will move.
// Its caption (">>" or "<<") says which way; the chevrons follow the caption.
class HandleButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The handle is tall: its gradient and edges in bands stay on this thread.
        platform::PaintInBands(p, rect(), [&] { paintHandle(p); });
    }

private:
    void paintHandle(QPainter& p) const {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool hot = underMouse() && isEnabled();
        QColor face = isDown() ? QColor(0xA8, 0xA8, 0xA8)
                      : hot    ? QColor(0xF0, 0xF0, 0xF0)
                               : QColor(0xD4, 0xD4, 0xD4);
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, face.lighter(112));
        g.setColorAt(1, face.darker(118));
        p.setPen(QColor(0x70, 0x70, 0x70));
        p.setBrush(g);
        p.drawRoundedRect(r, 2.5, 2.5);

        QPen ink(QColor(0x20, 0x20, 0x20), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(ink);
        const bool toRight = text().startsWith(u'>');
        const qreal cx = width() / 2.0, cy = height() / 2.0, dx = toRight ? 1.8 : -1.8;
        for (qreal y : {cy - 8.5, cy + 0.5}) {
            const QPointF arm[3] = {{cx - dx, y}, {cx + dx, y + 4}, {cx - dx, y + 8}};
            p.drawPolyline(arm, 3);
        }
        // Grip ridges above and below the chevrons.
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        for (int k = 0; k < 3; ++k)
            for (qreal y : {cy - 17.5 - 3 * k, cy + 17.5 + 3 * k})
                p.drawLine(QPointF(cx - 1.5, y), QPointF(cx + 1.5, y));
    }
};

// The pane shows the panel's persistent drawing and reports mouse presses.
class PreviewPane : public QLabel {
public:
    PreviewPane(frmCtl* owner, QWidget* parent) : QLabel(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const QImage& ticket = owner_->PreviewImage();
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(QPointF(0, 0), ticket);
    }
    void mousePressEvent(QMouseEvent* e) override {
        const int button = e->button() == Qt::LeftButton     ? 1
                           : e->button() == Qt::RightButton  ? 2
                           : e->button() == Qt::MiddleButton ? 4
                                                             : 0;
        const Qt::KeyboardModifiers m = e->modifiers();
        const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                          (m & Qt::AltModifier ? 4 : 0);
        const QPoint at = e->position().toPoint();
        owner_->picSeirikenPrev_MouseDown(button, shift, at.x(), at.y());
    }

private:
    frmCtl* owner_;
};

// The recessed tray the ticket drops into, like the slot of a ticket machine.
class PreviewTray : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x1C, 0x1C, 0x1C));
        p.setPen(QColor(0x50, 0x50, 0x50));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

void frmCtl::BlankPreview() {
    pendingTicket_.reset();
    const qreal ratio = picSeirikenPrev->devicePixelRatioF();
    const QSize size = picSeirikenPrev->size();
    QImage& image = picSeirikenPrevImage_;
    if (image.isNull() || image.devicePixelRatio() != ratio || image.size() != size * ratio) {
        image = QImage(size * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
    image.fill(Qt::white);
}

void frmCtl::BuildPreview() {
    // The drawer handle fills the strip right of the backlight frame, inside the design width.
    Check4 = new HandleButton(QStringLiteral(">>"), this);
    Check4->setGeometry(TwipRect(5175, 75, 120, 2445));
    Check4->setCheckable(true);
    Check4->setAttribute(Qt::WA_Hover);
    Check4->setCursor(Qt::PointingHandCursor);
    Check4->setFocusPolicy(Qt::NoFocus);
    Check4->setToolTip(ToolTipOpen);

    Label4 = new QLabel(QStringLiteral("整理券プレビュー"), this);
    Label4->setGeometry(TwipRect(5400, 60, 3420, 240));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(platform::UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    QPalette ink = Label4->palette();
    ink.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    Label4->setPalette(ink);

    auto* tray = new PreviewTray(this);
    tray->setGeometry(TwipRect(5400, 330, 3420, 1800));
    picSeirikenPrev = new PreviewPane(this, tray);
    SetPreviewSize(DesignPaneWidth, DesignPaneHeight);

    Combo1 = new QComboBox(this);
    Combo1->setGeometry(TwipRect(5400, 2190, 3420, 330));
    Combo1->setAccessibleName(QStringLiteral("会社名"));

    MnuHide = new QMenu(this);
    MnuHideCopy = MnuHide->addAction(QStringLiteral("コピー(&C)"));

    connect(Check4, &QPushButton::toggled, this, &frmCtl::Check4_Click);
    connect(Check4, &QPushButton::clicked, this, &frmCtl::KeepPaneOnScreen);
    connect(MnuHideCopy, &QAction::triggered, this, &frmCtl::MnuHideCopy_Click);
}

void frmCtl::OfferCompanies(const QString& pluginPath) {
    companion::QF4_SetCorpAddList(pluginPath, Combo1);
}

void frmCtl::ClearCompanies() {
    Combo1->clear();
}

void frmCtl::RedrawTicketPreview() {
    if (route_.StopCount > 0) DrawTicketPreview(static_cast<int16_t>(route_.CurStop + 1));
}

void frmCtl::SetPreviewSize(int width, int height) {
    picSeirikenPrev->resize(std::max(1, width), std::max(1, height));
    // Centred in its tray; a ticket larger than the tray shows from its top-left corner.
    const QSize tray = picSeirikenPrev->parentWidget()->size();
    picSeirikenPrev->move(std::max(0, (tray.width() - picSeirikenPrev->width()) / 2),
                          std::max(0, (tray.height() - picSeirikenPrev->height()) / 2));
    BlankPreview();
    picSeirikenPrev->update();
}

void frmCtl::DrawTicketPreview(int16_t stopNo) {
    frmOption& options = peers_.Options();
    const QDateTime now = host_.Now();
    const QString date =
        DispRules::TicketDate(static_cast<DispRules::TicketDateMode>(options.ticketDateMode()), now,
                              RouteSetDate, options.ticketFixedDate());

    BlankPreview();
    picSeirikenPrev->update();
    if (!options.ticketPreviewOn()) return;

    // The ticket of this moment, drawn when it is first seen.
    const StopRecord& row = At(route_.StopTable, std::clamp<int>(stopNo, 1, FareFile::MaxRecords));
    companion::TicketPlugin::Ticket ticket;
    ticket.stopName = row.StopName;
    ticket.date = date;
    ticket.time = now.toString(QStringLiteral("hh:mm:ss"));
    ticket.routeNo = platform::CLng(platform::Val(route_.RouteNo));
    ticket.ticketNo = row.TicketNo;
    ticket.stopNo = stopNo;
    ticket.corpIndex = static_cast<int16_t>(Combo1->currentIndex());
    pendingTicket_ = PendingTicket{options.ticketPluginFile(), std::move(ticket)};
}

const QImage& frmCtl::PreviewImage() {
    if (pendingTicket_) {
        const PendingTicket t = *std::exchange(pendingTicket_, std::nullopt);
        companion::QF4_DrawSeiriken(host_, t.plugin, picSeirikenPrevImage_, t.ticket.stopName, t.ticket.date,
                                    t.ticket.time, t.ticket.routeNo, t.ticket.ticketNo, t.ticket.stopNo,
                                    t.ticket.corpIndex);
    }
    return picSeirikenPrevImage_;
}

void frmCtl::Check4_Click() {
    const bool open = Check4->isChecked();
    setFixedWidth(platform::Px(open ? OpenWidthTwips : ClosedWidthTwips) - 2 * BorderPx);
    Check4->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
    Check4->setToolTip(open ? ToolTipHide : ToolTipOpen);
}

void frmCtl::KeepPaneOnScreen() {
    // The panel starts in the screen's bottom-right corner: a pane the user opens
    // there would grow off the screen, so the panel steps left just enough to show
    // it. A position restored from the settings is left as it was stored.
    if (!Check4->isChecked() || !isVisible() || !screen()) return;
    const QRect avail = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const int overflow = frame.x() + frame.width() - (avail.x() + avail.width());
    if (overflow > 0) move(std::max(avail.x(), frame.x() - overflow), frame.y());
}

void frmCtl::picSeirikenPrev_MouseDown(int button, int, int x, int y) {
    if (button == 2) MnuHide->popup(picSeirikenPrev->mapToGlobal(QPoint(x, y)));
}

void frmCtl::MnuHideCopy_Click() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(PreviewImage());
}
