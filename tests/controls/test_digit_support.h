/*
 * Reads a drawn digit back as one of three states, so a test need not demand an exact colour.
 * Classify samples one pixel and takes the face colour with the smallest Distance.
 */
#pragma once

#include "core/controls/DigitPainter.h"
#include "core/platform/Color.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <cmath>

namespace digittest {

enum class Lit { Digit, Base, Back };

inline int Distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Which of the three face colours the pixel under a logical point is nearest to.
inline Lit Classify(const QImage& image, QPointF logical, uint32_t digit, uint32_t base, uint32_t back) {
    const qreal dpr = image.devicePixelRatio();
    // At a pixel ratio of 2 the logical point (10.5, 4) reads pixel (21, 8).
    const QColor c = image.pixelColor(int(std::floor(logical.x() * dpr)), int(std::floor(logical.y() * dpr)));
    const int d = Distance(c, platform::FromBgr(digit)), b = Distance(c, platform::FromBgr(base)),
              k = Distance(c, platform::FromBgr(back));
    // A tie goes to the digit first, then to the base.
    if (d <= b && d <= k) return Lit::Digit;
    return b <= k ? Lit::Base : Lit::Back;
}

inline const char* Name(Lit l) {
    return l == Lit::Digit ? "lit" : l == Lit::Base ? "unlit" : "background";
}

} // namespace digittest
