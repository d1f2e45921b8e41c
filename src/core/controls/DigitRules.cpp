/*
 * Turns a cell's value and settings into the text on its face, and its size code into twips and
 * pixels. The functions keep no state, so the caller holds the settings. The limits for fill and
 * shift depend on keta, so keta has to be settled before them.
 */
#include "core/controls/DigitRules.h"

#include "core/platform/Twips.h"

namespace DigitRules {

int16_t RuleKeta(int16_t keta) {
    return keta <= 0 || keta >= 16 ? int16_t{4} : keta;
}

int16_t RuleFillZero(int16_t fillZero, int16_t keta) {
    return fillZero > keta ? keta : fillZero;
}

int16_t RuleZeroMode(int16_t zeroMode) {
    return zeroMode >= 4 ? int16_t{0} : zeroMode;
}

// The upper limit comes first, so a keta of 0 gives -1, which is then lifted to 0. With keta 4 a
// shift of 9 becomes 3.
int16_t RuleShift(int16_t shift, int16_t keta) {
    if (shift > keta - 1) shift = static_cast<int16_t>(keta - 1);
    return shift < 0 ? int16_t{0} : shift;
}

int16_t RuleDegitSize(int16_t degitSize) {
    return degitSize == 1 || degitSize == 2 || degitSize == 3 ? degitSize : int16_t{0};
}

DegitValue ApplyZeroMode(const DegitValue& value, int16_t zeroMode) {
    const bool minusOne = value.NumericEquals(-1);
    const bool zero = value.NumericEquals(0);
    const bool empty = value.isEmptyText();
    switch (zeroMode) {
    case 0:
        return zero ? DegitValue(QString()) : value;
    case 1:
        return zero || empty ? DegitValue(0) : value;
    case 2:
        // Returning here keeps the marker apart from a real zero: -1 shows as 0, while 0 itself
        // goes blank below.
        if (minusOne) return DegitValue(0);
        return zero ? DegitValue(QString()) : value;
    case 3:
        return minusOne || zero || empty ? DegitValue(0) : value;
    default:
        return value;
    }
}

DegitValue ApplyFillZero(const DegitValue& value, int16_t fillZero) {
    // A negative count pads nothing; leaving the value untouched keeps a text such
    // as "00123" exactly as written.
    if (fillZero <= 0 || !value.ReadsAsNumber()) return value;
    return value.ZeroFilled(fillZero);
}

QString ApplyShift(const QString& text, int16_t shift) {
    return shift >= 1 ? text + QString(shift, u' ') : text;
}

// Cuts from the left, so a minus sign is lost first: -12345 in 4 positions leaves 2345.
QString LastKeta(const QString& text, int16_t keta) {
    if (keta <= 0) return QString();
    return text.size() <= keta ? text : text.right(keta);
}

QString DisplayText(const DegitValue& value, int16_t zeroMode, int16_t fillZero, int16_t shift,
                    int16_t keta) {
    DegitValue copy = ApplyZeroMode(value, zeroMode);
    // Padding follows the zero mode, so a zero blanked there is not padded back into 000.
    copy = ApplyFillZero(copy, fillZero);
    return LastKeta(ApplyShift(copy.ToText(), shift), keta);
}

SizeTwips SizeOf(int16_t degitSize) {
    switch (degitSize) {
    case 1:
        return {255, 390, 24};
    case 2:
        return {285, 435, 27};
    case 3:
        return {165, 225, 14};
    default:
        return {195, 300, 18};
    }
}

QSize PositionPx(int16_t degitSize) {
    const SizeTwips s = SizeOf(degitSize);
    return QSize(platform::Px(s.digitWidth), platform::Px(s.height));
}

QSize CellPx(int16_t degitSize, int16_t keta) {
    const SizeTwips s = SizeOf(degitSize);
    return QSize(platform::Px(s.digitWidth * keta), platform::Px(s.height));
}

// Stays within 0..2 for any input, as DigitPainter indexes its three styles with it.
int FaceIndex(int16_t degitStyle) {
    return degitStyle == 1 ? 1 : degitStyle == 2 ? 2 : 0;
}

} // namespace DigitRules
