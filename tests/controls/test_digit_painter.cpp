#include "core/controls/DigitPainter.h"
#include "core/controls/DigitRules.h"
#include "core/platform/Color.h"
#include "test_digit_support.h"

#include <QPainter>
#include <gtest/gtest.h>

using digittest::Classify;
using digittest::Lit;

namespace {

constexpr uint32_t kDigit = 0x0000A5FF, kBase = 0x00303030, kBack = 0x00181818;

QImage Render(const DigitPainter::Face& face, qreal dpr = 1.0) {
    const QSize size = DigitRules::CellPx(face.degitSize, face.keta);
    QImage image(size * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    DigitPainter::DrawFace(image, face);
    return image;
}

DigitPainter::Face MakeFace(const QString& text, int16_t style, int16_t size, bool bold = true,
                            int16_t keta = 4) {
    DigitPainter::Face f;
    f.backColor = kBack;
    f.baseColor = kBase;
    f.digitColor = kDigit;
    f.drawn = true;
    f.keta = keta;
    f.degitStyle = style;
    f.degitSize = size;
    f.bold = bold;
    f.text = text;
    f.faceWidth = DigitRules::CellPx(size, keta).width();
    return f;
}

// The state of every segment of position `pos`, as "abcdefgP" letters lit or '.' unlit.
std::string Segments(const QImage& image, const DigitPainter& font, int pos) {
    std::string out;
    for (int s = 0; s < DigitPainter::SegmentCount; ++s) {
        const Lit l = Classify(image, font.SegmentProbe(pos * font.Pitch(), -1, DigitPainter::Segment(s)),
                               kDigit, kBase, kBack);
        out += l == Lit::Digit ? "abcdefgP"[s] : l == Lit::Base ? '.' : '_';
    }
    return out;
}

struct Variant {
    int16_t style, size;
    bool bold;
};

class EveryFace : public ::testing::TestWithParam<Variant> {};

TEST_P(EveryFace, LightsTheSegmentsOfEachCharacterOverUnlitEights) {
    const auto [style, size, bold] = GetParam();
    const DigitPainter font(style, size, bold, 0);
    // Unlit positions show every segment but the decimal point in the base colour.
    const std::pair<const char*, std::array<const char*, 4>> cases[] = {
        {"120", {"......._", ".bc...._", "ab.de.g_", "abcdef._"}},
        {"-1", {"......._", "......._", "......g_", ".bc...._"}},
        {"2.5", {"......._", "......._", "ab.de.gP", "a.cd.fg_"}},
        {"3 4", {"......._", "abcd..g_", "......._", ".bc..fg_"}},
        {"6789", {"a.cdefg_", "abc...._", "abcdefg_", "abcd.fg_"}},
        {"8888", {"abcdefg_", "abcdefg_", "abcdefg_", "abcdefg_"}},
        {"x", {"......._", "......._", "......._", "......._"}},
        {"", {"......._", "......._", "......._", "......._"}},
    };
    for (const auto& [text, expected] : cases) {
        const QImage image = Render(MakeFace(QString::fromUtf8(text), style, size, bold));
        for (int pos = 0; pos < 4; ++pos)
            EXPECT_EQ(Segments(image, font, pos), expected[pos])
                << '"' << text << "\" position " << pos << " style " << style << " size " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(StylesSizesWeights, EveryFace,
                         ::testing::Values(Variant{0, 0, true}, Variant{1, 0, true}, Variant{2, 0, true},
                                           Variant{0, 0, false}, Variant{1, 0, false}, Variant{2, 0, false},
                                           Variant{0, 1, true}, Variant{1, 2, true}, Variant{2, 1, true},
                                           Variant{0, 3, true}, Variant{1, 3, true}, Variant{2, 3, true}),
                         [](const auto& info) {
                             return "style" + std::to_string(info.param.style) + "_size" +
                                    std::to_string(info.param.size) + (info.param.bold ? "_bold" : "_light");
                         });

TEST(DigitPainter, EveryPositionIsOneDigitWideWhateverTheSpacing) {
    for (int16_t size = 0; size < 4; ++size)
        for (int extra : {0, 1}) {
            const DigitPainter font(0, size, true, extra);
            const int w = DigitRules::PositionPx(size).width();
            EXPECT_EQ(font.Pitch(), w);
            EXPECT_EQ(font.TextWidth("120"), 3 * w);
            EXPECT_EQ(font.TextWidth("2.5"), 2 * w); // the point takes no position
            EXPECT_EQ(font.TextWidth(" -x"), 3 * w);
            EXPECT_EQ(font.TextWidth(""), 0);
        }
}

TEST(DigitPainter, SpacingKeepsLitTextOverTheUnlitEights) {
    DigitPainter::Face face = MakeFace("120", 0, 0);
    face.charExtra = 1;
    face.bold = false;
    const QImage image = Render(face);
    const DigitPainter font(0, 0, false, 1);
    EXPECT_EQ(Segments(image, font, 0), "......._");
    EXPECT_EQ(Segments(image, font, 1), ".bc...._");
    EXPECT_EQ(Segments(image, font, 3), "abcdef._");
}

TEST(DigitPainter, ThreeStylesLookDifferent) {
    QImage images[3];
    for (int16_t style = 0; style < 3; ++style)
        images[style] = Render(MakeFace("8888", style, 1));
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            int differing = 0;
            for (int y = 0; y < images[a].height(); ++y)
                for (int x = 0; x < images[a].width(); ++x)
                    differing += images[a].pixel(x, y) != images[b].pixel(x, y);
            EXPECT_GT(differing, images[a].width() * images[a].height() / 10) << a << " vs " << b;
        }
}

// Device pixels nearest to the digit colour.
int LitPixels(const QImage& image) {
    const qreal dpr = image.devicePixelRatio();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Classify(image, QPointF((x + 0.5) / dpr, (y + 0.5) / dpr), kDigit, kBase, kBack) ==
                 Lit::Digit;
    return n;
}

// Lit coverage: how far each pixel has moved from the unlit colour towards the lit one.
double Ink(const QImage& image) {
    const double full = digittest::Distance(platform::FromBgr(kDigit), platform::FromBgr(kBase));
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += digittest::Distance(image.pixelColor(x, y), platform::FromBgr(kBase)) / full;
    return ink;
}

TEST(DigitPainter, BoldSegmentsAreHeavier) {
    for (int16_t style = 0; style < 3; ++style) {
        DigitPainter::Face bold = MakeFace("8888", style, 1, true), light = MakeFace("8888", style, 1, false);
        bold.backColor = light.backColor = kBase; // only lit segments stand out
        EXPECT_GT(Ink(Render(bold)), Ink(Render(light)) * 1.12) << style;
    }
}

TEST(DigitPainter, TwiceThePixelRatioDrawsTheSameFaceWithFourTimesThePixels) {
    const DigitPainter::Face face = MakeFace("120", 1, 0);
    const QImage single = Render(face, 1.0), twice = Render(face, 2.0);
    ASSERT_EQ(twice.size(), QSize(104, 40));
    const DigitPainter font(1, 0, true, 0);
    for (int pos = 0; pos < 4; ++pos)
        EXPECT_EQ(Segments(twice, font, pos), Segments(single, font, pos)) << pos;
    // Lit area scales with the square of the ratio.
    EXPECT_NEAR(LitPixels(twice), 4 * LitPixels(single), LitPixels(single) * 0.35);
}

TEST(DigitPainter, ClearedFaceIsOnlyTheBackground) {
    DigitPainter::Face face = MakeFace("120", 0, 0);
    face.drawn = false;
    const QImage image = Render(face);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), platform::FromBgr(kBack));
}

TEST(DigitPainter, ColoursAreBlueGreenRedWithTheTopByteIgnored) {
    EXPECT_EQ(platform::FromBgr(0x72D2F8), QColor(248, 210, 114));
    EXPECT_EQ(platform::FromBgr(0x80000005), QColor(5, 0, 0));
}

} // namespace
