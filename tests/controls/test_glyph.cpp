// Glyph rules and dot sampling of the stop-name strip.
#include "core/controls/DotGlyph.h"
#include "core/controls/GlyphBox.h"
#include "core/platform/FontResolver.h"
#include "support/StubHost.h"
#include "ui/controls/ChimeiCtl_C.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using DotGlyph::GothicFamily;
using DotGlyph::MinchoFamily;

// Black is the same in either byte order, so Back can be compared directly with a masked pixel.
constexpr uint32_t Back = 0x000000;
// The low byte is red here, while QImage pixels have red in the high one: this colour reads back
// as 0xFFBE00.
constexpr uint32_t Fore = 0x00BEFF; // red 255, green 190, blue 0

// One cell drawn by DrawDot54 at (0, 0) on a fresh strip.
QImage DrawCell(const QString& text, int16_t fontMode = 0, bool bold = false) {
    // The strip lives for one call only, so neither dots nor settings pass from one cell to the
    // next and two returned images can be compared whole.
    ChimeiCtl_C strip{testsupport::Stub()};
    strip.setBackColor(Back);
    strip.setForeColor(Fore);
    strip.setFontMode(fontMode);
    strip.setFontBold(bold);
    strip.DrawDot54(0, 0, text);
    return strip.SurfaceImage().copy(0, 0, DotGlyph::CellSize, DotGlyph::CellSize);
}

// Counts lit pixels, not dots: one dot is 2 x 2 pixels and adds 4. The mask drops the alpha byte,
// which is 0xFF in an opaque pixel and would make black differ from Back.
int CountDots(const QImage& cell) {
    int n = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if ((cell.pixel(x, y) & 0xFFFFFF) != Back) ++n;
    return n;
}

