// Ball-player collision: the bounding distance, the capsule test along the
// skeleton, the tick's scan with its exemptions and events, and the
// resolution of a hit (rebound, knock-down).
#include <gtest/gtest.h>

#include <cmath>

#include "cmn/src/ai/collid/aicollpb.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/script/script.h"
#include "core/calllog.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "tests/cmn/ai/collid/collidfixture.h"

namespace {

class AicollpbTest : public CollidTest {
protected:
    void SetUp() override {
        CollidTest::SetUp();
        if (HasFatalFailure()) return;
        target = player(1, 5);
        kicker = player(0, 9);
        place(target, 0, 0);
        place(kicker, 0, 400);
    }
    // A ball through the target's body from the front (+z) along -z, its
    // centre at (x, centre), moving 36 units this tick.
    void throughBody(int32_t x, int32_t centre, int32_t ticksAgo = 5) {
        ballPath({x, centre - 7, 40}, {x, centre - 7, 4}, kicker, ticksAgo);
    }
    PLAYER *target = nullptr;
    PLAYER *kicker = nullptr;
};

TEST_F(AicollpbTest, TheFigureStandsItsJointsApart) {
    // Whole units of the 16.16 joints, the breathing neck a little off.
    EXPECT_NEAR(joint(target, 4)[1], 72, 1);
    EXPECT_EQ(joint(target, 2), (std::vector<int32_t>{0, 54, 0}));
    EXPECT_NEAR(joint(target, 16)[1], 2, 1);
    EXPECT_NEAR(std::abs(joint(target, 8)[0]), 10, 1);
}

TEST_F(AicollpbTest, TheBallMeetsTheNearestSegmentOnItsPath) {
    // Ball centre (x, y) -> the part struck.
    struct Case {
        int32_t x, y, part;
    } cases[] = {
        {0, 82, 0},   // above the trunk's reach: the head
        {0, 60, 1},   // neck to chest
        {0, 30, 2},   // chest to pelvis, the trunk ahead of the hips
        {-5, 10, 8},  // one leg's axis: equal distances keep the first segment
        {40, 46, 13}, // beside the body
        {0, 90, 13},  // above the head
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.x << "," << c.y);
        throughBody(c.x, c.y);
        const int32_t before[3] = {Ball.fixedPos[0], Ball.fixedPos[1], Ball.fixedPos[2]};
        int32_t normal[3] = {0, 0, 0}, part = -2;
        const int32_t hit = AccurateCollision(target, nullptr, normal, &part);
        if (c.part == 13) {
            EXPECT_EQ(hit, 0);
            EXPECT_EQ(part, 13);
            EXPECT_EQ(Ball.fixedPos[2], before[2]);
            continue;
        }
        ASSERT_EQ(hit, 1);
        EXPECT_EQ(part, c.part);
        // Moved back to where it met the capsule, on the front of the body,
        // the normal facing the way it came.
        EXPECT_GT(Ball.fixedPos[2], 0);
        EXPECT_LT(Ball.fixedPos[2], 40 << 16);
        EXPECT_EQ(Ball.pos[2], Ball.fixedPos[2] >> 16);
        EXPECT_GT(normal[2], 0);
    }
}

TEST_F(AicollpbTest, ABallAtRestMeetsOnlyABodyMovingIntoIt) {
    // Beside the head's capsule (5.28 + 7 from its axis), inside its box.
    ballPath({9, 75, 9}, {9, 75, 9}, kicker);
    int32_t normal[3], part;
    EXPECT_EQ(AccurateCollision(target, nullptr, normal, &part), 0);
    // The body running toward +z: the ball's path runs back along -z into it.
    target->actor->velZ = 3 << 16;
    EXPECT_EQ(AccurateCollision(target, nullptr, normal, &part), 1);
    EXPECT_EQ(part, 0);
}

