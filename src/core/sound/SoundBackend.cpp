// The sound module: four channels and the speech stream, mixed in SDL's audio callback.
#include "core/sound/SoundBackend.h"

#include "core/sound/SoundDecoder.h"

#include <QString>

#include <SDL.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr int ChannelCount = 4;
constexpr int Rate = SoundBackendRate;
constexpr int Channels = SoundBackendChannels;
// An open device keeps its audio thread waking the program many times a second, so it
// closes once everything has been silent this long; the next sound opens it again.
constexpr std::chrono::seconds IdleClose{3};

struct Job {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::thread thread;
};

// One decoded sound in the device's format; the audio callback reads it from `at` on.
struct Voice {
    std::vector<int16_t> samples;
    size_t at = 0;
    bool Sounding() const { return at < samples.size(); }
};

struct Channel {
    std::unique_ptr<Voice> voice; // what the callback mixes; changed only with the device locked
    uint64_t generation = 0;
    QString path;
    std::shared_ptr<Job> job;
};

// Speech pieces queue in one resampling stream, so joins are sample-exact; the
// callback lays it down first and the channels are mixed on top.
struct Speech {
    std::mutex lock; // never held while calling the mixer
    SDL_AudioStream* stream = nullptr;
    int rate = 0;
    int channels = 0;
    int volume = 100;
    std::vector<int16_t> scratch;
};

void SpeechHook(void* data, Uint8* out, int len);
void Mix(void* data, Uint8* out, int len);

class Device {
public:
    ~Device() { Shutdown(); }

    // Every call from the application holds this, and so does the idle close.
    std::recursive_mutex api;

