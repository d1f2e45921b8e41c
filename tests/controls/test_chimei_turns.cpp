// The strip's names in several languages: the cells of a name drawn from Unicode, the
// glyphs of Chinese and Korean on the dot grid, and the rotation on the display clock.
#include "core/controls/ChimeiTurns.h"
#include "core/controls/DotGlyph.h"
#include "core/controls/GlyphBox.h"
#include "core/platform/FontResolver.h"
#include "test_chimei_harness.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <QFontDatabase>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr QRgb Back = 0x000000;

ChimeiTurn Turn(const char16_t* text, const char* language, bool prefix = false) {
    return {QString::fromUtf16(text), QString::fromLatin1(language), prefix};
}

// The dots of the cell whose left edge is at surface x `left`, one text row per dot row,
// '#' a lit dot.
std::string CellDots(const QImage& surface, int left) {
    std::string dots;
    for (int j = 0; j < DotGlyph::BoxSize; ++j) {
        for (int i = 0; i < DotGlyph::BoxSize; ++i)
            dots += (surface.pixel(left + DotGlyph::DotPitch * i, DotGlyph::DotPitch * j) & 0xFFFFFF) != Back ? '#' : '.';
        dots += '\n';
    }
    return dots;
}

bool HasNotoCjk() {
    return QFontDatabase::families().contains(QStringLiteral("Noto Sans Mono CJK KR"));
}

// Which dot columns of the surface have a lit dot.
std::vector<bool> LitColumns(const QImage& surface) {
    std::vector<bool> lit(static_cast<size_t>(surface.width() / DotGlyph::DotPitch));
    for (size_t i = 0; i < lit.size(); ++i)
        for (int j = 0; j < DotGlyph::BoxSize && !lit[i]; ++j)
            lit[i] = (surface.pixel(DotGlyph::DotPitch * static_cast<int>(i), DotGlyph::DotPitch * j) & 0xFFFFFF) != Back;
    return lit;
}

// The lit extent of a name on the strip, in dots, and the blank columns left and right of it.
struct Extent {
    int width = 0, left = 0, right = 0;
    std::vector<int> gaps; // runs of blank columns inside, left to right
};
Extent ExtentOf(const QImage& surface) {
    const std::vector<bool> lit = LitColumns(surface);
    const auto first = std::find(lit.begin(), lit.end(), true);
    const auto last = std::find(lit.rbegin(), lit.rend(), true);
    if (first == lit.end()) return {};
    Extent e;
    e.left = static_cast<int>(first - lit.begin());
    e.right = static_cast<int>(last - lit.rbegin());
    e.width = static_cast<int>(lit.size()) - e.left - e.right;
    int run = 0;
    for (auto it = first; it != last.base(); ++it) {
        if (!*it) {
            ++run;
        } else if (run > 0) {
            e.gaps.push_back(run);
            run = 0;
        }
    }
    return e;
}

QImage TurnSurface(const ChimeiTurn& turn) {
    ChimeiCtl_C strip{testsupport::Stub()};
    strip.setBackColor(Back);
    strip.SetChimeiTurns({turn});
    return strip.SurfaceImage();
}

