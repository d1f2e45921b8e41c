#pragma once

#include <QRect>
#include <climits>
#include <cstdint>

namespace platform {

// 15 twips per pixel at the standard 96 dots per inch.
constexpr int TwipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero. Every int converts, the ends of
// the range included (a stored position is whatever the file holds).
constexpr int Px(int twips) {
    const int64_t t = twips;
    const int64_t half = TwipsPerPixel / 2;
    return static_cast<int>(t >= 0 ? (t + half) / TwipsPerPixel : -((-t + half) / TwipsPerPixel));
}

// Pixels to whole twips, held at the ends of the 32-bit range rather than wrapping.
constexpr int32_t Twips(int64_t px) {
    const int64_t t = px * TwipsPerPixel;
    return static_cast<int32_t>(t > INT32_MAX ? INT32_MAX : t < INT32_MIN ? INT32_MIN : t);
}

inline QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

} // namespace platform
