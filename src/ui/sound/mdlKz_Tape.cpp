/*
 * Loads a route's announcements and steps through them, playing an optional sound before each is
 * spoken. All state lives in the caller's TapeState: InitSpeechEngine fills in the engine,
 * LoadBroadcastData the records, and TapeNext and TapeBack move TapePos and speak the record
 * there. Positions count from 1, with 0 meaning before the first record. Without an engine,
 * stepping still works but nothing is spoken.
 */
#include "ui/sound/mdlKz_Tape.h"

#include "core/platform/Host.h"
#include "core/platform/InputFile.h"
#include "core/platform/RuntimeError.h"
#include "core/platform/SaveTogether.h"
#include "core/sound/mdlSndAPI.h"
#include "ui/settings/frmOption.h"

#include <QFile>

namespace mdlKz_Tape {

namespace {

const QString Vista = QStringLiteral("Windows Vista");

// Sound 1, 2 or 3 of the record's flag: boxes 4 to 6; -1 for no sound.
int FlagSound(int16_t flag) {
    // The flag is moved up by three, so 1 gives box 4 and 3 gives box 6.
    return flag >= 1 && flag <= 3 ? 3 + flag : -1;
}

// The sound before an announcement, then the announcement: at once, or when a
// synchronous sound has ended.
void PlayThenSpeak(platform::Host& host, TapeState& tape, const frmOption& options, int sound,
                   const QString& channel, int32_t pos, std::function<void()> then) {
    // The position is captured by value, so a later step cannot change which record is spoken. The
    // tape is captured by reference and must outlive a synchronous sound. A failure to speak is
    // swallowed so that `then` still runs.
    auto speak = [&tape, pos, then = std::move(then)] {
        try {
            SpeakRecord(tape, pos);
        } catch (const std::exception&) {
        }
        if (then) then();
    };
    if (sound >= 0 && options.tapeSoundSynchronous()) {
        mdlSndAPI::PlaySoundFile(host, options.soundFile(sound), channel, true, 0, std::move(speak));
        return;
    }
    if (sound >= 0) mdlSndAPI::PlaySoundFile(host, options.soundFile(sound), channel, false, 0);
    speak();
}

// Both limits are needed: a failed load sets TapeCount to 0 but can leave the previous route's
// records in the vector.
const TapeRecord* Record(const TapeState& tape, int32_t pos) {
    if (pos < 1 || pos > tape.TapeCount || static_cast<size_t>(pos) >= tape.TapeRecords.size()) return nullptr;
    return &tape.TapeRecords[static_cast<size_t>(pos)];
}

} // namespace

bool InitSpeechEngine(platform::Host& host, TapeState& tape) {
    if (host.OsName() == Vista) {
        tape.SpeechAvailable = false;
        return false;
    }
    // The new engine replaces any earlier one, and a null result means that this machine cannot
    // speak.
    tape.Engine = host.CreateSpeechEngine();
    tape.SpeechAvailable = tape.Engine != nullptr;
    return tape.SpeechAvailable;
}

BroadcastLoad LoadBroadcastData(platform::Host& host, TapeState& tape, const QString& folder,
                                const QString& baseName) {
    using platform::RuntimeError;
    if (host.OsName() == Vista) return BroadcastLoad::Unchanged;
    // The folder is joined without a separator, so it must bring its own: "data/" and "12" look
    // for "data/12tp.csv".
    const QString path = platform::FindFileAnyCase(folder + baseName + QStringLiteral("tp.csv"));
    if (!path.isEmpty()) platform::SettleSave(path);
    try {
        // Zeroed first, so a load that fails to find or open the file leaves a tape with no
        // reachable records.
        tape.TapeCount = 0;
        QByteArray bytes;
        {
            if (path.isEmpty()) throw RuntimeError(RuntimeError::FileNotFound);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) throw RuntimeError(RuntimeError::PathFileAccessError);
            bytes = TapeFile::ReadUsable(file);
            if (file.error() != QFileDevice::NoError) throw RuntimeError(RuntimeError::DeviceIoError);
        }
        // Both passes read the same bytes: the line count sizes the records.
        tape.TapeCount = TapeFile::CountLines(bytes);
        if (tape.TapeCount < 1) throw RuntimeError(RuntimeError::SubscriptOutOfRange);
        // One extra slot keeps index 0 blank, so 20 lines make 21 slots and record 20 sits at
        // index 20.
        tape.TapeRecords.assign(static_cast<size_t>(tape.TapeCount) + 1, TapeRecord{});
        tape.TapePos = 0;
        TapeFile::ReadRecords(bytes, tape.TapeRecords, tape.TapePos);
        // Starting from 0 makes the first TapeNext land on record 1.
        tape.TapePos = 0;
        return BroadcastLoad::Loaded;
    } catch (const std::exception&) {
        // Silent: the tape is simply not usable for this route.
        return BroadcastLoad::Unusable;
    }
}

