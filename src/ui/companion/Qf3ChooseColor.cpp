#include "ui/companion/Qf3ChooseColor.h"
#include "core/platform/Color.h"
#include "core/platform/Host.h"

#include <QColorDialog>

namespace companion {

int ShowChooseColor(QWidget* owner, uint32_t& colour, std::array<uint32_t, 17>& custom) {
    // Qt keeps fewer custom slots than the array has; the entries without a slot stay as they are.
    const int slotCount = std::min<int>(QColorDialog::customCount(), static_cast<int>(custom.size()));
    for (int i = 0; i < slotCount; ++i)
        QColorDialog::setCustomColor(i, platform::FromBgr(custom[static_cast<size_t>(i)]));

    QColorDialog dialog(platform::FromBgr(colour), owner);
    // The desktop's own picker may ignore Qt's custom slots.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return 0;

    colour = platform::ToBgr(dialog.selectedColor());
    for (int i = 0; i < slotCount; ++i)
        custom[static_cast<size_t>(i)] = platform::ToBgr(QColorDialog::customColor(i));
    return 1;
}

int Qf3ChooseColor(platform::Host& host, QWidget* owner, uint32_t& colour, std::array<uint32_t, 17>& custom) {
    return host.ChooseColor(owner, colour, custom);
}

} // namespace companion
