// The families fontconfig lists choose the same substitutes as Qt's own database would.
#include "core/platform/FontResolver.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

QStringList Sorted(QStringList names) {
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

TEST(FontResolver, FontconfigFamiliesChooseAsQtsDatabase) {
    const QStringList listed = platform::FontconfigFamilies();
    if (listed.isEmpty()) GTEST_SKIP() << "no fontconfig here";
    QStringList qts = QFontDatabase::families();
    // Qt's own generic names, made from no font.
    for (const char* generic : {"Serif", "Sans Serif", "Monospace"})
        if (!listed.contains(QLatin1String(generic), Qt::CaseInsensitive))
            qts.removeAll(QLatin1String(generic));
    // The same names, spelt the same: a family in Type 1 and CFF forms from two foundries
    // (the URW base-35 fonts) is listed once per foundry.
    EXPECT_EQ(Sorted(listed), Sorted(qts));
    const QStringList targets = platform::SubstitutionTargets(listed);
    EXPECT_EQ(targets, platform::SubstitutionTargets(QFontDatabase::families()));
    // The machines this runs on have a Japanese gothic face for the panel's texts.
    ASSERT_GE(targets.size(), 3);
    EXPECT_FALSE(targets[0].isEmpty());
    EXPECT_FALSE(targets[2].isEmpty());
}

TEST(FontResolver, QtFamilyNamesAsQtsDatabaseNamesThem) {
    using platform::FontconfigFont;
    const QString none; // a font that names no foundry
    const struct {
        const char* what;
        QList<FontconfigFont> fonts;
        QStringList names;
    } cases[] = {
        {"one foundry, two forms",
         {{{"C059"}, {"en"}, {"Roman"}, "urw"}, {{"C059"}, {"en"}, {"Bold"}, "urw"}},
         {"C059"}},
        {"two foundries",
         {{{"Nimbus Sans"}, {"en"}, {"Regular"}, "urw"}, {{"Nimbus Sans"}, {"en"}, {"Regular"}, "UKWN"}},
         {"Nimbus Sans [urw]", "Nimbus Sans [UKWN]"}},
        {"foundries differ in case only",
         {{{"P052"}, {"en"}, {"Roman"}, "urw"}, {{"P052"}, {"en"}, {"Bold"}, "URW"}},
         {"P052"}},
        {"no foundry after the only one joins it",
         {{{"Z003"}, {"en"}, {"Medium Italic"}, "urw"}, {{"Z003"}, {"en"}, {"Medium Italic"}, none}},
         {"Z003"}},
        {"no foundry first stays a foundry of its own",
         {{{"Z003"}, {"en"}, {"Medium Italic"}, none}, {{"Z003"}, {"en"}, {"Medium Italic"}, "urw"}},
         {"Z003", "Z003 [urw]"}},
        {"one family regardless of case, spelt as first listed",
         {{{"URW Gothic"}, {"en"}, {"Book"}, "urw"}, {{"Urw Gothic"}, {"en"}, {"Demi"}, "urw"}},
         {"URW Gothic"}},
        {"a second name in another language is an alias",
         {{{"IPAGothic", "IPAゴシック"}, {"en", "ja"}, {"Regular", "Regular"}, "IPA"}},
         {"IPAGothic"}},
        {"a second name with another style is a family of its own",
         {{{"DejaVu Sans", "DejaVu Sans Light"}, {"en", "en"}, {"ExtraLight", "Regular"}, "PfEd"}},
         {"DejaVu Sans", "DejaVu Sans Light"}},
        {"sorted regardless of case",
         {{{"b"}, {}, {}, none}, {{"A"}, {}, {}, none}, {{"c"}, {}, {}, none}},
         {"A", "b", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::QtFamilyNames(c.fonts), c.names) << c.what;
}
