#pragma once

#include "settings/IniFile.h"

#include <QDate>
#include <QImage>
#include <QString>

namespace samplegen {

// The demo: the settings a first run of ./run starts with. Sounds and the ticket
// plug-in are taken from `samples` (the folder ./run starts in); `arrival` is the
// file name of the terminus step sound. Everything not named here is as a first
// quit without a settings file would store it.
IniFile::Settings DemoSettings(const QString& samples, const QString& arrival, QDate today);

// The files of the demo's panel pictures in `samples`, for backlight OFF, ON1 and ON2.
inline constexpr const char* PanelFiles[3] = {"panel-off.bmp", "panel-on1.bmp", "panel-on2.bmp"};

// The demo's panel picture for backlight 0 (OFF), 1 (ON1) or 2 (ON2): the built-in
// board without its printed 次は (the strip shows it), 652 × 342, lit from behind when ON.
QImage DemoPanel(int backlight);

} // namespace samplegen