TEST(DotGlyphCode, SignedCodePage932Codes) {
    // A double-byte code is read as a signed 16-bit number: 0x824F is 33359, and less 65536 that
    // is -32177. Single bytes stay positive, so "ｱ" (0xB1) is 177. A longer text gives the code of
    // its first character, an empty one 0.
    struct Case {
        const char16_t* text;
        int16_t code;
    } cases[] = {
        {u"０", -32177}, // 0x824F
        {u"ｚ", -32102}, // 0x829A
        {u"亜", -30561}, // 0x889F, first level-1 kanji
        {u"あ", -32096}, // 0x82A0
        {u"　", -32448}, // 0x8140
        {u"A", 65},      {u"ｱ", 177}, {u"AB", 65}, {u"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DotGlyph::CharCode(QString::fromUtf16(c.text)), c.code)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(DotGlyphCode, ClassBoundaries) {
    // The first level-1 kanji is the lowest code on the kanji side. Single-byte codes are positive
    // and so lie above this edge in signed order, which is why 65 and 177 below land on the same
    // side.
    EXPECT_TRUE(DotGlyph::IsKanjiSide(-30561));
    EXPECT_FALSE(DotGlyph::IsKanjiSide(-30562));
    EXPECT_TRUE(DotGlyph::IsKanjiSide(65));  // single bytes count as kanji side
    EXPECT_TRUE(DotGlyph::IsKanjiSide(177)); // half-width katakana too
    EXPECT_FALSE(DotGlyph::IsKanjiSide(DotGlyph::CharCode(QStringLiteral("ア"))));
    EXPECT_TRUE(DotGlyph::IsKanjiSide(DotGlyph::CharCode(QStringLiteral("駅"))));

    // Both ends of the range, "０" and "ｚ", belong to it. The codes one below and one above are
    // tested so that an edge moved by one is noticed.
    EXPECT_FALSE(DotGlyph::IsFullWidthAlnum(-32178));
    EXPECT_TRUE(DotGlyph::IsFullWidthAlnum(-32177));
    EXPECT_TRUE(DotGlyph::IsFullWidthAlnum(-32102));
    EXPECT_FALSE(DotGlyph::IsFullWidthAlnum(-32101));
    EXPECT_TRUE(DotGlyph::IsFullWidthAlnum(DotGlyph::CharCode(QStringLiteral("Ｍ"))));
}

TEST(DotGlyphFamily, FontModeRules) {
    // One code for each class the modes tell apart: kanji, kana and full-width alphanumeric.
    const int16_t kanji = DotGlyph::CharCode(QStringLiteral("駅"));
    const int16_t kana = DotGlyph::CharCode(QStringLiteral("え"));
    const int16_t latin = DotGlyph::CharCode(QStringLiteral("Ｂ"));
    struct Case {
        // Mode 2 gives Gothic to kanji and Mincho to the rest, mode 3 turns this round for kanji
        // and kana, and mode 4 keeps Gothic for full-width letters only. The modes outside 0 to 4
        // tried here (7, -1 and 5) give Gothic, as mode 0 does.
        int16_t mode;
        int16_t code;
        const QString& family;
    } cases[] = {
        {0, kanji, GothicFamily()}, {0, kana, GothicFamily()},   {1, kanji, MinchoFamily()},
        {1, latin, MinchoFamily()}, {2, kanji, GothicFamily()},  {2, kana, MinchoFamily()},
        {2, latin, MinchoFamily()}, {3, kanji, MinchoFamily()},  {3, kana, GothicFamily()},
        {4, latin, GothicFamily()}, {4, kana, MinchoFamily()},   {4, kanji, MinchoFamily()},
        {7, kana, GothicFamily()},  {-1, kanji, GothicFamily()}, {5, kanji, GothicFamily()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DotGlyph::FamilyFor(c.mode, c.code), c.family) << "mode " << c.mode << " code " << c.code;
}

TEST(DotGlyphFamily, TsugiwaFontModes) {
    // Modes 0 and 2 ignore the second argument. Modes 1 and 3 mix the families, in opposite ways:
    // mode 1 has Gothic for 0 and Mincho for 1.
    EXPECT_EQ(DotGlyph::TsugiwaFamily(0, 0), GothicFamily());
    EXPECT_EQ(DotGlyph::TsugiwaFamily(0, 1), GothicFamily());
    EXPECT_EQ(DotGlyph::TsugiwaFamily(1, 0), GothicFamily());
    EXPECT_EQ(DotGlyph::TsugiwaFamily(1, 1), MinchoFamily());
    EXPECT_EQ(DotGlyph::TsugiwaFamily(2, 0), MinchoFamily());
    EXPECT_EQ(DotGlyph::TsugiwaFamily(2, 1), MinchoFamily());
    EXPECT_EQ(DotGlyph::TsugiwaFamily(3, 0), MinchoFamily());
    EXPECT_EQ(DotGlyph::TsugiwaFamily(3, 1), GothicFamily());
    // Unlike FamilyFor, an unknown mode has no fallback here. The result tests false, so a caller
    // has to check it before using a family.
    EXPECT_FALSE(DotGlyph::TsugiwaFamily(4, 0));
    EXPECT_FALSE(DotGlyph::TsugiwaFamily(-1, 1));
}

TEST(DotGlyphBox, FontSizesAndFaces) {
    // At 96 dots per inch a point is 4/3 pixel. 14.25 gives 19 exactly, while 14 gives 18.67 and
    // shows that the result is rounded, not cut.
    EXPECT_EQ(DotGlyph::PointsToPixels(14.25), 19);
    EXPECT_EQ(DotGlyph::PointsToPixels(14), 19);
    EXPECT_EQ(DotGlyph::PointsToPixels(12), 16);

    // The system's face names must reach the Japanese faces, not a Latin fallback.
    GlyphBox box;
    EXPECT_EQ(box.fontName(), GothicFamily());
    EXPECT_EQ(box.fontSize(), 14.25);
    // QFontInfo tells which family is really used; QFont itself would only repeat the name that
    // was asked for.
    EXPECT_EQ(QFontInfo(box.font()).family(), platform::ResolveFamily(GothicFamily()));
    box.setFontName(MinchoFamily());
    EXPECT_EQ(QFontInfo(box.font()).family(), platform::ResolveFamily(MinchoFamily()));
    // Were both names resolved to one installed face, the two comparisons above would still pass.
    EXPECT_NE(platform::ResolveFamily(GothicFamily()), platform::ResolveFamily(MinchoFamily()));
}

TEST(DotGlyphBox, PlainGlyphsSitInsideTheBox) {
    // The box is one pixel smaller than the 19-pixel font: common characters must
    // still keep all their ink inside it, or strokes go missing on the board.
    for (const QString& family : {GothicFamily(), MinchoFamily()})
        for (const char16_t* t : {u"駅", u"前", u"都", u"あ", u"の", u"ー", u"Ａ"}) {
            const QString text = QString::fromUtf16(t);
            GlyphBox box;
            box.setFontName(family);
            box.Print(text);
            // The same text is drawn again on a canvas larger than the box, so ink that the box
            // would cut off is still there to be counted.
            QImage big(40, 40, QImage::Format_RGB32);
            big.fill(Qt::white);
            QPainter p(&big);
            p.setFont(box.font());
            p.setPen(Qt::black);
            // drawText takes the baseline, so the ascent is added to put the top of the font's
            // line at y = 0.
            p.drawText(QPoint(0, QFontMetrics(box.font()).ascent()), text);
            p.end();
            int inBox = 0, total = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    if ((big.pixel(x, y) & 0xFFFFFF) == 0) {
                        ++total;
                        if (x < 18 && y < 18) ++inBox;
                    }
            // Guards the next check: with nothing drawn, both counts would be 0 and equal.
            EXPECT_GT(total, 10) << text.toStdString();
            EXPECT_EQ(inBox, total) << family.toStdString() << " " << text.toStdString();
            // Only pure black and white: smoothing would lose dots.
            for (int y = 0; y < 18; ++y)
                for (int x = 0; x < 18; ++x) {
                    const QRgb c = box.image().pixel(x, y) & 0xFFFFFF;
                    // ASSERT ends the test at the first grey pixel instead of reporting up to 324
                    // of them for one glyph.
                    ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << text.toStdString();
                }
        }
}

TEST(DotGlyphBox, EveryBlackPixelBecomesOneDotOnThePitch) {
    for (const char16_t* t : {u"駅", u"次", u"ぱ"}) {
        const QString text = QString::fromUtf16(t);
        GlyphBox box;
        box.Print(text);
        // The cell ends at 3 + 18 x 3 = 57 across and 56 down, so 60 leaves a margin in which a
        // stray dot would show.
        QImage surface(60, 60, QImage::Format_RGB32);
        surface.fill(Qt::black);
        // Box pixel (bx, by) goes to a 2 x 2 dot at (3 + 3 bx, 2 + 3 by). The pixel (4, 0) lights
        // columns 15 and 16 in rows 2 and 3; column 17 stays dark as the gap.
        box.DrawDots(surface, 3, 2, QColor(255, 190, 0));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const int dx = x - 3, dy = y - 2;
                // The sign checks must come first. Division and remainder round toward zero, so dx
                // = -1 would give column 0 and remainder -1, and pass for a dot. The limits of 18
                // likewise stand before pixel(), which must not be asked for a point outside the
                // box.
                const bool onDot = dx >= 0 && dy >= 0 && dx % 3 < 2 && dy % 3 < 2 && dx / 3 < 18 &&
                                   dy / 3 < 18 && (box.image().pixel(dx / 3, dy / 3) & 0xFFFFFF) == 0;
                ASSERT_EQ(surface.pixel(x, y) & 0xFFFFFF, onDot ? 0xFFBE00u : 0u)
                    << text.toStdString() << " at " << x << "," << y;
            }
    }
}

TEST(DrawDot54, EmptyTextDrawsNothing) {
    // No lit pixels also means that a fresh strip is filled with BackColor, on which the counts in
    // the other tests rest.
    EXPECT_EQ(CountDots(DrawCell(QString())), 0);
    // The dots use ForeColor, nothing else.
    const QImage cell = DrawCell(QStringLiteral("駅"));
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb c = cell.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(c == 0 || c == 0xFFBE00) << x << "," << y;
        }
    // 100 lit pixels are 25 dots, so a nearly blank cell does not pass.
    EXPECT_GT(CountDots(cell), 100);
}

TEST(DrawDot54, VerticalFormsLieDown) {
    // Each row pairs a vertical form with the character drawn in its place. The arrows make a
    // quarter turn: down becomes right, and up becomes left.
    struct Case {
        const char16_t* vertical;
        const char16_t* horizontal;
    } cases[] = {{u"丨", u"ー"}, {u"｜", u"－"}, {u"↓", u"→"}, {u"↑", u"←"}};
    // "丨" is itself a kanji and would be Gothic in mode 2. Its mode 2 cell equals the mode 1 cell
    // of "ー", which is Mincho, so the replacement has to happen before the character is classed.
    for (const auto& c : cases) {
        const QImage drawn = DrawCell(QString::fromUtf16(c.vertical));
        EXPECT_EQ(drawn, DrawCell(QString::fromUtf16(c.horizontal)))
            << QString::fromUtf16(c.vertical).toStdString();
        // The family follows the replaced character: "ー" is not a kanji.
        EXPECT_EQ(DrawCell(QString::fromUtf16(c.vertical), 2), DrawCell(QString::fromUtf16(c.horizontal), 1));
    }
    // Only a whole text equal to a vertical form is replaced.
    EXPECT_NE(DrawCell(QStringLiteral("↓↓")), DrawCell(QStringLiteral("→→")));
}

TEST(DrawDot54, FontModesChooseTheFaceByClass) {
    const QString kanji = QStringLiteral("駅"), kana = QStringLiteral("あ"), latin = QStringLiteral("Ａ");
    // Checked first, because with two faces that look alike the comparisons below would hold
    // whatever the mode did.
    for (const QString& t : {kanji, kana, latin})
        ASSERT_NE(DrawCell(t, 0), DrawCell(t, 1)) << "faces look alike";
    // Modes 0 and 1 serve as references, all Gothic and all Mincho. Each line compares a mixed
    // mode with the one whose face it should choose for that class.
    EXPECT_EQ(DrawCell(kanji, 2), DrawCell(kanji, 0));
    EXPECT_EQ(DrawCell(kana, 2), DrawCell(kana, 1));
    EXPECT_EQ(DrawCell(kanji, 3), DrawCell(kanji, 1));
    EXPECT_EQ(DrawCell(kana, 3), DrawCell(kana, 0));
    EXPECT_EQ(DrawCell(latin, 4), DrawCell(latin, 0));
    EXPECT_EQ(DrawCell(kana, 4), DrawCell(kana, 1));
    EXPECT_EQ(DrawCell(kanji, 7), DrawCell(kanji, 0));
    // Two half-width characters are drawn together, classed by the first (kanji side).
    const QImage ab = DrawCell(QStringLiteral("AB"), 3);
    // Mode 3 gives Mincho to the kanji side, and "A" counts as such. The next line shows that the
    // second character is really drawn and not dropped.
    EXPECT_EQ(ab, DrawCell(QStringLiteral("AB"), 1));
    EXPECT_NE(ab, DrawCell(QStringLiteral("A"), 1));
}

TEST(DrawDot54, BoldAddsDotsAndCarriesNoState) {
    const QImage plain = DrawCell(QStringLiteral("駅"));
    // Asks for over a quarter more lit pixels, not just one more. The product is taken first: 5 /
    // 4 alone is 1 in integer arithmetic.
    EXPECT_GT(CountDots(DrawCell(QStringLiteral("駅"), 0, true)), CountDots(plain) * 5 / 4);

    // The box keeps its settings between cells; none of them may leak into the next one.
    ChimeiCtl_C strip{testsupport::Stub()};
    strip.setBackColor(Back);
    strip.setForeColor(Fore);
    // The first cell differs from the second in face, weight and character, so a setting left over
    // from it would change the second.
    strip.setFontMode(1);
    strip.setFontBold(true);
    strip.DrawDot54(0, 0, QStringLiteral("東"));
    strip.setFontMode(0);
    strip.setFontBold(false);
    // The second cell begins where the first ends, at x = 54, so ink running over from "東" would
    // show up in the comparison as well.
    strip.DrawDot54(54, 0, QStringLiteral("駅"));
    EXPECT_EQ(strip.SurfaceImage().copy(54, 0, 54, 54), plain);
}

TEST(DotGlyphBox, BoldThickensAcrossOnly) {
    // Bold is the regular glyph again one pixel to the right: "一" keeps its one row,
    // and no pixel is black that neither copy makes black.
    for (const char16_t* t : {u"一", u"東", u"駅", u"あ", u"Ａ"}) {
        const QString text = QString::fromUtf16(t);
        GlyphBox regular, bold;
        bold.setFontBold(true);
        regular.Print(text);
        bold.Print(text);
        const QImage& r = regular.image();
        const QImage& b = bold.image();
        for (int y = 0; y < DotGlyph::BoxSize; ++y)
            for (int x = 0; x < DotGlyph::BoxSize; ++x) {
                // At x = 0 the left neighbour is column -1, which is outside the image. The check
                // on px makes it count as white and keeps pixel() from being asked for it.
                auto black = [](const QImage& img, int px, int py) {
                    return px >= 0 && (img.pixel(px, py) & 0xFFFFFF) == 0;
                };
                // Works in both directions: black pixels at 4 and 5 in the regular row must give
                // exactly 4, 5 and 6 in the bold one. In the last column the shifted copy is cut
                // off at the edge of the box.
                ASSERT_EQ(black(b, x, y), black(r, x, y) || black(r, x - 1, y))
                    << text.toStdString() << " at " << x << "," << y;
            }
    }
}

TEST(DrawDot54, DrawsAtAnyCornerWithoutClearing) {
    ChimeiCtl_C strip{testsupport::Stub()};
    strip.setBackColor(Back);
    strip.setForeColor(Fore);
    // (100, 1) is not a multiple of the 54-pixel cell, so a corner snapped to a grid would fail.
    strip.DrawDot54(100, 1, QStringLiteral("駅"));
    strip.DrawDot54(100, 1, QStringLiteral("ー")); // over the first: both stay
    const QImage both = strip.SurfaceImage().copy(100, 1, 54, 54);
    const QImage kanji = DrawCell(QStringLiteral("駅"));
    const QImage bar = DrawCell(QStringLiteral("ー"));
    for (int y = 0; y < 54; ++y)
        for (int x = 0; x < 54; ++x) {
            // The expected picture is the union of the two cells drawn alone. Both texts start at
            // the same corner, so their dots lie on the same pitch and can be compared pixel by
            // pixel.
            const bool lit = (kanji.pixel(x, y) & 0xFFFFFF) != Back || (bar.pixel(x, y) & 0xFFFFFF) != Back;
            ASSERT_EQ((both.pixel(x, y) & 0xFFFFFF) != Back, lit) << x << "," << y;
        }
}

} // namespace

