#pragma once

#include "ui/board/DrawnItem.h"

#include <QFont>
#include <QString>
#include <cstdint>

// A ticket-number label. Its text holds full-width digits; the digit face draws
// them at the width of ordinary digits, as the board's number plates show them.
// Not a widget of its own: the board draws its fifty (a DrawnItem, read as static text
// named by its number).
class SeirikenLabel : public DrawnItem {
    Q_OBJECT
public:
    // `board` draws the label and owns it.
    explicit SeirikenLabel(QWidget* board);

    QString text() const { return text_; }
    void setText(const QString& text);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    // The face as set, its other attributes the board's.
    QFont font() const;
    void setFont(const QFont& font);

    // Text colour, 0x00BBGGRR.
    uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(uint32_t color);

    void paint(QPainter& painter) const override;
    QString accessibleName() const override { return text_; }

    // The labels' digit face, as the board names it.
    static const QString& DigitFace();

    // What is drawn for a text in the digit face: full-width digits as ordinary ones.
    static QString DrawnText(const QString& text);

private:
    QString text_;
    QFont font_;
    uint32_t foreColor_ = 0x00FFFFFF;
    Qt::Alignment alignment_ = Qt::AlignCenter;
};
