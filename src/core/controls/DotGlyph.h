#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

// Rules of the dot-matrix glyphs: which face draws a character, the vertical
// forms drawn lying down, and the geometry of the dots.
namespace DotGlyph {

constexpr int BoxSize = 18;  // glyph box, pixels
constexpr int DotPitch = 3;  // surface pixels from one dot to the next
constexpr int DotSize = 2;   // a dot is DotSize x DotSize surface pixels
constexpr int CellSize = 54; // BoxSize * DotPitch

inline const QString& GothicFamily() {
    static const QString f = QStringLiteral("ＭＳ ゴシック");
    return f;
}
inline const QString& MinchoFamily() {
    static const QString f = QStringLiteral("ＭＳ 明朝");
    return f;
}

// Code page 932 code of the first character as a signed 16-bit number: a
// double-byte character is lead * 256 + trail - 65536, a single byte 0..255.
// Empty text gives 0.
int16_t CharCode(const QString& text);

// Double-byte codes from 0x889F (the first level-1 kanji) up, and every single byte.
inline bool IsKanjiSide(int16_t code) {
    return code >= -30561;
}
// "０" (0x824F) to "ｚ" (0x829A).
inline bool IsFullWidthAlnum(int16_t code) {
    return code >= -32177 && code <= -32102;
}

// "丨", "｜", "↓" and "↑" are drawn as their horizontal forms; any other text unchanged.
QString HorizontalForm(const QString& text);

// Family of a name's character under the strip's FontMode.
QString FamilyFor(int16_t fontMode, int16_t code);

// Family of a prefix character (0 for "次", 1 for "は") under TsugiwaFontMode;
// empty for a mode outside 0..3, which keeps the box's current family.
std::optional<QString> TsugiwaFamily(int16_t tsugiwaFontMode, int character);

// Pixel height of a font of `points` at the fixed 96 dots per inch of the glyph
// box, rounded as the system rounds it (14.25 and 14 points both give 19).
int PointsToPixels(double points);

} // namespace DotGlyph
