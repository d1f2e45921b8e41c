/*
 * Picks the speech engine at run time, trying Open JTalk first and the loadable Qt module second.
 */
#include "ui/sound/SpeechEngines.h"

#include "ui/sound/SpeechEngineOpenJTalk.h"
#ifdef FARAVEL_HAVE_QT_TTS
#include "core/platform/Modules.h"
#include "ui/sound/SpeechEngineDialog.h"
#include "ui/sound/SpeechEngineQt.h"

#include <QLibrary>
#endif

std::unique_ptr<SpeechEngine> SpeechEngines::Create(platform::Host& host) {
    if (auto voice = SpeechEngineOpenJTalk::FindInstalled())
        return std::make_unique<SpeechEngineOpenJTalk>(*voice, host);
#ifdef FARAVEL_HAVE_QT_TTS
    // Only now does the platform's service, with its libraries, load.
    static QLibrary module;
    for (const QString& path : platform::ModulePaths(QStringLiteral("libfaravel_speech_qt.so"))) {
        module.setFileName(path);
        if (!module.load()) continue;
        // The module stays loaded once its entry is found, since the engine's code lives in it. A
        // null engine from the entry ends the search.
        if (auto entry = reinterpret_cast<SpeechEngineQtEntry>(module.resolve(FARAVEL_SPEECH_QT_ENTRY)))
            return std::unique_ptr<SpeechEngine>(entry(&SpeechEngineDialog::Edit));
        // A library without the entry is unloaded before the next path is tried.
        module.unload();
    }
#endif
    return nullptr;
}
