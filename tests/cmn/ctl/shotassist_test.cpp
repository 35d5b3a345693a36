// The human's shot assistance on placed shooters and keepers, with the
// expected directions worked in the comments; a lob or pass played in the
// shot's place is read back from the shooter's kick request.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ctl/assist.h"
#include "core/intmath.h"
#include "tests/cmn/ai/pad/padfixture.h"

namespace {

class ShotAssist : public PadFixture {
protected:
    PLAYER *keeper1 = player(1, 0);

    void SetUp() override {
        PadFixture::SetUp();
        frame(AIPADKIND_ANALOG, {});
        // Cones of 10 and 20 degrees: 28 and 57 units.
        VAR_setInt("SHOT_ASSISTED_ANGLE", 10);
        VAR_setInt("SHOT_NEARMISS_ANGLE", 20);
        for (const auto &[key, value] :
             {std::pair{"MIN_USER_PASS_DIST", 20.0f}, {"MAX_USER_PASS_DIST", 70.0f}, {"MIN_USER_PASS_TIME", 20.0f},
              {"MAX_USER_PASS_TIME", 30.0f}, {"MIN_USER_LOB_DIST", 30.0f}, {"MAX_USER_LOB_DIST", 60.0f},
              {"MIN_USER_LOB_HEIGHT", 6.0f}, {"MAX_USER_LOB_HEIGHT", 10.0f}})
            VAR_setFloat(key, value);
        Ball.possessor = human;
        human->task = TASK_DRIBBLE;
    }

