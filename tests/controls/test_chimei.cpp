// Stop-name strip: properties, layout of a name, blanking.
#include "core/controls/ChimeiLayout.h"
#include "core/platform/PropertyBag.h"
#include "test_chimei_harness.h"
#include "ui/controls/ChimeiCtl_C.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t Back = 0x000000;

QString Repeat(const QString& c, int n) {
    return c.repeated(n);
}

TEST(ChimeiProperties, Defaults) {
    ChimeiCtl_C2 strip{testsupport::Stub()};
    EXPECT_EQ(strip.BackColor(), 0x808080u);
    EXPECT_EQ(strip.ForeColor(), 0x80C0FFu); // a newly placed board strip
    EXPECT_EQ(strip.Speed(), 5);
    EXPECT_EQ(strip.ScrollStartWait(), 1500);
    EXPECT_EQ(strip.Mode(), 0);
    EXPECT_EQ(strip.Appearance(), 1);
    EXPECT_EQ(strip.FontMode(), 0);
    EXPECT_FALSE(strip.FontBold());
    EXPECT_EQ(strip.TsugiwaMode(), 0);
    EXPECT_EQ(strip.TsugiwaColor(), 0x79B9FFu);
    EXPECT_EQ(strip.TsugiwaFontMode(), 0);
    EXPECT_FALSE(strip.TsugiwaBold());
    EXPECT_FALSE(strip.StopScroll());
    EXPECT_EQ(strip.size(), QSize(432, 56));

    ChimeiCtl_C plain{testsupport::Stub()};
    EXPECT_EQ(plain.ForeColor(), 0x00BEFFu);
}

TEST(ChimeiProperties, TsugiwaModeOutOfRangeIsStoredAsZero) {
    ChimeiCtl_C2 strip{testsupport::Stub()};
    for (int16_t v : {0, 1, 2}) {
        strip.setTsugiwaMode(v);
        EXPECT_EQ(strip.TsugiwaMode(), v);
    }
    for (int16_t v : {3, -1, 100}) {
        strip.setTsugiwaMode(2);
        strip.setTsugiwaMode(v);
        EXPECT_EQ(strip.TsugiwaMode(), 0) << v;
    }
}

TEST(ChimeiProperties, SavingOmitsDefaultsAndForeColorHasTwo) {
    // A new strip saves only its fore colour: the saved default is 0x00BEFF.
    platform::PropertyBag fresh;
    ChimeiCtl_C2(testsupport::Stub()).WriteProperties(fresh);
    EXPECT_EQ(fresh.values().keys(), QStringList{QStringLiteral("ForeColor")});
    EXPECT_EQ(fresh.ReadProperty(QStringLiteral("ForeColor"), 0).toUInt(), 0x80C0FFu);
    platform::PropertyBag plainBag;
    ChimeiCtl_C(testsupport::Stub()).WriteProperties(plainBag);
    EXPECT_TRUE(plainBag.values().isEmpty());

    // A restored strip without a saved fore colour gets the other default.
    ChimeiCtl_C2 restored{testsupport::Stub()};
    restored.ReadProperties(platform::PropertyBag());
    EXPECT_EQ(restored.ForeColor(), 0x00BEFFu);
    EXPECT_EQ(restored.Speed(), 5);
    EXPECT_EQ(restored.TsugiwaColor(), 0x79B9FFu);
}