// A text printed into a blank box comes from a table the second time: for every face, size,
// weight and place it is the box that painting the text gives, and the table never leaks
// into a box that already holds something.
TEST(DotGlyphBox, APrintFromTheTableIsThePaintedPrint) {
    struct Case {
        QString text;
        QString family;
        double points;
        bool bold;
        // Where the text starts in the box. Place has to count in the table too, or a print at 4
        // could return the picture made for 0.
        int y;
        // This and the next field default to false, so only the rows that need them name them.
        bool emBox = false;
        bool thin = false;
    } cases[] = {{QStringLiteral("駅"), DotGlyph::GothicFamily(), 14.25, false, 0},
                 {QStringLiteral("駅"), DotGlyph::GothicFamily(), 14.25, true, 0},
                 {QStringLiteral("駅"), DotGlyph::MinchoFamily(), 14.25, false, 0},
                 {QStringLiteral("駅"), DotGlyph::GothicFamily(), 14.25, false, 0, true},
                 {QStringLiteral("は"), DotGlyph::GothicFamily(), 12, false, 4},
                 {QStringLiteral("Ａ"), DotGlyph::GothicFamily(), 14.25, false, 2},
                 {QStringLiteral("AB"), DotGlyph::GothicFamily(), 14.25, false, 0},
                 {QStringLiteral("駅"), DotGlyph::GothicFamily(), 14.25, true, 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.toStdString() << " " << c.points << " bold " << c.bold << " y " << c.y);
        // Chooses the path: true prints into a blank box, where the table can serve, and false
        // makes the same box non-blank first, so that the text is painted.
        const auto print = [&c](bool intoBlank) {
            GlyphBox box;
            box.setFontName(c.family);
            box.setFontSize(c.points);
            box.setFontBold(c.bold);
            box.setEmBoxBaseline(c.emBox);
            box.setThinStrokes(c.thin);
            // Comes after the settings and before any print, so that the box is blank when the
            // text arrives.
            box.Cls();
            if (!intoBlank) box.Print(QStringLiteral(" ")); // nothing drawn, but the box is no longer blank
            // Set after the blank has been printed, so that both paths start at the same height
            // whatever that print did to the position.
            box.setCurrentY(c.y);
            box.Print(c.text);
            // The lambda returns by value, so the image outlives the box.
            return box.image();
        };
        // The reference is painted past the table. Of the two prints into a blank box, the second
        // finds what the first has stored, so filling the table and reading from it are both
        // compared.
        const QImage painted = print(false);
        const QImage first = print(true);
        const QImage again = print(true);
        EXPECT_EQ(first, painted);
        EXPECT_EQ(again, painted);
    }
    // Two texts in one box: the second is drawn over the first, not taken from the table.
    GlyphBox box;
    box.Cls();
    box.Print(QStringLiteral("一"));
    box.Print(QStringLiteral("｜"));
    GlyphBox one;
    one.Cls();
    one.Print(QStringLiteral("｜"));
    // Had the second print put the stored picture of "｜" in place of the box, "一" would be gone
    // and the images equal.
    EXPECT_NE(box.image(), one.image());
}
