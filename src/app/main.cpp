#include "app/AppHost.h"
#include "app/CommandLine.h"
#include "app/QuitSignals.h"
#include "board/Form1.h"
#include "board/Forms.h"
#include "platform/FontResolver.h"
#include "platform/QtTranslation.h"
#include "settings/mdlIniIoEx.h"
#include "sound/mdlKz_Tape.h"
#include "stepping/frmCtl.h"
#include "stepping/mdlRoute.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    // Before any window: --help, --version and a bad value need no display.
    QCoreApplication::setApplicationName(QStringLiteral("faravel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FARAVEL_VERSION));
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Result command = CommandLine::Parse(args);
    CommandLine::Print(command);
    if (command.exit) return command.exitCode;

    QApplication app(argc, argv);
    // Only the panel's quit sequence ends the run, after its question.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::InstallFontSubstitutions();
    platform::InstallJapaneseQtTranslation(app);
    // Everything the system asks of the desktop goes to this host.
    AppHost host;
    platform::SetHost(&host);

    // The announcement tape: engine from the panel's load to quit, broadcast data at each route set.
    frmCtl::InitSpeechEngine = mdlKz_Tape::InitSpeechEngine;
    frmCtl::ReleaseSpeechEngine = mdlKz_Tape::ReleaseSpeechEngine;
    mdlRoute::SetBroadcastLoader(mdlKz_Tape::LoadBroadcastData);

    // The board's start-up shows the control panel; its load handler runs first.
    Form1::ShowControlPanel = Forms::ShowPanel;
    // The settings file: read last in the board's start-up, written at quit.
    Form1::LoadIniFile = mdlIniIoEx::LoadIniFile;
    frmCtl::SaveIniFile = mdlIniIoEx::SaveIniFile;
    // Logging out or Ctrl+C quit as the panel's Yes does: settings saved. One that comes
    // before the settings are loaded waits for them, so it never saves defaults over them.
    bool started = false, signalled = false;
    QuitSignals::Install([&] {
        if (started) Forms::Ctl().Quit();
        else signalled = true;
    });
    Form1& board = Forms::Board();
    board.Form_Load();
    board.show();
    Forms::Ctl().raise();
    started = true;
    if (signalled) QTimer::singleShot(0, &Forms::Ctl(), [] { Forms::Ctl().Quit(); });
    if (command.routeSet)
        QTimer::singleShot(0, &Forms::Ctl(),
                           [&] { CommandLine::PerformRouteSet(Forms::Ctl(), *command.routeSet); });
    return app.exec();
}
