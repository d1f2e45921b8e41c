#pragma once

#include <QString>
#include <array>
#include <optional>

// The numbering of the fifty ticket-number labels above the fare cells.
namespace SeirikenNumbers {

struct Plan {
    bool label1DigitFont = false;       // label 1 in the labels' digit face, else "ＭＳ Ｐゴシック"
    std::optional<QString> label1Fixed; // label 1's fixed text, when it has one
    // Texts for labels 1 to 50 (index 0 unused); empty optional = label left as it was.
    std::array<std::optional<QString>, 51> texts;
};

// What the numbering routine writes for a style (0 to 11) and the leading-zero switch.
Plan PlanFor(int style, int zeroFill);

// n in decimal (two digits at least when zeroFill), in full-width digits: 12 -> "１２".
QString FullWidthNumber(int n, bool zeroFill);

} // namespace SeirikenNumbers
