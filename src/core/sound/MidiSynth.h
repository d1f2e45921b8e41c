#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// The MIDI synthesiser (FluidSynth and the many libraries it brings) is a module of its
// own, which the decoder loads at the first MIDI sound: a run that plays none never maps
// it. This table is the module's one entry point; paths are in the local 8-bit encoding.
enum class MidiRender : int { Ok, Unreadable, TooLong, Cancelled };

struct MidiSynth {
    int version; // MidiSynthVersion
    // Renders a standard MIDI file's bytes with the first of `fonts` that loads, at `rate`
    // Hz, appending `channels`-channel 16-bit frames to `out` until the last notes have
    // faded (or rung on for five seconds after the last event), at most `frameLimit` frames.
    MidiRender (*render)(const char* smf, size_t size, const char* const* fonts, int fontCount, int rate,
                         int channels, size_t frameLimit, const std::atomic<bool>* cancel,
                         std::vector<int16_t>* out);
};

constexpr int MidiSynthVersion = 1;
#define FARAVEL_MIDI_SYNTH_ENTRY "faravel_midi_synth"
using MidiSynthEntry = const MidiSynth* (*)();
