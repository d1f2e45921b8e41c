/*
 * Plays short sound files on the named channels and tells a waiting caller when a sound is over.
 * PlaySoundFile and CloseAllSounds hand the request to the host; PlayOnChannel and CloseChannels
 * work on SoundDevice directly. Waiting is done by asking again from the display clock until the
 * play has ended.
 */
#include "core/sound/mdlSndAPI.h"

#include "core/platform/Host.h"
#include "core/platform/InputFile.h"
#include "core/sound/SoundDevice.h"

#include <algorithm>
#include <memory>

namespace mdlSndAPI {
namespace {

// How often a waited-for sound is asked whether it has ended.
constexpr int PollMs = 5;

void WhenEnded(platform::DisplayClock& clock, int channel, uint64_t play, int pauseMs,
               std::function<void()> ended) {
    if (SoundDevice::Ended(channel, play)) {
        clock.CallAt(clock.Now() + std::max(0, pauseMs), nullptr, std::move(ended));
        return;
    }
    // Each poll is a new clock call that takes ended along; the clock is held by reference, so it
    // must outlive the wait.
    clock.CallAt(clock.Now() + PollMs, nullptr,
                 [&clock, channel, play, pauseMs, ended = std::move(ended)]() mutable {
                     WhenEnded(clock, channel, play, pauseMs, std::move(ended));
                 });
}

} // namespace

void PlayOnChannel(platform::DisplayClock& clock, const QString& path, const QString& channel,
                   bool synchronous, int pauseMs, std::function<void()> ended) {
    const int ch = SoundDevice::ChannelIndex(channel);
    // Stays 0 for an unreadable file or unknown channel; Ended takes that as over, so a
    // synchronous caller still gets its callback after the pause.
    uint64_t play = 0;
    // Another extension still ends what the channel played.
    if (platform::IsReadableFile(path) && ch >= 0) play = SoundDevice::Play(ch, path, DeviceType(path));
    if (synchronous && ended) WhenEnded(clock, ch, play, pauseMs, std::move(ended));
}

void CloseChannels() {
    SoundDevice::CloseAll();
}

QString DeviceType(const QString& path) {
    // The last three characters, dot or not: song.midi gives IDI and so an empty type.
    QString ext = path.right(3).trimmed().toUpper();
    if (ext == QLatin1String("WAV") || ext == QLatin1String("MP3") || ext == QLatin1String("MID")) return ext;
    return QString();
}

void PlaySoundFile(platform::Host& host, const QString& path, const QString& channel, bool synchronous,
                   int pauseMs, std::function<void()> ended) {
    host.PlaySound(path, channel, synchronous, pauseMs, std::move(ended));
}

void CloseAllSounds(platform::Host& host) {
    host.CloseSounds();
}

} // namespace mdlSndAPI
