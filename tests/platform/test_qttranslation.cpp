// Qt's own texts in the standard dialogs are Japanese whatever the system's language, and so
// are ours in the windows; the command-line tools speak the user's language.
#include "core/gtfs/GtfsMessage.h"
#include "core/gtfs/GtfsText.h"
#include "core/platform/QtTranslation.h"
#include "core/stepping/FareCsv.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(QtTranslation, StandardDialogTextsAreJapanese) {
    // With the environment asking for the C locale, Japanese texts can come only from the
    // translator installed on the next line, not from the settings of the machine that runs the
    // test.
    qputenv("LANG", "C");
    ASSERT_TRUE(platform::InstallJapaneseQtTranslation(*QCoreApplication::instance()))
        << "qt6-translations-l10n is not installed";
    // The context is part of the lookup key: the same English text under another context is
    // another entry, so each pair has to match what Qt's own source uses, ampersands included.
    const struct {
        const char* context;
        const char* english;
    } texts[] = {
        {"QColorDialog", "Select Color"}, {"QColorDialog", "&Basic colors"}, {"QFileDialog", "Look in:"},
        {"QFileDialog", "File &name:"},   {"QFileSystemModel", "Name"},      {"QPlatformTheme", "Cancel"},
        {"QPlatformTheme", "&Yes"},       {"QPlatformTheme", "&No"},
    };
    for (const auto& t : texts) {
        const QString shown = QCoreApplication::translate(t.context, t.english);
        // QCoreApplication::translate returns the source text when no translator knows the pair,
        // so a text that differs from the English one is proof that a translation was found.
        EXPECT_NE(shown, QLatin1String(t.english)) << t.context << " " << t.english;
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    // A default-constructed QLocale follows the application's default locale, so the install has
    // to set that as well as the texts.
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
}

namespace {

struct Output {
    QString out, err;
};

// A program of the build run with the locale variables given and no others.
Output RunWith(const QString& program, const QStringList& args,
               const QList<std::pair<QString, QString>>& locale) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A value inherited from the shell that runs the tests could outrank the case's own: an LC_ALL
    // left in place would hide the LANG under test. All four go before the case's pairs are put
    // in.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : locale)
        env.insert(name, value);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(30000);
    return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// faretool's and the simulator's command-line messages are English, and Japanese where the
// locale asks for Japanese, as gettext reads the variables.
TEST(OurTranslation, ConsoleMessagesFollowTheUsersLanguage) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("bad.csv"));
    testsupport::WriteFile(csv, "name,ticket,1\nA,1,170\nB,2,abc\n");
    const QStringList fromCsv{QStringLiteral("from-csv"), csv, QStringLiteral("-o"),
                              csv + QStringLiteral(".hy3")};
    const QStringList badRoute{QStringLiteral("--route"), QStringLiteral("x")};
    using Env = QList<std::pair<QString, QString>>;
    // The cases follow gettext's order: LC_ALL outranks LC_MESSAGES, which outranks LANG. LANGUAGE
    // comes before them all, but counts only when the locale they select is not C. So en_GB with
    // LC_MESSAGES=ja_JP is Japanese, and ja_JP with LC_ALL=C is English.
    const struct {
        Env locale;
        bool japanese;
    } cases[] = {
        {{}, false},
        {{{"LANG", "C.UTF-8"}}, false},
        {{{"LANG", "en_GB.UTF-8"}}, false},
        {{{"LANG", "ja_JP.UTF-8"}}, true},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, true},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, false},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}}, true},
        {{{"LANG", "C"}, {"LANGUAGE", "ja"}}, false}, // gettext ignores LANGUAGE in the C locale
    };
    for (const auto& c : cases) {
        // Each case starts three processes, since a program picks its language from the
        // environment it is started with. The two failing commands are judged by their standard
        // error, the help text by its standard output.
        const Output tool = RunWith(QStringLiteral(FARETOOL_PATH), fromCsv, c.locale);
        const Output sim = RunWith(QStringLiteral(FARAVEL_PATH), badRoute, c.locale);
        const Output help = RunWith(QStringLiteral(FARETOOL_PATH), {QStringLiteral("--help")}, c.locale);
        if (c.japanese) {
            EXPECT_TRUE(tool.err.contains(QStringLiteral("3 行 3 列"))) << tool.err.toStdString();
            EXPECT_TRUE(tool.err.contains(QStringLiteral("は書き込まれていません")))
                << tool.err.toStdString();
            EXPECT_TRUE(sim.err.contains(QStringLiteral("は系統番号ではありません")))
                << sim.err.toStdString();
            EXPECT_TRUE(help.out.startsWith(QStringLiteral("使い方: faretool"))) << help.out.toStdString();
        } else {
            EXPECT_TRUE(tool.err.contains(QStringLiteral("line 3, column 3"))) << tool.err.toStdString();
            EXPECT_TRUE(tool.err.contains(QStringLiteral(" not written"))) << tool.err.toStdString();
            EXPECT_TRUE(sim.err.contains(QStringLiteral("is not a route number"))) << sim.err.toStdString();
            EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: faretool"))) << help.out.toStdString();
        }
    }
}

// A window's program shows the messages it shares with faretool in Japanese in every locale.
TEST(OurTranslation, WindowsShowTheSharedMessagesInJapanese) {
    qputenv("LANG", "C");
    platform::InstallJapaneseQtTranslation(*QCoreApplication::instance());
    const FareCsv::ParseResult r = FareCsv::Parse(QByteArray("name,ticket,1\nA,1,abc\n"));
    ASSERT_FALSE(r.errors.empty());
    EXPECT_EQ(r.errors.front().toString(),
              QStringLiteral("2 行 3 列: \"abc\" は -32768～32767 の整数ではありません"));
}
