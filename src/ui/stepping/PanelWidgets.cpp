/*
 * Draws and steers the panel's buttons, digit dials, frames and reversed scroll bars, each built
 * on a Qt widget. WrapButton lets the style paint the bevel and then draws its caption from a
 * cached layout. DialList sends the wheel and the arrow keys through turn, and turns and clicks
 * alike end in Click once the selection is updated. ReversedScrollBar corrects a mouse step
 * between Qt's announcing it and taking it, and paints its own trough and thumb over the style's.
 */
#include "ui/stepping/PanelWidgets.h"

#include "ui/platform/PaintInBands.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <vector>

// text, font and area are the key the layout was made for. lineX holds one left edge per line and
// y the block's top, both measured from the area's corner, so a moved area of the same size needs
// no new layout.
struct WrapButton::Caption {
    QString text;
    QFont font;
    QSizeF area;
    QTextLayout layout;
    std::vector<qreal> lineX;
    qreal y = 0;
    bool clip = false;
};

WrapButton::WrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

WrapButton::~WrapButton() = default;

// The reference lasts until a call with another text, font or size, which replaces the whole
// Caption.
const WrapButton::Caption& WrapButton::captionFor(const QString& text, const QFont& font, const QSizeF& area) {
    if (caption_ && caption_->text == text && caption_->font == font && caption_->area == area) return *caption_;
    caption_ = std::make_unique<Caption>();
    Caption& c = *caption_;
    c.text = text;
    c.font = font;
    c.area = area;
    // The lines as QPainter::drawText places a wrapped text centred in a rectangle: on whole
    // pixels one under another, the block centred, each line centred across.
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    c.layout.setText(text);
    c.layout.setFont(font);
    c.layout.setTextOption(option);
    c.layout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading, width = 0;
    c.layout.beginLayout();
    for (QTextLine line = c.layout.createLine(); line.isValid(); line = c.layout.createLine()) {
        line.setLineWidth(std::max<qreal>(0, area.width()));
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (height >= area.height()) break;
    }
    c.layout.endLayout();
    c.y = (area.height() - height) / 2;
    const QRectF bounds((area.width() - width) / 2, c.y, width, height);
    c.clip = !QRectF(QPointF(0, 0), area).contains(bounds);
    for (int i = 0; i < c.layout.lineCount(); ++i)
        c.lineX.push_back((area.width() - c.layout.lineAt(i).horizontalAdvance()) / 2);
    return c;
}

void WrapButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    // A disabled button dulls its face as well as its caption, so a yellow one no longer looks live.
    const QColor shownFace =
        !face.isValid() || isEnabled()
            ? face
            : QColor::fromHsv(face.hsvHue(), face.hsvSaturation() / 3, face.value() * 3 / 5);
    // An invalid face skips this and leaves the style's colours. A pure yellow face, saturation
    // and value 255, arrives here at 85 and 153 when disabled.
    if (shownFace.isValid()) {
        // The comparison needs the key of the button's own palette, so it is read before
        // opt.palette is replaced below.
        if (shownFace != paletteFace_ || opt.palette.cacheKey() != paletteBase_) {
            paletteBase_ = opt.palette.cacheKey();
            paletteFace_ = shownFace;
            facePalette_ = opt.palette;
            facePalette_.setColor(QPalette::Button, shownFace);
        }
        opt.palette = facePalette_;
    }
    style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
    QColor ink = textColor.isValid() ? textColor : palette().color(QPalette::ButtonText);
    if (!isEnabled())
        ink = shownFace.isValid() ? shownFace.darker(180)
                                  : palette().color(QPalette::Disabled, QPalette::ButtonText);
    p.setPen(ink);
    p.setFont(font());
    QRectF area = rect().adjusted(3, 3, -3, -3);
    // The area shifts by a pixel but keeps its size, so a press finds the cached lines still
    // valid.
    if (isDown() || isChecked()) area.translate(1, 1);
    if (text().isEmpty()) return;
    const Caption& c = captionFor(text(), p.font(), area.size());
    if (c.clip) p.setClipRect(area, Qt::IntersectClip);
    for (int i = 0; i < c.layout.lineCount(); ++i)
        c.layout.lineAt(i).draw(&p, area.topLeft() + QPointF(c.lineX[static_cast<size_t>(i)], c.y));
}

