#pragma once

#include <QLabel>
#include <cstdint>

// A ticket-number label. Its text holds full-width digits; the digit face draws
// them at the width of ordinary digits, as the board's number plates show them.
class SeirikenLabel : public QLabel {
    Q_OBJECT
public:
    explicit SeirikenLabel(QWidget* parent = nullptr);

    // Text colour, 0x00BBGGRR.
    uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(uint32_t color);

    // The labels' digit face, as the board names it.
    static const QString& DigitFace();

    // What is drawn for a text in the digit face: full-width digits as ordinary ones.
    static QString DrawnText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uint32_t foreColor_ = 0x00FFFFFF;
};