    bool Open() {
        if (ok_) return true;
        if (offline_) {
            ok_ = true;
            return true;
        }
        if (failed_) return false; // a device that would not open is not asked again each sound
        // SIGINT and SIGTERM stay the application's own.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failed_ = true;
            return false;
        }
        // The exact format (SDL converts for the card): decoders render straight into it.
        SDL_AudioSpec want{};
        want.freq = Rate;
        want.format = AUDIO_S16SYS;
        want.channels = Channels;
        want.samples = 1024;
        want.callback = Mix;
        want.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            failed_ = true;
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        ok_ = true;
        // The disk driver writes one file from the open on: closing it would start the file again.
        const char* driver = SDL_GetCurrentAudioDriver();
        idleClose_ = !(driver && std::strcmp(driver, "disk") == 0);
        Stir();
        if (idleClose_ && !watcher_.joinable()) watcher_ = std::thread([this] { Watch(); });
        watchWake_.notify_all();
        return true;
    }

    void Shutdown() {
        {
            std::lock_guard g(watchLock_);
            quit_ = true;
        }
        watchWake_.notify_all();
        if (watcher_.joinable()) watcher_.join();
        {
            std::lock_guard g(watchLock_);
            quit_ = false; // a later sound opens the device and its watch again
        }
        std::lock_guard g(api);
        Close();
    }

    void Close() {
        std::vector<std::shared_ptr<Job>> jobs;
        {
            std::lock_guard g(lock_);
            for (auto& j : jobs_)
                j->cancel = true;
            jobs.swap(jobs_);
        }
        for (auto& j : jobs)
            if (j->thread.joinable()) j->thread.join();
        if (!ok_) return;
        for (int ch = 0; ch < ChannelCount; ++ch)
            End(ch);
        if (!offline_) {
            SDL_CloseAudioDevice(device_);
            device_ = 0;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        {
            std::lock_guard g(speech_.lock);
            if (speech_.stream) SDL_FreeAudioStream(speech_.stream);
            speech_.stream = nullptr;
        }
        ok_ = false;
    }

    void End(int ch) {
        if (!ok_) return;
        std::unique_ptr<Voice> voice;
        {
            std::lock_guard g(lock_);
            Channel& c = channels_[static_cast<size_t>(ch)];
            ++c.generation;
            if (c.job) c.job->cancel = true;
            c.job.reset();
            c.path.clear();
            SDL_LockAudioDevice(device_);
            voice.swap(c.voice);
            SDL_UnlockAudioDevice(device_);
        }
        // Freed outside both locks: a long sound's samples are many pages.
    }

    uint64_t Play(int ch, const QString& path, const QString& type) {
        if (!Open()) return 0;
        Stir();
        End(ch);
        Reap();
        std::unique_lock g(lock_);
        Channel& c = channels_[static_cast<size_t>(ch)];
        if (type.isEmpty()) return c.generation;
        auto job = std::make_shared<Job>();
        const uint64_t generation = c.generation;
        c.path = path;
        c.job = job;
        jobs_.push_back(job);
        if (offline_) {
            // The mix waits for no worker: the sound starts at the very sample of its play.
            g.unlock();
            Decode(ch, path, type, generation, *job);
            return generation;
        }
        job->thread = std::thread(
            [this, ch, path, type, generation, job] { Decode(ch, path, type, generation, *job); });
        return generation;
    }

    bool Ended(int ch, uint64_t generation) {
        if (!ok_) return true;
        std::lock_guard g(lock_);
        const Channel& c = channels_[static_cast<size_t>(ch)];
        if (c.generation != generation || !c.job) return true;
        return c.job->done && !Sounding(c);
    }

    QString NowPlaying(int ch) {
        std::lock_guard g(lock_);
        const Channel& c = channels_[static_cast<size_t>(ch)];
        if (!c.job) return QString();
        if (c.job->done && !Sounding(c)) return QString();
        return c.path;
    }

    struct Pcm {
        int rate;
        int channels;
        const int16_t* samples;
        size_t count;
    };
    bool QueueSpeech(const Pcm& piece, int volume) {
        if (!Open() || piece.rate <= 0 || piece.channels <= 0) return false;
        Stir();
        std::lock_guard g(speech_.lock);
        speech_.volume = std::clamp(volume, 0, 100);
        if (!speech_.stream) {
            speech_.stream =
                SoundDecoder::NewAudioStream(AUDIO_S16SYS, piece.channels, piece.rate, AUDIO_S16SYS, Channels, Rate);
            if (!speech_.stream) return false;
            speech_.rate = piece.rate;
            speech_.channels = piece.channels;
        }
        const int bytes = static_cast<int>(piece.count * sizeof(int16_t));
        if (piece.rate == speech_.rate && piece.channels == speech_.channels)
            return SDL_AudioStreamPut(speech_.stream, piece.samples, bytes) == 0;
        // A piece in another format is brought to the announcement's first.
        SDL_AudioStream* conv = SoundDecoder::NewAudioStream(AUDIO_S16SYS, piece.channels, piece.rate,
                                                             AUDIO_S16SYS, speech_.channels, speech_.rate);
        if (!conv) return false;
        bool ok = SDL_AudioStreamPut(conv, piece.samples, bytes) == 0 && SDL_AudioStreamFlush(conv) == 0;
        std::vector<Uint8> buf(static_cast<size_t>(std::max(SDL_AudioStreamAvailable(conv), 0)));
        const int got =
            ok && !buf.empty() ? SDL_AudioStreamGet(conv, buf.data(), static_cast<int>(buf.size())) : 0;
        SDL_FreeAudioStream(conv);
        return ok && got >= 0 && SDL_AudioStreamPut(speech_.stream, buf.data(), got) == 0;
    }

    void EndSpeech() {
        std::lock_guard g(speech_.lock);
        if (speech_.stream) SDL_AudioStreamFlush(speech_.stream);
    }

    void StopSpeech() {
        std::lock_guard g(speech_.lock);
        if (speech_.stream) SDL_FreeAudioStream(speech_.stream);
        speech_.stream = nullptr;
    }

    bool SpeechPlaying() {
        std::lock_guard g(speech_.lock);
        return speech_.stream && SDL_AudioStreamAvailable(speech_.stream) > 0;
    }

    // Without the lock: the device's watch, joined here, takes it.
    void Offline(bool on) {
        Shutdown();
        std::lock_guard g(api);
        offline_ = on;
    }

    void Pull(int16_t* out, size_t frames) {
        if (!offline_) {
            std::memset(out, 0, frames * Channels * sizeof(int16_t));
            return;
        }
        // A long pull in pieces: the mixer takes an int of bytes.
        constexpr size_t Piece = 16384;
        for (size_t done = 0; done < frames; done += Piece) {
            const size_t n = std::min(Piece, frames - done);
            MixInto(reinterpret_cast<Uint8*>(out + done * Channels), static_cast<int>(n * Channels * sizeof(int16_t)));
        }
    }

    Speech speech_;

    // The audio thread: speech first, then each channel on top, as SDL adds with clipping.
    void MixInto(Uint8* out, int len) {
        std::memset(out, 0, static_cast<size_t>(len));
        SpeechHook(&speech_, out, len);
        for (Channel& c : channels_) {
            Voice* v = c.voice.get();
            if (!v || !v->Sounding()) continue;
            const size_t n = std::min(static_cast<size_t>(len) / sizeof(int16_t), v->samples.size() - v->at);
            SDL_MixAudioFormat(out, reinterpret_cast<const Uint8*>(v->samples.data() + v->at), AUDIO_S16SYS,
                               static_cast<Uint32>(n * sizeof(int16_t)), SDL_MIX_MAXVOLUME);
            v->at += n;
        }
    }

private:
    // The silence starts again: a short sound may end between two looks of the watch.
    void Stir() {
        std::lock_guard g(watchLock_);
        quietSince_ = std::chrono::steady_clock::now();
    }

    bool Sounding(const Channel& c) {
        SDL_LockAudioDevice(device_);
        const bool on = c.voice && c.voice->Sounding();
        SDL_UnlockAudioDevice(device_);
        return on;
    }

    // While the device is open: every half second, whether anything sounds or decodes;
    // silent for IdleClose, the device closes. While it is closed the thread sleeps.
    void Watch() {
        std::unique_lock lk(watchLock_);
        while (!quit_) {
            if (!ok_) {
                watchWake_.wait(lk, [this] { return quit_ || ok_; });
                continue;
            }
            watchWake_.wait_for(lk, std::chrono::milliseconds(500), [this] { return quit_; });
            if (quit_) break;
            lk.unlock();
            {
                std::lock_guard g(api);
                const auto now = std::chrono::steady_clock::now();
                if (ok_ && Busy()) {
                    std::lock_guard w(watchLock_);
                    quietSince_ = now;
                } else if (ok_) {
                    std::chrono::steady_clock::time_point since;
                    {
                        std::lock_guard w(watchLock_);
                        since = quietSince_;
                    }
                    if (now - since >= IdleClose) Close();
                }
            }
            lk.lock();
        }
    }

    bool Busy() {
        {
            std::lock_guard g(lock_);
            for (const auto& j : jobs_)
                if (!j->done) return true;
        }
        for (const Channel& c : channels_)
            if (Sounding(c)) return true;
        std::lock_guard g(speech_.lock);
        return speech_.stream && SDL_AudioStreamAvailable(speech_.stream) > 0;
    }

    void Decode(int ch, const QString& path, const QString& type, uint64_t generation, Job& job) {
        SoundDecoder::Result r = SoundDecoder::Decode(path, type, {Rate, Channels}, &job.cancel);
        std::unique_ptr<Voice> voice;
        if (r.status == SoundDecoder::Status::Ok && !r.samples.empty()) {
            voice = std::make_unique<Voice>();
            voice->samples = std::move(r.samples);
        }
        {
            std::lock_guard g(lock_);
            Channel& c = channels_[static_cast<size_t>(ch)];
            // A later play or close on the channel has taken it over meanwhile.
            if (voice && c.generation == generation && !job.cancel) {
                SDL_LockAudioDevice(device_);
                c.voice.swap(voice);
                SDL_UnlockAudioDevice(device_);
            }
            job.done = true;
        }
    }

    // Joins the workers that have finished.
    void Reap() {
        std::vector<std::shared_ptr<Job>> finished;
        {
            std::lock_guard g(lock_);
            auto it = std::partition(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j->done; });
            finished.assign(it, jobs_.end());
            jobs_.erase(it, jobs_.end());
        }
        for (auto& j : finished)
            if (j->thread.joinable()) j->thread.join();
    }

    std::atomic<bool> ok_{false};
    bool offline_ = false;
    SDL_AudioDeviceID device_ = 0;
    bool failed_ = false;
    bool idleClose_ = false;
    std::mutex watchLock_;
    std::condition_variable watchWake_;
    bool quit_ = false;
    std::chrono::steady_clock::time_point quietSince_;
    std::thread watcher_;
    std::mutex lock_;
    std::array<Channel, ChannelCount> channels_;
    std::vector<std::shared_ptr<Job>> jobs_;
};

