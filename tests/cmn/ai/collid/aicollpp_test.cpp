// Player-player collision: the impact per axis and its force, the fall
// angles, the description of a hit for the fall selector, the fall or
// stumble started and the slide-tackle falls; one case of the obstacle
// geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "cmn/src/actor/aeset.h"
#include "cmn/src/ai/collid/aicollpp.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/ptask/defend/slidecontact.h"
#include "tests/cmn/ai/collid/collidfixture.h"

namespace {

// Drives the collision code at two levels: plain tests hand it numbers and compare the returned
// values, while the fixture tests put two real players near each other, give them velocities and
// read what the hit left behind. That result shows in the return value, the two forces, each
// player's task with its parameters, and the recorded event counts. Tasks, event counts and the
// tackle's injury outlive a single call, so tests that loop over cases or collide twice put back
// what they read before the next hit. Velocities, masses and forces are 16.16 fixed point, and
// angles count 1024 to the full turn.
constexpr int32_t FX = 0x10000;
// Metres a second as 16.16 world units a tick (52.4934 units a metre).
int32_t unitsPerTick(double metres) { return static_cast<int32_t>(metres * 52.4934 / 60.0 * FX); }
double fromFixed(int32_t v) { return v / 65536.0; }

// Searches the task table by flag, so the test using it does not depend on one particular tackle.
// It returns the first match, or -1 if no row has the flag; the caller must check that before
// setting the task.
int32_t tacklingTask() {
    for (int32_t t = 0; t < PLAYER_TASKS; ++t)
        if (TBL_PlayerTasks[t].flags & TASKFLAG_TACKLE) return t;
    return -1;
}

// The expected values follow r1 = ((m1 - 0.8 m2) v1 + 1.8 m2 v2) / (m1 + m2), and the same with
// the bodies swapped for r2. Head-on with equal masses: ((90 - 72) x 3 - 162 x 3) / 180 = -2.4.
// The immovable body is only a heavy one of 256, so the formula still gives it about 1.4.
TEST(AicollppImpact, ReboundsPerAxisWithRestitution) {
    struct Case {
        double m1, m2, v1, v2, r1, r2;
    } cases[] = {
        {90, 90, 3, -3, -2.4, 2.4},                               // head-on, equal masses
        {90, 256, 3, 0, (90 - 0.8 * 256) * 3 / 346, 1.8 * 90 * 3 / 346},  // into an immovable body
        {70, 110, 2, 0, (70 - 88.0) * 2 / 180, 1.8 * 70 * 2 / 180},
    };
    for (const Case &c : cases) {
        int32_t r1, r2;
        ComputeReboundVelocities(static_cast<int32_t>(c.m1 * FX), static_cast<int32_t>(c.m2 * FX),
                                 static_cast<int32_t>(c.v1 * FX), static_cast<int32_t>(c.v2 * FX), &r1, &r2);
        EXPECT_NEAR(fromFixed(r1), c.r1, 0.001) << c.m1 << " " << c.m2;
        EXPECT_NEAR(fromFixed(r2), c.r2, 0.001) << c.m1 << " " << c.m2;
    }
}

// In mode 4 the force comes from the squared length of the velocity change, dx² + dz²: from 9.0 up
// it is 1 and from 144.0 up it is 2. So 2.99 gives 8.94 and force 0, while 11.99 gives 143.8 and
// still force 1. The other modes listed are returned as the force itself, so mode 0 stays 0 even
// for a change of 20 on both axes.
TEST(AicollppImpact, TheChangeOfVelocityGradesTheForce) {
    struct Case {
        int32_t mode;
        double dx, dz;
        int32_t force;
    } cases[] = {
        {4, 3.0, 0, 1},      // 9.0 is above 0x8FFFF
        {4, 2.99, 0, 0},     //
        {4, 0, -12.0, 2},    // 144.0 is above 0x8FFFFF
        {4, 11.99, 0, 1},    //
        {4, -5.4, 0, 1},     // a head-on meeting at 3 m/s each: about 29
        {1, 0, 0, 1},        // a given force stands
        {2, 0, 0, 2},
        {0, 20, 20, 0},
    };
    for (const Case &c : cases) {
        // The velocity before the hit is deliberately not zero, so grading the rebound instead of
        // the change would fail: in the 2.99 row the rebound is (3.99, -1), whose square is about
        // 16.9 and would give force 1.
        const int32_t v[2] = {FX, -FX};
        const int32_t r[2] = {FX + static_cast<int32_t>(c.dx * FX), -FX + static_cast<int32_t>(c.dz * FX)};
        EXPECT_EQ(_AICOLLPP_determineCollisionForce(c.mode, v, r), c.force) << c.mode << " " << c.dx << " " << c.dz;
    }
}

// Each angle moves by half of what is missing to 43, rounded down, which is why 10 apart ends at
// 42: (43 - 10) / 2 = 16 each. The larger angle moves up and the smaller down, whichever argument
// it is. Across the fold, 510 and -508 are 6 apart, so each moves 18.
TEST(AicollppImpact, FallAnglesTooCloseMoveApart) {
    struct Case {
        int32_t a1, a2, b1, b2;
    } cases[] = {
        {100, 110, 84, 126},   // 10 apart: each moves 16, 42 apart
        {100, 111, 84, 127},   // 11 apart: 43
        {110, 100, 126, 84},
        {100, 143, 100, 143},  // far enough
        {510, -508, 492, -490},  // across the fold
    };
    for (const Case &c : cases) {
        int32_t a1 = c.a1, a2 = c.a2;
        AdjustFallAngles(&a1, &a2);
        EXPECT_EQ(a1, c.b1) << c.a1 << " " << c.a2;
        EXPECT_EQ(a2, c.b2) << c.a1 << " " << c.a2;
    }
    // The slide-tackled player ends exactly 43 off the tackler, on his side.
    const int32_t slide[][2] = {{120, 143}, {80, 57}, {100, 57}, {143, 143}, {57, 57}, {-500, -481}};
    for (const auto &s : slide) {
        int32_t a2 = s[0];
        // Only the second angle may move here; the tackler's is passed by value. Equal angles go
        // to the lower side, 100 to 57. In the last row the tackler is at 500, and 500 + 43 = 543
        // wraps to -481.
        AdjustSlideTackleFallAngles(s[0] == -500 ? 500 : 100, &a2);
        EXPECT_EQ(a2, s[1]) << s[0];
    }
}

// Two outfield players, one from each side, stand 20 units apart face to face, both in the default
// task, so a changed task afterwards comes from the collision.
class AicollppTest : public CollidTest {
protected:
    void SetUp() override {
        CollidTest::SetUp();
        if (HasFatalFailure()) return;
        a = player(0, 5);
        b = player(1, 5);
        place(a, 0, 0, 0);
        place(b, 0, 20, 512);
        for (PLAYER *p : {a, b}) PLAYERTASK_setTask(p, TASK_DEFAULT, 0, 1, 0, 0);
    }
    // Sets only the velocity components; the actor's speed and moveAngle stay as they were, so a
    // test that depends on those must set them itself.
    static void run(PLAYER *p, double metresX, double metresZ) {
        p->actor->velX = unitsPerTick(metresX);
        p->actor->velZ = unitsPerTick(metresZ);
    }
    // The forces are reset to -1, which is none of the values 0 to 2, so a force the call did not
    // write cannot pass for a result. By default the collision is forced; with always at 0 the
    // players must also be about to meet.
    int32_t collide(int32_t mode1, int32_t mode2, int32_t always = 1, int32_t slide = 0) {
        force1 = force2 = -1;
        return AICOLLPP_makePlayersCollide(a, b, nullptr, nullptr, mode1, mode2, &force1, &force2, always, slide);
    }
    PLAYER *a = nullptr, *b = nullptr;
    int32_t force1 = -1, force2 = -1;
};

// With equal masses each player goes from 3 to -2.4, a change of 5.4 whose square, about 29, lies
// between 9 and 144. That means a stumble for both, and one event 143 from each.
TEST_F(AicollppTest, HeadOnAtThreeMetresASecondBothStumble) {
    run(a, 0, 3);
    run(b, 0, -3);
    EXPECT_EQ(collide(4, 4), 1);
    EXPECT_EQ(force1, 1);
    EXPECT_EQ(force2, 1);
    EXPECT_EQ(a->task, TASK_STUMBLE);
    EXPECT_EQ(b->task, TASK_STUMBLE);
    EXPECT_EQ(collidEventCount(143), 2);
    EXPECT_EQ(collidEventCount(142), 0);
}

TEST_F(AicollppTest, AnUnaffectedPlayerIsImmovableAndStaysUp) {
    run(a, 0, 3);
    EXPECT_EQ(collide(4, 0), 1);
    // (90 - 0.8 x 256) x 3 / 346: back at about 1.0, a change of 4.0.
    EXPECT_EQ(force1, 1);
    // Mode 0 is taken as the force itself, so the second player stays up although the impact
    // formula would give him some speed.
    EXPECT_EQ(force2, 0);
    EXPECT_EQ(a->task, TASK_STUMBLE);
    EXPECT_EQ(b->task, TASK_DEFAULT);
}

TEST_F(AicollppTest, WhoCollidesAndWhoFalls) {
    // Apart and not converging: nothing unless forced.
    place(b, 0, 200, 512);
    run(a, 0, 3);
    EXPECT_EQ(collide(4, 4, 0), 0);
    EXPECT_EQ(a->task, TASK_DEFAULT);
    // Closing within reach over the next tick.
    place(b, 0, 26, 512);
    // At 3 metres a second each player covers about 2.62 units a tick, so the gap of 26 shrinks to
    // about 20.8 by the next one.
    run(b, 0, -3);
    EXPECT_EQ(_AICOLLPP_willPlayersCollide(a, b), 1);
    EXPECT_EQ(collide(4, 4, 0), 1);

    // Two players on the ground never collide.
    for (PLAYER *p : {a, b}) PLAYERTASK_setTask(p, TASK_DEFAULT, 0, 1, 0, 0);
    layDown(a);
    layDown(b);
    // The collision is forced and both modes ask for a fall, yet the result is 0: the rule for
    // players on the ground outranks both.
    EXPECT_EQ(collide(2, 2), 0);
    EXPECT_EQ(a->task, TASK_DEFAULT);
    EXPECT_EQ(b->task, TASK_DEFAULT);
}

TEST_F(AicollppTest, APlayerInATacklingTaskDoesNotFall) {
    const int32_t tackle = tacklingTask();
    ASSERT_GE(tackle, 0);
    PLAYERTASK_setTask(a, tackle, 0, 1, 0, 0);
    run(a, 0, 3);
    run(b, 0, -3);
    EXPECT_EQ(collide(4, 4), 1);
    EXPECT_EQ(a->task, tackle);
    // The same meeting gives force 1 to a player in the default task; the tackling task brings it
    // down to 0, and only for the tackler.
    EXPECT_EQ(force1, 0);
    EXPECT_EQ(b->task, TASK_STUMBLE);
    EXPECT_EQ(force2, 1);
}

// A stumble angle is held within 171, a sixth of a turn, of the running direction: 300 becomes
// 171, while 170 is already inside and stays. This applies to force 1 only, and the row with velZ
// 0xEFFFF shows that a slower run leaves the angle alone.
TEST_F(AicollppTest, AStumbleOnTheRunTurnsTowardTheRun) {
    ACTOR *actor = a->actor;
    actor->speed = FX;
    actor->moveAngle = 0;
    struct Case {
        int32_t force, velZ, angle, result;
    } cases[] = {
        {1, 0x100000, 300, 171}, {1, 0x100000, -300, -171}, {1, 0x100000, 170, 170}, {1, 0x100000, -170, -170},
        {1, 0xEFFFF, 300, 300},  {2, 0x100000, 300, 300},
    };
    for (const Case &c : cases) {
        actor->velZ = c.velZ;
        int32_t angle = c.angle;
        _AICOLLPP_adjustAngleForStumble(a, c.force, &angle);
        EXPECT_EQ(angle, c.result) << c.force << " " << c.velZ << " " << c.angle;
    }
    // Lifted off the ground the run no longer turns it.
    lift(a);
    // The motion is set again because lifting plays a sequence and updates the actor; the airborne
    // pose should be the only difference from the first row.
    actor->speed = FX, actor->moveAngle = 0, actor->velZ = 0x100000;
    int32_t angle = 300;
    _AICOLLPP_adjustAngleForStumble(a, 1, &angle);
    EXPECT_EQ(angle, 300);
}

TEST_F(AicollppTest, AHitIsDescribedBySectorHeightAirAndForce) {
    // Facing +z: a push along angle, seen from behind the back (rel = angle + 512).
    struct Sector {
        int32_t angle, sector;
    } sectors[] = {
        {-982 + 1024, 0}, {-981 + 1024, 1}, {-896 + 1024, 1}, {-895 + 1024, 2}, {-638 + 1024, 2}, {-637 + 1024, 3},
        {-552 + 1024, 3}, {-551, 4},       {-466, 4},        {-465, 5},        {-380, 5},        {-379, 6},
        {-122, 6},        {-121, 7},       {-36, 7},         {-35, 0},         {0, 0},
    };
    // The rows come in pairs on either side of a boundary, and the sectors are not equally wide: 2
    // and 6, the sides, span 258 each, 0 spans 78 and the others 86. Sector 0 runs through angle
    // 0, from -35 to 42.
    for (const Sector &s : sectors) EXPECT_EQ(GetDirectionHitFrom(a, s.angle), s.sector) << s.angle;
    // Standing (elevation 0): heights against 32 and 64, or 48 at the side.
    EXPECT_EQ(_AICOLLPP_getCollisionFlags(a, 2, 2, 10), 0x240u | AE_BOTTOM | AE_GROUND | AE_FALL);
    // At the sides one split at 48 replaces the two bounds, and 48 itself already counts as the
    // top. Likewise 64 is already high in the front and back sectors.
    EXPECT_EQ(_AICOLLPP_getCollisionFlags(a, 6, 1, 48), 0x140u | AE_TOP | AE_GROUND | AE_STUMBLE);
    EXPECT_EQ(_AICOLLPP_getCollisionFlags(a, 4, 1, 40), 0x20u | AE_MEDIUM | AE_GROUND | AE_STUMBLE);
    EXPECT_EQ(_AICOLLPP_getCollisionFlags(a, 0, 0, 64), 0x10u | AE_HIGH | AE_GROUND);
    EXPECT_EQ(GetDirectionFlags(1, 1), 0x120u);
    // Lifted to 150: elevation 102, in the air; the heights move up with it.
    lift(a);
    EXPECT_EQ(_AICOLLPP_getCollisionFlags(a, 4, 2, 120), 0x20u | AE_LOW | AE_AIR | AE_FALL);
    // The lower bound rises by the elevation, 32 + 102 = 134, so 133 is the last low height.
    EXPECT_EQ(IsLowHit(a, 133), 1);
    EXPECT_EQ(IsLowHit(a, 134), 0);
}

// A quarter turn (256) still counts as from the front, 300 as from the side and 450 as from
// behind, with the sign choosing the variant. Without an injury the side and back falls become
// their REACT versions; the front fall is the same either way.
TEST_F(AicollppTest, ASlideTackledFallTakesTheTackleFallByDirectionAndInjury) {
    // The tackler straight ahead along +z of the tackled player; his facing
    // gives the angle between them.
    place(a, 0, 60, 0);
    place(b, 0, 0, 0);
    struct Case {
        int32_t facing, injury;
        const char *name;
    } cases[] = {
        {0, 0, "HT_FALL_FD_MED_FROM_FRONT2"},     {256, 1, "HT_FALL_FD_MED_FROM_FRONT2"},
        {300, 1, "HT_FALL_FD_MED_FROM_90"},       {-300, 1, "HT_FALL_FD_MED_FROM_N90"},
        {300, 0, "HT_FALL_FD_MED_FROM_90_REACT"}, {-300, 0, "HT_FALL_FD_MED_FROM_90N_REACT"},
        {450, 1, "HT_FALL_FD_MED_FROM_N180"},     {-450, 2, "HT_FALL_FD_MED_FROM_180"},
        {450, 0, "HT_FALL_FD_MED_FROM_180N_REACT"}, {-450, 0, "HT_FALL_FD_MED_FROM_180_REACT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PLAYERTASK_setTask(b, TASK_DEFAULT, 0, 1, 0, 0);
        _ACTOR_blipFaceAngle__X(b->actor, c.facing);
        tackle_info.injury = c.injury;
        EXPECT_EQ(FallOrStumbleOnAngle(b, AE_GROUND | AE_FALL | AE_FRONT, 77, 1, a), 1);
        EXPECT_EQ(b->task, TASK_STUMBLE);
        EXPECT_EQ(b->taskParam1, ANIMSEQUENCE_getSequenceIDFromName(c.name));
        // The angle 77 passed in is dropped: a tackle fall plays along the player's own facing.
        EXPECT_EQ(b->taskParam2, b->actor->facing);
    }
    // The injury is global state, and the next test's low back falls expect none.
    tackle_info.injury = 0;
}

TEST_F(AicollppTest, TheFallStartedAndItsEvents) {
    struct Case {
        uint32_t flags;
        int32_t slide;
        const char *name;  // null: the angle is kept
        int32_t event;
        bool air;
    } cases[] = {
        {AE_GROUND | AE_FALL | AE_FRONT, 0, nullptr, 142, false},
        // The low back fall without an injury: its reaction by side.
        {AE_GROUND | AE_FALL | AE_BACK, 0, "HT_FALL_BK_LOW2_REACT", 142, false},
        {AE_GROUND | AE_FALL | AE_BACK, 1, "HT_FALL_BK_LOW2_REACT", 142, false},
        {AE_GROUND | AE_STUMBLE | AE_FRONT | AE_LEFT, 1, nullptr, 143, false},
        {AE_AIR | AE_FALL | AE_FRONT, 0, nullptr, 142, true},
    };
    place(a, 0, 60, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        place(b, 0, 0, 0);  // the stumble of the case before turned him
        PLAYERTASK_setTask(b, TASK_DEFAULT, 0, 1, 0, 0);
        for (int32_t id : {142, 143, 144}) collidEventCount(id) = 0;
        // The slide flag alone does not bring in a tackle fall: the row with AE_BACK keeps its low
        // back fall, and the stumble row keeps the passed angle.
        EXPECT_EQ(FallOrStumbleOnAngle(b, c.flags, 77, c.slide, a), 1);
        EXPECT_EQ(b->task, TASK_STUMBLE);
        EXPECT_EQ(b->taskParam2, c.name ? b->actor->facing : 77);
        // Without a name the expected sequence is asked for a second time, so these rows hold only
        // if equal flags select the same fall again.
        if (c.name) { EXPECT_EQ(b->taskParam1, ANIMSEQUENCE_getSequenceIDFromName(c.name)); }
        else EXPECT_EQ(b->taskParam1, AE_selectFall(c.flags));
        EXPECT_EQ(collidEventCount(c.event), 1);
        EXPECT_EQ(collidEventCount(c.event == 142 ? 143 : 142), 0);
        // Event 144 comes in addition to the fall's 142, and only for a fall in the air.
        EXPECT_EQ(collidEventCount(144), c.air ? 1 : 0);
    }
}

// Force 0 is refused and changes nothing. A player on the ground is refused even at force 2, and
// keeps his task.
TEST_F(AicollppTest, ABallsPushFellsOnlyAStandingPlayer) {
    EXPECT_EQ(AICOLLPP_applyForce(b, 0, 0, 30), 0);
    EXPECT_EQ(b->task, TASK_DEFAULT);
    EXPECT_EQ(AICOLLPP_applyForce(b, 2, 256, 50), 1);
    EXPECT_EQ(b->task, TASK_STUMBLE);
    EXPECT_EQ(collidEventCount(142), 1);
    PLAYERTASK_setTask(a, TASK_DEFAULT, 0, 1, 0, 0);
    layDown(a);
    EXPECT_EQ(AICOLLPP_applyForce(a, 2, 256, 50), 0);
    EXPECT_EQ(a->task, TASK_DEFAULT);
}

TEST(AicollppObstacle, TangentsAroundACircle) {
    const int32_t mid[3] = {0, 0, 100}, from[3] = {0, 0, 0};
    int32_t out[3];
    _AICOLLPP_getPointJustOutsideOfObstacle(mid, 20, 512, out);
    EXPECT_EQ(out[0], 0);
    // Angle 512 points from the middle back toward -z, and the point lies one unit beyond the
    // radius: 100 - 21 = 79.
    EXPECT_EQ(out[2], 79);
    _AICOLLPP_getEffectivePlayerPos(from, mid, 20, out);
    // The starting point is already outside the circle, so it comes back unmoved.
    EXPECT_EQ(out[2], 0);
    int32_t t1[3], t2[3];
    _AICOLLPP_getTangentsToObstacle(from, mid, 20, t1, t2);
    // Symmetric about the line to the middle, just outside the circle.
    EXPECT_EQ(t1[0], -t2[0]);
    EXPECT_EQ(t1[2], t2[2]);
    EXPECT_GT(std::hypot(t1[0] - mid[0], t1[2] - mid[2]), 20.0);
    const int32_t beyond[3] = {0, 0, 300}, aside[3] = {300, 0, 0};
    // The point at z 300 lies straight behind the obstacle, between the two tangents; the one at x
    // 300 lies well outside them.
    EXPECT_EQ(_AICOLLPP_destNotTowardsObstacle(from, beyond, t1, t2), 0);
    EXPECT_EQ(_AICOLLPP_destNotTowardsObstacle(from, aside, t1, t2), 1);
    // The answer is 1 for a destination at 300, past the middle at 100.
    EXPECT_EQ(_AICOLLPP_destFallsShortOfObstacle(from, beyond, mid), 1);
    EXPECT_EQ(_AICOLLPP_canRunToClosestPointOnObstacle(from, aside, mid), 1);
    const int32_t slanted[3] = {100, 0, 300};
    // The accepted destination lies at right angles to the line toward the middle; this one leans
    // toward the obstacle and is refused.
    EXPECT_EQ(_AICOLLPP_canRunToClosestPointOnObstacle(from, slanted, mid), 0);
    // The destination is whichever tangent point has positive x, so the check does not depend on
    // the order in which the two tangents were returned.
    _AICOLLPP_getClosestTangentToDest(t1[0] > 0 ? t1 : t2, t1, t2, out);
    EXPECT_GT(out[0], 0);
}

}  // namespace