TEST(ChimeiTurnsCells, UnitsAndSplitCharacters) {
    struct Case {
        const char16_t* name;
        int units;
        QStringList cells;
    } cases[] = {
        {u"서울역", 6, {u"서"_qs, u"울"_qs, u"역"_qs}},
        {u"Café", 4, {u"Ca"_qs, u"fé"_qs}},
        // Code page 932's own lengths where it has the character: ｱ is one byte, 中 two.
        {u"ｱ中", 4, {u"ｱ"_qs, u"中"_qs}},
        // A wide character a cell's edge would split starts the next cell: a Korean
        // name's spaces lose none of its letters.
        {u"A중B", 5, {u"A"_qs, u"중"_qs, u"B"_qs}},
        {u"중앙역 앞", 10, {u"중"_qs, u"앙"_qs, u"역"_qs, u" "_qs, u"앞"_qs}},
        // A combining mark goes with its letter; a decomposed é is composed first.
        {u"q\u0301e\u0301", 2, {u"q\u0301\u00e9"_qs}},
        {u"𠮷野", 4, {u"𠮷"_qs, u"野"_qs}},
        {u"", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        int units = -1;
        EXPECT_EQ(ChimeiTurns::Cells(QString::fromUtf16(c.name), &units), c.cells);
        EXPECT_EQ(units, c.units);
    }
}

// Latin and Hangul pack; Chinese and Japanese of wide characters only keep the classic
// spread. A packed name stands in the middle of the room beside the prefix, or scrolls from
// its start where it is wider.
TEST(ChimeiTurnsPacking, WhichNamesPackAndWhereTheyStand) {
    using ChimeiTurns::Packs;
    EXPECT_TRUE(Packs(QStringLiteral("Chuo Station")));
    EXPECT_TRUE(Packs(u"Chūō"_qs));
    EXPECT_TRUE(Packs(u"Café"_qs));
    EXPECT_TRUE(Packs(u"현립병원"_qs));
    EXPECT_TRUE(Packs(u"中央 站"_qs)); // a space between words
    EXPECT_FALSE(Packs(u"中央站前"_qs));
    EXPECT_FALSE(Packs(u"ちゅうおう"_qs));
    EXPECT_FALSE(Packs(QString()));
    EXPECT_EQ(ChimeiTurns::Pieces(u"Café 역"_qs),
              (QList<ChimeiTurns::Piece>{{u"C"_qs}, {u"a"_qs}, {u"f"_qs}, {u"é"_qs}, {u" "_qs}, {u"역"_qs, true}}));

    struct Case {
        const char16_t* name;
        QList<int> inks;
        bool prefix;
        QList<int> columns;
        int width, surfaceWidth;
        bool scrolls;
    } cases[] = {
        // A, a space, b: 5 + 1 + 4 + 3 = 13 dots, (144 - 13) / 2 = 65 from the left.
        {u"A b", {5, 0, 3}, false, {65, 71, 75}, 13, 432, false},
        // A wide character takes its cell, with no gap added: 18 + 4 + 18.
        {u"역 앞", {16, 0, 15}, false, {52, 70, 74}, 40, 432, false},
        // Beside the prefix the room is six cells, from dot 36: 36 + (108 - 18) / 2.
        {u"역", {16}, true, {81}, 18, 432, false},
        // 24 letters of 6 dots: 24 * 7 - 1 = 167 > 144, from the left edge, on a wider surface.
        {u"abcdefghijklmnopqrstuvwx", QList<int>(24, 6), false, {}, 167, 501, true},
        {u"abcdefghijklmnopqrstuvwx", QList<int>(24, 6), true, {}, 167, 609, true},
        // Exactly the room still stands.
        {u"一二三四五六七역", QList<int>(8, 16), false, {0, 18, 36, 54, 72, 90, 108, 126}, 144, 432, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString() + (c.prefix ? " prefix" : ""));
        const QList<ChimeiTurns::Piece> pieces = ChimeiTurns::Pieces(QString::fromUtf16(c.name));
        const ChimeiTurns::Packing p = ChimeiTurns::Pack(pieces, c.inks, c.prefix);
        if (!c.columns.isEmpty()) EXPECT_EQ(p.columns, c.columns);
        if (c.scrolls) EXPECT_EQ(p.columns.value(0), c.prefix ? 36 : 0);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.surfaceWidth, c.surfaceWidth);
        EXPECT_EQ(p.scrolls, c.scrolls);
    }
}

