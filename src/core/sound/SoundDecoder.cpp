/*
 * Turns a WAV, MP3 or MIDI file into 16-bit samples at a target rate and channel count. Decode
 * picks the reader from the file's first bytes and falls back on the caller's type. WAV and MP3
 * data pass through a Converter, which resamples with an SDL audio stream and appends to the
 * result, while MIDI is rendered directly at the target rate by a synthesiser loaded on demand.
 * WAV and MIDI lengths are worked out before decoding; an MP3 proves too long only as its output
 * grows. The cancel flag is polled between steps, and a failed decode hands back no samples.
 */
#include "core/sound/SoundDecoder.h"

#include "core/sound/MidiSynth.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <mpg123.h>
#include <mutex>

namespace SoundDecoder {
namespace {

// A null flag means the decode cannot be cancelled. Relaxed order is enough because the flag
// announces no other data.
bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Source samples in, the target's samples out, refusing past the bound.
class Converter {
public:
    // Keeps a reference to out, which must outlive the converter; samples are appended to what it
    // already holds. The limit counts samples, not frames: each second of 44100 Hz stereo adds
    // 88200.
    Converter(Target target, std::vector<int16_t>& out) : target_(target), out_(out) {
        limit_ = static_cast<size_t>(MaxSeconds) * static_cast<size_t>(target.rate) *
                 static_cast<size_t>(target.channels);
    }
    ~Converter() {
        if (stream_) SDL_FreeAudioStream(stream_);
    }
    // A copy would free the same SDL stream twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // A new source format: what was put so far is flushed first.
    bool Format(SDL_AudioFormat format, int channels, int rate) {
        // Repeating the current format keeps the stream, so the resampler's state carries over
        // between blocks without a break.
        if (stream_ && format == format_ && channels == channels_ && rate == rate_) return true;
        if (stream_ && !Flush()) return false;
        if (stream_) SDL_FreeAudioStream(stream_);
        // The output side is fixed at native 16-bit, which is why Drain can count in int16_t.
        stream_ = NewAudioStream(format, channels, rate, AUDIO_S16SYS, target_.channels, target_.rate);
        format_ = format;
        channels_ = channels;
        rate_ = rate;
        return stream_ != nullptr;
    }
    // False once the output passes the bound (or the stream fails).
    bool Put(const void* data, size_t bytes) {
        if (!stream_) return false;
        const auto* p = static_cast<const Uint8*>(data);
        while (bytes > 0) {
            // Pieces of 64 KiB keep the length within SDL's int parameter, and draining after each
            // one applies the bound early instead of after the whole input is converted.
            const size_t n = std::min<size_t>(bytes, 1 << 16);
            if (SDL_AudioStreamPut(stream_, p, static_cast<int>(n)) != 0) return false;
            p += n;
            bytes -= n;
            if (!Drain()) return false;
        }
        return true;
    }
    // Brings out the tail the stream holds back for resampling; without it the end of a sound
    // would be lost. With no stream there is nothing to flush, which counts as success.
    bool Flush() {
        if (!stream_) return true;
        SDL_AudioStreamFlush(stream_);
        return Drain();
    }
    bool tooLong = false;

private:
    // Moves everything the stream has ready into out_. False means the bound was hit; a failed or
    // empty get just ends the loop.
    bool Drain() {
        for (;;) {
            const int available = SDL_AudioStreamAvailable(stream_);
            if (available <= 0) return true;
            const size_t samples = static_cast<size_t>(available) / sizeof(int16_t);
            // Tested before the vector grows, so the output never exceeds limit_; tooLong lets
            // callers tell this from a stream failure.
            if (out_.size() + samples > limit_) {
                tooLong = true;
                return false;
            }
            const size_t at = out_.size();
            out_.resize(at + samples);
            const int got = SDL_AudioStreamGet(stream_, out_.data() + at, available);
            // The vector was enlarged for the full amount, so it is cut back to what really
            // arrived; an error code of -1 counts as zero bytes.
            out_.resize(at + static_cast<size_t>(std::max(got, 0)) / sizeof(int16_t));
            if (got <= 0) return true;
        }
    }

