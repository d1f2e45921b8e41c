#pragma once

// The sample sounds, made from sine partials: bell-like chimes that ring down,
// beeper tones and a relay click, and a short melody as a MIDI file. Everything is
// computed, so the same build always writes the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace samplegen {

constexpr int Rate = 44100;

// Mono samples in -1..1.
using Samples = std::vector<double>;

// The sounds a box of the demo settings can hold; false for an unknown name.
bool MakeSound(const std::string& name, Samples& out);
// The terminus melody as a standard MIDI file.
std::vector<uint8_t> TerminusMidi();

// 16-bit PCM mono WAV of `s` at Rate.
std::vector<uint8_t> Wav(const Samples& s);

} // namespace samplegen
