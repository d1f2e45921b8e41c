#pragma once

#include <QRect>

namespace platform {

// 15 twips per pixel at the standard 96 dots per inch.
constexpr int TwipsPerPixel = 15;
// Rounded to the nearest pixel, halves away from zero.
constexpr int Px(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}
inline QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

} // namespace platform
