#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class frmCtl;
class QEvent;

// The panel's actions on the keyboard of the board and of the panel: a key runs what its
// button runs, whichever of the two windows has the focus. A focused dial or scroll bar
// keeps the keys it moves by, an entry the keys it edits with.
class PanelKeys : public QObject {
public:
    PanelKeys(frmCtl& ctl, QWidget& board);
    ~PanelKeys() override;

    // Whether a focused widget takes this key itself.
    static bool UsedByWidget(const QWidget* widget, int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmCtl& ctl_;
    QWidget& board_;
    // The key last left to a widget: on its way up the parents it runs nothing.
    const QEvent* passed_ = nullptr;
    QPointer<QWidget> passedTo_;
};
