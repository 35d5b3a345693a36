// The computer slider's aim: the tacklee's next steps in his own third, the
// ball's path elsewhere.
#include "cmn/src/ai/ptask/defend/slideaim.h"

#include <gtest/gtest.h>

#include "cmn/src/mathematics/planar.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Checks which point the computer's slide is aimed at: one ahead of the tacklee or one ahead of
// the ball, depending on the slider's third and on how wide both men stand. Each case places the
// men and the ball, works out the expected point by hand and turns it into an angle of 0 to 1023
// with angleTo, which the aim must equal exactly.
class SlideAim : public MatchFixture {
protected:
    static int32_t angleTo(const PLAYER *from, int32_t x, int32_t z) {
        const int32_t at[3] = {x, 0, z};
        DISTANGLE rec{};
        return GetRoughDistAngle(from->actor->pos, at, &rec) & 0x3FF;
    }
};

TEST_F(SlideAim, TackleeStepsInTheOwnThirdElseTheBallsPath) {
    // Side 0 defends -z; its third line is Field.thirdLineZ[0].
    const int32_t deep = Field.thirdLineZ[0] - 300, upfield = Field.thirdLineZ[0] + 300;
    struct Case {
        const char *why;
        int32_t sliderX, sliderZ, tackleeX, aimsAtTacklee;
    };
    // Against a carrier at 1200 the slider has to stand at least 20 wider: 1220 passes and 1219
    // does not. The passing slider is at -1220, so width is compared without its sign.
    const Case cases[] = {
        {"own third, carrier central", 0, deep, 500, 1},
        {"own third, carrier wide and further out", 0, deep, 1200, 0},
        {"own third, carrier wide but slider 20 wider", -1220, deep, 1200, 1},
        {"own third, carrier wide, slider 19 short", 1219, deep, 1200, 0},
        {"upfield", 0, upfield, 500, 0},
    };
    PLAYER *slider = player(0, 5), *tacklee = player(1, 9);
    // The odd 100 is a fraction that must be dropped toward zero: the z speed below counts as -2,
    // where a plain shift would give -3.
    Ball.vel[0] = 3 * 65536 + 100;  // whole units 3, -2
    Ball.vel[2] = -2 * 65536 - 100;
    for (const Case &c : cases) {
        place(slider, c.sliderX, c.sliderZ);
        place(tacklee, c.tackleeX, c.sliderZ + 400);
        tacklee->actor->velX = 5 * 65536 + 7;  // whole units 5, 2
        tacklee->actor->velZ = 2 * 65536;
        ballAt(c.tackleeX - 300, c.sliderZ + 200);
        // The tacklee is led by 8 ticks, 5 * 8 = 40 and 2 * 8 = 16, and the ball by 10, 3 * 10 =
        // 30 and -2 * 10 = -20.
        const int32_t want = c.aimsAtTacklee ? angleTo(slider, c.tackleeX + 40, c.sliderZ + 400 + 16)
                                             : angleTo(slider, c.tackleeX - 300 + 30, c.sliderZ + 200 - 20);
        EXPECT_EQ(TACKLE_computerSlideAim(slider, tacklee), want) << c.why;
    }
    place(slider, 0, 0, 300);
    // Without a tacklee the slider keeps his own facing.
    EXPECT_EQ(TACKLE_computerSlideAim(slider, nullptr), 300);
}

}  // namespace
