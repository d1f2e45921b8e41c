/*
 * Gives a QFileDialog its common look before it is run, reaching into the dialog's child widgets
 * by object name.
 */
#include "ui/companion/PickerLayout.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTreeView>

namespace companion {

void PreparePicker(QFileDialog& dialog) {
    // Must come before the lookups below: the named child widgets belong to Qt's own dialog, not
    // to a native one. Where a name is not found, that part of the layout is skipped.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    const QFontMetrics fm(dialog.font());
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        // Sized from the rows in view, so a large folder costs nothing more.
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"))) {
        const int side = fm.horizontalAdvance(QStringLiteral("コンピューター")) + fm.height() * 3;
        splitter->setSizes({side, dialog.width() - side});
    }
}

} // namespace companion
