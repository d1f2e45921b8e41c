#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <type_traits>

// A check box, option button or push button whose caption wraps over lines
// when it is wider than the control, as the system's captions do. The caption
// stays the control's text; only the drawing and the click area change.
template <typename Base> class WordWrapped : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        constexpr bool isPush = std::is_base_of_v<QPushButton, Base>;
        QString text = opt.text;
        // On a graphical button an ideographic space breaks the caption; blanks at a break do not show.
        if constexpr (isPush) text = text.split(QChar(0x3000), Qt::SkipEmptyParts).join(QChar(u'\n'));
        opt.text.clear();
        constexpr bool isRadio = std::is_base_of_v<QRadioButton, Base>;
        QRect textRect;
        int align = Qt::TextWordWrap | Qt::TextShowMnemonic;
        if constexpr (isPush) {
            p.drawControl(QStyle::CE_PushButtonBevel, opt);
            textRect = this->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
            if (this->isDown() || this->isChecked())
                textRect.translate(this->style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                                   this->style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
            align |= Qt::AlignCenter;
        } else {
            const auto indicator = isRadio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
            const auto contents = isRadio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
            QStyleOptionButton ind = opt;
            ind.rect = this->style()->subElementRect(indicator, &opt, this);
            p.drawPrimitive(isRadio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, ind);
            textRect = this->style()->subElementRect(contents, &opt, this);
            align |= Qt::AlignLeft | Qt::AlignVCenter;
        }
        const QPalette::ColorRole role = isPush ? QPalette::ButtonText : QPalette::WindowText;
        this->style()->drawItemText(&p, textRect, align, opt.palette, this->isEnabled(), text, role);
        if (this->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect =
                this->fontMetrics().boundingRect(textRect, align, text).adjusted(-1, 0, 1, 0) & this->rect();
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

    // The whole control takes the click, also the lines below the first.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

using WrapCheckBox = WordWrapped<QCheckBox>;
using WrapRadioButton = WordWrapped<QRadioButton>;
using WrapPushButton = WordWrapped<QPushButton>;
