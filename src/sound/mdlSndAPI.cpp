/*
 * Plays and closes short sounds in two layers: PlaySoundFile and CloseAllSounds pass the request
 * to the host, while PlayOnChannel and CloseChannels work on SoundDevice directly.
 */
#include "sound/mdlSndAPI.h"

#include "platform/Host.h"
#include "platform/InputFile.h"
#include "platform/Wait.h"
#include "sound/SoundDevice.h"

namespace mdlSndAPI {

void PlayOnChannel(const QString& path, const QString& channel, bool synchronous, int pauseMs) {
    // An unreadable file or a negative channel index returns at once, which skips the pause as
    // well.
    if (!platform::IsReadableFile(path)) return;
    const int ch = SoundDevice::ChannelIndex(channel);
    if (ch < 0) return;
    // Another extension still ends what the channel played.
    SoundDevice::Play(ch, path, DeviceType(path), synchronous);
    platform::Sleep(synchronous ? pauseMs : 0);
}

void CloseChannels() {
    SoundDevice::CloseAll();
}

QString DeviceType(const QString& path) {
    // The last three characters decide, so "a.midi" gives "IDI" and thus an empty type.
    QString ext = path.right(3).trimmed().toUpper();
    if (ext == QLatin1String("WAV") || ext == QLatin1String("MP3") || ext == QLatin1String("MID")) return ext;
    return QString();
}

void PlaySoundFile(const QString& path, const QString& channel, bool synchronous, int pauseMs) {
    platform::host().PlaySound(path, channel, synchronous, pauseMs);
}

void CloseAllSounds() {
    platform::host().CloseSounds();
}

} // namespace mdlSndAPI
