#pragma once

#include <array>
#include <cstdint>

namespace platform {
class Host;
}

class QWidget;

namespace companion {

// Modal colour picker. `colour` (0x00BBGGRR) is the colour offered on entry and
// the choice on return; `custom` supplies the picker's custom slots and takes
// them back when the user confirms. Returns non-zero when a colour was chosen,
// 0 when the user cancelled (then nothing is written).
int Qf3ChooseColor(platform::Host& host, QWidget* owner, uint32_t& colour, std::array<uint32_t, 17>& custom);

// Goes through the host; ShowChooseColor is the picker itself, as the desktop host shows it.
int ShowChooseColor(QWidget* owner, uint32_t& colour, std::array<uint32_t, 17>& custom);

} // namespace companion