DialList::DialList(QWidget* parent) : QListWidget(parent) {
    for (int d = 0; d <= 9; ++d)
        addItem(QString::number(d));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Ten digits of one size: the first item's measure serves them all, instead of
    // laying out every entry's text when the dial is first shown.
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    setToolTip(QStringLiteral("ホイールで回して選びます"));
}

QString DialList::SelectedText() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

// Steps from the chosen digit, or from the one on show while none is chosen: with 0 showing, a
// first step of 1 chooses 1. The ends do not wrap, so 9 stays 9, yet Click is still sent.
void DialList::turn(int steps) {
    const int shown = indexAt(QPoint(2, 2)).row();
    const int from = currentRow() >= 0 && !selectedItems().isEmpty() ? currentRow() : std::max(0, shown);
    const int to = std::clamp(from + steps, 0, count() - 1);
    setCurrentRow(to);
    scrollToItem(item(to), QAbstractItemView::PositionAtTop);
    emit Click();
}

void DialList::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // One event is one step whatever the size of its delta, and a positive delta goes to the
    // smaller digit.
    if (delta != 0) turn(delta > 0 ? -1 : 1);
    event->accept();
}

void DialList::keyPressEvent(QKeyEvent* event) {
    // The list's own arrow handling would move the selection without sending Click.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        turn(event->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DialList::mousePressEvent(QMouseEvent* event) {
    // The base class selects the item first, so a Click handler already reads the new
    // SelectedText.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint())) emit Click();
}

void PanelFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the frame's own background: a double-click that a child passes on is not one.
    if (childAt(event->position().toPoint())) return;
    emit DblClick();
}

void PanelFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
}

ReversedScrollBar::ReversedScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setInvertedAppearance(true);
    connect(this, &QAbstractSlider::actionTriggered, this, &ReversedScrollBar::turnAround);
}

void ReversedScrollBar::mousePressEvent(QMouseEvent* event) {
    // Set before the base class runs, as the press itself triggers the first step.
    mouseDown_ = true;
    QScrollBar::mousePressEvent(event);
}

void ReversedScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    mouseDown_ = false;
}

// Qt has already moved the slider position but not the value, and takes the position as the value
// once this returns. At 500 with a page step of 250, Add has set 750 and this sets 250.
// setSliderPosition keeps the result within the range. Steps made without the mouse held stay as
// Qt has them.
void ReversedScrollBar::turnAround(int action) {
    // The value is still the one before the step: take the step from there the other way.
    if (!mouseDown_) return;
    switch (action) {
    case SliderSingleStepAdd:
        setSliderPosition(value() - singleStep());
        break;
    case SliderSingleStepSub:
        setSliderPosition(value() + singleStep());
        break;
    case SliderPageStepAdd:
        setSliderPosition(value() - pageStep());
        break;
    case SliderPageStepSub:
        setSliderPosition(value() + pageStep());
        break;
    default:
        break;
    }
}

void ReversedScrollBar::paintEvent(QPaintEvent* event) {
    // The style's lines run the bar's whole width: in bands they stay on this thread.
    platform::PaintInColumnBands(*this, [&] { QScrollBar::paintEvent(event); });
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove =
        style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, this);
    const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
    if (!groove.isValid() || !thumb.isValid()) return;
    const bool on = isEnabled();
    QPainter p(this);
    p.fillRect(groove, on ? QColor(0x5A, 0x5A, 0x5A) : QColor(0x30, 0x30, 0x30));
    // The outline drawn below reaches a pixel past the rectangle on the right and at the bottom. A
    // thumb 12 pixels high gives a knob 9 high whose outline ends on row 10, leaving rows 0 and 11
    // to the trough.
    const QRect knob = thumb.adjusted(0, 1, -1, -2);
    p.fillRect(knob, on ? QColor(0xF0, 0xF0, 0xF0) : QColor(0x70, 0x70, 0x70));
    p.setPen(on ? QColor(0x30, 0x30, 0x30) : QColor(0x28, 0x28, 0x28));
    p.drawRect(knob);
    // A grip in the middle, as on a raised thumb.
    const int cx = knob.center().x();
    p.setPen(on ? QColor(0x80, 0x80, 0x80) : QColor(0x50, 0x50, 0x50));
    for (int dx : {-2, 0, 2})
        p.drawLine(cx + dx, knob.top() + 3, cx + dx, knob.bottom() - 3);
}
