// A child's fare from the adult one: half, rounded as the operator rounds it.
#include "core/stepping/ChildFare.h"

#include <gtest/gtest.h>

namespace {

using ChildFare::Rounding;

TEST(ChildFare, HalfTheAdultFareRoundedToTheUnit) {
    struct Case {
        int32_t adult;
        Rounding rounding;
        int unit;
        int32_t child;
    } cases[] = {
        // Half ends in 5 yen: up and nearest take the next ten, down the one below.
        {210, Rounding::Up, 10, 110},
        {210, Rounding::Nearest, 10, 110},
        {210, Rounding::Down, 10, 100},
        // Half is whole tens: every rounding leaves it.
        {220, Rounding::Up, 10, 110},
        {220, Rounding::Nearest, 10, 110},
        {220, Rounding::Down, 10, 110},
        // Half ends in 2 and 8 yen: nearest goes each way.
        {230, Rounding::Nearest, 10, 120},
        {250, Rounding::Nearest, 10, 130},
        {164, Rounding::Nearest, 10, 80},
        {176, Rounding::Nearest, 10, 90},
        // IC fares to the yen: half of an odd fare is half a yen.
        {205, Rounding::Up, 1, 103},
        {205, Rounding::Nearest, 1, 103},
        {205, Rounding::Down, 1, 102},
        {206, Rounding::Down, 1, 103},
        // Five-yen units.
        {206, Rounding::Up, 5, 105},
        {206, Rounding::Down, 5, 100},
        {214, Rounding::Nearest, 5, 105},
        {216, Rounding::Nearest, 5, 110},
        // The smallest fares and the largest a cell shows.
        {10, Rounding::Up, 10, 10},
        {10, Rounding::Down, 10, 0},
        {1, Rounding::Up, 1, 1},
        {9999, Rounding::Up, 10, 5000},
        {9999, Rounding::Down, 1, 4999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChildFare::Of(c.adult, {c.rounding, c.unit}), c.child)
            << c.adult << " rounding " << static_cast<int>(c.rounding) << " to " << c.unit;
}

TEST(ChildFare, AMinusSignAndNoFareStayAndAnUnknownUnitGivesNothing) {
    for (Rounding r : {Rounding::Up, Rounding::Nearest, Rounding::Down}) {
        EXPECT_EQ(ChildFare::Of(-1, {r, 10}), -1);
        EXPECT_EQ(ChildFare::Of(0, {r, 10}), 0);
    }
    for (int unit : {0, 2, 50, -10})
        EXPECT_EQ(ChildFare::Of(210, {Rounding::Up, unit}), std::nullopt) << unit;
}

} // namespace
