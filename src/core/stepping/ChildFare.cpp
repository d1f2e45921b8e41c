#include "core/stepping/ChildFare.h"

namespace ChildFare {

std::optional<int32_t> Of(int32_t adult, const Rule& rule) {
    if (rule.unit != 1 && rule.unit != 5 && rule.unit != 10) return std::nullopt;
    if (adult <= 0) return adult; // a minus sign or no fare shows as the adult cell does
    // In half yen, so that half an odd fare stays exact: adult half-yen units make half
    // the fare, and a unit of u yen is 2u of them.
    const int64_t halves = adult, step = 2 * static_cast<int64_t>(rule.unit);
    int64_t units = 0;
    switch (rule.rounding) {
    case Rounding::Up:
        units = (halves + step - 1) / step;
        break;
    case Rounding::Nearest: // a fraction of exactly half a unit goes up
        units = (halves + step / 2) / step;
        break;
    case Rounding::Down:
        units = halves / step;
        break;
    }
    return static_cast<int32_t>(units * rule.unit);
}

} // namespace ChildFare
