#include "core/board/SeirikenNumbers.h"

namespace SeirikenNumbers {

namespace {
// How far below its place a style numbers a label: styles 0 and the odd ones from 3 number
// a label by its place, the others one less.
int NumberOffset(int style) {
    return (style == 0 || (style >= 3 && style % 2 == 1)) ? 0 : 1;
}
} // namespace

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
    if (style < 0 || style > 11) return plan;

    const bool zero = zeroFill != 0;
    const int first = style < 2 ? 1 : 2;
    const int offset = NumberOffset(style);
    for (int k = first; k <= 50; ++k)
        plan.texts[static_cast<size_t>(k)] = FullWidthNumber(k - offset, zero);
    return plan;
}

Plan PlanFor(int style, int zeroFill, int page, int tickets) {
    // A style that numbers nothing turns nothing.
    if (page <= 0 || style < 0 || style > 11) return PlanFor(style, zeroFill);
    Plan plan;
    plan.label1DigitFont = true;
    const bool zero = zeroFill != 0;
    const int offset = NumberOffset(style);
    for (int k = 1; k <= 50; ++k) {
        const int place = 50 * page + k;
        plan.texts[static_cast<size_t>(k)] = place <= tickets ? FullWidthNumber(place - offset, zero) : QString();
    }
    return plan;
}

} // namespace SeirikenNumbers
