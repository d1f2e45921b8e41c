#pragma once

#include <QString>

class QCoreApplication;

namespace platform {

// The program speaks Japanese whatever the system's language, so Qt's own texts in
// its standard dialogs (colour, file and folder pickers, message box buttons) are
// shown in Japanese too: Qt's Japanese translation is installed on `app`, and the
// default locale becomes Japanese so that dates and sizes in the pickers read alike.
// False when the translation is not installed (the dialogs then stay in English).
bool InstallJapaneseQtTranslation(QCoreApplication& app);

// Where the translation was looked for, first match wins: Qt's translations folder,
// then a "translations" folder beside the executable (a copied, portable program).
QStringList QtTranslationFolders();

} // namespace platform
