/*
 * Forwards sound, speech and offline mixing calls to a table of functions supplied by a module
 * loaded at run time. One process-wide loader, guarded by a mutex, tries the module once and keeps
 * the outcome, good or bad. Calls that start something load the module if needed; calls that end,
 * ask or pull only look whether it is loaded. Without it, plays give 0, questions answer as if
 * silent and the pulled mix is zeros.
 */
#include "core/sound/SoundDevice.h"

#include "core/platform/Modules.h"
#include "core/sound/SoundBackend.h"

#include <QLibrary>
#include <algorithm>
#include <mutex>
#include <thread>

namespace SoundDevice {
namespace {

class Loader {
public:
    ~Loader() {
        // A std::thread destroyed while joinable ends the program, so a preload still running is
        // waited for.
        if (preload_.joinable()) preload_.join();
    }
    // The module's table, loaded the first time; nullptr when it cannot be (no sound then).
    const SoundBackend* Api() {
        std::lock_guard g(lock_);
        if (!tried_) {
            // Set before loading, so a failed search is remembered too and later sounds do not
            // repeat it.
            tried_ = true;
            api_ = Load();
        }
        return api_;
    }
    void Preload() {
        std::lock_guard g(lock_);
        if (tried_ || preload_.joinable()) return;
        // The new thread's Api call blocks on the lock held here until this method returns, then
        // loads; a sound asked for meanwhile waits for that load or does it itself.
        preload_ = std::thread([this] { Api(); });
    }
    bool Loaded() {
        std::lock_guard g(lock_);
        return api_ != nullptr;
    }

private:
    const SoundBackend* Load() {
        for (const QString& path : platform::ModulePaths(QStringLiteral("libfaravel_sound.so"))) {
            library_.setFileName(path);
            if (!library_.load()) continue;
            auto entry = reinterpret_cast<SoundBackendEntry>(library_.resolve(FARAVEL_SOUND_BACKEND_ENTRY));
            const SoundBackend* api = entry ? entry() : nullptr;
            // The table is used only when its version matches; otherwise the library is unloaded
            // and the next path tried.
            if (api && api->version == SoundBackendVersion) return api;
            library_.unload();
        }
        qWarning("sound module libfaravel_sound.so not found or unusable: no sound");
        return nullptr;
    }

    std::mutex lock_;
    bool tried_ = false;
    const SoundBackend* api_ = nullptr;
    QLibrary library_;
    std::thread preload_;
};

Loader& loader() {
    static Loader l;
    return l;
}

} // namespace

int ChannelIndex(const QString& channel) {
    if (channel.size() == 2 && channel[0] == u'S' && channel[1] >= u'1' && channel[1] <= u'4')
        return channel[1].unicode() - u'1';
    return -1;
}

uint64_t Play(int channel, const QString& path, const QString& type) {
    const SoundBackend* api = loader().Api();
    if (!api || channel < 0 || channel > 3) return 0;
    // The UTF-8 temporaries live until the end of this statement, so the pointers hold only during
    // the call.
    return api->play(channel, path.toUtf8().constData(), type.toUtf8().constData());
}

bool Ended(int channel, uint64_t play) {
    // Play 0 counts as ended, so a caller waiting for a sound that never started is not left
    // waiting.
    if (play == 0 || !loader().Loaded() || channel < 0 || channel > 3) return true;
    return loader().Api()->ended(channel, play);
}

void CloseAll() {
    // Nothing plays before the first sound has loaded the module.
    if (!loader().Loaded()) return;
    for (int ch = 0; ch < 4; ++ch)
        loader().Api()->end(ch);
}

QString NowPlaying(int channel) {
    if (!loader().Loaded() || channel < 0 || channel > 3) return QString();
    char path[8192];
    loader().Api()->nowPlaying(channel, path, sizeof path);
    return QString::fromUtf8(path);
}

bool QueueSpeech(const Pcm& piece, int volume) {
    const SoundBackend* api = loader().Api();
    return api &&
           api->queueSpeech(piece.rate, piece.channels, piece.samples.data(), piece.samples.size(), volume);
}
void EndSpeech() {
    if (loader().Loaded()) loader().Api()->endSpeech();
}
void StopSpeech() {
    if (loader().Loaded()) loader().Api()->stopSpeech();
}
bool SpeechPlaying() {
    return loader().Loaded() && loader().Api()->speechPlaying();
}
void Preload() {
    loader().Preload();
}
bool RenderOffline(bool on) {
    static_assert(MixRate == SoundBackendRate && MixChannels == SoundBackendChannels);
    const SoundBackend* api = loader().Api();
    if (!api) return false;
    api->offline(on);
    return true;
}
void Pull(int16_t* out, size_t frames) {
    if (loader().Loaded())
        loader().Api()->pull(out, frames);
    else
        std::fill(out, out + frames * MixChannels, int16_t{0});
}
void Shutdown() {
    if (loader().Loaded()) loader().Api()->shutdown();
}

} // namespace SoundDevice
