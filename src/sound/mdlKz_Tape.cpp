/*
 * Steps through a route's announcement records and speaks them, with an optional sound first.
 * InitSpeechEngine has to run before LoadBroadcastData, because loading enables the frame only
 * when speech is available. TapeNext and TapeBack move the shared TapePos, pick a sound from the
 * record's flag and hand over to PlayThenSpeak, which ends in SpeakRecord and then the caller's
 * `then`. A failed load disables the frame and throws nothing to the caller.
 */
#include "sound/mdlKz_Tape.h"

#include "platform/GroupBox.h"
#include "platform/Host.h"
#include "platform/InputFile.h"
#include "platform/RuntimeError.h"
#include "platform/SaveTogether.h"
#include "settings/frmOption.h"
#include "sound/mdlSndAPI.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace mdlKz_Tape {

// Starts with the unused index 0 alone, so before a load no position from 1 upwards passes the
// size checks.
std::vector<TapeRecord> TapeRecords(1);
int32_t TapeCount = 0;
int32_t TapePos = 0;
std::unique_ptr<SpeechEngine> Engine;

namespace {

const QString Vista = QStringLiteral("Windows Vista");

void SetFrame(const TapeFrame& frame, bool available) {
    frame.group->setTitle(available ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
    frame.group->setEnabled(available);
}

// Sound 1, 2 or 3 of the record's flag: boxes 4 to 6; -1 for no sound.
int FlagSound(int16_t flag) {
    return flag >= 1 && flag <= 3 ? 3 + flag : -1;
}

// The sound before an announcement, then the announcement: at once, or when a
// synchronous sound has ended.
void PlayThenSpeak(const frmOption& options, int sound, const QString& channel, int32_t pos,
                   std::function<void()> then) {
    // The position is captured by value, so a step made while a synchronous sound still plays
    // cannot change which record is spoken. An exception from speaking is swallowed here so that
    // `then` still runs; the control panel ends its wait in it.
    auto speak = [pos, then = std::move(then)] {
        try {
            SpeakRecord(pos);
        } catch (const std::exception&) {
        }
        if (then) then();
    };
    if (sound >= 0 && options.tapeSoundSynchronous()) {
        mdlSndAPI::PlaySoundFile(options.soundFile(sound), channel, true, 0, std::move(speak));
        return;
    }
    if (sound >= 0) mdlSndAPI::PlaySoundFile(options.soundFile(sound), channel, false, 0);
    speak();
}

const TapeRecord* Record(int32_t pos) {
    // Both bounds matter: after a load that found no file, TapeCount is 0 while the vector still
    // holds the previous route's records, and the count is what hides them.
    if (pos < 1 || pos > TapeCount || static_cast<size_t>(pos) >= TapeRecords.size()) return nullptr;
    return &TapeRecords[static_cast<size_t>(pos)];
}

} // namespace

void InitSpeechEngine(const TapeFrame& frame) {
    if (platform::host().OsName() == Vista) {
        SpeechAvailable = false;
        SetFrame(frame, false);
        return;
    }
    Engine = platform::host().CreateSpeechEngine();
    SpeechAvailable = Engine != nullptr;
    SetFrame(frame, SpeechAvailable);
}

void LoadBroadcastData(const QString& folder, const QString& baseName, const TapeFrame& frame) {
    using platform::RuntimeError;
    if (platform::host().OsName() == Vista) return;
    const QString path = platform::FindFileAnyCase(folder + baseName + QStringLiteral("tp.csv"));
    if (!path.isEmpty()) platform::SettleSave(path);
    try {
        // Cleared before the first throw, so a missing or unreadable file leaves a tape of length
        // 0 instead of the old one.
        TapeCount = 0;
        QByteArray bytes;
        {
            if (path.isEmpty()) throw RuntimeError(RuntimeError::FileNotFound);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) throw RuntimeError(RuntimeError::PathFileAccessError);
            bytes = TapeFile::ReadUsable(file);
            if (file.error() != QFileDevice::NoError) throw RuntimeError(RuntimeError::DeviceIoError);
        }
        // Both passes read the same bytes: the line count sizes the records.
        TapeCount = TapeFile::CountLines(bytes);
        if (TapeCount < 1) throw RuntimeError(RuntimeError::SubscriptOutOfRange);
        // One more than the count because index 0 stays unused: 12 lines give 13 elements, records
        // 1 to 12.
        TapeRecords.assign(static_cast<size_t>(TapeCount) + 1, TapeRecord{});
        TapePos = 0;
        TapeFile::ReadRecords(bytes, TapeRecords, TapePos);
        if (SpeechAvailable) {
            frame.group->setEnabled(true);
            for (QPushButton* b : frame.buttons)
                b->setEnabled(true);
        }
        // Whatever position the reading left, the tape stands before its first record, so the next
        // TapeNext speaks record 1.
        TapePos = 0;
    } catch (const std::exception&) {
        // Silent: the tape is simply not usable for this route.
        frame.group->setEnabled(false);
    }
}

void TapeNext(const frmOption& options, std::function<void()> then) {
    ++TapePos;
    // At the end the tape stays on its last record and `then` runs with no sound or speech: with
    // 12 records, 12 becomes 13 and goes back to 12.
    if (TapePos > TapeCount) {
        TapePos = TapeCount;
        if (then) then();
        return;
    }
    const int sound = options.tapeSoundAlways() ? 3 : FlagSound(GetSoundFlag(TapePos));
    PlayThenSpeak(options, sound, QStringLiteral("S3"), TapePos, std::move(then));
}

void TapeBack(const frmOption& options, std::function<void()> then) {
    --TapePos;
    // From position 0 or 1 the tape lands on 1 without speaking; from 3 it goes to 2 and speaks
    // that.
    if (TapePos < 1) {
        TapePos = 1;
        if (then) then();
        return;
    }
    // Back steps on the step-sound channel, and never with the always-play sound.
    const int sound = FlagSound(GetSoundFlag(TapePos));
    PlayThenSpeak(options, sound, QStringLiteral("S2"), TapePos, std::move(then));
}

int16_t GetStepFlag(int32_t pos) {
    const TapeRecord* r = Record(pos);
    return r ? r->StepFlag : 0;
}

int16_t GetSoundFlag(int32_t pos) {
    const TapeRecord* r = Record(pos);
    return r ? r->SoundFlag : 0;
}

int32_t GetTapePos() {
    return TapePos;
}
int32_t GetTapeCount() {
    return TapeCount;
}

void SpeakRecord(int32_t pos) {
    // Without an engine this returns before the range check, so a bad position throws only when
    // there is something to speak with.
    if (!Engine) return;
    if (pos < 1 || static_cast<size_t>(pos) >= TapeRecords.size())
        throw platform::RuntimeError(platform::RuntimeError::SubscriptOutOfRange);
    Engine->Stop();
    Engine->Speak(TapeRecords[static_cast<size_t>(pos)].Text);
    if (Engine->Status() == -1) Engine->Stop();
}

void StopSpeaking() {
    if (Engine) Engine->Stop();
}

void ShowVoiceSettings(QWidget* owner) {
    if (Engine) Engine->ShowSettings(owner, QStringLiteral("音声の調節"));
}

void ReleaseSpeechEngine() {
    Engine.reset();
}

} // namespace mdlKz_Tape
