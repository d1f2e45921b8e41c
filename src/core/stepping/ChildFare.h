#pragma once

#include <cstdint>
#include <optional>

// A child's fare from the adult one, as operators set it: half the adult fare, its fraction
// rounded up, to the nearest or down to a unit of 1, 5 or 10 yen ("5円の端数は10円に切り上げ"
// is half, up, to 10). A cell's -1 (a minus sign) and 0 (no fare) stay as they are.
namespace ChildFare {

enum class Rounding { Up, Nearest, Down };

struct Rule {
    Rounding rounding = Rounding::Up;
    int unit = 10; // yen: 1, 5 or 10
    bool operator==(const Rule&) const = default;
};

// The child's fare for `adult` under `rule`; a unit that is not 1, 5 or 10 gives nothing.
std::optional<int32_t> Of(int32_t adult, const Rule& rule);

} // namespace ChildFare