TEST_F(AicollpbTest, TheBoundingDistanceShrinksWithTheChestHeight) {
    EXPECT_EQ(GetBoundingBoxDist(nullptr), 144);
    EXPECT_EQ(GetBoundingBoxDist(player(0, 0)), 144);
    // Chest at 36: 144 sin(arccos(1/2)), about 124.7.
    EXPECT_NEAR(GetBoundingBoxDist(target), 124.7, 1.0);
    lift(target);
    ASSERT_EQ(_ACTOR_getChestHeight__X(target->actor), 150);
    EXPECT_EQ(GetBoundingBoxDist(target), 40);
}

TEST_F(AicollpbTest, OnlyABallBelow145IsTestedAgainstBodies) {
    lift(target);
    // The lifted body's pelvis stands at 154: a ball at 144 meets it, one at
    // 145 is never tested.
    for (int32_t height : {145, 144}) {
        SCOPED_TRACE(height);
        ballPath({0, height, 8}, {0, height, -4}, kicker);
        EXPECT_EQ(AICOLLPB_checkForCollision(), height == 144 ? 1 : 0);
    }
}

TEST_F(AicollpbTest, TheBodyScaleWidensEverySegment) {
    // 20 beside the trunk's axis: outside 8.64 + 7, inside 17.28 + 7.
    struct Case {
        float scale;
        int32_t hit;
    } cases[] = {{1.0f, 0}, {2.0f, 1}, {1e30f, 0}, {std::nanf(""), 0}, {-1.0f, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scale);
        VAR_setFloat("BODY_COLLISION_SCALING", c.scale);
        throughBody(20, 30);
        int32_t normal[3], part;
        EXPECT_EQ(AccurateCollision(target, nullptr, normal, &part), c.hit);
    }
}

// The demo's own figure stands its joints apart too: its ball meets bodies.
class AicollpbDemoTest : public MatchFixture {};

TEST_F(AicollpbDemoTest, ABallThroughADemoPlayersTrunkHitsIt) {
    BALL_initMatch();
    VAR_setFloat("BODY_COLLISION_SCALING", 1.0f);
    PLAYER *p = player(1, 5);
    place(p, 0, 0);
    MOMATRIX skeleton[MO_BONES];
    _ACTOR_getSkeleton__X(p->actor, skeleton);
    EXPECT_GT(skeleton[4].t[1] - skeleton[16].t[1], 60 << 16);
    const int32_t chest = (skeleton[1].t[1] + skeleton[2].t[1]) / 2 - (7 << 16);
    for (int32_t i = 0; i < 3; ++i) Ball.tickStartPos[i] = Ball.fixedPos[i] = 0;
    Ball.tickStartPos[1] = Ball.fixedPos[1] = chest;
    Ball.tickStartPos[2] = 40 << 16;
    int32_t normal[3], part;
    EXPECT_EQ(AccurateCollision(p, nullptr, normal, &part), 1);
    EXPECT_TRUE(part == 1 || part == 2) << part;
}

// The tick's scan: who is tested, and the event a hit sends.
class AicollpbScanTest : public AicollpbTest {
protected:
    void TearDown() override {
        ScriptControl.state = 0;
        AicollpbTest::TearDown();
    }
};

