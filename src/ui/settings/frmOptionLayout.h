#pragma once

// Small builders for the options window's pages. Places inside a page are in
// pixels of the 9 pt dialog font; the window frame itself follows its twips.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace frmOptionLayout {

constexpr int RowH = 20;  // text boxes, lists, one-line captions
constexpr int DotsW = 24; // the "..." picker buttons

template <typename W> W* Place(W* w, int x, int y, int width, int height) {
    w->setGeometry(x, y, width, height);
    return w;
}

constexpr int OverH = 16; // a caption standing over the control it names

// One-line caption; width 0 fits the text.
inline QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int width = 0, int height = RowH) {
    auto* l = new QLabel(text, parent);
    return Place(l, x, y, width > 0 ? width : l->sizeHint().width(), height);
}

// A longer note, wrapped over as many lines as its height holds.
inline QLabel* Note(QWidget* parent, const QString& text, int x, int y, int width, int height) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return Place(l, x, y, width, height);
}

inline QLineEdit* TextBox(QWidget* parent, int x, int y, int width) {
    return Place(new QLineEdit(parent), x, y, width, RowH);
}

inline QPushButton* Dots(QWidget* parent, int x, int y) {
    return Place(new QPushButton(QStringLiteral("..."), parent), x, y, DotsW, RowH);
}

// A screen reader's names for a file or folder box and its "..." picker, which no caption
// beside them names alone.
inline void NameFileBox(QLineEdit* box, QPushButton* pick, const QString& what) {
    box->setAccessibleName(what);
    pick->setAccessibleName(QStringLiteral("%1を選ぶ").arg(what));
}

inline QComboBox* DropList(QWidget* parent, int x, int y, int width, const QStringList& items = {}) {
    auto* c = Place(new QComboBox(parent), x, y, width, RowH + 2);
    c->addItems(items);
    return c;
}

inline QGroupBox* Frame(QWidget* parent, const QString& title, int x, int y, int width, int height) {
    return Place(new QGroupBox(title, parent), x, y, width, height);
}

// Sized to its text (check boxes, option buttons, captions) at its natural height.
template <typename W> W* Fit(W* w, int x, int y) {
    const QSize s = w->sizeHint();
    return Place(w, x, y, s.width(), std::max(s.height(), 18));
}

inline int RightOf(const QWidget* w, int gap = 4) {
    return w->geometry().right() + 1 + gap;
}

} // namespace frmOptionLayout
