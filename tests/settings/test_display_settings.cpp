// The display settings file: a person's INI file, read and written back with nothing of
// theirs lost, and its values checked.
#include "core/settings/DisplaySettings.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Every option present, laid out as a person might: comments, spaces around "=", CR LF,
// a byte order mark, keys of a newer program and a section of someone else's.
const QByteArray HandWritten = "\xEF\xBB\xBF"
                               "; my board\r\n"
                               "[board]\r\n"
                               "scale = 2\r\n"
                               "fit=false\r\n"
                               "# chroma key\r\n"
                               "background=#00ff00\r\n"
                               "fullscreen=off\r\n"
                               "pageSeconds=5\r\n"
                               "glow=soft\r\n"
                               "style=modern\r\n"
                               "languages = ja, ja-Hrkt, ko\r\n"
                               "nameSeconds=4\r\n"
                               "namePass=true\r\n"
                               "\r\n"
                               "[modern]\r\n"
                               "child=both\r\n"
                               "childSeconds=8\r\n"
                               "ic=false\r\n"
                               "clock=true\r\n"
                               "\r\n"
                               "[recorder]\r\n"
                               "codec=vp9\r\n";

TEST(DisplaySettings, AHandWrittenFileIsReadAndWrittenBackByteForByte) {
    DisplaySettings s;
    const QStringList messages = s.read(HandWritten);
    EXPECT_EQ(messages.size(), 1) << qPrintable(messages.join(u'\n')); // glow: unknown in [board]
    EXPECT_EQ(s.whole(u"board/scale"), 2);
    EXPECT_FALSE(s.on(u"board/fit"));
    EXPECT_EQ(s.colour(u"board/background"), QColor(0, 255, 0));
    EXPECT_FALSE(s.unsaved()); // nothing to write: a hand edit during the run survives
    EXPECT_EQ(s.write(), HandWritten);

    // One value changed: that line alone, its spacing kept.
    ASSERT_TRUE(s.set(u"board/scale", QStringLiteral("3")));
    EXPECT_TRUE(s.unsaved());
    QByteArray expected = HandWritten;
    expected.replace("scale = 2", "scale = 3");
    EXPECT_EQ(s.write(), expected);
    s.markSaved();
    EXPECT_FALSE(s.unsaved());
    EXPECT_EQ(s.write(), expected);
}

TEST(DisplaySettings, MissingOptionsJoinTheirSectionWithTheirComments) {
    DisplaySettings s;
    s.read("[recorder]\ncodec=vp9\n[board]\nscale=4\n# the end\n");
    EXPECT_TRUE(s.unsaved());
    const QString written = QString::fromUtf8(s.write());
    EXPECT_TRUE(written.startsWith(QStringLiteral("[recorder]\ncodec=vp9\n[board]\nscale=4\n; ")))
        << qPrintable(written);
    // The board's options missing from the file come after its last line, in their order
    // (a section the file lacks follows at its end).
    const DisplaySettings::Key* lastOfBoard = nullptr;
    for (const DisplaySettings::Key& k : DisplaySettings::Keys())
        if (k.section() == u"board") lastOfBoard = &k;
    ASSERT_NE(lastOfBoard, nullptr);
    EXPECT_TRUE(written.contains(lastOfBoard->name() + u'=' + lastOfBoard->fallback + QStringLiteral("\n# the end\n")))
        << qPrintable(written);
    for (const DisplaySettings::Key& k : DisplaySettings::Keys())
        EXPECT_EQ(written.count(k.name() + u'='), 1) << qPrintable(k.id);

    // A file without the section, ending without a line end; and no file at all.
    for (const QByteArray& before : {QByteArray("[recorder]\ncodec=vp9"), QByteArray()}) {
        DisplaySettings t;
        t.read(before);
        ASSERT_TRUE(t.set(u"board/fit", QStringLiteral("yes")));
        const QByteArray bytes = t.write();
        EXPECT_TRUE(bytes.startsWith(before.isEmpty() ? QByteArray("; ") : before + "\n\n[board]\n"))
            << bytes.constData();
        DisplaySettings again;
        EXPECT_TRUE(again.read(bytes).isEmpty()) << bytes.constData();
        EXPECT_TRUE(again.on(u"board/fit"));
        EXPECT_FALSE(again.unsaved());
        EXPECT_EQ(again.write(), bytes);
    }
}

