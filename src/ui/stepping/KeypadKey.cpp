#include "ui/stepping/KeypadKey.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace {

constexpr int Radius = 3;

// The face's outline, half a pixel inside the rim so that the rim covers its edge.
QPainterPath FaceOutline(const QRectF& r) {
    const qreal d = 2 * Radius - 1; // an arc's box: the corner's diameter less the rim
    QPainterPath path;
    path.moveTo(r.left() + Radius, r.top() + 0.5);
    path.lineTo(r.right() - Radius, r.top() + 0.5);
    path.arcTo(r.right() - 0.5 - d, r.top() + 0.5, d, d, 90, -90);
    path.lineTo(r.right() - 0.5, r.bottom() - Radius);
    path.arcTo(r.right() - 0.5 - d, r.bottom() - 0.5 - d, d, d, 0, -90);
    path.lineTo(r.left() + Radius, r.bottom() - 0.5);
    path.arcTo(r.left() + 0.5, r.bottom() - 0.5 - d, d, d, 270, -90);
    path.lineTo(r.left() + 0.5, r.top() + Radius);
    path.arcTo(r.left() + 0.5, r.top() + 0.5, d, d, 180, -90);
    path.closeSubpath();
    return path;
}

// A one-pixel rim: four straight runs between the corners and an eighth of a circle
// at each end of each run, in the order bottom, right, left, top.
void DrawRim(QPainter& p, const QRect& rect, const QColor& colour) {
    const QRectF r(rect);
    const qreal x1 = r.left(), y1 = r.top(), x2 = r.left() + r.width(), y2 = r.top() + r.height();
    const qreal d = 2 * Radius - 1;
    QPen pen(colour, 1, Qt::SolidLine, Qt::SquareCap);
    auto arc = [&](qreal x, qreal y, int start, int span) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(x, y, d, d), start * 16, span * 16);
    };
    auto run = [&](const QRectF& line) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(line);
    };
    run(QRectF(x1 + Radius, y2 - 1, r.width() - 2 * Radius, 1));
    arc(x1 + 0.5, y2 - 2 * Radius + 0.5, -90, -45);
    arc(x2 - 2 * Radius + 0.5, y2 - 2 * Radius + 0.5, -90, 45);
    run(QRectF(x2 - 1, y1 + Radius, 1, r.height() - 2 * Radius));
    arc(x2 - 2 * Radius + 0.5, y1 + 0.5, 45, -45);
    arc(x2 - 2 * Radius + 0.5, y2 - 2 * Radius + 0.5, 315, 45);
    run(QRectF(x1, y1 + Radius, 1, r.height() - 2 * Radius));
    arc(x1 + 0.5, y1 + 0.5, 135, 45);
    arc(x1 + 0.5, y2 - 2 * Radius + 0.5, 180, 45);
    run(QRectF(x1 + Radius, y1, r.width() - 2 * Radius, 1));
    arc(x1 + 0.5, y1 + 0.5, 135, -45);
    arc(x2 - 2 * Radius + 0.5, y1 + 0.5, 45, 45);
}

// The palette carries the face and the ink, for the enabled and the disabled key alike;
// a grab of the key alone shows the face behind its corners. The keys of one face in one
// frame share it: building it was most of a key's making.
QPalette KeyPalette(const QPalette& inherited, const QColor& face) {
    static QPalette lastInherited, last;
    static QColor lastFace;
    static bool made = false;
    if (made && face == lastFace && inherited == lastInherited &&
        inherited.resolveMask() == lastInherited.resolveMask())
        return last;
    QPalette pal = inherited;
    const QColor dull = face.darker(210);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Window, QPalette::Base})
            pal.setColor(group, role, off ? dull : face);
        for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            pal.setColor(group, role, off ? face.darker(130) : QColor(Qt::black));
    }
    lastInherited = inherited;
    lastFace = face;
    last = pal;
    made = true;
    return pal;
}

} // namespace

KeypadKey::KeypadKey(const QString& text, const QColor& face, QWidget* parent) : QPushButton(text, parent) {
    setPalette(KeyPalette(palette(), face));
}

void KeypadKey::paintEvent(QPaintEvent*) {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const bool enabled = opt.state & QStyle::State_Enabled;
    const bool held = opt.state & (QStyle::State_Sunken | QStyle::State_On);
    QColor fill = palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Button);
    if (enabled && held) fill = fill.darker(120);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(FaceOutline(QRectF(rect())), fill);
    DrawRim(p, rect(), enabled ? QColor(0x60, 0x60, 0x60) : QColor(0x50, 0x50, 0x50));
    p.setRenderHint(QPainter::Antialiasing, false);

    const QRect inside = rect().adjusted(1, 1, -1, -1);
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this)) flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&p, inside, flags, opt.palette, enabled, text(), QPalette::ButtonText);
    // The style's own mark of keyboard focus (Fusion's: a tinted wash over the face).
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = inside;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
