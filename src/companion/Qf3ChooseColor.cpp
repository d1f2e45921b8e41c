#include "companion/Qf3ChooseColor.h"

#include <QColorDialog>

namespace companion {
namespace {

QColor fromBgr(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
uint32_t toBgr(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

int RealChooseColor(QWidget* owner, uint32_t& colour, std::array<uint32_t, 17>& custom) {
    // Qt keeps fewer custom slotCount than the array has; the entries without a slot stay as they are.
    const int slotCount = std::min<int>(QColorDialog::customCount(), static_cast<int>(custom.size()));
    for (int i = 0; i < slotCount; ++i)
        QColorDialog::setCustomColor(i, fromBgr(custom[static_cast<size_t>(i)]));

    QColorDialog dialog(fromBgr(colour), owner);
    // The desktop's own picker may ignore Qt's custom slotCount.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return 0;

    colour = toBgr(dialog.selectedColor());
    for (int i = 0; i < slotCount; ++i)
        custom[static_cast<size_t>(i)] = toBgr(QColorDialog::customColor(i));
    return 1;
}

ChooseColorFn& chooseFn() {
    static ChooseColorFn f = RealChooseColor;
    return f;
}

} // namespace

int Qf3ChooseColor(QWidget* owner, uint32_t& colour, std::array<uint32_t, 17>& custom) {
    return chooseFn()(owner, colour, custom);
}

ChooseColorFn SetChooseColor(ChooseColorFn fn) {
    ChooseColorFn previous = std::move(chooseFn());
    chooseFn() = fn ? std::move(fn) : ChooseColorFn(RealChooseColor);
    return previous;
}

} // namespace companion
