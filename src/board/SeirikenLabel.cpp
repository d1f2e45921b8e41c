#include "board/SeirikenLabel.h"

#include <QPainter>

SeirikenLabel::SeirikenLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

const QString& SeirikenLabel::DigitFace() {
    static const QString face = QStringLiteral("Kz_NumC1");
    return face;
}

void SeirikenLabel::setForeColor(uint32_t color) {
    foreColor_ = color;
    update();
}

QString SeirikenLabel::DrawnText(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= u'０' && c <= u'９') c = QChar(u'0' + (c.unicode() - u'０'));
    return out;
}

void SeirikenLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(QColor(foreColor_ & 0xFF, (foreColor_ >> 8) & 0xFF, (foreColor_ >> 16) & 0xFF));
    const bool digitFace = font().family() == DigitFace();
    p.drawText(rect(), static_cast<int>(alignment()), digitFace ? DrawnText(text()) : text());
}