    Target target_;
    std::vector<int16_t>& out_;
    size_t limit_ = 0;
    SDL_AudioStream* stream_ = nullptr;
    // The source format of the current stream, meaningful only while stream_ is set.
    SDL_AudioFormat format_ = 0;
    int channels_ = 0;
    int rate_ = 0;
};

// Reads little-endian bytes whatever the host's order: 44 AC 00 00 gives 44100. The top byte is
// widened to unsigned first, since shifting it as an int could reach the sign bit.
uint32_t Le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}
uint16_t Le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

// Seconds a WAV file's data chunk holds, from its header alone; negative when
// the header is not a wave file's.
double WavSeconds(QFile& file) {
    // Walks the chunks in file order, remembering the format chunk until the data chunk turns up;
    // a data chunk that comes first is refused.
    char head[12];
    if (file.read(head, 12) != 12 || memcmp(head, "RIFF", 4) != 0 || memcmp(head + 8, "WAVE", 4) != 0)
        return -1;
    QByteArray fmt;
    // The cap ends the walk in a file made of endless tiny chunks.
    for (int chunks = 0; chunks < 4096; ++chunks) {
        char ch[8];
        if (file.read(ch, 8) != 8) return -1;
        const qint64 size = Le32(ch + 4);
        const qint64 body = file.pos();
        if (memcmp(ch, "fmt ", 4) == 0) {
            // Reading at most 64 bytes keeps a wild size field from causing a large read; the
            // first 16 hold every field used below except the ADPCM one.
            fmt = file.read(std::min<qint64>(size, 64));
            if (fmt.size() < 16) return -1;
        } else if (memcmp(ch, "data", 4) == 0) {
            if (fmt.isEmpty()) return -1;
            // A header may claim more than the file has: with 1000 bytes claimed and 600 left, 600
            // count.
            const qint64 data = std::min(size, file.size() - body);
            const uint16_t tag = Le16(fmt.constData());
            const uint32_t rate = Le32(fmt.constData() + 4);
            const uint32_t bytesPerSecond = Le32(fmt.constData() + 8);
            const uint16_t blockAlign = Le16(fmt.constData() + 12);
            if (rate == 0 || blockAlign == 0) return -1;
            const qint64 wholeFrames = data / blockAlign; // a partial frame does not play
            double frames = static_cast<double>(wholeFrames);
            // Compressed blocks (ADPCM) say how many frames each holds.
            if (tag == 2 || tag == 0x11) {
                // The frames per block sit at offset 18, so 20 bytes are needed. For example,
                // 10240 bytes in blocks of 1024 are 10 blocks; at 1017 frames each that makes
                // 10170 frames, or about 0.46 s at 22050 Hz.
                if (fmt.size() < 20) return -1;
                frames *= Le16(fmt.constData() + 18);
            } else if (tag != 1 && tag != 3 && tag != 6 && tag != 7 && tag != 0xFFFE) {
                // For other encodings a block need not be one frame, so the length comes from the
                // header's average byte rate.
                if (bytesPerSecond == 0) return -1;
                return static_cast<double>(data) / bytesPerSecond;
            }
            return frames / rate;
        }
        // Chunks are padded to an even length: one of 5 bytes is followed by a pad byte, so 6 are
        // skipped.
        if (!file.seek(body + size + (size & 1))) return -1;
    }
    return -1;
}

Status DecodeWav(const QString& path, Converter& conv, const std::atomic<bool>* cancel) {
    {
        // The length is judged from the header first, so an overlong file is refused before SDL
        // loads all of it into memory. The inner block closes this handle before SDL opens the
        // path itself.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return Status::Unreadable;
        const double seconds = WavSeconds(file);
        if (seconds < 0) return Status::Unreadable;
        if (seconds > MaxSeconds) return Status::TooLong;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(QFile::encodeName(path).constData(), &spec, &buffer, &length)) return Status::Unreadable;
    // SDL allocated the buffer, so SDL_FreeWAV must release it, on each return below.
    std::unique_ptr<Uint8, void (*)(Uint8*)> hold(buffer, SDL_FreeWAV);
    // The only cancel check for a WAV: loading and conversion each run to their end once begun.
    if (Cancelled(cancel)) return Status::Cancelled;
    if (!conv.Format(spec.format, spec.channels, spec.freq)) return Status::Unreadable;
    if (!conv.Put(buffer, length) || !conv.Flush())
        return conv.tooLong ? Status::TooLong : Status::Unreadable;
    return Status::Ok;
}

Status DecodeMp3(const QString& path, Converter& conv, const std::atomic<bool>* cancel) {
    static std::once_flag once;
    // The library is set up once per process; a second thread arriving meanwhile waits until it is
    // done.
    std::call_once(once, [] { mpg123_init(); });
    int error = 0;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h) return Status::Unreadable;
    // Closes and deletes the handle on every way out, including the early returns.
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> hold(h, [](mpg123_handle* m) {
        mpg123_close(m);
        mpg123_delete(m);
    });
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted formats, then allows only 16-bit output at each rate the library
    // supports. That is what makes AUDIO_S16SYS right for the converter below; rate and channels
    // may still vary.
    mpg123_format_none(h);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, QFile::encodeName(path).constData()) != MPG123_OK) return Status::Unreadable;
    // The cancel flag is read once per block: 65536 bytes of 44100 Hz stereo are 16384 frames,
    // about 0.37 s of sound.
    std::vector<unsigned char> block(1 << 16);
    bool any = false;
    for (;;) {
        if (Cancelled(cancel)) return Status::Cancelled;
        size_t done = 0;
        const int r = mpg123_read(h, block.data(), block.size(), &done);
        // The format is also fetched on the first pass, so the converter has a stream before any
        // data is put.
        if (r == MPG123_NEW_FORMAT || !any) {
            long rate = 0;
            int channels = 0, encoding = 0;
            if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK) return Status::Unreadable;
            if (!conv.Format(AUDIO_S16SYS, channels, static_cast<int>(rate))) return Status::Unreadable;
            any = true;
        }
        // Handled before the result code is judged, because the read that reports the end can
        // still deliver bytes.
        if (done > 0 && !conv.Put(block.data(), done))
            return conv.tooLong ? Status::TooLong : Status::Unreadable;
        if (r == MPG123_DONE) break;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            // A damaged frame late in a file ends it; one with nothing decoded is unreadable.
            if (done == 0 && !any) return Status::Unreadable;
            break;
        }
    }
    if (!conv.Flush()) return conv.tooLong ? Status::TooLong : Status::Unreadable;
    return Status::Ok;
}

