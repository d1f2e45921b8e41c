#pragma once

#include <QString>
#include <functional>

// Short sounds (route set, keypad, dials, steps, pre-announcement) on four named
// channels "S1" to "S4". A channel plays one file at a time: starting a file
// ends whatever the channel played. WAV, MP3 and MIDI, chosen by extension.
namespace platform {
class DisplayClock;
class Host;
} // namespace platform

namespace mdlSndAPI {

// Plays `path` on `channel` and returns at once; the file decodes and plays in the
// background. A synchronous play is one its caller waits for: `ended` runs from the
// display clock pauseMs after the sound has ended (soon when nothing plays). Every
// failure is silent.
void PlaySoundFile(platform::Host& host, const QString& path, const QString& channel, bool synchronous,
                   int pauseMs, std::function<void()> ended = {});

// Closes the four channels; once, at quit.
void CloseAllSounds(platform::Host& host);

// What the extension selects: "WAV", "MP3", "MID", or empty for a file that is not played.
QString DeviceType(const QString& path);

// The two calls above go through the host; these are the channels themselves, as the
// desktop host plays them.
void PlayOnChannel(platform::DisplayClock& clock, const QString& path, const QString& channel,
                   bool synchronous, int pauseMs, std::function<void()> ended);
void CloseChannels();

} // namespace mdlSndAPI
