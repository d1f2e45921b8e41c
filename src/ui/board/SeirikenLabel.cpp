/*
 * Holds a ticket number's text, font, colour and alignment, and draws them with the board's
 * painter. Each setter asks the board to redraw; a new text is also announced to screen readers,
 * which get it as stored, not as drawn.
 */
#include "ui/board/SeirikenLabel.h"

#include <QPainter>
#include <QWidget>

SeirikenLabel::SeirikenLabel(QWidget* board) : DrawnItem(board) {}

void SeirikenLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateOnBoard();
    nameChanged();
}

QFont SeirikenLabel::font() const {
    return font_.resolve(board()->font());
}

void SeirikenLabel::setFont(const QFont& font) {
    font_ = font;
    updateOnBoard();
}

const QString& SeirikenLabel::DigitFace() {
    static const QString face = QStringLiteral("Kz_NumC1");
    return face;
}

void SeirikenLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    updateOnBoard();
}

void SeirikenLabel::setForeColor(uint32_t color) {
    foreColor_ = color;
    updateOnBoard();
}

QString SeirikenLabel::DrawnText(const QString& text) {
    QString out = text;
    // Shifts by the distance from the full-width zero, so '３' becomes '3'; other characters pass
    // unchanged.
    for (QChar& c : out)
        if (c >= u'０' && c <= u'９') c = QChar(u'0' + (c.unicode() - u'０'));
    return out;
}

void SeirikenLabel::paint(QPainter& p) const {
    const QRect place = geometry();
    if (isHidden() || place.isEmpty()) return;
    // Drawn as a widget of its own would draw it: clipped to its place, from its corner.
    p.save();
    // Intersecting keeps any clip the board has already set, so a partial repaint stays within its
    // area.
    p.setClipRect(place, Qt::IntersectClip);
    p.translate(place.topLeft());
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont face = font();
    p.setFont(face);
    // Red is the lowest byte: 0x000000FF is pure red.
    p.setPen(QColor(foreColor_ & 0xFF, (foreColor_ >> 8) & 0xFF, (foreColor_ >> 16) & 0xFF));
    const bool digitFace = face.family() == DigitFace();
    p.drawText(QRect(QPoint(0, 0), place.size()), static_cast<int>(alignment()),
               digitFace ? DrawnText(text_) : text_);
    p.restore();
}