// The synthesiser's module, loaded at the first MIDI sound: beside the code that decodes
// (the sound module, installed or in the build tree), or, for a test or benchmark that
// links the decoder and runs in the build tree, at the tree's top. Null when not found.
const MidiSynth* LoadSynth() {
    QStringList dirs;
    Dl_info self{};
    // dladdr names the binary that contains this very function, so the search follows the module
    // wherever it is installed.
    if (dladdr(reinterpret_cast<const void*>(&LoadSynth), &self) && self.dli_fname)
        dirs << QFileInfo(QFile::decodeName(self.dli_fname)).absolutePath();
#ifdef FARAVEL_BUILD_MODULE_DIR
    // Only code inside the build tree looks there: an installed module never loads code
    // from wherever it happened to be built.
    const QString build = QDir::cleanPath(QStringLiteral(FARAVEL_BUILD_MODULE_DIR));
    // The added slashes make the match end at a directory name: /a/build2 does not count as inside
    // /a/build.
    if (!dirs.isEmpty() && (dirs.first() + u'/').startsWith(build + u'/')) dirs << build;
#endif
    for (const QString& dir : dirs) {
        // A loaded library stays for the run (QLibrary unloads only when asked).
        QLibrary library(dir + QStringLiteral("/libfaravel_midi.so"));
        if (!library.load()) continue;
        auto entry = reinterpret_cast<MidiSynthEntry>(library.resolve(FARAVEL_MIDI_SYNTH_ENTRY));
        const MidiSynth* synth = entry ? entry() : nullptr;
        // The table is used only when its version matches this code's; otherwise the library is
        // unloaded and the next directory tried.
        if (synth && synth->version == MidiSynthVersion) return synth;
        library.unload();
    }
    qWarning("MIDI module libfaravel_midi.so not found or unusable: MIDI sounds are silent");
    return nullptr;
}

