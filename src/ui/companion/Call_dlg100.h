#pragma once

#include <cstdint>

namespace platform {
class Host;
}

class QWidget;

namespace companion {

// The digit-cell settings dialog, modal to `owner`'s window: zero mode (0..3),
// shift (0..keta - 1) and zero fill (0..keta). On OK (result 1) the three values
// are written back; on cancel (result 0) they stay as passed in.
int32_t Call_dlg100(platform::Host& host, QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                    int16_t& fillZero);

// Goes through the host; ShowDlg100 is the dialog itself, as the desktop host shows it.
int32_t ShowDlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero);

// Result codes.
constexpr int32_t kDlgOk = 1;
constexpr int32_t kDlgCancel = 0;

} // namespace companion
