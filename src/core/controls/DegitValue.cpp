/*
 * Converts a value held as an integer, a double or a text to display text, zero-filled text and
 * QVariant, and compares it with an integer. Each of these branches on the kind held. Text is read
 * through ParseDecimal, which works on digit strings, so long numbers neither overflow nor round;
 * text that is not a number comes back unchanged from ZeroFilled and equals no integer.
 */
#include "core/controls/DegitValue.h"

#include <cmath>
#include <optional>

namespace {

// A decimal number read from a text, kept as digit strings so any length is exact.
struct Decimal {
    bool negative = false;
    QString whole; // without leading zeros; empty for zero
    QString fraction;
};

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == QChar(0x3000);
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Takes blanks around the number, one sign, and digits on at least one side of the point: "5." and
// ".5" pass; ".", "1e3" and "1 2" do not. " -007.50" gives negative, whole "7" and fraction "5".
std::optional<Decimal> ParseDecimal(const QString& text) {
    qsizetype i = 0, n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    while (n > i && IsBlank(text[n - 1]))
        --n;
    Decimal d;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) d.negative = text[i++] == u'-';
    qsizetype digits = 0;
    while (i < n && IsDigit(text[i])) {
        if (!d.whole.isEmpty() || text[i] != u'0') d.whole.append(text[i]);
        ++i, ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && IsDigit(text[i]))
            d.fraction.append(text[i++]), ++digits;
    }
    if (digits == 0 || i != n) return std::nullopt;
    // With trailing zeros gone, an empty fraction means a whole number, which IsZero and
    // NumericEquals rely on.
    while (!d.fraction.isEmpty() && d.fraction.back() == u'0')
        d.fraction.chop(1);
    return d;
}

bool IsZero(const Decimal& d) {
    return d.whole.isEmpty() && d.fraction.isEmpty();
}

// "999" -> "1000"
QString Increment(QString digits) {
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    // Reached when every digit was 9, or when there were none: the empty whole of "0.5" becomes
    // "1".
    return QStringLiteral("1") + digits;
}

QString PadWhole(bool negative, QString whole, int digits) {
    // The sign is not counted, so -5 filled to 3 digits becomes "-005"; a longer number is never
    // cut.
    if (whole.size() < digits) whole.prepend(QString(digits - whole.size(), u'0'));
    if (whole.isEmpty()) whole = QStringLiteral("0");
    return negative ? QStringLiteral("-") + whole : whole;
}

} // namespace

QString DegitValue::ToText() const {
    switch (kind()) {
    case Kind::Whole:
        return QString::number(std::get<int64_t>(v_));
    case Kind::Real: {
        const double d = std::get<double>(v_);
        if (d == 0.0) return QStringLiteral("0"); // also -0
        // 15 significant digits, the exponent form only for very large or small magnitudes.
        return QString::number(d, 'g', 15).toUpper();
    }
    case Kind::Text:
        break;
    }
    return std::get<QString>(v_);
}

bool DegitValue::ReadsAsNumber() const {
    if (isText()) return ParseDecimal(std::get<QString>(v_)).has_value();
    return !isReal() || std::isfinite(std::get<double>(v_));
}

bool DegitValue::NumericEquals(int64_t n) const {
    switch (kind()) {
    case Kind::Whole:
        return std::get<int64_t>(v_) == n;
    case Kind::Real:
        return std::get<double>(v_) == static_cast<double>(n);
    case Kind::Text:
        break;
    }
    const auto d = ParseDecimal(std::get<QString>(v_));
    if (!d || !d->fraction.isEmpty()) return false;
    // Zero is settled before signs are compared, so the text "-0" equals 0.
    if (IsZero(*d)) return n == 0;
    // Adding 1 before negating keeps the lowest int64_t from overflowing: its magnitude, 2^63,
    // fits only the unsigned type.
    return d->negative == (n < 0) &&
           d->whole == QString::number(n < 0 ? -(n + 1) + uint64_t{1} : uint64_t(n));
}

DegitValue DegitValue::ZeroFilled(int digits) const {
    switch (kind()) {
    case Kind::Whole: {
        const int64_t n = std::get<int64_t>(v_);
        const uint64_t magnitude = n < 0 ? uint64_t(-(n + 1)) + 1 : uint64_t(n);
        return PadWhole(n < 0, n == 0 ? QString() : QString::number(magnitude), digits);
    }
    case Kind::Real: {
        const double d = std::get<double>(v_);
        if (!std::isfinite(d)) return *this;
        const double r = std::round(d); // halves away from zero
        // The 'f' format writes out every digit, where an exponent would spoil the padding.
        QString whole = r == 0.0 ? QString() : QString::number(std::fabs(r), 'f', 0);
        return PadWhole(r < 0.0, whole, digits);
    }
    case Kind::Text:
        break;
    }
    auto d = ParseDecimal(std::get<QString>(v_));
    if (!d) return *this;
    // The first fraction digit decides, halves going away from zero: "-2.5" at 4 digits gives
    // "-0003", while "-0.4" gives "0000" without a sign.
    if (!d->fraction.isEmpty() && d->fraction[0] >= u'5') d->whole = Increment(d->whole);
    return PadWhole(d->negative && !d->whole.isEmpty(), d->whole, digits);
}

QVariant DegitValue::ToVariant() const {
    switch (kind()) {
    case Kind::Whole:
        return QVariant(qlonglong(std::get<int64_t>(v_)));
    case Kind::Real:
        return QVariant(std::get<double>(v_));
    case Kind::Text:
        break;
    }
    return QVariant(std::get<QString>(v_));
}

DegitValue DegitValue::FromVariant(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return DegitValue();
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return DegitValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return DegitValue(v.toDouble());
    default:
        // Text stays text even when it reads as a number, so the leading zeros of "007" survive.
        return DegitValue(v.toString());
    }
}
