// The MIDI module: FluidSynth renders a file into the mixer's format.
#include "core/sound/MidiSynth.h"

#include <algorithm>
#include <fluidsynth.h>
#include <memory>
#include <mutex>

namespace {

void QuietFluidSynth() {
    // The log functions belong to the whole process, so they are set once, even when several
    // threads render.
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

// Frames are appended block by block, so after any result but Ok the output may already hold part
// of the sound.
MidiRender Render(const char* smf, size_t size, const char* const* fonts, int fontCount, int rate, int channels,
                  size_t frameLimit, const std::atomic<bool>* cancel, std::vector<int16_t>* outp) {
    std::vector<int16_t>& out = *outp;
    QuietFluidSynth();
    // The owners are destroyed in reverse order: player, synth, settings. Each is built on the one
    // before it, so the declarations must keep this order.
    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings(new_fluid_settings(),
                                                                            delete_fluid_settings);
    if (!settings) return MidiRender::Unreadable;
    fluid_settings_setnum(settings.get(), "synth.sample-rate", rate);
    // Ties the player's clock to the samples rendered, not to real time, so the tempo holds
    // however fast this loop runs.
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth(new_fluid_synth(settings.get()),
                                                                   delete_fluid_synth);
    if (!synth) return MidiRender::Unreadable;
    bool font = false;
    // Stops at the first font that loads; later ones are fallbacks.
    for (int i = 0; i < fontCount && !font; ++i)
        font = fluid_synth_sfload(synth.get(), fonts[i], 1) != FLUID_FAILED;
    if (!font) return MidiRender::Unreadable;
    std::unique_ptr<fluid_player_t, void (*)(fluid_player_t*)> player(new_fluid_player(synth.get()),
                                                                      delete_fluid_player);
    if (!player || fluid_player_add_mem(player.get(), smf, size) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK)
        return MidiRender::Unreadable;

    constexpr int Block = 512;
    // Notes ring on past the last event; give them this long to fade.
    const size_t tailLimit = static_cast<size_t>(rate) * 5;
    std::vector<float> left(Block), right(Block);
    size_t frames = 0, endedAt = 0;
    bool ended = false;
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return MidiRender::Cancelled;
        // The player loads the file in its first block; its last tick is known from then on.
        const int totalTicks = frames > 0 ? fluid_player_get_total_ticks(player.get()) : 0;
        // Either sign ends the piece: the player has stopped, or it has reached its last tick.
        // endedAt is set once, so the tail is measured from a fixed point.
        if (!ended && frames > 0 &&
            (fluid_player_get_status(player.get()) != FLUID_PLAYER_PLAYING ||
             (totalTicks > 0 && fluid_player_get_current_tick(player.get()) >= totalTicks))) {
            ended = true;
            endedAt = frames;
        }
        // At 44100 Hz the tail limit is 220500 frames, reached after 431 blocks (220672 frames) if
        // a voice still sounds. This test comes before the frame limit, so a sound that finishes
        // exactly on the limit is Ok.
        if (ended && (fluid_synth_get_active_voice_count(synth.get()) == 0 || frames - endedAt >= tailLimit))
            break;
        if (frames >= frameLimit) return MidiRender::TooLong;
        if (fluid_synth_write_float(synth.get(), Block, left.data(), 0, 1, right.data(), 0, 1) != FLUID_OK)
            return MidiRender::Unreadable;
        frames += Block;
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(Block * channels));
        for (int i = 0; i < Block; ++i) {
            auto s16 = [](float v) {
                // Clamped before the cast, as a float outside the range of int16_t has no defined
                // conversion: 1.5 gives 49150.5 and is stored as 32767.
                return static_cast<int16_t>(std::clamp(v * 32767.0f, -32768.0f, 32767.0f));
            };
            if (channels == 1) {
                // The mean, not the sum, so two full-scale sides do not clip.
                out[at + static_cast<size_t>(i)] =
                    s16((left[static_cast<size_t>(i)] + right[static_cast<size_t>(i)]) / 2);
            } else {
                // Frames are interleaved: with two channels, frame 3 starts 6 samples into the
                // block. Channels beyond the second stay silent.
                const size_t o = at + static_cast<size_t>(i * channels);
                out[o] = s16(left[static_cast<size_t>(i)]);
                out[o + 1] = s16(right[static_cast<size_t>(i)]);
                for (int c = 2; c < channels; ++c)
                    out[o + static_cast<size_t>(c)] = 0;
            }
        }
    }
    return MidiRender::Ok;
}

const MidiSynth Table{MidiSynthVersion, Render};

} // namespace

// C linkage keeps the name unmangled, so it can be looked up as the text in
// FARAVEL_MIDI_SYNTH_ENTRY. The table is static: the caller must not free it, nor use it after
// unloading the module.
extern "C" __attribute__((visibility("default"))) const MidiSynth* faravel_midi_synth() {
    return &Table;
}