TEST(ChimeiTurnsFonts, EachLanguageTriesItsOwnFacesFirst) {
    const QStringList installed{
        QStringLiteral("IPAGothic"),          QStringLiteral("IPAMincho"),
        QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans Mono CJK KR"),
        QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Serif CJK TC"),
    };
    using platform::FamiliesForLanguage;
    EXPECT_EQ(FamiliesForLanguage(QStringLiteral("ko"), false, installed),
              (QStringList{"Noto Sans Mono CJK KR", "IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans Mono CJK SC"}));
    EXPECT_EQ(FamiliesForLanguage(QStringLiteral("zh-Hans"), false, installed).value(0), "Noto Sans Mono CJK SC");
    // Traditional Chinese has a serif face here but no sans: the sans falls to the others.
    EXPECT_EQ(FamiliesForLanguage(QStringLiteral("zh-Hant"), true, installed),
              (QStringList{"Noto Serif CJK TC", "IPAMincho"}));
    EXPECT_EQ(FamiliesForLanguage(QStringLiteral("zh-Hant"), false, installed).value(0), "IPAGothic");
    EXPECT_EQ(FamiliesForLanguage(QStringLiteral("en"), false, installed).value(0), "IPAGothic");
    EXPECT_TRUE(FamiliesForLanguage(QStringLiteral("ko"), false, {}).isEmpty());
}

