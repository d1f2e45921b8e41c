/*
 * Makes Japanese the default locale and installs the first Qt base translation found in the listed
 * folders.
 */
#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace platform {

QStringList QtTranslationFolders() {
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

bool InstallJapaneseQtTranslation(QCoreApplication& app) {
    // Set before the search, so the locale is Japanese even when no translation is found.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Lives as long as the application: an installed translator must not be destroyed.
    static QTranslator* translator = nullptr;
    // A second call must not install another translator. A failed call leaves the pointer null, so
    // a later one searches again.
    if (translator) return true;
    auto* t = new QTranslator(&app);
    for (const QString& folder : QtTranslationFolders()) {
        if (t->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                    folder)) {
            app.installTranslator(t);
            translator = t;
            return true;
        }
    }
    delete t;
    return false;
}

} // namespace platform
