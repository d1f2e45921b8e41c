/*
 * Picks the speech engine at run time: Open JTalk if fully installed, else Qt's service where
 * compiled in, else null.
 */
#include "sound/SpeechEngine.h"

#include "sound/SpeechEngineOpenJTalk.h"
#ifdef FARAVEL_HAVE_QT_TTS
#include "sound/SpeechEngineQt.h"
#endif

std::unique_ptr<SpeechEngine> SpeechEngine::Create() {
    if (auto voice = SpeechEngineOpenJTalk::FindInstalled())
        return std::make_unique<SpeechEngineOpenJTalk>(*voice);
#ifdef FARAVEL_HAVE_QT_TTS
    if (auto engine = SpeechEngineQt::Create()) return engine;
#endif
    return nullptr;
}