const MidiSynth* Synth() {
    // Initialised once, even with several threads asking. A failure is remembered too, so the
    // warning appears once and the search is not repeated.
    static const MidiSynth* const synth = LoadSynth();
    return synth;
}

// Fills out directly, without a Converter, since the synthesiser is given the target's rate and
// channels.
Status DecodeMidi(const QString& path, Target target, std::vector<int16_t>& out,
                  const std::atomic<bool>* cancel) {
    QByteArray smf;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return Status::Unreadable;
        if (file.size() > MaxMidiBytes) return Status::TooLong;
        smf = file.read(MaxMidiBytes);
    }
    // Measured before the synthesiser is asked for, so a malformed or overlong file never causes
    // the module to load.
    const double seconds = MidiSeconds(smf);
    if (seconds < 0) return Status::Unreadable;
    if (seconds > MaxSeconds) return Status::TooLong;

    const MidiSynth* synth = Synth();
    if (!synth) return Status::Unreadable;
    // Owns the bytes that the pointers in fonts refer to, so it must be complete before they are
    // taken and stay alive through render.
    std::vector<QByteArray> names;
    for (const QString& sf : SoundFonts())
        names.push_back(QFile::encodeName(sf));
    std::vector<const char*> fonts(names.size());
    std::transform(names.begin(), names.end(), fonts.begin(), [](const QByteArray& n) { return n.constData(); });
    // Counted in frames, unlike the Converter's limit, which is in samples.
    const size_t frameLimit = static_cast<size_t>(MaxSeconds) * static_cast<size_t>(target.rate);
    switch (synth->render(smf.constData(), static_cast<size_t>(smf.size()), fonts.data(), static_cast<int>(fonts.size()),
                          target.rate, target.channels, frameLimit, cancel, &out)) {
    case MidiRender::Ok:
        break;
    case MidiRender::TooLong:
        return Status::TooLong;
    case MidiRender::Cancelled:
        return Status::Cancelled;
    case MidiRender::Unreadable:
        return Status::Unreadable;
    }
    // The music ends with its last audible sample.
    const size_t keep = AudibleFrames(out, target.channels);
    // Frames back to samples; the memory of the dropped tail is then given up as well.
    out.resize(keep * static_cast<size_t>(target.channels));
    out.shrink_to_fit();
    return Status::Ok;
}

// Reads a variable-length quantity; false past the end or beyond 4 bytes.
bool Vlq(const unsigned char*& p, const unsigned char* end, uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (p >= end) return false;
        const unsigned char b = *p++;
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80)) return true;
    }
    return false;
}

} // namespace