TEST(ChimeiProperties, RoundTripKeepsEveryValueAndTheRawPrefixMode) {
    ChimeiCtl_C2 a{testsupport::Stub()};
    a.setBackColor(0x102030);
    a.setForeColor(0x00BEFF);
    a.setSpeed(-7);
    a.setScrollStartWait(0);
    a.setMode(3);
    a.setAppearance(0);
    a.setFontMode(4);
    a.setFontBold(true);
    a.setTsugiwaMode(2);
    a.setTsugiwaColor(0x123456);
    a.setTsugiwaFontMode(3);
    a.setTsugiwaBold(true);
    platform::PropertyBag bag;
    a.WriteProperties(bag);
    EXPECT_EQ(bag.values().size(), 11); // ForeColor equals its saved default
    EXPECT_FALSE(bag.contains(QStringLiteral("ForeColor")));

    bag.set(QStringLiteral("TsugiwaMode"), 7); // restoring applies no range rule
    ChimeiCtl_C2 b{testsupport::Stub()};
    b.ReadProperties(bag);
    EXPECT_EQ(b.BackColor(), 0x102030u);
    EXPECT_EQ(b.ForeColor(), 0x00BEFFu);
    EXPECT_EQ(b.Speed(), -7);
    EXPECT_EQ(b.ScrollStartWait(), 0);
    EXPECT_EQ(b.Mode(), 3);
    EXPECT_EQ(b.Appearance(), 0);
    EXPECT_EQ(b.FontMode(), 4);
    EXPECT_TRUE(b.FontBold());
    EXPECT_EQ(b.TsugiwaMode(), 7);
    EXPECT_EQ(b.TsugiwaColor(), 0x123456u);
    EXPECT_EQ(b.TsugiwaFontMode(), 3);
    EXPECT_TRUE(b.TsugiwaBold());
    EXPECT_EQ(b.SurfaceImage().pixel(5, 5) & 0xFFFFFF, 0x302010u); // BackColor reached the surface
}

// The surface at rest, or at the start of its first pass for a name that scrolls
// (which is then ended).
QImage LaidOut(ChimeiCtl_C& strip, const QString& name, int* width = nullptr, bool* scrolled = nullptr) {
    strip.SetChimei(name);
    QImage caught = strip.SurfaceImage();
    if (width) *width = strip.SurfaceWidth();
    if (scrolled) *scrolled = strip.Scrolling();
    if (strip.Scrolling()) strip.SetChimei(QStringLiteral("一")); // a fitting name ends the scroll
    return caught;
}

TEST(ChimeiLayoutTable, CountsSlicesWidthsAndScrolling) {
    struct Case {
        int bytes;
        bool prefix;
        int slices, width;
        bool scrolls;
    } cases[] = {
        {0, false, 0, 432, false},  {0, true, 0, 432, false},    {1, true, 1, 432, false},
        {2, true, 6, 432, false},   {13, true, 17, 432, false},  {14, true, 18, 486, true},
        {15, true, 19, 486, true},  {16, false, 16, 432, false}, {17, false, 17, 432, false},
        {18, false, 18, 486, true}, {24, true, 28, 756, true},
    };
    for (const auto& c : cases) {
        const auto l = ChimeiLayout::ForName(c.bytes, c.prefix);
        EXPECT_EQ(l.slices, c.slices) << c.bytes << " " << c.prefix;
        EXPECT_EQ(l.surfaceWidth, c.width) << c.bytes << " " << c.prefix;
        EXPECT_EQ(l.scrolls, c.scrolls) << c.bytes << " " << c.prefix;
    }
}