TEST_F(AicollpbScanTest, ExemptionsAndEventsByCase) {
    struct Case {
        const char *what;
        void (*arrange)(PLAYER *target, PLAYER *kicker);
        int32_t slot;   // the struck player of side 1 (0 the goalkeeper)
        int32_t event;  // 0: no hit
    } cases[] = {
        {"an outfield touch", [](PLAYER *, PLAYER *) {}, 5, 97},
        {"a goal-bound shot blocked", [](PLAYER *, PLAYER *) { Ball.forecast.goalOffset = Ball.forecastClock + 10; },
         5, 154},
        {"a goal already passed", [](PLAYER *, PLAYER *) { Ball.forecast.goalOffset = Ball.forecastClock - 1; }, 5, 97},
        {"a team-mate's shot", [](PLAYER *, PLAYER *k) {
             Ball.forecast.goalOffset = Ball.forecastClock + 10;
             Ball.lastKicker = &MEM_Players[TEAM_PLAYERS + 9];
             (void)k;
         }, 5, 97},
        {"the goalkeeper", [](PLAYER *, PLAYER *) {}, 0, 153},
        {"the kicker himself", [](PLAYER *t, PLAYER *) { Ball.lastKicker = t; }, 5, 0},
        // The kicker rule spares a sliding kicker, but his slide is a tackle,
        // and a tackling kicker's ball passes everybody.
        {"the kicker in a slide", [](PLAYER *t, PLAYER *) { Ball.lastKicker = t, t->task = 34; }, 5, 0},
        {"the kicking goalkeeper", [](PLAYER *t, PLAYER *) { Ball.lastKicker = t; }, 0, 153},
        {"a team-mate of the pass receiver", [](PLAYER *, PLAYER *) { Game.receiver = &MEM_Players[TEAM_PLAYERS + 7]; },
         5, 0},
        {"an opponent of the pass receiver", [](PLAYER *, PLAYER *) { Game.receiver = &MEM_Players[7]; }, 5, 97},
        {"his side's designated receiver", [](PLAYER *t, PLAYER *) { Team[1].passReceiver = t; }, 5, 0},
        {"the ball passes through him", [](PLAYER *t, PLAYER *) { t->flags |= PLAYERFLAG_NOBALL; }, 5, 0},
        {"the kicker slide tackles",
         [](PLAYER *, PLAYER *k) {
             PLAYERTASK_setTask(k, TASK_AGGRESSIVETACKLE, 0, 0, 0, 0);
             k->tackleKind = TACKLEKIND_SLIDE, k->tackleRow = 5;  // a slide from the side
         },
         5, 0},
        {"the kicker tackles standing",
         [](PLAYER *, PLAYER *k) {
             PLAYERTASK_setTask(k, TASK_AGGRESSIVETACKLE, 0, 0, 0, 0);
             k->tackleRow = 1;  // a standing tackle
         },
         5, 0},
        {"collisions suspended", [](PLAYER *, PLAYER *) { AICOLLPB_setNoCollisionTimer(1); }, 5, 0},
        {"the suspension over", [](PLAYER *, PLAYER *) { GameTime.noCollisionUntil = GameTime.ticks; }, 5, 97},
        {"a script plays", [](PLAYER *, PLAYER *) { ScriptControl.state = SCRIPT_STATE_DRIVING; }, 5, 0},
        {"a possessed ball", [](PLAYER *, PLAYER *) { Ball.possessor = &MEM_Players[3]; }, 5, 0},
        {"a possessed ball, possessor in task 38",
         [](PLAYER *, PLAYER *) { Ball.possessor = &MEM_Players[3], MEM_Players[3].task = 38; }, 5, 97},
        {"a possessed ball, the mode set",
         [](PLAYER *, PLAYER *) { Ball.possessor = &MEM_Players[3], VAR_setInt("PB_COLLISION_MODE", 1); }, 5, 97},
        {"a goalkeeper's ball, the mode set",
         [](PLAYER *, PLAYER *) { Ball.possessor = &MEM_Players[0], VAR_setInt("PB_COLLISION_MODE", 1); }, 5, 0},
        {"the next possessor", [](PLAYER *t, PLAYER *) { Ball.nextPossessor = t; }, 5, 0},
        {"the goalkeeper as next possessor", [](PLAYER *t, PLAYER *) { Ball.nextPossessor = t; }, 0, 153},
        {"his own kick's motion", [](PLAYER *t, PLAYER *) { t->collisionExempt = Ball.motionCount; }, 5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PLAYER *struck = player(1, c.slot);
        clearSide(1);
        place(struck, 0, 0);
        Game = GAME{};
        Game.state = GAMESTATE_INPLAY;
        ScriptControl.state = 0;
        GameTime.noCollisionUntil = 0;
        Team[1].passReceiver = nullptr;
        struck->flags = 0, struck->task = 0, struck->collisionExempt = -1;
        MEM_Players[3].task = 0;
        kicker->task = 0, kicker->tackleKind = 0, kicker->tackleRow = 0;
        CALLLOG_clear();
        VAR_setInt("PB_COLLISION_MODE", 0);
        Ball.possessor = Ball.nextPossessor = Ball.lastPossessor = nullptr;
        throughBody(0, 30);
        Ball.forecast.goalOffset = -1;
        for (int32_t id : {97, 153, 154}) collidEventCount(id) = 0;
        c.arrange(struck, kicker);
        const int32_t hit = AICOLLPB_checkForCollision();
        EXPECT_EQ(hit, c.event ? 1 : 0);
        for (int32_t id : {97, 153, 154}) {
            EXPECT_EQ(collidEventCount(id), id == c.event ? 1 : 0) << id;
            // A full record, zero-filled, the player in its first word.
            if (id == c.event) {
                const std::vector<int32_t> expected = {static_cast<int32_t>(reinterpret_cast<uintptr_t>(struck)), 0, 0,
                                                       0, 0, 0, 0, 0};
                EXPECT_EQ(collidEventWords(id), expected);
            }
        }
        if (hit) {
            // He is the last toucher and keeps nothing.
            EXPECT_EQ(Ball.lastPossessor, struck);
            EXPECT_EQ(Ball.possessor, nullptr);
        }
    }
}


TEST_F(AicollpbTest, TheReboundKeepsTheStruckSegmentsShareOfTheSpeed) {
    struct Case {
        int32_t x, centre, part;
        double keep;
    } cases[] = {{0, 60, 1, 0.25}, {-5, 10, 8, 0.5}, {5, 22, 11, 0.6}};
    // Out of play the rebound stands (in play the loose ball is re-aimed).
    Game.state = GAMESTATE_STOPPED;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.part);
        // 36 units this tick, 20 ticks after the kick (no knock-down).
        throughBody(c.x, c.centre, 20);
        int32_t normal[3], part;
        ASSERT_EQ(AccurateCollision(target, nullptr, normal, &part), 1);
        ASSERT_EQ(part, c.part);
        throughBody(c.x, c.centre, 20);
        ASSERT_EQ(AICOLLPB_ballHitPlayer(target), 1);
        const int32_t *v = Ball.forecast.startVel;
        const double speed = std::sqrt(std::pow(v[0] / 65536.0, 2) + std::pow(v[1] / 65536.0, 2) +
                                       std::pow(v[2] / 65536.0, 2));
        EXPECT_NEAR(speed, 36 * c.keep, 0.2);
        EXPECT_GT(v[2], 0);  // back the way it came
        EXPECT_EQ(collidEventCount(156), 0);
    }
}

