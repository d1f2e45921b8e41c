#pragma once

#include "sound/SpeechEngine.h"
#include "sound/TapeFile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QWidget;
class frmOption;
namespace platform {
class GroupBox;
}

// The announcement tape (音合): the route's broadcast data, stepped through by the
// tape buttons of the control panel and spoken by the speech engine.
namespace mdlKz_Tape {

// True when the speech engine was created at start-up; never changes afterwards.
inline bool SpeechAvailable = false;

// Records 1 to TapeCount (index 0 unused), replaced at each load.
extern std::vector<TapeRecord> TapeRecords;
extern int32_t TapeCount;
extern int32_t TapePos; // the record spoken last; 0 before the first
extern std::unique_ptr<SpeechEngine> Engine;

// The control panel's tape frame and its four buttons (back, next, stop, voice settings).
struct TapeFrame {
    platform::GroupBox* group = nullptr;
    std::array<QPushButton*, 4> buttons{};
};

// Last step of the control panel's load: creates the engine and sets up the frame.
void InitSpeechEngine(const TapeFrame& frame);
// At each route set, before the fare data file is read.
void LoadBroadcastData(const QString& folder, const QString& baseName, const TapeFrame& frame);
// The sound before an announcement is chosen from the options window's sound settings.
// `then` runs once the announcement has begun: at once, or when a synchronous sound
// before it has ended (from the display clock).
void TapeNext(const frmOption& options, std::function<void()> then = {});
void TapeBack(const frmOption& options, std::function<void()> then = {});
int16_t GetStepFlag(int32_t pos);
int16_t GetSoundFlag(int32_t pos);
int32_t GetTapePos();
int32_t GetTapeCount();
void SpeakRecord(int32_t pos);
void StopSpeaking();
void ShowVoiceSettings(QWidget* owner);
// At quit, after the sound channels are closed.
void ReleaseSpeechEngine();

} // namespace mdlKz_Tape
