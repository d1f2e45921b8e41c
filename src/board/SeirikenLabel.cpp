#include "board/SeirikenLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// What a screen reader is told of a label: static text named by its number, as of a QLabel.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(SeirikenLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const SeirikenLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* LabelInterface(const QString& className, QObject* object) {
    if (className == QLatin1StringView(SeirikenLabel::staticMetaObject.className()) && object->isWidgetType())
        return new LabelAccessible(static_cast<SeirikenLabel*>(object));
    return nullptr;
}

} // namespace

SeirikenLabel::SeirikenLabel(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(LabelInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void SeirikenLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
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
    p.drawText(rect(), static_cast<int>(alignment()), digitFace ? DrawnText(text_) : text_);
}
