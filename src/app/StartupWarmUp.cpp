#include "app/StartupWarmUp.h"

#include "platform/Cp932.h"

#include <system_error>

#if FARAVEL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

StartupWarmUp::StartupWarmUp() : fontsReady_(fontsLoaded_.get_future().share()) {
    try {
        worker_ = std::thread([this] {
#if FARAVEL_HAVE_FONTCONFIG
            // Qt's font database would load it on the main thread at the first font;
            // fontconfig keeps one configuration, whichever thread loads it.
            FcInit();
#endif
            fontsLoaded_.set_value();
            // The decode table is built on first use.
            platform::DecodeCp932(QByteArrayLiteral("\x82\xa0"));
        });
    } catch (const std::system_error&) {
        // No thread to spare: the main thread does it all, as it would anyway.
        fontsLoaded_.set_value();
    }
}

StartupWarmUp::~StartupWarmUp() {
    if (worker_.joinable()) worker_.join();
}

void StartupWarmUp::WaitForFonts() {
    fontsReady_.wait();
}