TEST(DisplaySettings, ABadValueCountsAsTheDefaultAndItsLineStays) {
    const struct {
        const char* line;
        const char* id;
        const char* used;
    } cases[] = {
        {"scale=0", "board/scale", "1"},       {"scale=5", "board/scale", "1"},
        {"scale=two", "board/scale", "1"},     {"scale=", "board/scale", "1"},
        {"fit=maybe", "board/fit", "false"},   {"background=#12345", "board/background", "#000000"},
        {"background=green", "board/background", "#000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        DisplaySettings s;
        const QByteArray file = QByteArray("[board]\n") + c.line + "\n";
        const QStringList messages = s.read(file);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("line 2: %1 takes ").arg(QLatin1String(c.id))))
            << qPrintable(messages[0]);
        EXPECT_EQ(s.value(QString::fromLatin1(c.id)), QLatin1String(c.used));
        EXPECT_TRUE(s.write().startsWith(file)); // kept until a value is chosen
    }
    // The last of two lines counts; a line that is no option stays as it is.
    DisplaySettings s;
    const QStringList messages = s.read("[board]\nscale=2\nzoom in\nscale=3\n");
    EXPECT_EQ(messages.size(), 2) << qPrintable(messages.join(u'\n'));
    EXPECT_EQ(s.whole(u"board/scale"), 3);
    s.set(u"board/scale", QStringLiteral("4"));
    EXPECT_TRUE(s.write().startsWith("[board]\nscale=2\nzoom in\nscale=4\n"));
}

TEST(DisplaySettings, OnlyTheFirstByteOrderMarkIsTheFiles) {
    // A second mark is a character of the first line, which stays as it is.
    const QByteArray twice = "\xEF\xBB\xBF\xEF\xBB\xBF[board]\nscale=2\n";
    DisplaySettings s;
    EXPECT_EQ(s.read(twice).size(), 1); // no section header: scale lies outside [board]
    EXPECT_EQ(s.whole(u"board/scale"), 1);
    const QByteArray written = s.write();
    EXPECT_TRUE(written.startsWith(twice));
    DisplaySettings again;
    again.read(written);
    EXPECT_EQ(again.write(), written);
}

TEST(DisplaySettings, AFileThatIsNotUtf8IsRefused) {
    DisplaySettings s;
    const QStringList messages = s.read("[board]\nscale=3\n; \x95\x5C\n"); // CP932 表
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(s.refused());
    EXPECT_EQ(s.whole(u"board/scale"), 1);
}

TEST(DisplaySettings, ValuesAreWrittenOneWay) {
    const struct {
        const char* id;
        const char* given;
        const char* normal; // nullptr: refused
    } cases[] = {
        {"board/scale", " +2 ", "2"},          {"board/scale", "-1", nullptr},
        {"board/scale", "2.0", nullptr},       {"board/fit", "On", "true"},
        {"board/fit", "0", "false"},           {"board/fit", "", nullptr},
        {"board/background", "#a0b0c0", "#A0B0C0"}, {"board/background", "a0b0c0", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> n =
            DisplaySettings::Normal(*DisplaySettings::Find(QString::fromLatin1(c.id)), QLatin1String(c.given));
        if (c.normal)
            EXPECT_EQ(n.value_or(QStringLiteral("(refused)")), QLatin1String(c.normal)) << c.id << c.given;
        else
            EXPECT_FALSE(n) << c.id << c.given;
    }
    EXPECT_EQ(DisplaySettings::Expected(*DisplaySettings::Find(u"board/scale")),
              QStringLiteral("a whole number from 1 to 4"));
}

TEST(DisplaySettings, TheCommandLinesValuesAreThisRunsAndAreNotWritten) {
    DisplaySettings s;
    s.read("[board]\nscale=2\n");
    QSignalSpy changed(&s, &DisplaySettings::changed);
    ASSERT_TRUE(s.setForThisRun(u"board/scale", QStringLiteral("4")));
    EXPECT_FALSE(s.setForThisRun(u"board/scale", QStringLiteral("9")));
    EXPECT_EQ(s.whole(u"board/scale"), 4);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(s.write().startsWith("[board]\nscale=2\n"));
    s.read("[board]\nscale=3\n"); // a file read again keeps this run's value
    EXPECT_EQ(s.whole(u"board/scale"), 4);
    EXPECT_EQ(changed.size(), 1);

    // A value chosen in the run ends the command line's, and is kept.
    ASSERT_TRUE(s.set(u"board/scale", QStringLiteral("3")));
    EXPECT_EQ(s.whole(u"board/scale"), 3);
    EXPECT_EQ(changed.size(), 2);
    ASSERT_TRUE(s.set(u"board/scale", QStringLiteral("3"))); // the same: no news
    EXPECT_EQ(changed.size(), 2);
    s.set(u"board/background", QStringLiteral("#00FF00"));
    s.resetAll();
    EXPECT_EQ(s.value(u"board/background"), QStringLiteral("#000000"));
    EXPECT_EQ(s.whole(u"board/scale"), 1);
    EXPECT_EQ(changed.size(), 5);
}

TEST(DisplaySettings, EveryOptionIsInASectionAndTakesItsDefault) {
    for (const DisplaySettings::Key& k : DisplaySettings::Keys()) {
        EXPECT_TRUE(std::any_of(DisplaySettings::Sections().begin(), DisplaySettings::Sections().end(),
                                [&](const DisplaySettings::Section& s) { return s.name == k.section(); }))
            << qPrintable(k.id);
        EXPECT_EQ(DisplaySettings::Normal(k, k.fallback).value_or(QString()), k.fallback) << qPrintable(k.id);
        EXPECT_FALSE(k.label.isEmpty()) << qPrintable(k.id);
    }
}

} // namespace
