// The goalkeeper's angle from one point to another.
#include "cmn/src/ai/goalie/goalie.h"

#include <gtest/gtest.h>

namespace {

TEST(GoalieMath, AngleInXAndZWithZeroForOnePoint) {
    const struct {
        int32_t to[3];
        int32_t angle;
    } cases[] = {
        {{100, 0, 100}, 0},     // the same point
        {{100, 50, 300}, 0},    // along +z (height does not count)
        {{300, 0, 100}, 256},   // along +x
        {{100, 0, -100}, 512},  // along -z
        {{-100, 0, 100}, -256}, // along -x
    };
    const int32_t from[3] = {100, 0, 100};
    for (const auto &c : cases) EXPECT_EQ(GOALIEMATH_getAngle(from, c.to), c.angle) << c.to[0] << "," << c.to[2];
}

}  // namespace
