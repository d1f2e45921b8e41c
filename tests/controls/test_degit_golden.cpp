#include "core/platform/OsVersion.h"
#include "support/TestSupport.h"
#include "ui/controls/Kz_Degit.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// Goldens are drawn as on today's systems (bold, no extra spacing), at 1x.
QImage Face(int16_t style, int16_t size, const DegitValue& value) {
    auto previous = std::exchange(testsupport::Stub().osVersion, [] { return platform::OsVersion{2, 10}; });
    Kz_Degit cell{testsupport::Stub()};
    testsupport::Stub().osVersion = previous;
    cell.setDegitStyle(style);
    cell.setDegitSize(size);
    cell.setValue(value);
    EXPECT_EQ(cell.FaceImage().devicePixelRatio(), 1.0);
    return cell.FaceImage();
}

TEST(Kz_DegitGolden, EachStyle) {
    for (int16_t style = 0; style < 3; ++style)
        EXPECT_TRUE(
            testsupport::MatchesGolden(Face(style, 0, 120), QStringLiteral("degit_style%1_120").arg(style)));
}

TEST(Kz_DegitGolden, EachSize) {
    for (int16_t size = 0; size < 4; ++size)
        EXPECT_TRUE(
            testsupport::MatchesGolden(Face(0, size, -1), QStringLiteral("degit_size%1_minus1").arg(size)));
}

} // namespace
