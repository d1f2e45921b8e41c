#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <memory>

// A push button whose caption wraps over lines when the button is narrow, as
// the panel's tall buttons show "データ送り" on two lines.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrapButton(const QString& text, QWidget* parent = nullptr);
    ~WrapButton() override;
    QColor face;      // background; invalid = the style's
    QColor textColor; // invalid = the style's

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The caption laid out as the painter lays out wrapped, centred text, kept while the
    // caption, its font and the button's size stay: a press repaints only its look.
    struct Caption;
    std::unique_ptr<Caption> caption_;
    const Caption& captionFor(const QString& text, const QFont& font, const QSizeF& area);
    // The style keeps the bevels it draws under the palette's key: one palette for as long
    // as the face and the button's own palette stay the same, not a new one at each paint.
    QPalette facePalette_;
    QColor paletteFace_;
    qint64 paletteBase_ = 0;
};

// A digit dial: a one-line list of the entries "0" to "9". A click chooses the
// entry shown; the wheel and the arrow keys turn the dial and choose as they go.
class DialList : public QListWidget {
    Q_OBJECT
public:
    explicit DialList(QWidget* parent = nullptr);
    // The chosen entry, empty while none is chosen.
    QString SelectedText() const;

signals:
    void Click();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void turn(int steps);
};

// A frame of the panel that reports a double-click on its own background.
class PanelFrame : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A horizontal bar whose larger value sits at its left end. Qt draws such a bar
// with inverted appearance but still steps its arrows and trough the other way
// round; here every mouse step goes the way it points on the screen.
class ReversedScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ReversedScrollBar(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The style's bar with a trough and thumb that stand apart on the black panel.
    void paintEvent(QPaintEvent* event) override;

private:
    void turnAround(int action);
    bool mouseDown_ = false;
};
