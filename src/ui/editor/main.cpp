#include "core/platform/FontResolver.h"
#include "core/platform/ProgramOptions.h"
#include "core/platform/QtTranslation.h"
#include "ui/app/AppHost.h"
#include "ui/app/QuitSignals.h"
#include "ui/editor/EditorWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Before the application: --help, --version and a bad command line need no display.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const platform::ProgramOptions standard(
        parser,
        QStringLiteral("Faravel route editor: makes and changes a route's fare data file (N.hy3) and its\n"
                       "broadcast data (Ntp.csv) for the Faravel fare display board."),
        QStringLiteral("Show this help and end."), QStringLiteral("Show the version and end."), true);
    parser.addPositionalArgument(
        QStringLiteral("FILE.hy3"),
        QStringLiteral("The route to open; its broadcast data beside it comes along."),
        QStringLiteral("[FILE.hy3]"));
    if (!parser.parse(args)) {
        std::fprintf(stderr, "faravel-editor: %s\nTry 'faravel-editor --help'.\n",
                     qUtf8Printable(parser.errorText()));
        return 2;
    }
    if (standard.HelpAsked() || standard.VersionAsked()) {
        const QString program = QStringLiteral("faravel-editor");
        std::fputs(qUtf8Printable(standard.HelpAsked() ? standard.Help(program) : standard.Version(program)),
                   stdout);
        return 0;
    }
    if (parser.positionalArguments().size() > 1) {
        std::fputs("faravel-editor: one route at a time\nTry 'faravel-editor --help'.\n", stderr);
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("faravel-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Faravel 路線エディター"));
    QApplication::setApplicationVersion(QStringLiteral(FARAVEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.faravel.FaravelEditor"));

    platform::InstallFontSubstitutions();
    // Message boxes, waits, pickers, sound and speech asked of the platform go to the
    // desktop, as in the simulator.
    AppHost host;
    // The standard dialogs and buttons, and the messages it shares with faretool, speak
    // Japanese like the rest of the window: as the simulator's do.
    platform::InstallJapaneseQtTranslation(app);

    EditorWindow window(EditorPrompts::Desktop(host));
    // A signal (logging out, Ctrl+C, the terminal closed) keeps the unsaved edits for the
    // next start instead of losing them.
    QuitSignals::Install([&window] { window.quitOnSignal(); });
    if (!window.offerRecovery() && !parser.positionalArguments().isEmpty()) {
        const QString file = parser.positionalArguments().first();
        if (QFileInfo::exists(file))
            window.openFile(file);
        else
            window.newRouteAt(file);
    }
    if (window.quitting()) return 0;
    window.show();
    return app.exec();
}
