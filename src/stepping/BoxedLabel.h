#pragma once

#include <QLabel>

// A label in a one-pixel box of its own colour, its text kept clear of the box's right
// side by a few pixels; it paints the box itself instead of asking a style sheet.
class BoxedLabel : public QLabel {
    Q_OBJECT
public:
    BoxedLabel(const QString& text, const QColor& box, int rightPadding, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void keepIndent();
    QColor box_;
};
