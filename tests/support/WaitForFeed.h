#pragma once

#include "ui/editor/GtfsImportDialog.h"

#include <QApplication>

namespace testsupport {

// Serves events until the dialog's reading ends; true when a feed was listed.
inline bool WaitForFeed(GtfsImportDialog& dialog) {
    while (dialog.loading())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return dialog.hasFeed();
}

} // namespace testsupport
