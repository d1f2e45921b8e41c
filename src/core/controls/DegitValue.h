#pragma once

#include <QString>
#include <QVariant>
#include <concepts>
#include <cstdint>
#include <variant>

// The value of a digit cell: a whole number, a real number or a text. A text
// that reads as a number counts as that number wherever the display rules
// compare with a number or pad with zeros; otherwise it is drawn as it is.
class DegitValue {
public:
    enum class Kind { Whole, Real, Text };

    DegitValue() : v_(int64_t{0}) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) DegitValue(T n) : v_(static_cast<int64_t>(n)) {}
    DegitValue(double d) : v_(d) {}
    DegitValue(const QString& s) : v_(s) {}
    DegitValue(const char* s) : v_(QString::fromUtf8(s)) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isWhole() const { return kind() == Kind::Whole; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isText() const { return kind() == Kind::Text; }
    bool isEmptyText() const { return isText() && std::get<QString>(v_).isEmpty(); }

    int64_t whole() const { return isWhole() ? std::get<int64_t>(v_) : 0; }
    double real() const { return isReal() ? std::get<double>(v_) : 0.0; }

    // The text of the value: numbers in plain decimal form (-5, 120, 2.5), a text as it is.
    QString ToText() const;

    // A number, or a text that reads as one: optional blanks, an optional sign,
    // digits with an optional fraction (12, -3, 2.50, .5, 7.), optional blanks.
    bool ReadsAsNumber() const;

    // Numeric comparison; a text that does not read as a number equals no number.
    bool NumericEquals(int64_t n) const;

    // The value as a whole number of at least `digits` digits, filled with leading
    // zeros after the sign; a fraction is rounded half away from zero. Values that do
    // not read as numbers (and non-finite reals) come back unchanged.
    DegitValue ZeroFilled(int digits) const;

    // Same kind and same content (the whole number 0 differs from the text "0").
    bool operator==(const DegitValue& other) const = default;

    QVariant ToVariant() const;
    static DegitValue FromVariant(const QVariant& v);

private:
    std::variant<int64_t, double, QString> v_;
};
