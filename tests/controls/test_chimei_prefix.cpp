// The "次は" prefix of the stop-name strip.
#include "core/controls/DotGlyph.h"
#include "core/controls/GlyphBox.h"
#include "support/StubHost.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <gtest/gtest.h>

namespace {

using DotGlyph::GothicFamily;
using DotGlyph::MinchoFamily;

constexpr uint32_t Back = 0x000000;
// The strip's default prefix colour, 0x79B9FF, as it appears in a QRgb: colour properties keep red
// in the low byte, so red and blue trade places.
constexpr QRgb PrefixRgb = 0xFFB979;

// A character sampled by hand from a glyph box set up as given.
QImage Expected(const QString& text, const QString& family, double points, int top, bool bold) {
    // Goes to the glyph box directly, without any strip, so the result is independent of
    // DrawTsugiwa. The black ground has to match Back, because whole cells are compared,
    // background included.
    GlyphBox box;
    box.setFontName(family);
    box.setFontSize(points);
    box.setFontBold(bold);
    box.setCurrentY(top);
    box.Print(text);
    QImage cell(54, 54, QImage::Format_RGB32);
    cell.fill(Qt::black);
    box.DrawDots(cell, 0, 0, QColor::fromRgb(PrefixRgb));
    return cell;
}

// A strip on black with its prefix settings made but nothing drawn yet; each test calls
// DrawTsugiwa or SetChimei itself. The prefix colour stays at its default, which Expected relies
// on.
struct Strip {
    ChimeiCtl_C2 ctl{testsupport::Stub()};
    Strip(int16_t mode, int16_t fontMode = 0, bool bold = false) {
        ctl.setBackColor(Back);
        ctl.setTsugiwaMode(mode);
        ctl.setTsugiwaFontMode(fontMode);
        ctl.setTsugiwaBold(bold);
    }
    // Cells are 54 pixels wide from x 0: index 0 holds 次, 1 holds は, and 2 starts at x 108, the
    // first column past the prefix.
    QImage Cell(int index) const { return ctl.SurfaceImage().copy(54 * index, 0, 54, 54); }
};

TEST(DrawTsugiwa, SmallHaSitsLowerInModeOne) {
    Strip small(1), same(2);
    small.ctl.DrawTsugiwa();
    same.ctl.DrawTsugiwa();
    const QImage tsugi = Expected(QStringLiteral("次"), GothicFamily(), 14, 0, false);
    EXPECT_EQ(small.Cell(0), tsugi);
    EXPECT_EQ(same.Cell(0), tsugi);
    EXPECT_EQ(small.Cell(1), Expected(QStringLiteral("は"), GothicFamily(), 12, 4, false));
    EXPECT_EQ(same.Cell(1), Expected(QStringLiteral("は"), GothicFamily(), 14, 0, false));

    // First row with a lit pixel, or -1 for a blank cell.
    auto topRow = [](const QImage& cell) {
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                if ((cell.pixel(x, y) & 0xFFFFFF) != 0) return y;
        return -1;
    };
    // Four box pixels lower than the 12-point glyph would stand is twelve surface pixels.
    EXPECT_EQ(topRow(small.Cell(1)),
              topRow(Expected(QStringLiteral("は"), GothicFamily(), 12, 0, false)) + 12);
    EXPECT_GT(topRow(small.Cell(1)), topRow(same.Cell(1)));
    // Nothing beyond the two prefix cells.
    for (int y = 0; y < 56; ++y)
        for (int x = 108; x < 432; ++x)
            ASSERT_EQ(small.ctl.SurfaceImage().pixel(x, y) & 0xFFFFFF, 0u);
}

TEST(DrawTsugiwa, FourFontChoices) {
    struct Case {
        int16_t fontMode;
        const QString& tsugi;
        const QString& ha;
    } cases[] = {{0, GothicFamily(), GothicFamily()},
                 {1, GothicFamily(), MinchoFamily()},
                 {2, MinchoFamily(), MinchoFamily()},
                 {3, MinchoFamily(), GothicFamily()}};
    for (const auto& c : cases) {
        Strip s(2, c.fontMode);
        s.ctl.DrawTsugiwa();
        EXPECT_EQ(s.Cell(0), Expected(QStringLiteral("次"), c.tsugi, 14, 0, false)) << c.fontMode;
        EXPECT_EQ(s.Cell(1), Expected(QStringLiteral("は"), c.ha, 14, 0, false)) << c.fontMode;
    }
    // If both families came out as the same glyphs, the four cases above could not tell a wrong
    // choice from a right one.
    ASSERT_NE(Expected(QStringLiteral("次"), GothicFamily(), 14, 0, false),
              Expected(QStringLiteral("次"), MinchoFamily(), 14, 0, false));
}

TEST(DrawTsugiwa, OtherFontModeKeepsTheBoxFamily) {
    for (int16_t nameFont : {0, 1}) {
        // 9 is none of the four font choices, so DrawTsugiwa sets no family and the prefix takes
        // whichever one the box last used.
        Strip s(2, 9);
        s.ctl.setFontMode(nameFont);
        // x 200 keeps this glyph clear of the two prefix cells, which end at x 107.
        s.ctl.DrawDot54(200, 0, QStringLiteral("駅")); // leaves its family in the box
        s.ctl.DrawTsugiwa();
        const QString& family = nameFont == 1 ? MinchoFamily() : GothicFamily();
        EXPECT_EQ(s.Cell(0), Expected(QStringLiteral("次"), family, 14, 0, false));
        EXPECT_EQ(s.Cell(1), Expected(QStringLiteral("は"), family, 14, 0, false));
    }
}

TEST(DrawTsugiwa, BoldFlagsAreSeparate) {
    // Mode 1 with bold needs 12 points, top 4 and bold for は, so all three box settings checked
    // below must have been put back afterwards.
    Strip bold(1, 0, true);
    bold.ctl.DrawTsugiwa();
    EXPECT_EQ(bold.Cell(0), Expected(QStringLiteral("次"), GothicFamily(), 14, 0, true));
    EXPECT_EQ(bold.Cell(1), Expected(QStringLiteral("は"), GothicFamily(), 12, 4, true));
    // The box is left at 14 points, top 0, not bold.
    EXPECT_EQ(bold.ctl.Glyph().fontSize(), 14);
    EXPECT_EQ(bold.ctl.Glyph().currentY(), 0);
    EXPECT_FALSE(bold.ctl.Glyph().fontBold());

    // A bold name with a plain prefix, through SetChimei.
    Strip s(2);
    s.ctl.setFontBold(true);
    s.ctl.setForeColor(0x00BEFF);
    // Six characters and the prefix fill the 432 pixels exactly: the name starts at x 108 with a
    // pitch of 54 and does not scroll, so its first character lies squarely in cell 2. A shorter
    // name would be spread out and miss that cell.
    s.ctl.SetChimei(QStringLiteral("駅駅駅駅駅駅"));
    EXPECT_EQ(s.Cell(0), Expected(QStringLiteral("次"), GothicFamily(), 14, 0, false));
    ChimeiCtl_C2 ref{testsupport::Stub()};
    ref.setBackColor(Back);
    ref.setForeColor(0x00BEFF);
    ref.setFontBold(true);
    ref.DrawDot54(0, 0, QStringLiteral("駅"));
    EXPECT_EQ(s.Cell(2), ref.SurfaceImage().copy(0, 0, 54, 54));
}

TEST(DrawTsugiwa, PrefixColourAndNameColour) {
    Strip s(1);
    s.ctl.setTsugiwaColor(0x0000FF);
    s.ctl.setForeColor(0x00FF00);
    // A single character after the prefix stands at x 242, so x 108 separates the two colours
    // cleanly.
    s.ctl.SetChimei(QStringLiteral("駅"));
    const QImage& img = s.ctl.SurfaceImage();
    int prefix = 0, name = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y) & 0xFFFFFF;
            if (c == 0) continue;
            if (x < 108) {
                // 0x0000FF set as a property is red, hence 0xFF0000 in the image; the name's green
                // reads the same in either byte order.
                ASSERT_EQ(c, 0xFF0000u) << x << "," << y;
                ++prefix;
            } else {
                ASSERT_EQ(c, 0x00FF00u) << x << "," << y;
                ++name;
            }
        }
    // Black pixels are skipped above, so a blank surface would pass the loop; the counts prove
    // that both parts were drawn.
    EXPECT_GT(prefix, 100);
    EXPECT_GT(name, 100);
}

} // namespace
