// The board at a whole multiple of its size: in a window of that size, or full screen with
// a plain colour around it; and the same painting into any painter, for recordings.
#include "core/board/BoardLayout.h"
#include "core/board/ModernLayout.h"
#include "core/platform/Host.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/board/ModernBoard.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// The grey a window shows where no picture covers it.
const QColor WindowGrey(212, 208, 200);

QScreen* ScreenOf(const QWidget& w) {
    if (QScreen* s = w.screen()) return s;
    return QGuiApplication::primaryScreen();
}

} // namespace

int Form1::FitScale(const QSize& area, const QSize& face) {
    const int k = std::min(area.width() / face.width(), area.height() / face.height());
    return std::clamp(k, 1, MaxScale);
}

QSize Form1::FaceSize(int scale) const {
    return (style_ == Style::Modern ? ModernBoard::Size() : BoardSize(1)) * scale;
}

namespace {

QRect StripPlace(Form1::Style style) {
    return style == Form1::Style::Modern ? ModernLayout::StripRect() : BoardLayout::StripRect();
}

} // namespace

void Form1::setView(const View& view) {
    if (view == view_) return;
    view_ = view;
    applyView();
    update(); // the colour around it
}

void Form1::moveNormal(const QPoint& at) {
    if (!inFullScreen_) {
        move(at);
        return;
    }
    normalPlace_ = at;
    applyView();
}

void Form1::applyView() {
    QScreen* screen = ScreenOf(*this);
    if (view_.fullScreen) {
        if (!inFullScreen_) {
            normalPlace_ = pos();
            inFullScreen_ = true;
        }
        // The screen the board lies on (its window's place when not full screen).
        if (QScreen* at = QGuiApplication::screenAt(normalPlace_ + QPoint(ClientWidth, ClientHeight) / 2))
            screen = at;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Where no window manager takes the state, the screen's whole area is ours anyway.
        if (screen) setGeometry(screen->geometry());
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        const int k = view_.fit && screen ? FitScale(screen->availableGeometry().size(), FaceSize(1))
                                          : std::clamp(view_.scale, 1, MaxScale);
        if (inFullScreen_) setWindowState(windowState() & ~Qt::WindowFullScreen);
        if (!view_.fit) {
            setFixedSize(FaceSize(k));
            fitFace_ = QSize();
        } else if (fitFace_ != FaceSize(1) || inFullScreen_) {
            // Fitted to its window: as large as its screen takes, and the window may be resized.
            fitFace_ = FaceSize(1);
            setMinimumSize(fitFace_);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(FaceSize(k));
        }
        if (inFullScreen_) {
            move(normalPlace_);
            inFullScreen_ = false;
        }
    }
    placeBoard();
}

void Form1::placeBoard() {
    int k = paintScale_;
    if (inFullScreen_) {
        // The screen's area until the window has taken it.
        const QSize area = isVisible() || !ScreenOf(*this) ? size() : ScreenOf(*this)->geometry().size();
        const int fits = FitScale(area, FaceSize(1));
        k = view_.fit ? fits : std::min(std::clamp(view_.scale, 1, MaxScale), fits);
    } else if (view_.fit) {
        k = FitScale(size(), FaceSize(1));
    } else {
        k = std::max(1, width() / FaceSize(1).width());
    }
    const QSize board = FaceSize(k);
    const QPoint origin(std::max(0, (width() - board.width()) / 2), std::max(0, (height() - board.height()) / 2));
    if (!mask().isEmpty() && mask() != QRegion(rect())) setMask(QRegion(rect()));
    const bool moved = k != paintScale_ || origin != origin_;
    paintScale_ = k;
    origin_ = origin;
    ChimeiCtl->setPaintScale(k);
    ChimeiCtl->setGeometry(shownRect(StripPlace(style_)));
    if (!moved) return;
    update();
    emit viewChanged();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBoard();
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A board fitted to its screen follows it to another one.
    if (!followsScreen_ && windowHandle()) {
        followsScreen_ = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { applyView(); });
    }
}

