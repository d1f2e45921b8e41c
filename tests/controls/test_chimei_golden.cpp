// Golden images of the stop-name strip as it shows on the board. Regenerate on
// purpose only: FARAVEL_REGENERATE_GOLDEN=1 controls_test_chimei_golden
#include "support/TestSupport.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <gtest/gtest.h>

namespace {

struct Shot {
    QImage screen;  // the strip as shown, at rest or at the start of its first pass
    QImage surface; // everything drawn, the part beyond the frame included
};

Shot Show(const QString& name, int16_t tsugiwaMode) {
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setBackColor(0x000000);
    strip.setTsugiwaMode(tsugiwaMode);
    strip.SetChimei(name);
    return {strip.grab().toImage(), strip.SurfaceImage()};
}

TEST(ChimeiGolden, NamesWithAndWithoutPrefix) {
    struct Case {
        const char* golden;
        const char16_t* name;
        int16_t mode;
    } cases[] = {
        {"chimei_1", u"駅", 0},
        {"chimei_1_tsugiwa", u"駅", 1},
        {"chimei_6", u"中央図書館前", 0},
        {"chimei_6_tsugiwa", u"中央図書館前", 1},
        {"chimei_6_tsugiwa_same", u"中央図書館前", 2},
        {"chimei_8", u"県立病院北口入口", 0},
        {"chimei_8_tsugiwa", u"県立病院北口入口", 1},
    };
    for (const auto& c : cases) {
        const Shot shot = Show(QString::fromUtf16(c.name), c.mode);
        EXPECT_EQ(shot.screen.size(), QSize(432, 56)) << c.golden;
        EXPECT_TRUE(testsupport::MatchesGolden(shot.screen, QString::fromLatin1(c.golden)));
        if (QByteArrayView(c.golden) == "chimei_8_tsugiwa") {
            EXPECT_EQ(shot.surface.width(), 540); // scrolls: ten cells with the prefix
            EXPECT_TRUE(testsupport::MatchesGolden(shot.surface, QStringLiteral("chimei_8_tsugiwa_surface")));
        }
    }
}

} // namespace
