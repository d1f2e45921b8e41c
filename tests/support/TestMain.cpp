#include "board/Forms.h"
#include "platform/FontResolver.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // No display and no sound card needed, unless the caller asks for them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    const int result = RUN_ALL_TESTS();
    // A test that left windows behind: they go before the application they belong to.
    Forms::DestroyAll();
    return result;
}
