#pragma once

#include "core/controls/DegitValue.h"

#include <QSize>
#include <QString>
#include <cstdint>

// The digit cell's rules that need no window: what its properties accept and how
// its value becomes the text on the face.
namespace DigitRules {

// Assignment rules of the cell's properties.
int16_t RuleKeta(int16_t keta);                       // outside 1..15 -> 4
int16_t RuleFillZero(int16_t fillZero, int16_t keta); // above keta -> keta
int16_t RuleZeroMode(int16_t zeroMode);               // 4 or more -> 0 (negative stays)
int16_t RuleShift(int16_t shift, int16_t keta);       // above keta - 1 -> keta - 1, then below 0 -> 0
int16_t RuleDegitSize(int16_t degitSize);             // anything but 1, 2, 3 -> 0

// What zero, the marker -1 and the empty text become under the zero mode (0..3);
// a negative mode changes nothing.
DegitValue ApplyZeroMode(const DegitValue& value, int16_t zeroMode);
// A number (or a text reading as one) as a whole number of at least `fillZero`
// digits; 0 or a negative count leaves the value as it is.
DegitValue ApplyFillZero(const DegitValue& value, int16_t fillZero);
// `shift` blanks after the text (none for 0 or less).
QString ApplyShift(const QString& text, int16_t shift);
// The last `keta` characters (all when shorter, none for 0 or less).
QString LastKeta(const QString& text, int16_t keta);

// The four rules in order: the text the face shows.
QString DisplayText(const DegitValue& value, int16_t zeroMode, int16_t fillZero, int16_t shift, int16_t keta);

// Cell measures by DegitSize, in twips, with the point size of the digit face.
struct SizeTwips {
    int digitWidth;
    int height;
    int fontPoints;
};
SizeTwips SizeOf(int16_t degitSize); // any size but 1, 2, 3 reads as 0
// One digit position in pixels (13 x 20 at size 0).
QSize PositionPx(int16_t degitSize);
// The cell for `keta` positions, in pixels.
QSize CellPx(int16_t degitSize, int16_t keta);

// 0, 1 or 2 for the faces "Kz_DegitA", "Kz_DegitB", "Kz_DegitC".
int FaceIndex(int16_t degitStyle);

} // namespace DigitRules
