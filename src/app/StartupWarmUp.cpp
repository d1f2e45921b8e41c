#include "app/StartupWarmUp.h"

#include "platform/Cp932.h"
#include "platform/FontResolver.h"

#include <system_error>

#if FARAVEL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#if FARAVEL_HAVE_QTDBUS
#include <QDBusConnection>
#endif

StartupWarmUp::StartupWarmUp() : fontsReady_(fontsLoaded_.get_future().share()) {
    try {
        worker_ = std::thread([this, application = application_.get_future()] {
#if FARAVEL_HAVE_FONTCONFIG
            // Qt's font database would load it on the main thread at the first font;
            // fontconfig keeps one configuration, whichever thread loads it.
            FcInit();
            families_ = platform::FontconfigFamilies();
#endif
            fontsLoaded_.set_value();
            // The decode table is built on first use.
            platform::DecodeCp932(QByteArrayLiteral("\x82\xa0"));
            application.wait();
#if FARAVEL_HAVE_QTDBUS
            // Qt keeps the one session connection (or the failure to make one) for
            // every later caller; connections may be made from any thread.
            QDBusConnection::sessionBus();
#endif
        });
    } catch (const std::system_error&) {
        // No thread to spare: the main thread does it all, as it would anyway.
        fontsLoaded_.set_value();
    }
}

StartupWarmUp::~StartupWarmUp() {
    Finish();
}

void StartupWarmUp::Finish() {
    ApplicationReady();
    if (worker_.joinable()) worker_.join();
}

void StartupWarmUp::ApplicationReady() {
    if (applicationSignalled_) return;
    applicationSignalled_ = true;
    application_.set_value();
}

void StartupWarmUp::WaitForFonts() {
    fontsReady_.wait();
}
