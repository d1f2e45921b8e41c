#include "core/platform/FontResolver.h"
#include "core/platform/QtTranslation.h"
#include "support/StubHost.h"
#include "support/TestWiring.h"
#include "ui/app/Forms.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

int main(int argc, char** argv) {
    // No display and no sound card needed, unless the caller asks for them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    // Qt wants a private runtime folder and complains on every start without one (CI runs as root, no
    // session).
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace(QDir::tempPath() + QStringLiteral("/faravel-runtime-XXXXXX")); // mode 0700
        if (runtime->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    // The tools the tests run read their messages in English, whatever the developer's language.
    if (platform::JapaneseMessages()) qputenv("LC_ALL", "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    // Every test starts with the stub host as it was built: nothing scripted, nothing recorded.
    struct ResetHost : ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo&) override {
            testsupport::Stub().Reset();
            testsupport::Wiring().Reset();
        }
    };
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetHost);
    const int result = RUN_ALL_TESTS();
    // A test that left windows behind: they go before the application they belong to.
    testsupport::Wiring().DestroyAll();
    return result;
}
