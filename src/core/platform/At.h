#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace platform {

// The windows' control and option arrays keep the design's int indexes: one checked
// conversion for all of them.
template <typename T, std::size_t N> constexpr T& At(std::array<T, N>& a, int i) {
    assert(i >= 0 && static_cast<std::size_t>(i) < N);
    return a[static_cast<std::size_t>(i)];
}
template <typename T, std::size_t N> constexpr const T& At(const std::array<T, N>& a, int i) {
    assert(i >= 0 && static_cast<std::size_t>(i) < N);
    return a[static_cast<std::size_t>(i)];
}

} // namespace platform
