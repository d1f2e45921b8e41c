#pragma once

#include "settings/IniFile.h"

#include <QDate>
#include <QString>

namespace samplegen {

// The demo: the settings a first run of ./run starts with. Sounds and the ticket
// plug-in are taken from `samples` (the folder ./run starts in); `arrival` is the
// file name of the terminus step sound. Everything not named here is as a first
// quit without a settings file would store it.
IniFile::Settings DemoSettings(const QString& samples, const QString& arrival, QDate today);

} // namespace samplegen
