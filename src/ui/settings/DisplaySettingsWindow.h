#pragma once

#include "core/settings/SettingsState.h"

#include <QDialog>
#include <map>

namespace platform {
class Host;
}

class DisplaySettings;

// "表示の設定": a window of its own for the display's options, one row per option of
// DisplaySettings::Keys(), a frame per section. A change applies at once (the settings
// tell the board); the window follows changes made elsewhere (the board's menu, F11).
class DisplaySettingsWindow : public QDialog {
    Q_OBJECT
public:
    // `customColors`: the colour picker's, which it keeps.
    DisplaySettingsWindow(platform::Host& host, DisplaySettings& settings, CustomColorArray& customColors,
                          QWidget* parent = nullptr);

    // The control that sets option `id` (a spin box, check box, combo box or line edit;
    // for a colour, its line edit), for tests.
    QWidget* control(const QString& id) const;

private:
    void showValue(const QString& id); // the option's control shows its value
    DisplaySettings& settings_;
    platform::Host& host_;
    CustomColorArray& customColors_;
    std::map<QString, QWidget*> controls_;
    std::map<QString, QWidget*> swatches_;
};
