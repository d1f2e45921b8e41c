#pragma once

#include "core/sound/SpeechEngine.h"

#include <memory>

namespace platform {
class Host;
}

// The speech engines this build has.
namespace SpeechEngines {

// The engine of this machine: Open JTalk where it and a voice are installed, else the
// platform's text-to-speech service; none when neither can speak.
std::unique_ptr<SpeechEngine> Create(platform::Host& host);

} // namespace SpeechEngines
