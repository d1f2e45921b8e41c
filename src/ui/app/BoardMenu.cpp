/*
 * Builds the board's context menu from the current display settings. Make reads size, fullscreen
 * and panel visibility once, so the ticks and the panel caption show the state at that moment.
 * Size entries write straight to DisplaySettings, while full screen and the panel go through
 * RunAction and the last entry opens the display window.
 */
#include "ui/app/BoardMenu.h"

#include "core/settings/DisplaySettings.h"
#include "core/stepping/PanelActions.h"
#include "ui/app/Forms.h"

#include <QActionGroup>
#include <QMenu>

namespace BoardMenu {

// The handlers keep references to `forms` and its DisplaySettings, so both must outlive the menu.
QMenu* Make(Forms& forms, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    DisplaySettings& display = forms.Display();
    const bool fit = display.on(u"board/fit");
    auto* sizes = new QActionGroup(menu);
    for (int k = 1; k <= 4; ++k) {
        QAction* a = menu->addAction(k == 1 ? QStringLiteral("等倍（1 倍）") : QStringLiteral("%1 倍").arg(k));
        a->setCheckable(true);
        // Fitting overrides the stored scale: with fit off and scale 2 the second entry is ticked,
        // with fit on none of the four is.
        a->setChecked(!fit && display.whole(u"board/scale") == k);
        sizes->addAction(a);
        QObject::connect(a, &QAction::triggered, menu, [&display, k] {
            DisplaySettings& d = display;
            d.set(u"board/fit", QStringLiteral("false"));
            d.set(u"board/scale", QString::number(k));
        });
    }
    QAction* fits = menu->addAction(QStringLiteral("画面に合わせる"));
    fits->setCheckable(true);
    fits->setChecked(fit);
    sizes->addAction(fits);
    QObject::connect(fits, &QAction::triggered, menu,
                     [&display] { display.set(u"board/fit", QStringLiteral("true")); });
    menu->addSeparator();
    QAction* full = menu->addAction(QStringLiteral("全画面表示"));
    full->setCheckable(true);
    full->setChecked(display.on(u"board/fullscreen"));
    full->setShortcut(QKeySequence(Qt::Key_F11)); // shown only: the panel's keys take it
    full->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(full, &QAction::triggered, menu, [&forms] { forms.Ctl().RunAction(PanelAction::FullScreen); });
    // ControlPanel() may be null, which counts as hidden and offers the caption that shows it.
    const bool panelShown = forms.ControlPanel() && forms.ControlPanel()->isVisible();
    QAction* panel = menu->addAction(panelShown ? QStringLiteral("集中操作盤を隠す") : QStringLiteral("集中操作盤を表示"));
    panel->setShortcut(QKeySequence(Qt::Key_H));
    panel->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(panel, &QAction::triggered, menu, [&forms] { forms.Ctl().RunAction(PanelAction::PanelShown); });
    menu->addSeparator();
    QAction* settings = menu->addAction(QStringLiteral("表示の設定..."));
    QObject::connect(settings, &QAction::triggered, menu, [&forms] { forms.ShowDisplayWindow(); });
    return menu;
}

} // namespace BoardMenu
