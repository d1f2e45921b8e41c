#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace samplegen {
namespace {

constexpr double Pi = 3.14159265358979323846;

struct Partial {
    double ratio; // of the note's frequency
    double amp;
    double tau; // seconds for the partial to fall to 1/e
};

Samples Silence(double seconds) {
    return Samples(static_cast<size_t>(seconds * Rate), 0.0);
}

// A raised-cosine ramp from 0 to 1 over `n` samples, so that no sound starts or ends with a step.
double Ramp(size_t i, size_t n) {
    return i >= n ? 1.0 : 0.5 - 0.5 * std::cos(Pi * double(i) / double(n));
}

// A struck note: each partial rings down on its own, `ring` times as long as given;
// the strike takes 4 ms.
void Strike(Samples& s, double at, double freq, double gain, const std::vector<Partial>& partials,
            double ring = 1.0) {
    const size_t start = static_cast<size_t>(at * Rate);
    const size_t attack = Rate * 4 / 1000;
    for (size_t i = start; i < s.size(); ++i) {
        const double t = double(i - start) / Rate;
        double v = 0;
        for (const Partial& p : partials)
            v += p.amp * std::exp(-t / (p.tau * ring)) * std::sin(2 * Pi * freq * p.ratio * t);
        s[i] += gain * Ramp(i - start, attack) * v;
    }
}

// A beeper tone: a sine with a little of its third harmonic, faded in and out.
void Beep(Samples& s, double at, double freq, double seconds) {
    const size_t start = static_cast<size_t>(at * Rate), n = static_cast<size_t>(seconds * Rate);
    const size_t fade = Rate * 4 / 1000;
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
        const double t = double(i) / Rate;
        const double env = Ramp(i, fade) * Ramp(n - 1 - i, fade);
        s[start + i] += env * (std::sin(2 * Pi * freq * t) + 0.12 * std::sin(2 * Pi * 3 * freq * t));
    }
}

// The last `seconds` fade to silence, and the whole sound is scaled to `peak`.
void Finish(Samples& s, double fadeSeconds, double peak) {
    const size_t fade = static_cast<size_t>(fadeSeconds * Rate);
    for (size_t i = 0; i < fade && i < s.size(); ++i)
        s[s.size() - 1 - i] *= Ramp(i, fade);
    double top = 0;
    for (double v : s)
        top = std::max(top, std::abs(v));
    if (top > 0)
        for (double& v : s)
            v *= peak / top;
}

// Chime bars: a strong fundamental, an octave that fades faster and a short bright strike.
const std::vector<Partial> Chime = {
    {1.0, 1.0, 0.55}, {2.0, 0.28, 0.25}, {3.0, 0.08, 0.12}, {4.2, 0.05, 0.03}};
// A softer, rounder bell for the notice chime.
const std::vector<Partial> Soft = {{1.0, 1.0, 0.45}, {2.0, 0.15, 0.2}, {3.0, 0.04, 0.1}};

// Appends bytes one by one (GCC 12 warns falsely about inserting an initializer list).
void Put(std::vector<uint8_t>& v, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes)
        v.push_back(b);
}

double Note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// 64-bit linear congruential noise: the same click in every build.
struct Noise {
    uint64_t state = 0x2545F4914F6CDD1DULL;
    double next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) / double(1ULL << 53) * 2.0 - 1.0;
    }
};

} // namespace

bool MakeSound(const std::string& name, Samples& s) {
    if (name == "key") { // ピッ: one short beep, as the keypad answers
        s = Silence(0.09);
        Beep(s, 0.005, 2093.0, 0.07);
        Finish(s, 0.005, 0.3);
    } else if (name == "routeset") { // ピピッ: the route is taken
        s = Silence(0.2);
        Beep(s, 0.005, 2093.0, 0.06);
        Beep(s, 0.11, 2093.0, 0.08);
        Finish(s, 0.005, 0.3);
    } else if (name == "step") { // カチッ: the fare display's relay
        s = Silence(0.08);
        Noise noise;
        double last = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / Rate;
            const double n = noise.next();
            const double hiss = (n - last) * std::exp(-t / 0.0025); // differenced: no rumble
            last = n;
            const double ring = 0.6 * std::exp(-t / 0.006) * std::sin(2 * Pi * 1850 * t) +
                                0.3 * std::exp(-t / 0.004) * std::sin(2 * Pi * 3400 * t);
            const double thump = 0.5 * std::exp(-t / 0.012) * std::sin(2 * Pi * 140 * t);
            s[i] = Ramp(i, Rate / 2000) * (0.5 * hiss + ring + thump);
        }
        Finish(s, 0.02, 0.6);
    } else if (name == "chime") { // ピンポーン: the next stop, a falling major third
        s = Silence(2.0);
        Strike(s, 0.0, Note(76), 1.0, Chime, 0.45); // E5, a short ピン
        Strike(s, 0.42, Note(72), 0.9, Chime);      // C5, the long ポーン
        Finish(s, 0.25, 0.7);
    } else if (name == "notice") { // ピンポンパンポーン: rising F major for a notice
        s = Silence(2.4);
        const int notes[] = {65, 69, 72, 77}; // F4 A4 C5 F5
        for (int i = 0; i < 4; ++i)
            Strike(s, 0.3 * i, Note(notes[i]), i == 3 ? 1.0 : 0.8, Soft);
        Finish(s, 0.3, 0.7);
    } else if (name == "arrive") { // the step onto the terminus: a falling C major chord
        s = Silence(2.3);
        const int notes[] = {79, 76, 72}; // G5 E5 C5
        for (int i = 0; i < 3; ++i)
            Strike(s, 0.33 * i, Note(notes[i]), 1.0, Chime);
        Finish(s, 0.3, 0.7);
    } else {
        return false;
    }
    return true;
}

