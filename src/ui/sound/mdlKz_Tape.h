#pragma once

#include "core/sound/TapeState.h"

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;
class frmOption;
namespace platform {
class Host;
}

// The announcement tape (音合): the route's broadcast data, stepped through by the
// tape buttons of the control panel and spoken by the speech engine.
namespace mdlKz_Tape {

// Last step of the control panel's load: creates the engine. True when it can speak (the
// panel's tape frame says so in its title).
bool InitSpeechEngine(platform::Host& host, TapeState& tape);

// What a load of the broadcast data means for the panel's tape buttons.
enum class BroadcastLoad {
    Unchanged, // no tape on this system: the buttons stay as they are
    Loaded,    // the records are in: the buttons work where the engine speaks
    Unusable,  // no usable file: the tape frame is off for this route
};
// At each route set whose fare data loaded.
BroadcastLoad LoadBroadcastData(platform::Host& host, TapeState& tape, const QString& folder,
                                const QString& baseName);
// The sound before an announcement is chosen from the options window's sound settings.
// `then` runs once the announcement has begun: at once, or when a synchronous sound
// before it has ended (from the display clock).
void TapeNext(platform::Host& host, TapeState& tape, const frmOption& options,
              std::function<void()> then = {});
void TapeBack(platform::Host& host, TapeState& tape, const frmOption& options,
              std::function<void()> then = {});
int16_t GetStepFlag(const TapeState& tape, int32_t pos);
int16_t GetSoundFlag(const TapeState& tape, int32_t pos);
int32_t GetTapePos(const TapeState& tape);
int32_t GetTapeCount(const TapeState& tape);
void SpeakRecord(TapeState& tape, int32_t pos);
void StopSpeaking(TapeState& tape);
void ShowVoiceSettings(TapeState& tape, QWidget* owner);
// At quit, after the sound channels are closed.
void ReleaseSpeechEngine(TapeState& tape);
// True while the engine prepares or speaks an announcement.
bool Speaking(TapeState& tape);

} // namespace mdlKz_Tape