// The cell as the strip draws it from Unicode: the language's face at the box's size,
// with neither antialiasing nor smoothing, its two-pixel strokes thinned to one, every
// black pixel a dot on the pitch. The glyph sits in the box as the Japanese ones do
// (Noto's line is taller than its em box).
TEST(ChimeiTurnsGlyphs, HangulAndChineseOnTheDotGrid) {
    if (!HasNotoCjk()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    ScrollHarness h;
    ChimeiCtl_C strip{testsupport::Stub()};
    strip.setBackColor(Back);
    strip.SetChimeiTurns({Turn(u"역", "ko")});
    // One syllable stands packed in the middle of the strip, at dot 63 (x 189). Its
    // language's face, not the Japanese one and never a box for a missing glyph.
    EXPECT_EQ(CellDots(strip.SurfaceImage(), 189), std::string(
        ".............#....\n"
        ".....#.......#....\n"
        "...######....#....\n"
        "..##....#######...\n"
        ".##.....#....#....\n"
        ".#......#....#....\n"
        ".#......#....#....\n"
        ".##.....#######...\n"
        "..##...##....#....\n"
        "...#####.....#....\n"
        ".............#....\n"
        "..................\n"
        "...############...\n"
        ".............#....\n"
        ".............#....\n"
        ".............#....\n"
        ".............#....\n"
        ".............#....\n"));

    strip.SetChimeiTurns({Turn(u"东", "zh-Hans")});
    EXPECT_EQ(CellDots(strip.SurfaceImage(), 188), std::string(
        "........#.........\n"
        ".......##.........\n"
        ".......#..........\n"
        ".#################\n"
        "......#...........\n"
        ".....##...........\n"
        ".....#...#........\n"
        "....##...#........\n"
        "....#....#........\n"
        "...##############.\n"
        "....#....#........\n"
        ".........#........\n"
        ".....#...#...#....\n"
        "....##...#...##...\n"
        "...##....#....##..\n"
        "...#.....#.....##.\n"
        "..##.....#......#.\n"
        ".......####.....#.\n"));
}

// An accented letter is drawn, not the question mark code page 932 would make of it.
TEST(ChimeiTurnsGlyphs, AccentedLatinIsNoQuestionMark) {
    ScrollHarness h;
    const QImage accented = TurnSurface(Turn(u"é", "en"));
    const QImage asked = TurnSurface(Turn(u"?", "en"));
    EXPECT_NE(accented, asked);
    EXPECT_GT(ExtentOf(accented).width, 0);
}

// A name in English stands packed, letter beside letter, in the middle of the strip: not
// spread over the cells as the classic rule spreads kanji. Accented letters are of the same
// width as the plain ones. The same letters in a Japanese name keep the classic layout.
TEST(ChimeiTurnsPacked, LatinStandsPackedInTheMiddleAndScrollsWhenLonger) {
    ScrollHarness h;
    const Extent plain = ExtentOf(TurnSurface(Turn(u"Chuo Station", "en")));
    const Extent accented = ExtentOf(TurnSurface(Turn(u"Chūō Station", "en")));
    const Extent classic = ExtentOf(TurnSurface(Turn(u"Chuo Station", "ja")));
    // Twelve letters in under five cells; spread, they took nearly the whole strip.
    EXPECT_LT(plain.width, 5 * DotGlyph::BoxSize);
    EXPECT_GT(classic.width, 7 * DotGlyph::BoxSize);
    EXPECT_EQ(accented.width, plain.width);
    EXPECT_LE(std::abs(plain.left - plain.right), 1);
    // One blank run a word space wide, and none wider.
    ASSERT_FALSE(plain.gaps.empty());
    EXPECT_EQ(*std::max_element(plain.gaps.begin(), plain.gaps.end()), ChimeiTurns::SpaceDots + ChimeiTurns::LetterGap);

    // Wider than the strip: it scrolls from its first letter, its surface as wide as the letters.
    ChimeiCtl_C strip{testsupport::Stub()};
    strip.setBackColor(Back);
    strip.SetChimeiTurns({Turn(u"Prefectural University Hospital", "en")});
    EXPECT_TRUE(strip.Scrolling());
    const Extent e = ExtentOf(strip.SurfaceImage());
    EXPECT_EQ(e.left, 0);
    EXPECT_EQ(strip.SurfaceWidth(), DotGlyph::DotPitch * e.width);
}

// The space between Korean words is a Latin one, not a whole cell, and wider than the gap
// between two syllables, so the words still read as two.
TEST(ChimeiTurnsPacked, AKoreanSpaceIsNarrowAsALatinOne) {
    if (!HasNotoCjk()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    ScrollHarness h;
    const Extent e = ExtentOf(TurnSurface(Turn(u"중앙역 앞", "ko")));
    ASSERT_EQ(e.gaps.size(), 3u) << "four syllables";
    const int space = e.gaps[2];
    EXPECT_LT(space, DotGlyph::BoxSize / 2);
    EXPECT_GT(space, std::max(e.gaps[0], e.gaps[1]));
    EXPECT_LT(e.width, 5 * DotGlyph::BoxSize);
    EXPECT_LE(std::abs(e.left - e.right), 1);
}

// The other languages' faces at the box's size draw most strokes two pixels wide; thinned,
// a character has about as many dots as in the Japanese face (unthinned, half as many again).
TEST(ChimeiTurnsGlyphs, OtherLanguagesWeighAsTheJapanese) {
    if (!HasNotoCjk()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    const auto dots = [](const QString& family, const QString& text, bool thin) {
        GlyphBox box;
        box.setFontName(family);
        box.setEmBoxBaseline(true);
        box.setThinStrokes(thin);
        box.Print(text);
        int n = 0;
        for (int j = 0; j < DotGlyph::BoxSize; ++j)
            for (int i = 0; i < DotGlyph::BoxSize; ++i)
                n += (box.image().pixel(i, j) & 0xFFFFFF) == 0 ? 1 : 0;
        return n;
    };
    const QString japanese = platform::ResolveFamily(DotGlyph::GothicFamily());
    const QString chinese = QStringLiteral("Noto Sans Mono CJK SC");
    int own = 0, thinned = 0, heavy = 0;
    for (const QString& c : {u"中"_qs, u"本"_qs, u"町"_qs, u"目"_qs, u"前"_qs, u"大"_qs}) {
        SCOPED_TRACE(c.toStdString());
        own += dots(japanese, c, false);
        thinned += dots(chinese, c, true);
        heavy += dots(chinese, c, false);
        // Thinning keeps the character whole: every stroke is still there.
        EXPECT_GT(dots(chinese, c, true), dots(chinese, c, false) / 2);
    }
    EXPECT_NEAR(double(thinned) / own, 1.0, 0.15);
    EXPECT_GT(double(heavy) / own, 1.3);
}

// A Japanese name of an odd count of bytes keeps its last letter on the strip in a turn
// (the classic layout, counting whole cells, puts it past the frame's right edge).
TEST(ChimeiTurnsGlyphs, AnOddNameKeepsItsLastLetter) {
    ScrollHarness h;
    ChimeiCtl_C strip{testsupport::Stub()};
    strip.setBackColor(Back);
    strip.SetChimeiTurns({Turn(u"Station", "ja")});
    const QImage frame = strip.FrameAt(h.now());
    // One letter stands alone in the middle, at x 188.
    const std::string n = CellDots(TurnSurface(Turn(u"n", "ja")), 188);
    ASSERT_NE(n.find('#'), std::string::npos);
    bool found = false;
    for (int x = 0; x + DotGlyph::CellSize <= ChimeiCtl_C::FrameWidth && !found; x += DotGlyph::DotPitch)
        found = CellDots(frame, x) == n;
    EXPECT_TRUE(found);
}

// Speed 200 and a 300 ms start wait: the long name's pass takes 300 ms, then 85 ms for
// its 486 pixels and the frame's 432 at 10.8 pixels a millisecond.
struct Rotating {
    ScrollHarness h{5};
    ChimeiCtl_C2 strip{testsupport::Stub()};
    qint64 start = 0;
    explicit Rotating(ChimeiRotation rotation) {
        strip.setBackColor(Back);
        strip.setSpeed(200);
        strip.setScrollStartWait(300);
        strip.setRotation(rotation);
        strip.SetChimeiTurns({Turn(u"駅前", "ja"), Turn(u"Ekimae", "en"),
                              Turn(u"一二三四五六七八九", "zh-Hans"), Turn(u"역앞", "ko")});
        start = h.now();
    }
};

TEST(ChimeiRotation, EachNameInTurnForItsTimeOrOnePass) {
    struct Case {
        ChimeiRotation rotation;
        std::vector<std::pair<qint64, int>> turns; // display time from the start, turn shown
    } cases[] = {
        // Each name 1000 ms; the long one scrolls in its time (its second pass begins at 385).
        {{1000, false}, {{0, 0}, {999, 0}, {1000, 1}, {2000, 2}, {2999, 2}, {3000, 3}, {4000, 0}, {8000, 0}}},
        // The long one turns after its one pass, the others after 1000 ms.
        {{1000, true}, {{0, 0}, {1000, 1}, {2000, 2}, {2384, 2}, {2385, 3}, {3385, 0}, {7385, 0}}},
        // A hold below the floor stands the floor's 500 ms.
        {{10, false}, {{0, 0}, {499, 0}, {500, 1}, {1000, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hold " << c.rotation.holdMs << ", one pass " << c.rotation.onePass);
        Rotating r(c.rotation);
        std::vector<int> shown{0}; // the first showed as the turns were set
        QObject::connect(&r.strip, &ChimeiCtl_C::TurnShown, [&shown](int index) { shown.push_back(index); });
        for (const auto& [at, turn] : c.turns) {
            SCOPED_TRACE(at);
            // Asked ahead, the strip tells the turn and the frame it will show then.
            EXPECT_EQ(r.strip.TurnAt(r.start + at), turn);
            const QImage ahead = r.strip.FrameAt(r.start + at);
            r.h.runTo(r.start + at);
            EXPECT_EQ(r.strip.TurnAt(r.h.now()), turn);
            EXPECT_EQ(ahead, r.strip.grab().toImage().convertToFormat(QImage::Format_RGB32));
            EXPECT_EQ(shown.back(), turn);
        }
    }
}

TEST(ChimeiRotation, ALongNameScrollsFromItsBeginningAtEachTurn) {
    Rotating r({1000, false});
    const QImage first = (r.h.runTo(r.start + 2000), r.strip.FrameAt(r.h.now()));
    EXPECT_EQ(r.strip.SurfaceX(), 0);
    r.h.runTo(r.start + 2300 + 20); // 20 ms into the move
    EXPECT_EQ(r.strip.SurfaceX(), -216);
    r.h.runTo(r.start + 6000);
    EXPECT_EQ(r.strip.TurnAt(r.h.now()), 2);
    EXPECT_EQ(r.strip.SurfaceX(), 0);
    EXPECT_EQ(r.strip.FrameAt(r.h.now()), first);
}

TEST(ChimeiRotation, HeldStillTheTurnWaitsAndNoInputIsHeld) {
    Rotating r({1000, false});
    platform::DisplayClock& clock = r.h.clock;
    r.h.runTo(r.start + 2100); // the long name's start wait
    EXPECT_FALSE(clock.InputHeld());
    r.h.runTo(r.start + 2500);
    r.strip.HoldStill();
    r.h.run(5000);
    EXPECT_EQ(r.strip.TurnAt(r.h.now()), 2);
    r.strip.ReleaseStill();
    r.h.run(499);
    EXPECT_EQ(r.strip.TurnAt(r.h.now()), 2);
    r.h.run(1);
    EXPECT_EQ(r.strip.TurnAt(r.h.now()), 3);
}

TEST(ChimeiRotation, OneNameStandsAndSetChimeiLeavesTheRotation) {
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setRotation({500, false});
    strip.SetChimeiTurns({Turn(u"", "en"), Turn(u"駅前", "ja"), Turn(u"", "ko")});
    ASSERT_EQ(strip.Turns().size(), 1);
    const QImage shown = strip.FrameAt(h.now());
    h.run(3000);
    EXPECT_EQ(strip.FrameAt(h.now()), shown);
    EXPECT_EQ(h.clock.AdvanceToNextCall(10000), false); // nothing left to wake for

    strip.SetChimeiTurns({Turn(u"駅前", "ja"), Turn(u"Ekimae", "en")});
    strip.SetChimei(QStringLiteral("本町"));
    EXPECT_EQ(strip.TurnAt(h.now()), -1);
    EXPECT_TRUE(strip.Turns().isEmpty());
    EXPECT_EQ(strip.Text(), QStringLiteral("本町"));
    ChimeiCtl_C2 classic{testsupport::Stub()};
    classic.SetChimei(QStringLiteral("本町"));
    h.run(2000);
    EXPECT_EQ(strip.SurfaceImage(), classic.SurfaceImage());
}

// The modern board hands the strip a source of turns; the data step's SetChimei asks it.
TEST(ChimeiRotation, ASourceOfTurnsTakesTheClassicCall) {
    ScrollHarness h;
    ChimeiCtl_C2 strip{testsupport::Stub()};
    strip.setTsugiwaMode(1);
    strip.setTurnsSource([](const QString& name) {
        if (name == u"本町") return QList<ChimeiTurn>{};
        return QList<ChimeiTurn>{{name, QStringLiteral("ja"), true}, {QStringLiteral("Ekimae"), QStringLiteral("en"), false}};
    });
    strip.SetChimei(QStringLiteral("駅前"));
    EXPECT_EQ(strip.Turns().size(), 2);
    EXPECT_EQ(strip.Text(), QStringLiteral("駅前"));
    // The prefix as the strip had it when the turns began.
    strip.setTsugiwaMode(0);
    ChimeiCtl_C2 prefixed{testsupport::Stub()};
    prefixed.setTsugiwaMode(1);
    prefixed.SetChimei(QStringLiteral("駅前"));
    EXPECT_EQ(strip.SurfaceImage(), prefixed.SurfaceImage());
    strip.SetChimei(QStringLiteral("本町"));
    EXPECT_TRUE(strip.Turns().isEmpty());
}

} // namespace
