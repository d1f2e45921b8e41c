#pragma once

#include <QPushButton>

// A keypad key: a flat face in a thin dark rim with rounded corners, a darker face while
// held, a dull one while disabled, and the style's focus mark for keyboard focus. It paints
// itself, so the panel needs no style sheet machinery for its twelve keys.
class KeypadKey : public QPushButton {
    Q_OBJECT
public:
    KeypadKey(const QString& text, const QColor& face, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
