/*
 * Converts text and doubles to numbers. Val reads the number at the start of a text and gives 0
 * where it finds none, while CInt and CLng round to whole numbers and throw an Overflow error for
 * NaN or a result out of range.
 */
#include "core/platform/Numeric.h"

#include "core/platform/RuntimeError.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace platform {

double Val(const QString& text) {
    QByteArray s;
    s.reserve(text.size());
    for (QChar c : text) {
        // Blanks are dropped wherever they stand, so "1 234" reads as 1234; the first character
        // beyond ASCII ends the text.
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') continue;
        if (c.unicode() > 0x7F) break;
        s.append(static_cast<char>(c.unicode()));
    }
    qsizetype i = 0;
    const qsizetype n = s.size();
    QByteArray num;
    if (i < n && (s[i] == '+' || s[i] == '-')) num.append(s[i++]);
    bool digits = false;
    while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
        num.append(s[i++]), digits = true;
    if (i < n && s[i] == '.') {
        num.append(s[i++]);
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
            num.append(s[i++]), digits = true;
    }
    if (!digits) return 0.0;
    // D marks an exponent as E does and is passed on as "e": "1.5D2" gives 150. Without digits
    // after it the exponent is ignored, so "12e" gives 12.
    if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        qsizetype j = i + 1;
        QByteArray exp("e");
        if (j < n && (s[j] == '+' || s[j] == '-')) exp.append(s[j++]);
        bool expDigits = false;
        while (j < n && std::isdigit(static_cast<unsigned char>(s[j])))
            exp.append(s[j++]), expDigits = true;
        if (expDigits) num.append(exp);
    }
    bool ok = false;
    double v = num.toDouble(&ok);
    return ok ? v : 0.0;
}

int16_t CInt(double value) {
    if (std::isnan(value)) throw RuntimeError(RuntimeError::Overflow);
    double r = std::nearbyint(value); // default rounding mode: halves to even
    // The range is checked after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768
    // and throws.
    if (r < -32768.0 || r > 32767.0) throw RuntimeError(RuntimeError::Overflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double value) {
    if (std::isnan(value)) throw RuntimeError(RuntimeError::Overflow);
    double r = std::nearbyint(value);
    if (r < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        r > static_cast<double>(std::numeric_limits<int32_t>::max()))
        throw RuntimeError(RuntimeError::Overflow);
    return static_cast<int32_t>(r);
}

} // namespace platform
