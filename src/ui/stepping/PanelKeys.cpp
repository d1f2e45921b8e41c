/*
 * Turns key presses in the panel's window or the board's into panel actions, through an event
 * filter on the whole application. eventFilter passes over other windows, looks the key up in
 * PanelActions, leaves it to the widget if UsedByWidget says so, and otherwise runs the action on
 * the panel and swallows the press.
 */
#include "ui/stepping/PanelKeys.h"

#include "core/stepping/PanelActions.h"
#include "ui/stepping/frmCtl.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

PanelKeys::PanelKeys(frmCtl& ctl, QWidget& board) : QObject(&ctl), ctl_(ctl), board_(board) {
    // Before the focused widget: a focused button would take Space and the arrows.
    qApp->installEventFilter(this);
}

PanelKeys::~PanelKeys() {
    qApp->removeEventFilter(this);
}

bool PanelKeys::UsedByWidget(const QWidget* widget, int key) {
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                       key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
    if (qobject_cast<const QAbstractSlider*>(widget))
        return moves || key == Qt::Key_Left || key == Qt::Key_Right;
    // An editable combo box counts as an entry here, so only a plain one reaches the next test.
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
        (qobject_cast<const QComboBox*>(widget) && static_cast<const QComboBox*>(widget)->isEditable()))
        return key != Qt::Key_F5 && key != Qt::Key_Escape && key != Qt::Key_PageUp && key != Qt::Key_PageDown;
    if (qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QComboBox*>(widget))
        return moves || (key >= Qt::Key_0 && key <= Qt::Key_9);
    return false;
}

bool PanelKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Qt offers an ignored press to each parent in turn as the same event. The stored pointer is
    // only compared, never read, as its event may be long gone.
    if (event == passed_ && passedTo_ && widget != passedTo_ && widget->isAncestorOf(passedTo_)) return false;
    QWidget* window = widget->window();
    if (window != &ctl_ && window != &board_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<PanelAction> action = PanelActions::ForKey(key->key(), key->modifiers());
    if (!action) return false;
    if (UsedByWidget(widget, key->key())) {
        passed_ = event;
        passedTo_ = widget;
        return false;
    }
    // A held key whose action does not repeat is still swallowed, or its repeats would reach the
    // focused widget.
    if (!key->isAutoRepeat() || PanelActions::Info(*action).repeats) ctl_.RunAction(*action);
    return true;
}