std::vector<uint8_t> Wav(const Samples& s) {
    std::vector<uint8_t> out;
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    const auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    const uint32_t data = uint32_t(s.size() * 2);
    Put(out, {'R', 'I', 'F', 'F'});
    u32(36 + data);
    Put(out, {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(Rate);
    u32(Rate * 2);
    u16(2);
    u16(16);
    Put(out, {'d', 'a', 't', 'a'});
    u32(data);
    for (double v : s)
        u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0))));
    return out;
}

std::vector<uint8_t> TerminusMidi() {
    constexpr int Tick = 480; // per quarter note
    struct Ev {
        int at;
        uint8_t a, b, c;
    };
    std::vector<Ev> ev;
    const auto note = [&](int at, int len, int key, int vel, int ch) {
        ev.push_back({at, uint8_t(0x90 | ch), uint8_t(key), uint8_t(vel)});
        ev.push_back({at + len, uint8_t(0x80 | ch), uint8_t(key), 0});
    };
    // Melody on a vibraphone: three bars in F major, ending on the home note.
    const int melody[][2] = {{72, 1}, {69, 1}, {65, 1}, {69, 1}, // C5 A4 F4 A4
                             {70, 1}, {74, 1}, {72, 1}, {69, 1}, // B♭4 D5 C5 A4
                             {67, 1}, {64, 1}, {65, 3}};         // G4 E4 F4
    int at = 0;
    for (const auto& m : melody) {
        note(at, m[1] * Tick - 20, m[0], 118, 0);
        at += m[1] * Tick;
    }
    // Soft chords below it on an electric piano: F, B♭ F, C7 F.
    const std::vector<std::vector<int>> chords = {{53, 57, 60}, {53, 57, 60}, {46, 50, 53},
                                                  {53, 57, 60}, {48, 52, 58}, {53, 57, 60}};
    const int chordLen[] = {2, 2, 2, 2, 2, 3};
    at = 0;
    for (size_t i = 0; i < chords.size(); ++i) {
        for (int key : chords[i])
            note(at, chordLen[i] * Tick - 20, key, 72, 1);
        at += chordLen[i] * Tick;
    }
    std::stable_sort(ev.begin(), ev.end(), [](const Ev& x, const Ev& y) { return x.at < y.at; });

    std::vector<uint8_t> track;
    const auto varlen = [&](uint32_t v) {
        uint8_t buf[5];
        int n = 0;
        buf[n++] = v & 0x7F;
        while (v >>= 7)
            buf[n++] = uint8_t(0x80 | (v & 0x7F));
        while (n)
            track.push_back(buf[--n]);
    };
    // 138 beats a minute (434783 µs a beat), the programs (vibraphone 11, electric piano 4),
    // full volume (the synthesizer plays MIDI far softer than a WAV at full scale), a little reverb.
    Put(track, {0x00, 0xFF, 0x51, 0x03, 0x06, 0xA2, 0x5F});
    Put(track, {0x00, 0xC0, 11, 0x00, 0xC1, 4});
    Put(track, {0x00, 0xB0, 91, 24, 0x00, 0xB1, 91, 24, 0x00, 0xB0, 7, 127, 0x00, 0xB1, 7, 110});
    int last = 0;
    for (const Ev& e : ev) {
        varlen(uint32_t(e.at - last));
        last = e.at;
        Put(track, {e.a, e.b, e.c});
    }
    // The track ends with its last note: the synthesizer lets the note ring out.
    varlen(1);
    Put(track, {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> out = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, uint8_t(Tick >> 8), uint8_t(Tick & 0xFF),
        'M', 'T', 'r', 'k'};
    const uint32_t n = uint32_t(track.size());
    Put(out, {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
    for (uint8_t b : track)
        out.push_back(b);
    return out;
}

} // namespace samplegen