// Works in two passes: the tracks are scanned for their tempo changes and the last tick, then
// ticks are turned into seconds. Malformed data gives -1.
double MidiSeconds(const QByteArray& smf) {
    const auto* data = reinterpret_cast<const unsigned char*>(smf.constData());
    const auto* end = data + smf.size();
    auto be32 = [](const unsigned char* p) {
        return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    };
    if (smf.size() < 14 || memcmp(data, "MThd", 4) != 0) return -1;
    const uint32_t headLen = be32(data + 4);
    // The size test above guarantees at least 14 bytes, so the subtraction cannot go negative. A
    // header longer than 6 bytes is accepted and its extra bytes skipped.
    if (headLen < 6 || headLen > static_cast<uint32_t>(smf.size() - 8)) return -1;
    const int tracks = (data[10] << 8) | data[11];
    const int division = (data[12] << 8) | data[13];
    if (division == 0) return -1;
    // Shared by all tracks, as a tempo change in one applies to the others. The map sorts by tick;
    // at an equal tick the one read last wins.
    std::map<uint64_t, uint32_t> tempos; // tick -> microseconds per quarter note
    uint64_t lastTick = 0;
    const unsigned char* p = data + 8 + headLen;
    for (int t = 0; t < tracks && p + 8 <= end; ++t) {
        if (memcmp(p, "MTrk", 4) != 0) return -1;
        const uint32_t len = be32(p + 4);
        p += 8;
        if (len > static_cast<uint32_t>(end - p)) return -1;
        const unsigned char* q = p;
        const unsigned char* trackEnd = p + len;
        // The next track's start is fixed before the events are read, so leaving early at an
        // end-of-track event cannot misplace it.
        p = trackEnd;
        uint64_t tick = 0;
        unsigned char status = 0;
        while (q < trackEnd) {
            uint32_t delta = 0;
            if (!Vlq(q, trackEnd, delta)) return -1;
            tick += delta;
            if (q >= trackEnd) return -1;
            unsigned char b = *q;
            if (b >= 0x80) {
                ++q;
                // Only channel messages are kept for running status; meta and system exclusive
                // events leave the remembered one as it was.
                if (b < 0xF0) status = b;
            } else if (status == 0) {
                return -1;
            } else {
                b = status; // running status: b was the first data byte
            }
            if (b == 0xFF) {
                if (q >= trackEnd) return -1;
                const unsigned char type = *q++;
                uint32_t n = 0;
                // The length is checked against the bytes left in the track, which makes reading
                // the three tempo bytes and skipping the event stay in bounds.
                if (!Vlq(q, trackEnd, n) || n > static_cast<uint32_t>(trackEnd - q)) return -1;
                if (type == 0x51 && n == 3)
                    tempos[tick] = (static_cast<uint32_t>(q[0]) << 16) | (q[1] << 8) | q[2];
                q += n;
                if (type == 0x2F) break;
            } else if (b == 0xF0 || b == 0xF7) {
                uint32_t n = 0;
                if (!Vlq(q, trackEnd, n) || n > static_cast<uint32_t>(trackEnd - q)) return -1;
                q += n;
            } else {
                const int kind = b & 0xF0;
                // Program change and channel pressure carry one data byte, the other channel
                // messages two.
                const uint32_t n = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
                if (n > static_cast<uint32_t>(trackEnd - q)) return -1;
                q += n;
            }
        }
        // Tracks are taken to play together, so the longest one sets the length.
        lastTick = std::max(lastTick, tick);
    }
    if (division & 0x8000) {
        // Frames per second and ticks per frame: time does not follow tempo.
        const int fps = -static_cast<int8_t>(division >> 8);
        const int perFrame = division & 0xFF;
        if (fps <= 0 || perFrame == 0) return -1;
        return static_cast<double>(lastTick) / (fps * perFrame);
    }
    double seconds = 0;
    uint64_t at = 0;
    // MIDI's default until a tempo event: half a second per quarter note, or 120 beats a minute.
    uint32_t tempo = 500000;
    // Each stretch is timed at the tempo in force before the change. With division 480, a change
    // to 250000 at tick 960 and a last tick of 1920, the first stretch takes 1 s and the rest 0.5
    // s, so 1.5 s.
    for (const auto& [tick, value] : tempos) {
        if (tick >= lastTick) break;
        seconds += static_cast<double>(tick - at) * tempo / 1e6 / division;
        at = tick;
        tempo = value;
    }
    seconds += static_cast<double>(lastTick - at) * tempo / 1e6 / division;
    return seconds;
}

