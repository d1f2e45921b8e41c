#pragma once

#include <QString>
#include <cstdint>

namespace platform {
class Host;
}

class QImage;
class QWidget;

namespace companion {

// The modal about box showing `text` (lines separated by CR LF) beside the caller's icon.
// Goes through the host; ShowDlg110 is the box itself, as the desktop host shows it.
int32_t Call_dlg110(platform::Host& host, QWidget* owner, int32_t kind, const QString& text,
                    const QImage& icon);
int32_t ShowDlg110(QWidget* owner, int32_t kind, const QString& text, const QImage& icon);

} // namespace companion
