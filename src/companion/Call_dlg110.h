#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace companion {

// The modal about box showing `text` (lines separated by CR LF).
int32_t Call_dlg110(QWidget* owner, int32_t kind, const QString& text);

// Test seam: replaces the dialog; an empty function restores it.
using Dlg110Fn = std::function<int32_t(QWidget* owner, int32_t kind, const QString& text)>;
Dlg110Fn SetDlg110Hook(Dlg110Fn fn);

} // namespace companion
