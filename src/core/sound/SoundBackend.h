#pragma once

#include <cstddef>
#include <cstdint>

// The sound card and the decoders live in a module of their own, loaded on the first
// sound, so that the mixer library and everything it brings stay out of start-up.
// This table is the module's one entry point; texts are UTF-8.
struct SoundBackend {
    int version; // SoundBackendVersion
    // Ends what the channel plays (0 to 3) and starts decoding `path` as `type` ("WAV",
    // "MP3", "MID"; empty: nothing), which plays when ready. The play's number.
    uint64_t (*play)(int channel, const char* path, const char* type);
    // True once that play has ended or was replaced (or never started).
    bool (*ended)(int channel, uint64_t play);
    void (*end)(int channel);
    // The path the channel decodes or sounds now, copied into out (empty when silent).
    void (*nowPlaying)(int channel, char* out, size_t size);
    bool (*queueSpeech)(int rate, int channels, const int16_t* samples, size_t count, int volume);
    void (*endSpeech)();
    void (*stopSpeech)();
    bool (*speechPlaying)();
    void (*shutdown)();
    // On: from now on no sound card (what sounds is ended first); each play decodes at
    // once, and sounds and speech sound only as `pull` takes the mix, which a recording
    // does in step with its frames. Off: the sound card again.
    void (*offline)(bool on);
    // The next `frames` of the mix, SoundBackendRate stereo 16-bit samples interleaved.
    void (*pull)(int16_t* out, size_t frames);
};

constexpr int SoundBackendVersion = 2;
constexpr int SoundBackendRate = 44100;
constexpr int SoundBackendChannels = 2;
#define FARAVEL_SOUND_BACKEND_ENTRY "faravel_sound_backend"
using SoundBackendEntry = const SoundBackend* (*)();
