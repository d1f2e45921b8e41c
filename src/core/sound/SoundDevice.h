#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The sound card through the SDL mixer: four channels that each play one sound at
// a time, and a speech channel that plays an announcement's pieces one after
// another without a gap. Files decode on worker threads, so an asynchronous play
// returns at once. The mixer lives in a module loaded on first use, and the device
// opens at the first sound. Called from the GUI thread.
namespace SoundDevice {

// 0 to 3 for "S1" to "S4", otherwise -1.
int ChannelIndex(const QString& channel);

// Ends what `channel` plays, then plays `path` as `type` ("WAV", "MP3", "MID";
// empty: nothing), and returns at once. The number names this play for Ended; 0 when
// there is no sound card.
uint64_t Play(int channel, const QString& path, const QString& type);
// Whether the play has ended (or was ended by another).
bool Ended(int channel, uint64_t play);
// Ends what every channel plays.
void CloseAll();
// The file the channel is decoding or sounding now; empty when it is silent.
QString NowPlaying(int channel);

// Mono or interleaved 16-bit samples of one piece of speech.
struct Pcm {
    int rate = 0;
    int channels = 1;
    std::vector<int16_t> samples;
};
// Appends a piece to the announcement, which starts sounding at once when idle;
// volume 0 to 100 from now on. False when there is no sound card.
bool QueueSpeech(const Pcm& piece, int volume);
// No more pieces follow: the last samples are let out.
void EndSpeech();
// Ends the announcement at once, dropping what is queued.
void StopSpeech();
// True while queued speech has not sounded yet.
bool SpeechPlaying();

// Loads the sound module in the background (after the windows are shown), so the
// first sound does not wait for it; the device itself still opens at the first sound.
void Preload();
// A recording's sound: from now on no sound card opens (what sounds is ended); each play
// decodes at once and what sounds advances only as Pull takes the mix. False when there
// is no sound module. Off again: the sound card.
bool RenderOffline(bool on = true);
// The mix's next `frames`: stereo 16-bit samples at MixRate, interleaved.
void Pull(int16_t* out, size_t frames);
constexpr int MixRate = 44100;
constexpr int MixChannels = 2;

// Closes the device; what is decoding is cancelled. At exit; a sound after it opens the
// device again.
void Shutdown();

} // namespace SoundDevice