QRect Form1::shownRect(const QRect& rect) const {
    return QRect(origin_ + rect.topLeft() * paintScale_, rect.size() * paintScale_);
}

qreal Form1::drawnPixelRatio() const {
    return renderRatio_ > 0 ? renderRatio_ : devicePixelRatioF() * paintScale_;
}

QPoint Form1::toBoard(const QPointF& at) const {
    const QPointF b = (at - QPointF(origin_)) / paintScale_;
    return QPoint(int(std::floor(b.x())), int(std::floor(b.y())));
}

void Form1::paintContent(QPainter& p, const QRegion& dirty, qreal ratio) const {
    if (style_ == Style::Modern) {
        modern_->paint(p, host_.Clock().Now());
        return;
    }
    p.fillRect(QRect(QPoint(0, 0), BoardSize(1)), WindowGrey);
    const QImage& picture = picture_.imageAt(ratio);
    if (!picture.isNull()) {
        if (dirty.rectCount() > 1 && p.transform().type() == QTransform::TxNone) {
            // A rectangle at a time: through a clip of several, Qt blends the picture line
            // by line and hands the lines to its thread pool, then waits for the pool
            // (milliseconds where the cores are busy); within one rectangle it copies.
            p.save();
            for (const QRect& r : dirty) {
                p.setClipRect(r);
                p.drawImage(QPointF(0, 0), picture);
            }
            p.restore();
        } else {
            p.drawImage(QPointF(0, 0), picture);
        }
    }
    for (const BoardCell* cell : Degit)
        if (dirty.intersects(cell->geometry())) cell->paint(p);
    for (const BoardCell* cell : TimeDegit)
        if (dirty.intersects(cell->geometry())) cell->paint(p);
    for (const SeirikenLabel* label : lblSeiriNum)
        if (dirty.intersects(label->geometry())) label->paint(p);
    if (dirty.intersects(lblPage->geometry())) lblPage->paint(p);
}

void Form1::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const int k = paintScale_;
    if (k == 1 && origin_.isNull() && size() == FaceSize(1)) {
        paintContent(p, event->region(), devicePixelRatioF());
        return;
    }
    const QRect board(origin_, FaceSize(k));
    for (const QRect& r : QRegion(event->rect()) - board)
        p.fillRect(r, view_.background);
    p.translate(origin_);
    p.scale(k, k);
    const QRect dirty = p.transform().inverted().mapRect(event->rect()).adjusted(-1, -1, 1, 1);
    paintContent(p, dirty, devicePixelRatioF() * k);
}

void Form1::paintBoard(QPainter& p, int scale, std::optional<qint64> stripMs) {
    const int k = std::clamp(scale, 1, MaxScale);
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() * k : k;
    p.save();
    p.scale(k, k);
    renderRatio_ = ratio; // the cells' faces at this ratio
    if (style_ == Style::Modern)
        modern_->paint(p, stripMs ? *stripMs : host_.Clock().Now());
    else
        paintContent(p, QRect(QPoint(0, 0), FaceSize(1)), ratio);
    renderRatio_ = 0;
    if (!ChimeiCtl->isHidden()) {
        const QRect strip = StripPlace(style_);
        p.translate(strip.topLeft());
        p.setClipRect(QRect(QPoint(0, 0), strip.size()), Qt::IntersectClip);
        if (stripMs)
            p.drawImage(QPointF(0, 0), ChimeiCtl->FrameAt(*stripMs));
        else
            ChimeiCtl->paintShown(p);
    }
    p.restore();
}

QImage Form1::renderBoard(int scale, std::optional<qint64> stripMs) {
    QImage image(FaceSize(std::clamp(scale, 1, MaxScale)), QImage::Format_RGB32);
    image.fill(WindowGrey);
    QPainter p(&image);
    paintBoard(p, scale, stripMs);
    return image;
}
