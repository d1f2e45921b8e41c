#pragma once

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <cstdint>

class QPainter;
class QWidget;

// A ticket-number label. Its text holds full-width digits; the digit face draws
// them at the width of ordinary digits, as the board's number plates show them.
// Not a widget of its own: the board has fifty and draws them on its surface (a
// widget each was a third of the board's making and showing). It answers as the
// widget it replaces would: place, face, visibility, a picture of itself, and a
// screen reader's questions.
class SeirikenLabel : public QObject {
    Q_OBJECT
public:
    // `board` draws the label and owns it.
    explicit SeirikenLabel(QWidget* board);

    QString text() const { return text_; }
    void setText(const QString& text);
    Qt::Alignment alignment() const { return Qt::AlignCenter; }

    // The face as set, its other attributes the board's.
    QFont font() const;
    void setFont(const QFont& font);

    // In the board's coordinates.
    QRect geometry() const { return geometry_; }
    void setGeometry(const QRect& rect);

    bool isHidden() const { return hidden_; }
    void setVisible(bool visible);
    void hide() { setVisible(false); }
    void show() { setVisible(true); }
    // Shown, on a board that is shown.
    bool isVisible() const;
    // Shown wherever `ancestor`, the board or a widget holding it, is.
    bool isVisibleTo(const QWidget* ancestor) const;
    // The label as it stands on the board.
    QPixmap grab() const;

    // Text colour, 0x00BBGGRR.
    uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(uint32_t color);

    // Draws the label with the board's painter, at its place, where it is shown.
    void paint(QPainter& painter) const;
    QWidget* board() const { return board_; }

    // The labels' digit face, as the board names it.
    static const QString& DigitFace();

    // What is drawn for a text in the digit face: full-width digits as ordinary ones.
    static QString DrawnText(const QString& text);

private:
    void updateOnBoard() const;

    QWidget* board_;
    QString text_;
    QFont font_;
    QRect geometry_;
    bool hidden_ = false;
    uint32_t foreColor_ = 0x00FFFFFF;
};
