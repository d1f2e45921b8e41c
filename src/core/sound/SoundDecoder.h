#pragma once

#include <QByteArray>
#include <QString>
#include <SDL_audio.h>
#include <atomic>
#include <cstdint>
#include <vector>

// Turns a sound file into 16-bit interleaved samples at the mixer's rate, with
// bounds: a file that would give more than MaxSeconds of audio is not decoded
// but refused (as an unplayable file is), so a hostile file costs neither memory
// nor minutes. Runs on any thread; no mixer needs to be open.
namespace SoundDecoder {

constexpr int MaxSeconds = 600;
// Anything that decodes bigger than this is refused without reading it whole.
constexpr qint64 MaxMidiBytes = 16 * 1024 * 1024;
// Trailing samples at or below this level (about -78 dBFS) are the silence a
// synthesiser keeps rendering after its music: not part of the sound.
constexpr int SilenceLevel = 4;

struct Target {
    int rate = 44100;
    int channels = 2;
};

// An SDL audio stream, made one at a time: SDL chooses its sample converters at the first
// stream it makes, without a lock, and two made at once (sounds starting together, a sound
// beside the speech) could find none and fail. Every stream of the program is made here.
SDL_AudioStream* NewAudioStream(SDL_AudioFormat fromFormat, int fromChannels, int fromRate,
                                SDL_AudioFormat toFormat, int toChannels, int toRate);

enum class Status {
    Ok,
    Unreadable, // missing, not of its type or damaged
    TooLong,    // past the bound
    Cancelled,
};

struct Result {
    Status status = Status::Unreadable;
    std::vector<int16_t> samples; // interleaved, Target::channels per frame
};

// `type` is "WAV", "MP3" or "MID". `cancel`, when given, ends the work early.
Result Decode(const QString& path, const QString& type, Target target,
              const std::atomic<bool>* cancel = nullptr);

// Seconds from a standard MIDI file's start to its last event, following its
// tempo changes; negative when the bytes are not such a file.
double MidiSeconds(const QByteArray& smf);

// Frames (one sample per channel) up to and including the last one above the silence level.
size_t AudibleFrames(const std::vector<int16_t>& samples, int channels, int level = SilenceLevel);

// The sound fonts the MIDI synthesiser tries, first that loads wins.
QStringList SoundFonts();

} // namespace SoundDecoder