    // The kind of the pending kick request (0 none), taken off the shooter.
    int32_t played() {
        KICKREQUEST *k = DRIBBLE_kickRequest(human);
        if (!k->kickPending) return 0;
        k->kickPending = 0;
        return k->kickTargeted ? k->target.kind : k->direction.kind;
    }
};

// Side 0 attacks the goal line z = 2760.  From (0, 1760) the aim points
// (x = +-168) lie at +-27, so the mouth's middle C is 0 and its half-span H
// 27; the post itself (x = 192) is at 31.  The keeper at (60, 2760) is
// seen at 10.
TEST_F(ShotAssist, AimsMapOntoTheMouth) {
    ASSERT_EQ(intatan(168, 1000), 27);
    ASSERT_EQ(intatan(60, 1000), 10);
    const struct {
        const char *what;
        int32_t x, z, keeperX, aim, facing;
        float f;
        int32_t expected;
    } cases[] = {
        // T = 0; away from the keeper by m = |0 - 10| = 10: -trunc(10 x 0.64).
        {"the middle", 0, 1760, 60, 0, 0, 0.8f, -6},
        // As above, -10 at f 1; from 867 (8/10 of the rough 1084) the full
        // power pushes e = -10 out to -trunc(1.5 x 27) = -40, past the post.
        {"full power from 30 yards", 0, 1760, 60, 0, 0, 1.0f, -40},
        // |off| 3 <= H/6 = 4: T = 2 x 3 = 6; d = -4, m 4: 6 - trunc(2.56).
        {"near the middle doubles", 0, 1760, 60, 3, 0, 0.8f, 4},
        // H/6 < 10 <= H: 27/3 + (6 x 6)/15 = 11; m 1 raised to trunc(0.6 x 6) = 3:
        // 11 + trunc(1.92).
        {"toward a post", 0, 1760, 60, 10, 0, 0.8f, 12},
        // Beyond both cones, the stick turned away from the facing: 18 +
        // ((256 x 27)/28)/3 = 100; m 90 held to trunc(1.5 x 27 x 0.6) = 24:
        // 100 + trunc(15.36).
        {"turned away stays a shot", 0, 1760, 60, 256, 0, 0.8f, 115},
        // From 500 (H 53, C 0) the keeper at (5, 2760) is seen at 2: m 2 is
        // raised to H/5 = 10: -trunc(10 x 0.25).
        {"close in, m at least H/5", 0, 2260, 5, 0, 0, 0.5f, -2},
        // The keeper at (-168, 2760), seen at -53: m 53 held to H/3 = 17.  At
        // f 1 the rough 584 x 8/10 = 467 is too close for the push.
        {"close in, m at most H/3", 0, 2260, -168, 0, 0, 1.0f, 17},
        // D 1400, f 0.3 stays a shot: H 20, the keeper at 7, m 7: trunc(-0.63).
        {"weak from 1400", 0, 1360, 60, 0, 0, 0.3f, 0},
    };
    for (const auto &c : cases) {
        place(human, c.x, c.z, c.facing);
        place(keeper1, c.keeperX, 2760);
        EXPECT_EQ(calcAngleAssistanceMirvo(human, c.aim, 3, 0, c.f), c.expected) << c.what;
        EXPECT_EQ(played(), 0) << c.what;
    }
}

TEST_F(ShotAssist, TheOtherEndIsMirrored) {
    // Side 1 attacks z = -2760: from (0, -1760) the middle is 512 and the
    // side-0 keeper at (60, -2760) is seen at 502; m 10 moves the shot away
    // from him, to 518 folded.
    PLAYER *shooter = player(1, 9);
    place(shooter, 0, -1760, 512);
    place(player(0, 0), 60, -2760);
    EXPECT_EQ(calcAngleAssistanceMirvo(shooter, 512, 3, 0, 0.8f), 518 - 1024);
}

TEST_F(ShotAssist, NearMissLandsOutsideThePost) {
    // 28 < |off| <= 57: T = trunc(s x 40.5 + (off x 27)/57).  Worked: 40 ->
    // 40.5 + 18 = 58; -29 -> -40.5 - 13 = -53.
    place(human, 0, 1760);
    place(keeper1, 60, 2760);
    EXPECT_EQ(calcAngleAssistanceMirvo(human, 40, 3, 0, 0.8f), 58);
    EXPECT_EQ(calcAngleAssistanceMirvo(human, -29, 3, 0, 0.8f), -53);
    for (int32_t off = 29; off <= 57; ++off)
        for (const int32_t s : {1, -1}) {
            const int32_t a = calcAngleAssistanceMirvo(human, s * off, 3, 0, 1.0f);
            EXPECT_GT(std::abs(a), 31) << s * off;  // never inside the post
            EXPECT_EQ(a > 0 ? 1 : -1, s);
        }
}

TEST_F(ShotAssist, AimsThatAreNoShotBecomeALobOrAPass) {
    const struct {
        const char *what;
        int32_t z, aim, facing;
        float f;
        int32_t kind;
    } cases[] = {
        {"right angle along the facing, f 0.7", 1760, 256, 256, 0.7f, KICKKIND_LOB},
        {"right angle along the facing, f 0.5", 1760, 256, 256, 0.5f, KICKKIND_PASS},
        {"weak from 1600", 1160, 0, 0, 0.3f, KICKKIND_PASS},
        {"weak from 1100", 1660, 0, 0, 0.2f, KICKKIND_PASS},
        {"any below 0.6 from 2100", 660, 0, 0, 0.55f, KICKKIND_PASS},
    };
    for (const auto &c : cases) {
        place(human, 0, c.z, c.facing);
        place(keeper1, 60, 2760);
        EXPECT_EQ(calcAngleAssistanceMirvo(human, c.aim, 3, 0, c.f), ASSIST_PLAYED) << c.what;
        EXPECT_EQ(played(), c.kind) << c.what;
    }
}

TEST_F(ShotAssist, ZeroConesDoNotDivideByZero) {
    // Missing keys read 0: every aim off the middle is beyond both cones;
    // turned away from the facing it is mapped with the cone counted as 1.
    VAR_setInt("SHOT_ASSISTED_ANGLE", 0);
    VAR_setInt("SHOT_NEARMISS_ANGLE", 0);
    place(human, 0, 1760, 512);
    place(keeper1, 0, 2760);
    // 18 + ((40 x 27)/1)/3 = 378; m 378 held to 24, toward +: 378 + 15.
    EXPECT_EQ(calcAngleAssistanceMirvo(human, 40, 3, 0, 0.8f), 393);
    EXPECT_EQ(played(), 0);
}

TEST_F(ShotAssist, ContactKeepsTheAssistedAimWithinItsWindow) {
    place(human, 0, 1760);
    place(keeper1, 60, 2760);
    // Stick at 0: the assisted aim is -6 (the middle above).
    pad->magnitude = 65536;
    pad->angle = 0;
    EXPECT_EQ(AICNTRL_calcShotAngleAssistance(human, -6 + 63, 300, 0.8f), -6);
    EXPECT_EQ(AICNTRL_calcShotAngleAssistance(human, -6 - 63, 300, 0.8f), -6);
    EXPECT_EQ(AICNTRL_calcShotAngleAssistance(human, -6 + 64, 300, 0.8f), 300);
    EXPECT_EQ(AICNTRL_calcShotAngleAssistance(human, 200, 1300, 0.8f), 276);  // the fallback folded
    // A stick that makes the aim a pass gives no direction: the fallback.
    place(human, 0, 1760, 256);
    pad->angle = 256;
    EXPECT_EQ(AICNTRL_calcShotAngleAssistance(human, 256, 200, 0.5f), 200);
    // A stick at rest or no pad: the fallback.
    pad->magnitude = 0;
    EXPECT_EQ(AICNTRL_calcShotAngleAssistance(human, -6, 300, 0.8f), 300);
    PLAYER *cpu = player(0, 9);
    place(cpu, 0, 1760);
    EXPECT_EQ(AICNTRL_calcShotAngleAssistance(cpu, -6, 300, 0.8f), 300);
}

TEST_F(ShotAssist, BisectAngleWrapsAcrossPi) {
    EXPECT_FLOAT_EQ(bisectangle(0.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(bisectangle(1.0f, 0.0f), 0.5f);
    // From 3 to -2.5 the short way (0.783) passes pi: 3.392 wraps to -2.892.
    EXPECT_NEAR(bisectangle(3.0f, -2.5f), 3.0f + (2.0f * 3.14159265f - 5.5f) / 2.0f - 2.0f * 3.14159265f, 1e-5f);
}

}  // namespace
