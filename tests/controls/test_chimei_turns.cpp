// The strip's names in several languages: the cells of a name drawn from Unicode, the
// glyphs of Chinese and Korean on the dot grid, and the rotation on the display clock.
#include "core/controls/ChimeiTurns.h"
#include "core/controls/DotGlyph.h"
#include "core/platform/FontResolver.h"
#include "test_chimei_harness.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <QFontDatabase>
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
// with neither antialiasing nor smoothing, every black pixel a dot on the pitch. The
// glyph sits in the box as the Japanese ones do (Noto's line is taller than its em box).
TEST(ChimeiTurnsGlyphs, HangulAndChineseOnTheDotGrid) {
    if (!HasNotoCjk()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    ScrollHarness h;
    ChimeiCtl_C strip;
    strip.setBackColor(Back);
    strip.SetChimeiTurns({Turn(u"역", "ko")});
    // One character stands in the middle of the strip, at x 188. Its language's face, not
    // the Japanese one and never a box for a missing glyph.
    EXPECT_EQ(CellDots(strip.SurfaceImage(), 188), std::string(
        ".............##...\n"
        ".....#.......##...\n"
        "...######....##...\n"
        "..##...########...\n"
        ".##.....##...##...\n"
        ".##.....##...##...\n"
        ".##.....##...##...\n"
        ".##.....#######...\n"
        "..##...##....##...\n"
        "...#####.....##...\n"
        ".............##...\n"
        "..................\n"
        "...############...\n"
        ".............##...\n"
        ".............##...\n"
        ".............##...\n"
        ".............##...\n"
        ".............##...\n"));

    strip.SetChimeiTurns({Turn(u"东", "zh-Hans")});
    EXPECT_EQ(CellDots(strip.SurfaceImage(), 188), std::string(
        "........#.........\n"
        ".......##.........\n"
        ".......##.........\n"
        ".#################\n"
        "......##..........\n"
        ".....##...........\n"
        ".....##..##.......\n"
        "....##...##.......\n"
        "....##...##.......\n"
        "...##############.\n"
        "...##############.\n"
        ".........##.......\n"
        ".....#...##..#....\n"
        "....##...##..##...\n"
        "...##....##...##..\n"
        "...##....##....##.\n"
        "..##.....##.....##\n"
        "..#....####.....#.\n"));
}

// An accented letter is drawn, not the question mark code page 932 would make of it.
TEST(ChimeiTurnsGlyphs, AccentedLatinIsNoQuestionMark) {
    ScrollHarness h;
    ChimeiCtl_C accented, asked;
    accented.setBackColor(Back);
    asked.setBackColor(Back);
    accented.SetChimeiTurns({Turn(u"é", "en")});
    asked.SetChimei(QStringLiteral("?"));
    // One letter stands in the middle in a turn; the classic strip puts a single byte first.
    const std::string dots = CellDots(accented.SurfaceImage(), 188);
    EXPECT_NE(dots, CellDots(asked.SurfaceImage(), 0));
    EXPECT_NE(dots.find('#'), std::string::npos);
}

// A name of an odd count of units keeps its last letter on the strip (the classic layout,
// counting whole cells, puts it past the frame's right edge).
TEST(ChimeiTurnsGlyphs, AnOddNameKeepsItsLastLetter) {
    ScrollHarness h;
    ChimeiCtl_C strip;
    strip.setBackColor(Back);
    strip.SetChimeiTurns({Turn(u"Station", "en")});
    const QImage frame = strip.FrameAt(h.now());
    ChimeiCtl_C letter;
    letter.setBackColor(Back);
    letter.SetChimeiTurns({Turn(u"n", "en")});
    const std::string n = CellDots(letter.SurfaceImage(), 0);
    bool found = false;
    for (int x = 0; x + DotGlyph::CellSize <= ChimeiCtl_C::FrameWidth && !found; x += DotGlyph::DotPitch)
        found = CellDots(frame, x) == n;
    EXPECT_TRUE(found);
}

// Speed 200 and a 300 ms start wait: the long name's pass takes 300 ms, then 85 ms for
// its 486 pixels and the frame's 432 at 10.8 pixels a millisecond.
struct Rotating {
    ScrollHarness h{5};
    ChimeiCtl_C2 strip;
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
    ChimeiCtl_C2 strip;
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
    ChimeiCtl_C2 classic;
    classic.SetChimei(QStringLiteral("本町"));
    h.run(2000);
    EXPECT_EQ(strip.SurfaceImage(), classic.SurfaceImage());
}

// The modern board hands the strip a source of turns; the data step's SetChimei asks it.
TEST(ChimeiRotation, ASourceOfTurnsTakesTheClassicCall) {
    ScrollHarness h;
    ChimeiCtl_C2 strip;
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
    ChimeiCtl_C2 prefixed;
    prefixed.setTsugiwaMode(1);
    prefixed.SetChimei(QStringLiteral("駅前"));
    EXPECT_EQ(strip.SurfaceImage(), prefixed.SurfaceImage());
    strip.SetChimei(QStringLiteral("本町"));
    EXPECT_TRUE(strip.Turns().isEmpty());
}

} // namespace
