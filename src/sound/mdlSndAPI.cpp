#include "sound/mdlSndAPI.h"

#include "platform/Host.h"
#include "platform/InputFile.h"
#include "platform/Wait.h"

#include <QFile>
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace mdlSndAPI {
namespace {

constexpr int ChannelCount = 4;
// The speech engine's rendered announcements play on a mixer channel of their own.
constexpr int SpeechChannel = ChannelCount;

struct Mixer {
    bool tried = false;
    bool ok = false;
    std::array<Mix_Chunk*, ChannelCount + 1> chunks{};

    bool open() {
        if (tried) return ok;
        tried = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(ChannelCount + 1);
        ok = true;
        return true;
    }
    void close(int ch) {
        if (!ok) return;
        Mix_HaltChannel(ch);
        if (chunks[static_cast<size_t>(ch)]) Mix_FreeChunk(chunks[static_cast<size_t>(ch)]);
        chunks[static_cast<size_t>(ch)] = nullptr;
    }
};

Mixer& mixer() {
    static Mixer m;
    return m;
}

int channelIndex(const QString& channel) {
    if (channel.size() == 2 && channel[0] == u'S' && channel[1] >= u'1' && channel[1] <= u'4')
        return channel[1].unicode() - u'1';
    return -1;
}

// A MIDI file is rendered whole, with seconds of near-silence after its last note
// has died away; a synchronous play would wait through them.
void TrimRenderedTail(Mix_Chunk* chunk) {
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf); // MIX_DEFAULT_FORMAT, 16-bit
    Uint32 n = chunk->alen / sizeof(int16_t);
    while (n > 0 && std::abs(samples[n - 1]) <= 2)
        --n;
    chunk->alen = n * sizeof(int16_t) & ~Uint32(3); // whole stereo frames
}

} // namespace

void PlayOnChannel(const QString& path, const QString& channel, bool synchronous, int pauseMs) {
    if (!platform::IsReadableFile(path)) return;
    const int ch = channelIndex(channel);
    if (ch < 0) return;
    Mixer& m = mixer();
    if (!m.open()) return;
    m.close(ch);
    if (DeviceType(path).isEmpty()) return; // the channel stays closed: its sound has stopped
    Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    if (!chunk) return;
    if (DeviceType(path) == QLatin1String("MID")) TrimRenderedTail(chunk);
    m.chunks[static_cast<size_t>(ch)] = chunk;
    if (Mix_PlayChannel(ch, chunk, 0) < 0) return;
    if (synchronous) {
        // The sound blocks the user but not the painting of the windows.
        while (Mix_Playing(ch))
            platform::Sleep(10);
        platform::Sleep(pauseMs);
    } else {
        platform::Sleep(0);
    }
}

void CloseChannels() {
    Mixer& m = mixer();
    for (int ch = 0; ch < ChannelCount; ++ch)
        m.close(ch);
}

QString DeviceType(const QString& path) {
    const QString ext = path.right(3).trimmed().toUpper();
    if (ext == QLatin1String("WAV") || ext == QLatin1String("MP3") || ext == QLatin1String("MID")) return ext;
    return QString();
}

void PlaySoundFile(const QString& path, const QString& channel, bool synchronous, int pauseMs) {
    platform::host().PlaySound(path, channel, synchronous, pauseMs);
}

void CloseAllSounds() {
    platform::host().CloseSounds();
}

bool PlaySpeech(const QString& wavPath, int volume) {
    Mixer& m = mixer();
    if (!m.open()) return false;
    m.close(SpeechChannel);
    Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(wavPath).constData());
    if (!chunk) return false;
    m.chunks[SpeechChannel] = chunk;
    Mix_Volume(SpeechChannel, std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
    return Mix_PlayChannel(SpeechChannel, chunk, 0) >= 0;
}

void StopSpeech() {
    mixer().close(SpeechChannel);
}

bool SpeechPlaying() {
    return mixer().ok && Mix_Playing(SpeechChannel) != 0;
}
} // namespace mdlSndAPI