void SpeechHook(void* data, Uint8* out, int len) {
    auto& s = *static_cast<Speech*>(data);
    std::lock_guard g(s.lock);
    if (!s.stream) return;
    const int got = SDL_AudioStreamGet(s.stream, out, len);
    if (got <= 0 || s.volume == 100) return;
    auto* samples = reinterpret_cast<int16_t*>(out);
    for (int i = 0; i < got / 2; ++i)
        samples[i] = static_cast<int16_t>(samples[i] * s.volume / 100);
}

void Mix(void* data, Uint8* out, int len) {
    static_cast<Device*>(data)->MixInto(out, len);
}

Device& device() {
    static Device d;
    return d;
}

bool Valid(int ch) {
    return ch >= 0 && ch < ChannelCount;
}

// Each entry holds the device's lock, so the idle close never comes between.
std::unique_lock<std::recursive_mutex> Hold() {
    return std::unique_lock(device().api);
}

const SoundBackend Table = {
    SoundBackendVersion,
    [](int ch, const char* path, const char* type) -> uint64_t {
        auto g = Hold();
        return Valid(ch) ? device().Play(ch, QString::fromUtf8(path), QString::fromUtf8(type)) : 0;
    },
    [](int ch, uint64_t play) {
        auto g = Hold();
        return !Valid(ch) || device().Ended(ch, play);
    },
    [](int ch) {
        auto g = Hold();
        if (Valid(ch)) device().End(ch);
    },
    [](int ch, char* out, size_t size) {
        auto g = Hold();
        const QByteArray path = Valid(ch) ? device().NowPlaying(ch).toUtf8() : QByteArray();
        if (size == 0) return;
        const size_t n = std::min(size - 1, static_cast<size_t>(path.size()));
        memcpy(out, path.constData(), n);
        out[n] = 0;
    },
    [](int rate, int channels, const int16_t* samples, size_t count, int volume) {
        auto g = Hold();
        return device().QueueSpeech({rate, channels, samples, count}, volume);
    },
    [] {
        auto g = Hold();
        device().EndSpeech();
    },
    [] {
        auto g = Hold();
        device().StopSpeech();
    },
    [] {
        auto g = Hold();
        return device().SpeechPlaying();
    },
    [] { device().Shutdown(); },
    [](bool on) { device().Offline(on); },
    [](int16_t* out, size_t frames) {
        auto g = Hold();
        device().Pull(out, frames);
    },
};

} // namespace

extern "C" __attribute__((visibility("default"))) const SoundBackend* faravel_sound_backend() {
    return &Table;
}
