/*
 * Works out what a numbering style puts on the labels and returns it as a plan, without touching
 * any label itself.
 */
#include "board/SeirikenNumbers.h"

namespace SeirikenNumbers {

QString FullWidthNumber(int n, bool zeroFill) {
    QString ascii = zeroFill ? QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')) : QString::number(n);
    for (QChar& c : ascii)
        if (c >= u'0' && c <= u'9') c = QChar(u'０' + (c.unicode() - u'0'));
    return ascii;
}

Plan PlanFor(int style, int zeroFill) {
    Plan plan;
    QString fixed;
    switch (style) {
    case 2:
    case 3:
        fixed = QStringLiteral("な し");
        break;
    case 4:
    case 5:
        fixed = QStringLiteral("無 券");
        break;
    case 6:
    case 7:
        fixed = QStringLiteral("券なし");
        break;
    case 8:
    case 9:
        fixed = QStringLiteral("券無し");
        break;
    default:
        break; // 10, 11 and any other style: the empty text
    }
    if (style < 2) {
        plan.label1DigitFont = true;
    } else {
        plan.label1DigitFont = false;
        plan.label1Fixed = fixed;
    }
    // A style outside 0 to 11 still returns its label 1 settings, but leaves the text of each
    // label alone.
    if (style < 0 || style > 11) return plan;

    const bool zero = zeroFill != 0;
    const int first = style < 2 ? 1 : 2;
    // Offset 0 numbers a label by its own position, offset 1 by one less: label 2 shows 2 in style
    // 3, but 1 in style 2.
    const int offset = (style == 0 || (style >= 3 && style % 2 == 1)) ? 0 : 1;
    for (int k = first; k <= 50; ++k)
        plan.texts[static_cast<size_t>(k)] = FullWidthNumber(k - offset, zero);
    return plan;
}

} // namespace SeirikenNumbers