TEST(ChimeiLayoutTable, DotsLandInTheirCells) {
    // Expected first x and pitch for 0 .. 8 cells, without and with the prefix.
    const int plain[][2] = {{0, 0},   {188, 0}, {81, 216}, {54, 135}, {27, 108},
                            {27, 81}, {0, 75},  {0, 62},   {0, 54}};
    const int prefixed[][2] = {{0, 0},    {242, 0},  {162, 162}, {135, 108}, {135, 71},
                               {108, 67}, {108, 54}, {108, 54},  {108, 54}};
    const QString glyph = QStringLiteral("■");

    ChimeiCtl_C2 ref{testsupport::Stub()};
    ref.setBackColor(Back);
    ref.setForeColor(0x00BEFF);
    ref.DrawDot54(0, 0, glyph);
    const QImage cell = ref.SurfaceImage().copy(0, 0, 54, 54);
    ref.SetChimei(QString());
    ref.setTsugiwaMode(1);
    ref.DrawTsugiwa();
    const QImage prefixCells = ref.SurfaceImage().copy(0, 0, 108, 56);

    for (int prefix = 0; prefix <= 1; ++prefix)
        for (int cells = 0; cells <= 12; ++cells) {
            SCOPED_TRACE(testing::Message() << cells << " cells, prefix " << prefix);
            ChimeiCtl_C2 strip{testsupport::Stub()};
            strip.setBackColor(Back);
            strip.setForeColor(0x00BEFF);
            strip.setTsugiwaMode(prefix ? 1 : 0);
            int width = 0;
            bool scrolled = false;
            const QImage surface = LaidOut(strip, Repeat(glyph, cells), &width, &scrolled);

            const int b = std::min(cells, 8);
            const int* row = prefix ? prefixed[b] : plain[b];
            const int expectedWidth =
                prefix ? (cells >= 7 ? (cells + 2) * 54 : 432) : std::max(432, cells * 54);
            EXPECT_EQ(width, expectedWidth);
            EXPECT_EQ(surface.width(), expectedWidth);
            EXPECT_EQ(scrolled, prefix ? cells >= 7 : cells >= 9);

            QImage expected(expectedWidth, 56, QImage::Format_RGB32);
            expected.fill(Qt::black);
            for (int c = 0; c < cells; ++c) {
                const int x0 = row[0] + row[1] * c;
                for (int y = 0; y < 54; ++y)
                    for (int x = 0; x < 54; ++x)
                        if ((cell.pixel(x, y) & 0xFFFFFF) != 0)
                            expected.setPixel(x0 + x, y, cell.pixel(x, y));
            }
            if (prefix && cells > 0)
                for (int y = 0; y < 56; ++y)
                    for (int x = 0; x < 108; ++x)
                        if ((prefixCells.pixel(x, y) & 0xFFFFFF) != 0)
                            expected.setPixel(x, y, prefixCells.pixel(x, y));
            int wrong = 0;
            for (int y = 0; y < 56; ++y)
                for (int x = 0; x < expectedWidth; ++x)
                    if ((surface.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) ++wrong;
            EXPECT_EQ(wrong, 0);
        }
}

TEST(ChimeiSetChimei, EmptyNameClearsAndReturns) {
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setBackColor(0x00FF00);
    strip.SetChimei(QStringLiteral("駅前"));
    EXPECT_TRUE(strip.StopScroll());
    strip.SetChimei(QString());
    EXPECT_TRUE(strip.StopScroll());
    const QImage& img = strip.SurfaceImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0x00FF00u);
    EXPECT_FALSE(h.clock.WantsFrames());
    EXPECT_FALSE(h.clock.NextCall().has_value());
    EXPECT_FALSE(h.clock.InputHeld());
}

TEST(ChimeiSetChimei, EmptyNameOnAnEmptyPrefixedStripDrawsNoPrefix) {
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setBackColor(Back);
    strip.setTsugiwaMode(1);
    strip.SetChimei(QString());
    const QImage& img = strip.SurfaceImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0u);
}

TEST(ChimeiSetChimei, TrailingHalfWidthCharacter) {
    auto draw = [](const QString& name) {
        ChimeiCtl_C strip{testsupport::Stub()};
        strip.setBackColor(Back);
        return LaidOut(strip, name);
    };
    // Drawn one position after the last cell, which lies off the strip.
    EXPECT_EQ(draw(QStringLiteral("駅前A")), draw(QStringLiteral("駅前")));
    EXPECT_EQ(draw(QStringLiteral("一二三四五六七八A")), draw(QStringLiteral("一二三四五六七八")));
    // With one cell the pitch is 0: it lands on the cell itself.
    EXPECT_NE(draw(QStringLiteral("駅A")), draw(QStringLiteral("駅")));
    // A lone half-width character has no whole cell and stands at x 0.
    const QImage a = draw(QStringLiteral("A"));
    ChimeiCtl_C ref{testsupport::Stub()};
    ref.setBackColor(Back);
    ref.DrawDot54(0, 0, QStringLiteral("A"));
    EXPECT_EQ(a, ref.SurfaceImage());
    // With the prefix on, such a name still gets the prefix, and the character at x 0 over it.
    ChimeiCtl_C2 prefixed{testsupport::Stub()};
    prefixed.setBackColor(Back);
    prefixed.setTsugiwaMode(2);
    prefixed.setTsugiwaColor(0x0000FF);
    prefixed.setForeColor(0x00FF00);
    prefixed.SetChimei(QStringLiteral("A"));
    int red = 0, green = 0;
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 432; ++x) {
            const QRgb c = prefixed.SurfaceImage().pixel(x, y) & 0xFFFFFF;
            red += c == 0xFF0000;
            green += c == 0x00FF00;
            if (x >= 108) {
                ASSERT_EQ(c, 0u);
            }
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 20);
}

