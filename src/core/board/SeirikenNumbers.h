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
// The same for page `page` (0-based) of a route of `tickets` ticket numbers that turns
// through pages of fifty: page 0 is the plan above; on a later page label k stands for
// place 50 × page + k, numbered as the style numbers places, label 1 a number in the digit
// face like the others, and places past the route's tickets empty.
Plan PlanFor(int style, int zeroFill, int page, int tickets);

// n in decimal (two digits at least when zeroFill), in full-width digits: 12 -> "１２".
QString FullWidthNumber(int n, bool zeroFill);

} // namespace SeirikenNumbers
