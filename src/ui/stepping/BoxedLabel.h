#pragma once

#include <QLabel>

// A label of plain text in a one-pixel box of its own colour, the text kept clear of the
// box's right side by a few pixels; it paints the box itself instead of asking a style sheet.
class BoxedLabel : public QLabel {
    Q_OBJECT
public:
    BoxedLabel(const QString& text, const QColor& box, int rightPadding, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor box_;
};
