#pragma once

#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace companion {

// Modal colour picker. `colour` (0x00BBGGRR) is the colour offered on entry and
// the choice on return; `custom` supplies the picker's custom slots and takes
// them back when the user confirms. Returns non-zero when a colour was chosen,
// 0 when the user cancelled (then nothing is written).
int Qf3ChooseColor(QWidget* owner, uint32_t& colour, std::array<uint32_t, 17>& custom);

// Test seam: replaces the picker; returns the previous one. An empty function restores the real picker.
using ChooseColorFn = std::function<int(QWidget*, uint32_t&, std::array<uint32_t, 17>&)>;
ChooseColorFn SetChooseColor(ChooseColorFn fn);

} // namespace companion