TEST_F(AicollpbTest, AFastBallJustKickedKnocksAnOutfieldPlayerOver) {
    // The trunk below the chest: stumble above 20 a tick, knock over above 25.
    struct Case {
        int32_t speed, ticksAgo, slot;
        bool knocked;
    } cases[] = {
        {36, 5, 5, true}, {22, 5, 5, true}, {20, 5, 5, false}, {36, 19, 5, true}, {36, 20, 5, false},
        {36, 5, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " a tick, " << c.ticksAgo << " ticks after, slot " << c.slot);
        clearSide(1);
        PLAYER *struck = player(1, c.slot);
        place(struck, 0, 0);
        PLAYERTASK_setTask(struck, c.slot == 0 ? TASK_GOALIEPOSITION : TASK_DEFAULT, 0, 1, 0, 0);
        for (int32_t id : {142, 143, 156}) collidEventCount(id) = 0;
        ballPath({0, 23, 4 + c.speed}, {0, 23, 4}, kicker, c.ticksAgo);
        ASSERT_EQ(AICOLLPB_ballHitPlayer(struck), 1);
        EXPECT_EQ(collidEventCount(156), c.knocked ? 1 : 0);
        EXPECT_EQ(collidEventCount(142) + collidEventCount(143), c.knocked ? 1 : 0);
        if (c.knocked) {
            EXPECT_TRUE(struck->task == TASK_STUMBLE || struck->task == TASK_STUN) << struck->task;
            EXPECT_EQ(collidEventWords(156)[0], static_cast<int32_t>(reinterpret_cast<uintptr_t>(struck)));
        } else {
            EXPECT_EQ(struck->task, c.slot == 0 ? TASK_GOALIEPOSITION : TASK_DEFAULT);
        }
    }
}

}  // namespace
