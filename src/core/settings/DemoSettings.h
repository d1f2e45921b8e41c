#pragma once

#include "core/settings/IniFile.h"

#include <QDate>
#include <QString>

// The demo: the settings ./run's first run and the installed program's first run start
// with, in place of the built-in defaults.
namespace Demo {

// Sounds, panel pictures and the ticket plug-in are taken from `samples`; `arrival` is the
// file name of the terminus step sound there. A non-empty `routes` is both the fare and the
// broadcast data folder (empty: the folder the program starts in). Everything not named here
// is as a first quit without a settings file would store it.
IniFile::Settings Settings(const QString& samples, const QString& arrival, const QString& routes,
                           QDate today);

// The files of the demo's panel pictures in `samples`, for backlight OFF, ON1 and ON2.
inline constexpr const char* PanelFiles[3] = {"panel-off.bmp", "panel-on1.bmp", "panel-on2.bmp"};

// The terminus step sound the build made in `samples`: MP3 where the encoder was there, else WAV.
QString ArrivalIn(const QString& samples);

} // namespace Demo
