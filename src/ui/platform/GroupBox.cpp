#include "ui/platform/GroupBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace platform {

GroupBox::GroupBox(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {}

void GroupBox::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    update();
}

void GroupBox::paintEvent(QPaintEvent*) {
    // The option a titled, unchecked, framed group box gives its style.
    QStyleOptionGroupBox option;
    option.initFrom(this);
    option.text = title_;
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::AlignLeft;
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!title_.isEmpty()) option.subControls |= QStyle::SC_GroupBoxLabel;
    if (!option.palette.isBrushSet(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText))
        option.textColor = QColor(style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, this));
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

} // namespace platform
