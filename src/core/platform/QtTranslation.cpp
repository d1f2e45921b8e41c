/*
 * Finds Japanese translation files and installs them on the application, either unconditionally
 * for programs with windows or after a locale check for console programs. Both routes share
 * InstallOurs, which loads our texts through LoadOurJapanese; only the window route also loads
 * Qt's own. Function-local statics remember a successful install, so repeated calls add no second
 * translator, while a failed one is tried again on the next call.
 */
#include "core/platform/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace platform {
namespace {

const QString OurName = QStringLiteral("faravel_ja");

// Lives as long as the application: an installed translator must not be destroyed.
bool InstallOurs(QCoreApplication& app) {
    static QTranslator* ours = nullptr;
    if (ours) return true;
    std::unique_ptr<QTranslator> t = LoadOurJapanese();
    if (!t) return false;
    ours = t.release();
    // Ownership passes from the unique_ptr to the application, which deletes its children.
    ours->setParent(&app);
    QCoreApplication::installTranslator(ours);
    return true;
}

} // namespace

QStringList QtTranslationFolders() {
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

QStringList OurTranslationFolders() {
    // Before the application exists (the simulator's command line), from the running file.
    const QString here =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    // Searched in this order. From /usr/bin the second entry becomes
    // /usr/share/faravel/translations once LoadOurJapanese cleans the path.
    return {here + QStringLiteral("/translations"), here + QStringLiteral("/../share/faravel/translations"),
            QStringLiteral(FARAVEL_TRANSLATIONS_INSTALL_DIR), QStringLiteral(FARAVEL_TRANSLATIONS_BUILD_DIR)};
}

std::unique_ptr<QTranslator> LoadOurJapanese() {
    auto t = std::make_unique<QTranslator>();
    for (const QString& folder : OurTranslationFolders())
        if (t->load(OurName, QDir::cleanPath(folder))) return t;
    return nullptr;
}

bool JapaneseMessages() {
    QString locale;
    // The first non-empty variable decides: LC_ALL=C gives English even with LANG=ja_JP.UTF-8, and
    // LANGUAGE is then not consulted.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(name);
        if (!locale.isEmpty()) break;
    }
    if (locale.isEmpty() || locale == QLatin1String("C") || locale.startsWith(QLatin1String("C.")) ||
        locale == QLatin1String("POSIX"))
        return false;
    // LANGUAGE, a list of languages by preference, comes first where a locale is set.
    const QString languages = qEnvironmentVariable("LANGUAGE");
    // Only the first preference counts: "ja:en" gives Japanese, "en:ja" does not.
    const QString first = languages.isEmpty() ? locale : languages.section(u':', 0, 0);
    return first.startsWith(QLatin1String("ja"));
}

bool InstallConsoleTranslation(QCoreApplication& app) {
    return JapaneseMessages() && InstallOurs(app);
}

bool InstallJapaneseQtTranslation(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // The result is ignored on purpose of the return value, which reports Qt's translation alone.
    InstallOurs(app);
    static QTranslator* translator = nullptr;
    if (translator) return true;
    auto* t = new QTranslator(&app);
    for (const QString& folder : QtTranslationFolders()) {
        if (t->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                    folder)) {
            QCoreApplication::installTranslator(t);
            translator = t;
            return true;
        }
    }
    delete t;
    return false;
}

} // namespace platform