TEST(ChimeiSetChimei, HalfOfASplitCharacterDrawsNothing) {
    auto draw = [](const QString& name) {
        ChimeiCtl_C strip{testsupport::Stub()};
        strip.setBackColor(Back);
        return LaidOut(strip, name);
    };
    auto cells = [](std::initializer_list<std::pair<int, QString>> drawn) {
        ChimeiCtl_C ref{testsupport::Stub()};
        ref.setBackColor(Back);
        for (const auto& [x, text] : drawn)
            ref.DrawDot54(x, 0, text);
        return ref.SurfaceImage();
    };
    // "Aあ" is 41 82A0: the slices 41 82 (the A and a lead byte) and A0 (a trail byte
    // alone), all on the one cell at x 188. Only the A shows.
    EXPECT_EQ(draw(QStringLiteral("Aあ")), cells({{188, QStringLiteral("A")}}));
    // An odd run before full-width text shifts every later slice by one byte: each
    // half draws nothing, what decodes whole still draws. 41 82A0 8977 gives "A" at
    // 81, A0 89 (two halves: nothing) at 297, and the 77 ("w") off the strip at 513.
    EXPECT_EQ(draw(QStringLiteral("Aあ駅")), cells({{81, QStringLiteral("A")}}));
}

TEST(ChimeiSetChimei, ALongNameKeepsItsSurfaceSmall) {
    ChimeiCtl_C strip{testsupport::Stub()};
    strip.setBackColor(Back);
    const QString name = Repeat(QStringLiteral("駅"), 3000);
    strip.SetChimei(name);
    const qsizetype bytes = strip.SurfaceBytes();
    strip.SetChimei(QStringLiteral("一"));
    EXPECT_EQ(strip.Text(), QStringLiteral("一"));
    // A byte for each dot position: 3000 cells of 18 x 19, far below 54 x 56 pixels of 4 bytes each.
    ASSERT_GT(bytes, 0);
    EXPECT_LE(bytes, 3000 * 18 * 19 + 4096);
}

TEST(ChimeiSetChimei, ColoursTakeEffectAtTheNextName) {
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setBackColor(Back);
    strip.setForeColor(0x00BEFF);
    strip.SetChimei(QStringLiteral("駅"));
    const QImage before = strip.SurfaceImage();
    strip.setForeColor(0x0000FF);
    EXPECT_EQ(strip.SurfaceImage(), before);
    strip.SetChimei(QStringLiteral("駅"));
    bool red = false;
    for (int x = 188; x < 242 && !red; ++x)
        for (int y = 0; y < 54 && !red; ++y)
            red = (strip.SurfaceImage().pixel(x, y) & 0xFFFFFF) == 0xFF0000;
    EXPECT_TRUE(red);

    // BackColor and Appearance clear the strip until the next name.
    for (int which = 0; which < 2; ++which) {
        strip.SetChimei(QStringLiteral("駅"));
        if (which == 0)
            strip.setBackColor(0x202020);
        else
            strip.setAppearance(0);
        const QImage& img = strip.SurfaceImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0x202020u);
    }
}

} // namespace
