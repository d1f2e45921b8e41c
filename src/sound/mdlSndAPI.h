#pragma once

#include <QString>

// Short sounds (route set, keypad, dials, steps, pre-announcement) on four named
// channels "S1" to "S4". A channel plays one file at a time: starting a file
// ends whatever the channel played. WAV, MP3 and MIDI, chosen by extension.
namespace mdlSndAPI {

// Plays `path` on `channel`. Synchronous waits until the sound has ended (the
// windows keep painting), then sleeps pauseMs; asynchronous returns at once while
// the file decodes and plays in the background. Every failure is silent.
void PlaySoundFile(const QString& path, const QString& channel, bool synchronous, int pauseMs);

// Closes the four channels; once, at quit.
void CloseAllSounds();

// What the extension selects: "WAV", "MP3", "MID", or empty for a file that is not played.
QString DeviceType(const QString& path);

// The two calls above go through the host; these are the channels themselves, as the
// desktop host plays them.
void PlayOnChannel(const QString& path, const QString& channel, bool synchronous, int pauseMs);
void CloseChannels();

} // namespace mdlSndAPI
