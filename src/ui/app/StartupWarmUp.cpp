#include "ui/app/StartupWarmUp.h"

#include "core/board/PanelArt.h"
#include "core/platform/Cp932.h"
#include "core/platform/FontResolver.h"

#include <system_error>

#if FARAVEL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#if FARAVEL_HAVE_QTDBUS
#include <QDBusConnection>
#endif
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Where the cores are busy, the main thread's start comes first: it builds the windows,
// and measured with this thread at a lower priority the windows map some 5 % sooner.
void YieldToTheMainThread() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

} // namespace

StartupWarmUp::StartupWarmUp()
    : fontsReady_(fontsLoaded_.get_future().share()), applicationReady_(application_.get_future().share()),
      fontsMayBegin_(fontsBegin_.get_future().share()) {
    try {
        fontWorker_ = std::thread([this, begin = fontsMayBegin_] {
            YieldToTheMainThread();
            begin.wait();
            if (applicationExists_) {
                // In the order the main thread wants them: the board takes the icon once it
                // has made its cells, the settings file then needs the decode table.
                PanelArt::BoardIcon();
                platform::DecodeCp932(QByteArrayLiteral("\x82\xa0"));
#if FARAVEL_HAVE_FONTCONFIG
                // Qt's font database would load it on the main thread at the first font;
                // fontconfig keeps one configuration, whichever thread loads it.
                FcInit();
                families_ = platform::FontconfigFamilies();
#endif
            }
            fontsLoaded_.set_value();
        });
    } catch (const std::system_error&) {
        // No thread to spare: the main thread does it all, as it would anyway.
        fontsLoaded_.set_value();
    }
#if FARAVEL_HAVE_QTDBUS
    try {
        // A thread of its own at the usual priority: Qt's D-Bus thread, made by the first
        // connection, takes the priority of the thread that makes it, for the whole run.
        busWorker_ = std::thread([this, application = applicationReady_] {
            application.wait();
            if (!applicationExists_) return;
            // Qt keeps the one session connection (or the failure to make one) for
            // every later caller; connections may be made from any thread.
            QDBusConnection::sessionBus();
        });
    } catch (const std::system_error&) {
        // The first label asks for the bus instead.
    }
#endif
}

StartupWarmUp::~StartupWarmUp() {
    Finish();
}

void StartupWarmUp::Finish() {
    // Lets the threads end; without an application they leave its work undone.
    Release();
    BeginFonts();
    if (fontWorker_.joinable()) fontWorker_.join();
    if (busWorker_.joinable()) busWorker_.join();
}

void StartupWarmUp::ApplicationReady() {
    if (released_) return;
    applicationExists_ = true;
    Release();
}

void StartupWarmUp::Release() {
    if (released_) return;
    released_ = true;
    application_.set_value();
}

void StartupWarmUp::BeginFonts() {
    if (fontsBegun_) return;
    fontsBegun_ = true;
    fontsBegin_.set_value();
}

void StartupWarmUp::WaitForFonts() {
    BeginFonts();
    fontsReady_.wait();
}