void TapeNext(platform::Host& host, TapeState& tape, const frmOption& options, std::function<void()> then) {
    ++tape.TapePos;
    // At the end the step is undone without sound or speech: on record 20 of 20 the position goes
    // to 21 and back to 20. `then` still runs, so the caller is not left waiting.
    if (tape.TapePos > tape.TapeCount) {
        tape.TapePos = tape.TapeCount;
        if (then) then();
        return;
    }
    const int sound = options.tapeSoundAlways() ? 3 : FlagSound(GetSoundFlag(tape, tape.TapePos));
    PlayThenSpeak(host, tape, options, sound, QStringLiteral("S3"), tape.TapePos, std::move(then));
}

void TapeBack(platform::Host& host, TapeState& tape, const frmOption& options, std::function<void()> then) {
    --tape.TapePos;
    // Stepping back from record 1 stays there in the same way, silently.
    if (tape.TapePos < 1) {
        tape.TapePos = 1;
        if (then) then();
        return;
    }
    // Back steps on the step-sound channel, and never with the always-play sound.
    const int sound = FlagSound(GetSoundFlag(tape, tape.TapePos));
    PlayThenSpeak(host, tape, options, sound, QStringLiteral("S2"), tape.TapePos, std::move(then));
}

int16_t GetStepFlag(const TapeState& tape, int32_t pos) {
    const TapeRecord* r = Record(tape, pos);
    return r ? r->StepFlag : 0;
}

int16_t GetSoundFlag(const TapeState& tape, int32_t pos) {
    const TapeRecord* r = Record(tape, pos);
    return r ? r->SoundFlag : 0;
}

int32_t GetTapePos(const TapeState& tape) {
    return tape.TapePos;
}
int32_t GetTapeCount(const TapeState& tape) {
    return tape.TapeCount;
}

void SpeakRecord(TapeState& tape, int32_t pos) {
    // A missing engine is no error and returns before the range check; with an engine, a position
    // outside the records throws.
    if (!tape.Engine) return;
    if (pos < 1 || static_cast<size_t>(pos) >= tape.TapeRecords.size())
        throw platform::RuntimeError(platform::RuntimeError::SubscriptOutOfRange);
    // Whatever is still being spoken is cut off, so announcements never overlap.
    tape.Engine->Stop();
    tape.Engine->Speak(tape.TapeRecords[static_cast<size_t>(pos)].Text);
    if (tape.Engine->Status() == -1) tape.Engine->Stop();
}

void StopSpeaking(TapeState& tape) {
    if (tape.Engine) tape.Engine->Stop();
}

void ShowVoiceSettings(TapeState& tape, QWidget* owner) {
    if (tape.Engine) tape.Engine->ShowSettings(owner, QStringLiteral("音声の調節"));
}

// The other functions test the engine first, so calls after this do nothing or report silence.
void ReleaseSpeechEngine(TapeState& tape) {
    tape.Engine.reset();
}

bool Speaking(TapeState& tape) {
    return tape.Engine && tape.Engine->Status() == 1;
}

} // namespace mdlKz_Tape
