#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QCoreApplication;
class QTranslator;

namespace platform {

// The windows speak Japanese whatever the system's language: Qt's own texts in its standard
// dialogs (colour, file and folder pickers, message box buttons) and our own texts written in
// English (the GTFS messages) are shown in Japanese too, and the default locale becomes
// Japanese so that dates and sizes in the pickers read alike. One call for every program with
// windows. False when Qt's translation is not installed (its dialogs then stay in English).
bool InstallJapaneseQtTranslation(QCoreApplication& app);

// A console program's messages follow the user's language: our Japanese translation is
// installed on `app` where the locale asks for Japanese. False where it is not installed.
bool InstallConsoleTranslation(QCoreApplication& app);

// True where the user's locale asks for Japanese messages (LANGUAGE, then LC_ALL,
// LC_MESSAGES, LANG, as gettext reads them; C and POSIX are English).
bool JapaneseMessages();

// Our own texts' Japanese translation in a translator of its own, for texts read before
// the application exists; null where it is not found.
std::unique_ptr<QTranslator> LoadOurJapanese();

// Where Qt's translation was looked for, first match wins: Qt's translations folder,
// then a "translations" folder beside the executable (a copied, portable program).
QStringList QtTranslationFolders();

// Where ours is: beside the executable, the installed data folder, the build's folder.
QStringList OurTranslationFolders();

} // namespace platform
