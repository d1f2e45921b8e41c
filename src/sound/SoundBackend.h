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
};

constexpr int SoundBackendVersion = 1;
#define FARAVEL_SOUND_BACKEND_ENTRY "faravel_sound_backend"
using SoundBackendEntry = const SoundBackend* (*)();