// Scans back from the end past samples no louder than level, so quiet passages inside the sound
// stay. The count rounds up to whole frames: 5 samples in stereo keep 3 frames. Entirely quiet
// input gives 0.
size_t AudibleFrames(const std::vector<int16_t>& samples, int channels, int level) {
    const size_t ch = static_cast<size_t>(std::max(channels, 1));
    size_t n = samples.size();
    while (n > 0 && std::abs(static_cast<int>(samples[n - 1])) <= level)
        --n;
    return (n + ch - 1) / ch;
}

QStringList SoundFonts() {
    QStringList fonts;
    // The fonts SDL's programs are told of (SDL_SOUNDFONTS, as SDL's mixer reads it), then Debian's.
    if (const char* list = std::getenv("SDL_SOUNDFONTS"))
        fonts = QString::fromLocal8Bit(list).split(u';', Qt::SkipEmptyParts);
    for (const char* f : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                          "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
        fonts << QString::fromLatin1(f);
    // Keeps the first of equal paths, so the environment's order comes before the built-in one.
    fonts.removeDuplicates();
    QStringList existing;
    for (const QString& f : fonts)
        if (QFileInfo(f).isFile()) existing << f;
    return existing;
}

SDL_AudioStream* NewAudioStream(SDL_AudioFormat fromFormat, int fromChannels, int fromRate,
                                SDL_AudioFormat toFormat, int toChannels, int toRate) {
    // Streams are created one at a time across threads; the lock covers creation only, not later
    // use. The caller owns the stream and frees it with SDL_FreeAudioStream.
    static std::mutex making;
    std::lock_guard g(making);
    return SDL_NewAudioStream(fromFormat, static_cast<Uint8>(fromChannels), fromRate, toFormat,
                              static_cast<Uint8>(toChannels), toRate);
}

Result Decode(const QString& path, const QString& extensionType, Target target,
              const std::atomic<bool>* cancel) {
    Result r;
    // The extension chose to play the file; its first bytes say how to read it.
    QString type = extensionType;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return r;
        // Twelve bytes reach just past the WAVE mark at offset 8. A shorter file gives a shorter
        // head, hence the size test before u is indexed.
        const QByteArray head = file.read(12);
        const auto* u = reinterpret_cast<const unsigned char*>(head.constData());
        // An unrecognised head leaves the caller's type in place. Without an ID3 tag, an MP3 is
        // known by its frame sync of eleven set bits: FF FB passes, as FB & E0 is E0.
        if (head.startsWith("RIFF") && head.mid(8, 4) == "WAVE")
            type = QStringLiteral("WAV");
        else if (head.startsWith("MThd"))
            type = QStringLiteral("MID");
        else if (head.startsWith("ID3") || (head.size() >= 2 && u[0] == 0xFF && (u[1] & 0xE0) == 0xE0))
            type = QStringLiteral("MP3");
    }
    if (type == QLatin1String("MID")) {
        r.status = DecodeMidi(path, target, r.samples, cancel);
    } else {
        // Writes into r.samples, and its stream is freed at the end of this block, before the
        // result is returned.
        Converter conv(target, r.samples);
        r.status = type == QLatin1String("WAV")   ? DecodeWav(path, conv, cancel)
                   : type == QLatin1String("MP3") ? DecodeMp3(path, conv, cancel)
                                                  : Status::Unreadable;
    }
    // A decode that stops midway may have appended samples already; they are dropped and their
    // memory released.
    if (r.status != Status::Ok) {
        r.samples.clear();
        r.samples.shrink_to_fit();
    }
    return r;
}

} // namespace SoundDecoder
