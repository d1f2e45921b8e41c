// The families fontconfig lists choose the same substitutes as Qt's own database would.
#include "platform/FontResolver.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

TEST(FontResolver, FontconfigFamiliesChooseAsQtsDatabase) {
    const QStringList listed = platform::FontconfigFamilies();
    if (listed.isEmpty()) GTEST_SKIP() << "no fontconfig here";
    const QStringList qts = QFontDatabase::families();
    // Each listed family is one Qt knows by the same name.
    for (const QString& f : listed)
        EXPECT_TRUE(qts.contains(f, Qt::CaseInsensitive)) << qPrintable(f);
    const QStringList targets = platform::SubstitutionTargets(listed);
    EXPECT_EQ(targets, platform::SubstitutionTargets(qts));
    // The machines this runs on have a Japanese gothic face for the panel's texts.
    ASSERT_GE(targets.size(), 3);
    EXPECT_FALSE(targets[0].isEmpty());
    EXPECT_FALSE(targets[2].isEmpty());
}
