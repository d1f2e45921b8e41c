#pragma once

// State of the announcement tape shared with the control panel.
namespace mdlKz_Tape {

// True when the speech engine was created at start-up; never changes afterwards.
inline bool SpeechAvailable = false;

} // namespace mdlKz_Tape
