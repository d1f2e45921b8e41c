/*
 * Starts the route editor: it sets up the application, its fonts and the Japanese dialog texts,
 * reads the command line and shows the window, with the given file opened if there is one.
 */
#include "editor/EditorWindow.h"
#include "platform/FontResolver.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("faravel-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Faravel 路線エディター"));
    QApplication::setApplicationVersion(QStringLiteral(FARAVEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("faravel-editor"));
    platform::InstallFontSubstitutions();
    // The standard dialogs and buttons speak Japanese like the rest of the window.
    QTranslator qtJapanese;
    // Without the translation file the dialogs keep Qt's built-in English. The translator is not
    // owned by the application, so it lives in main until exec returns.
    if (qtJapanese.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtJapanese);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Faravel の系統（運賃データと放送データ）を作り、直します。"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE.hy3"), QStringLiteral("開く運賃データファイル"));
    // Ends the program itself after --help, --version or an unknown option, before a window is
    // made.
    parser.process(app);

    EditorWindow window;
    const QStringList files = parser.positionalArguments();
    // Only the first file is opened; if that fails, the window shows an empty route.
    if (!files.isEmpty()) window.openFile(files.first());
    window.show();
    return app.exec();
}
