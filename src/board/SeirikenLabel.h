#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

// A ticket-number label. Its text holds full-width digits; the digit face draws
// them at the width of ordinary digits, as the board's number plates show them.
// A plain widget that draws its own text: the board has fifty, and a QLabel's text
// machinery, which it would never use, was a fifth of the board's making.
class SeirikenLabel : public QWidget {
    Q_OBJECT
public:
    explicit SeirikenLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    Qt::Alignment alignment() const { return alignment_; }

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
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    uint32_t foreColor_ = 0x00FFFFFF;
};
