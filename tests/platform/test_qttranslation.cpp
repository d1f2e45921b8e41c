// Qt's own texts in the standard dialogs are Japanese whatever the system's language.
#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

TEST(QtTranslation, StandardDialogTextsAreJapanese) {
    // Set ahead of the install, which must bring Japanese without help from LANG; it stays set for
    // the rest of the process.
    qputenv("LANG", "C");
    ASSERT_TRUE(platform::InstallJapaneseQtTranslation(*QCoreApplication::instance()))
        << "qt6-translations-l10n is not installed";
    const struct {
        const char* context;
        const char* english;
    } texts[] = {
        {"QColorDialog", "Select Color"},   {"QColorDialog", "&Basic colors"},
        {"QFileDialog", "Look in:"},        {"QFileDialog", "File &name:"},
        {"QFileSystemModel", "Name"},       {"QPlatformTheme", "Cancel"},
        {"QPlatformTheme", "&Yes"},         {"QPlatformTheme", "&No"},
    };
    for (const auto& t : texts) {
        // translate() hands back the source text when no translator has an entry, so getting the
        // English again means a miss.
        const QString shown = QCoreApplication::translate(t.context, t.english);
        EXPECT_NE(shown, QLatin1String(t.english)) << t.context << " " << t.english;
    }
    // The loop only shows that texts changed; this one pins the language.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
}
