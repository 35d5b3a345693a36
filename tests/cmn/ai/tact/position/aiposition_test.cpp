#include "cmn/src/ai/tact/position/aiposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/tact/position/aidata.h"
#include "cmn/src/ai/tact/position/aiposini.h"
#include "cmn/src/ai/tact/position/aitools.h"
#include "cmn/src/ai/tact/tactinfo.h"
#include "cmn/src/mathematics/aimath.h"
#include "platform/kernel/kernel.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {
// A regulation pitch: half width 1776, half length 2760.  Side 0 attacks the
// goal at z = +2760 (side 1 defends end 1).
constexpr int32_t GOAL_Z = 2760;

class Positioning : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        std::memset(g_formationPositions, 0, sizeof g_formationPositions);
        std::memset(g_AIAttributes, 6, sizeof g_AIAttributes);  // no reaction lag
        GOALIEDATA_Init();
        GameTactic = 0;
        scatter();
        ballAt(0, 0);
        AIPOSITION_Init();
        tune();
    }

    // Every player 300 units from the next, his formation target where he
    // stands, so that nobody pushes anybody unless a test says so.
    static void scatter() {
        for (int32_t side = 0; side < 2; side++)
            for (int32_t i = 0; i < TEAM_PLAYERS; i++)
                at(player(side, i), -1500 + 300 * i, side == 0 ? -2000 : 2000);
    }

    // Places the player and makes that his formation target.
    static void at(PLAYER *p, int32_t x, int32_t z) {
        place(p, x, z);
        int32_t *f = g_formationPositions[p->team][p->formationSlot];
        f[0] = x, f[1] = 0, f[2] = z;
    }

    static void tune() {
        gPositioningOptions_TakeValuesFromDifficulty = 0;
        giNumberOfAttackers = 4;
        giDistanceUpFieldToIgnoreAttackers = 1000;
        giDistanceToKeepFormationGuysFromAction = 240;
        giDistanceToKeepAttackersFromTheBall = 320;
        giAccelerationToConsiderForError = 1000;
        giNumberOfFramesDeakedOut = 3;
        giFramesToCloseDownTackle = 50;
        gPositioningOptions_TimeToBeginTackle = 100;
        giOptimizerBonusForTheBallCarrier = 100;
        giOptimizerPenaltyForNoMarking = 2000;
        giForcastTicksForNonPositionMotion = 10;
        gDistanceToAlwaysFaceBall = 200;
        gDistanceToRunBeforeWeFace = gMarkDistanceToRunBeforeWeFace = 96;
        gPositioningOptions_WeightDistanceFromMark = 1.0f;
        gPositioningOptions_WeightDistanceFromFormation = 0.5f;
        for (int32_t t = 0; t < 2; t++) {
            gPositioningOptions_DistanceAtHalf[t] = 20;
            gPositioningOptions_DistanceAtThird[t] = 10;
            gPositioningOptions_DistanceAt18Yards[t] = 6;
            gPositioningOptions_DistanceAtGoal[t] = 2;
            gPositioningOptions_CloseDownRateDefending[t] = gPositioningOptions_CloseDownRateAttacking[t] = 8;
            gPositioningOptions_CloseDownPerSecondInDefending[t] = 0;
            gPositioningOptions_CloseDownPerSecondInAttacking[t] = 0;
            gPositioningOptions_ErrorsPerHundredAgainstGuyWithBall[t] = 0;
            gPositioningOptions_ErrorsPerHundredAgainstGuyWithoutBall[t] = 0;
            gPositioningOptions_DistanceToBeginTackle[t] = 128;
        }
    }

    static void carry(PLAYER *p) {
        Ball.possessor = Ball.nextPossessor = p;
        ballAt(p->pos[0], p->pos[2]);
    }

    static AIDATAINPUT &rec(int32_t team, int32_t slot) { return *AIDATA_GetPlayer(team, slot); }
    static int32_t abs(int32_t team, int32_t slot) { return team * TEAM_PLAYERS + slot; }
};

TEST_F(Positioning, StandOffAndPlaceToMark) {
    // Half 20, third 10, box 6, goal 2: the blend is truncated before x 16.
    const struct {
        int32_t distance, standOff;
    } rows[] = {{5000, 320}, {3201, 320}, {3200, 320}, {2672, 240}, {2145, 160}, {2144, 160}, {1600, 128},
                {900, 96},   {865, 96},   {864, 96},   {432, 64},   {0, 32}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.distance);
        EXPECT_EQ(AIPOSTION_StandOffDistance(r.distance, 1), r.standOff);
    }
    const int32_t from[3] = {0, 7, 0}, to[3] = {30, 9, 40};
    int32_t out[3];
    EXPECT_EQ(AIPOSITION_SetupPlaceToMark(out, from, to, 25), 50);
    EXPECT_EQ(out[0], 15);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 20);
    EXPECT_EQ(AIPOSITION_SetupPlaceToMark(out, from, to, 100), 50);  // to is nearer
    EXPECT_EQ(out[0], 30);
    EXPECT_EQ(out[2], 40);
    EXPECT_EQ(AIPOSITION_SetupPlaceToMark(out, to, to, 100), 0);
    EXPECT_EQ(out[0], 30);
    EXPECT_EQ(out[2], 40);
}

TEST_F(Positioning, SpeedClassesHaveHysteresis) {
    const AIPOSTHRESHOLDS t{100, 200, 400, 50, 150, 300};
    const struct {
        int32_t d, current, expected;
    } rows[] = {
        {401, AIPOS_WALK, AIPOS_SPRINT},     {400, AIPOS_WALK, AIPOS_JOG},       {400, AIPOS_SPRINT, AIPOS_SPRINT},
        {301, AIPOS_SPRINT, AIPOS_SPRINT},   {300, AIPOS_SPRINT, AIPOS_JOG},     {201, AIPOS_SLOWJOG, AIPOS_JOG},
        {200, AIPOS_SLOWJOG, AIPOS_SLOWJOG}, {151, AIPOS_JOG, AIPOS_JOG},        {150, AIPOS_JOG, AIPOS_SLOWJOG},
        {101, AIPOS_WALK, AIPOS_SLOWJOG},    {100, AIPOS_WALK, AIPOS_WALK},      {51, AIPOS_SLOWJOG, AIPOS_SLOWJOG},
        {50, AIPOS_SLOWJOG, AIPOS_WALK},     {0, AIPOS_SPRINT, AIPOS_WALK},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.d << " from " << r.current);
        EXPECT_EQ(AIPOSITION_speedClass(t, r.d, r.current), r.expected);
    }
    // Regular thresholds scaled and truncated.
    gDistanceToRunBeforeWeSprint = 333;
    EXPECT_EQ(AIPOSITION_regularThresholds(1.5f).sprint, 499);
    // Scaled one at a time as their tests are reached, the regular family
    // gives the classes of the whole scaled set.
    gDistanceToRunBeforeWeSlowJog = 67, gDistanceToRunBeforeWeRun = 133;
    gDistanceToRunBeforeWeStopSlowJogging = 33, gDistanceToRunBeforeWeStopRunning = 101;
    gDistanceToRunBeforeWeStopSprinting = 201;
    for (const float k : {1.0f, 1.5f, 3.7f})
        for (const auto &r : rows)
            for (const int32_t d : {r.d, r.d * 2, r.d * 3 + 1}) {
                SCOPED_TRACE(testing::Message() << k << ": " << d << " from " << r.current);
                EXPECT_EQ(AIPOSITION_regularSpeedClass(k, d, r.current),
                          AIPOSITION_speedClass(AIPOSITION_regularThresholds(k), d, r.current));
            }
}

TEST_F(Positioning, CarrierClosedDownByGroundGainedAndSteps) {
    PLAYER *c = player(0, 9);
    at(c, 0, GOAL_Z - 900);
    carry(c);
    AIDATA_UpdateInputData();
    AIDATAINPUT &t = rec(0, 9);
    // 80 units gained at a rate of 1: the stand-off of 96 falls to 16, held at 32.
    gPositioningOptions_CloseDownRateDefending[1] = 1;
    t.episodeStart[2] = GOAL_Z - 980;
    AIPOSITION_MakePlayerAnAttacker(&t);
    EXPECT_EQ(t.markPlace[2], GOAL_Z - 900 + 32);
    EXPECT_EQ(t.markPlace[0], 0);

    // No rate: nothing from the ground; 4 steps a second, one each 12.5 ticks.
    gPositioningOptions_CloseDownRateDefending[1] = 0;
    gPositioningOptions_CloseDownPerSecondInDefending[1] = 4;
    t.episodeTime = 0.0f;
    t.closeDownSteps = 0;
    GameTime.ticks = 50;
    const int32_t from[3] = {0, 0, GOAL_Z - 900}, goal[3] = {0, 0, GOAL_Z};
    int32_t expected[3];
    AIPOSITION_MakePlayerAnAttacker(&t);
    EXPECT_EQ(t.closeDownSteps, 3);
    AIPOSITION_SetupPlaceToMark(expected, from, goal, 96 - 3);
    EXPECT_EQ(t.markPlace[2], expected[2]);
    GameTime.ticks = 51;
    AIPOSITION_MakePlayerAnAttacker(&t);
    EXPECT_EQ(t.closeDownSteps, 4);
    AIPOSITION_SetupPlaceToMark(expected, from, goal, 96 - 4);
    EXPECT_EQ(t.markPlace[2], expected[2]);

    // A huge per-second value takes at most one step a tick, and the loop ends.
    gPositioningOptions_CloseDownPerSecondInDefending[1] = 1 << 30;
    t.episodeTime = 0.0f;
    t.closeDownSteps = 0;
    AIPOSITION_MakePlayerAnAttacker(&t);
    EXPECT_EQ(t.closeDownSteps, 50);

    // Flagged with the ball but not yet its possessor: the episode restarts.
    Ball.possessor = nullptr;
    GameTime.ticks = 77;
    t.position[2] = 1234;
    AIPOSITION_MakePlayerAnAttacker(&t);
    EXPECT_EQ(t.episodeStart[2], 1234);
    EXPECT_EQ(t.episodeTime, 77.0f);
    EXPECT_EQ(t.closeDownSteps, 0);
}

TEST_F(Positioning, ReferencePointAndTheNewReceiversMarker) {
    PLAYER *a = player(0, 9);
    at(a, 0, 500);
    AIDATA_UpdateInputData();
    AIDATAINPUT &t = rec(0, 9);
    const int32_t goal[3] = {0, 0, GOAL_Z};
    const int32_t s = AIPOSTION_StandOffDistance(GOAL_Z - 500, 1);
    int32_t expected[3];

    // In the positioning task: his formation point.
    t.inPositionTask = 1;
    t.formationPoint[0] = 300;
    t.formationPoint[2] = 700;
    AIPOSITION_MakePlayerAnAttacker(&t);
    AIPOSITION_SetupPlaceToMark(expected, t.formationPoint, goal, s);
    EXPECT_EQ(t.markPlace[0], expected[0]);
    EXPECT_EQ(t.markPlace[2], expected[2]);

    // Otherwise his motion, tripled above speed 7.0: 1.25 a tick x 30 ticks rounds to 38.
    t.inPositionTask = 0;
    a->actor->velX = 0x14000;
    a->actor->velZ = 0;
    a->actor->speed = 0x70001;
    AIPOSITION_MakePlayerAnAttacker(&t);
    const int32_t moved[3] = {38, 0, 500};
    AIPOSITION_SetupPlaceToMark(expected, moved, goal, s);
    EXPECT_EQ(t.markPlace[0], expected[0]);
    EXPECT_EQ(t.markPlace[2], expected[2]);
    EXPECT_EQ(t.isReceiver, 0);

    // The predicted receiver: his receive point; he becomes the receiver once.
    const int32_t receive[3] = {-400, 0, 1500};
    GOALIEDATA_SetPredictedBallReceiveInfo(a, receive, 30);
    AIPOSITION_MakePlayerAnAttacker(&t);
    AIPOSITION_SetupPlaceToMark(expected, receive, goal, s);
    EXPECT_EQ(t.markPlace[0], expected[0]);
    EXPECT_EQ(t.markPlace[2], expected[2]);
    EXPECT_EQ(t.isReceiver, 1);
    EXPECT_EQ(t.becameReceiver, 1);

    // His marker, standing on the place, sprints and turns; both are linked.
    PLAYER *m = player(1, 4);
    at(m, t.markPlace[0], t.markPlace[2]);
    rec(1, 4).position[0] = t.markPlace[0];
    rec(1, 4).position[2] = t.markPlace[2];
    AIPOSITION_MakeDefenderAMarker(abs(1, 4), abs(0, 9), t.markPlace);
    EXPECT_EQ(gCurrentSpeed[1][4], AIPOS_SPRINT);
    EXPECT_EQ(gCurrentSpecialTurn[1][4], 1);
    EXPECT_EQ(rec(1, 4).markTarget, abs(0, 9));
    EXPECT_EQ(m->marking, a);
    EXPECT_EQ(a->markedBy, m);
    EXPECT_EQ(m->markingTimer, 120);

    // The next tick he is still the receiver but no longer a new one: his
    // marker on the spot walks.
    AIDATA_UpdateInputData();
    AIPOSITION_MakePlayerAnAttacker(&t);
    EXPECT_EQ(t.isReceiver, 1);
    EXPECT_EQ(t.becameReceiver, 0);
    const int32_t place[3] = {rec(1, 4).position[0], 0, rec(1, 4).position[2]};
    AIPOSITION_MakeDefenderAMarker(abs(1, 4), abs(0, 9), place);
    EXPECT_EQ(gCurrentSpeed[1][4], AIPOS_WALK);
    EXPECT_EQ(gCurrentSpecialTurn[1][4], 0);
}

TEST_F(Positioning, OnlyASharpChangeOfTheMarkFoolsTheMarker) {
    AIDATA_UpdateInputData();
    AIDATAINPUT &t = rec(0, 9);
    t.inPositionTask = 1;
    giAccelerationToConsiderForError = 50;
    int32_t &chance = gPositioningOptions_ErrorsPerHundredAgainstGuyWithoutBall[0];
    const auto stepTo = [&t](int32_t x, int32_t z) {
        t.formationPoint[0] = x;
        t.formationPoint[2] = z;
        AIPOSITION_MakePlayerAnAttacker(&t);
    };
    // Running straight at the goal at a steady 40 a tick: after the first
    // change, a jerk of 0 draws nothing.
    chance = 0;
    stepTo(0, 0);
    stepTo(0, 40);
    chance = 100;
    seedsimrand(7);
    uint32_t before[6], after[6];
    simrand_getState(before);
    stepTo(0, 80);
    stepTo(0, 120);
    simrand_getState(after);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
    EXPECT_EQ(t.dekedTicks, 0);

    // A sharp turn: exactly one draw, and the marker is fooled.
    stepTo(300, 120);
    simrand_getState(after);
    seedsimrand(7);
    simrand();
    simrand_getState(before);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
    EXPECT_EQ(t.dekedTicks, 3);
    EXPECT_EQ(t.markPlace[0], t.position[0]);
    EXPECT_EQ(t.markPlace[2], t.position[2]);
    // The set-up counts the fooling down; it ends after three ticks.
    for (int32_t i = 0; i < 3; i++) AIPOSITION_SetupFormationData();
    EXPECT_EQ(t.dekedTicks, 0);
    chance = 0;
    stepTo(300, 120);
    EXPECT_NE(t.markPlace[2], t.position[2]);
}

TEST_F(Positioning, MarkRepairedOntoTheLineForBothGoals) {
    AIDATA_UpdateInputData();
    AIDATAINPUT &t = rec(0, 9);
    const struct {
        int32_t end, tz, mx, mz, lineZ, expectX, expectZ;
    } rows[] = {
        {1, 1000, 160, 1080, 1040, 188, 1040},      // beyond the line toward +z: pulled back, x moved out
        {1, 1000, 160, 1080, 1100, 160, 1080},      // in front of the line: unchanged
        {0, -1000, 40, -1080, -1040, 12, -1040},    // the goal at -z
        {0, -1000, 40, -1080, -1100, 40, -1080},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.lineZ);
        AIDATA_gGlobalInputData.defendingEnd = r.end;
        t.position[0] = 100, t.position[2] = r.tz;
        t.markPlace[0] = r.mx, t.markPlace[2] = r.mz;
        AIPOSITION_RepairMarkingPosition(&t, r.lineZ);
        EXPECT_EQ(t.markPlace[0], r.expectX);
        EXPECT_EQ(t.markPlace[2], r.expectZ);
    }
}

TEST_F(Positioning, AttackersChosenByDistanceIgnoreAndCloseDown) {
    // Slots 6 .. 10 of side 0 at their distances from the goal; the carrier is
    // slot 6, 3000 away (close enough to close down).
    const struct {
        const char *what;
        int32_t distance[5];
        bool attacker[5];
    } rows[] = {
        {"one 1500 behind the carrier is ignored", {3000, 2000, 2500, 4500, 5000}, {true, true, true, false, false}},
        {"the carrier, fifth nearest, takes the fourth entry",
         {3000, 1000, 1500, 2000, 2500},
         {true, true, true, true, false}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        scatter();
        for (int32_t i = 0; i < 5; i++) at(player(0, 6 + i), -1200 + 600 * i, GOAL_Z - r.distance[i]);
        carry(player(0, 6));
        AIPOSITION_Update();
        int32_t na = 0;
        for (int32_t i = 0; i < 5; i++) {
            EXPECT_EQ(rec(0, 6 + i).isAttacker != 0, r.attacker[i]) << "slot " << 6 + i;
            na += rec(0, 6 + i).isAttacker;
        }
        for (int32_t i = 0; i < 6; i++) EXPECT_EQ(rec(0, i).isAttacker, 0);
        // Each attacker has his marker, none marks two.
        int32_t markers = 0;
        for (int32_t i = 0; i < TEAM_PLAYERS; i++)
            if (rec(1, i).markTarget >= 0) {
                markers++;
                EXPECT_EQ(player(1, i)->marking, AIDATA_GetPlayerAbsolute(rec(1, i).markTarget)->player);
            }
        EXPECT_GE(markers, na);
        for (int32_t i = 0; i < 11; i++) EXPECT_EQ(rec(0, i).markTarget, -1);
    }
}

TEST_F(Positioning, LooseBallOrKeeperInHandsMarksWithoutClosingDown) {
    for (const bool keeper : {false, true}) {
        SCOPED_TRACE(keeper ? "keeper holds it" : "loose ball");
        at(player(0, 9), 0, 1500);
        at(player(0, 10), 600, 1200);
        if (keeper) {
            Ball.possessor = Ball.nextPossessor = player(0, 0);
            Ball.flags = BALLFLAG_IN_HANDS;
            ballAt(player(0, 0)->pos[0], player(0, 0)->pos[2]);
        } else {
            ballAt(0, 0);
        }
        AIPOSITION_Update();
        EXPECT_EQ(AIDATA_gGlobalInputData.carrierExists, 0);
        EXPECT_EQ(gPlaceToMarkTheBall[0], Ball.pos[0]);
        EXPECT_EQ(gPlaceToMarkTheBall[2], Ball.pos[2]);
        EXPECT_EQ(rec(0, 9).isAttacker, 1);
        EXPECT_NE(player(0, 9)->markedBy, nullptr);
        EXPECT_NE(player(0, 10)->markedBy, nullptr);
        for (int32_t i = 0; i < TEAM_PLAYERS; i++) EXPECT_EQ(gCurrentChangeToTackle[1][i], 0);
    }
}

TEST_F(Positioning, CarriersMarkerClosesDownTowardTheBallAhead) {
    PLAYER *c = player(0, 9);
    at(c, 0, 1500);
    at(player(1, 5), 0, 1800);
    carry(c);
    ballAt(0, 1530);  // just ahead of the carrier, toward the defender, at rest
    for (int32_t i = 0; i < 3; i++) Ball.fixedPos[i] = Ball.pos[i] << 16;
    Team[1].humanCount = 1;  // no pressing column: the carrier's own column decides
    AIDATA_gGlobalInputData.carrierTeam = 0;
    AIDATA_gGlobalInputData.possessionTicks = 69;  // 70 after the refresh: s = 0.6
    AIPOSITION_Update();
    int32_t b[3];
    BALL_forecastPosition(15, 0, b);
    ASSERT_EQ(b[2], 1530);
    const float s = 30.0f / 50.0f;
    const AIDATAINPUT &t = rec(0, 9);
    int32_t closers = 0;
    for (int32_t i = 0; i < TEAM_PLAYERS; i++) {
        const AIDATAINPUT &p = rec(1, i);
        if (p.markTarget != abs(0, 9)) continue;
        closers++;
        const int32_t *target = gCurrentTargetPositions[1][i];
        for (int32_t k : {0, 2})
            EXPECT_EQ(target[k], static_cast<int32_t>(static_cast<float>(b[k]) * (1.0f - s) +
                                                      static_cast<float>(t.markPlace[k]) * s));
        EXPECT_EQ(p.markPlace[0], target[0]);
        EXPECT_EQ(p.markPlace[2], target[2]);
        EXPECT_EQ(gCurrentFacingPositions[1][i][2], b[2]);
    }
    EXPECT_EQ(closers, 1);
}

// A carrier's marker closing down a few strides from him: at the slowest
// class he would stand there for good (too near to start a move, too slow
// to take a step) and the ball would never be won off the carrier, so
// wherever closing down sends him, onto the ball beside the carrier or to
// his mark place goal-side of a carrier with the ball behind him, he goes
// at a slow jog at least.
TEST_F(Positioning, ACarriersMarkerClosingDownGoesAtASlowJogAtLeast) {
    const struct {
        const char *what;
        int32_t marker[2], ball[2];
        bool ontoTheBall;
    } rows[] = {
        {"beside him, the ball at the carrier's feet", {70, 1530}, {0, 1530}, true},
        {"goal-side, the ball behind the carrier", {0, 1560}, {0, 1480}, false},
    };
    // The demo's marking classes: a slow jog beyond 128, kept beyond 80.
    const AIPOSTHRESHOLDS before = AIPOSITION_markingThresholds();
    gMarkDistanceToRunBeforeWeSlowJog = 128, gMarkDistanceToRunBeforeWeRun = 256, gMarkDistanceToRunBeforeWeSprint = 512;
    gMarkDistanceToRunBeforeWeStopSlowJogging = 80, gMarkDistanceToRunBeforeWeStopRunning = 200;
    gMarkDistanceToRunBeforeWeStopSprinting = 400;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        scatter();
        for (auto &side : gCurrentSpeed)
            for (int32_t &speed : side) speed = AIPOS_WALK;
        PLAYER *c = player(0, 9);
        at(c, 0, 1500);
        at(player(1, 5), r.marker[0], r.marker[1]);
        carry(c);
        ballAt(r.ball[0], r.ball[1]);
        for (int32_t i = 0; i < 3; i++) Ball.fixedPos[i] = Ball.pos[i] << 16;
        Team[1].humanCount = 1;
        AIDATA_gGlobalInputData.carrierTeam = 0;
        AIDATA_gGlobalInputData.possessionTicks = 199;  // closing down complete
        AIPOSITION_Update();
        int32_t markers = 0;
        for (int32_t i = 0; i < TEAM_PLAYERS; i++) {
            if (rec(1, i).markTarget != abs(0, 9)) continue;
            markers++;
            const int32_t *target = gCurrentTargetPositions[1][i];
            EXPECT_EQ(target[0] == r.ball[0] && target[2] == r.ball[1], r.ontoTheBall)
                << "player " << i << " sent to " << target[0] << ", " << target[2];
            EXPECT_GE(gCurrentSpeed[1][i], AIPOS_SLOWJOG) << "player " << i;
        }
        EXPECT_EQ(markers, 1);
    }
    gMarkDistanceToRunBeforeWeSlowJog = before.slowJog, gMarkDistanceToRunBeforeWeRun = before.jog;
    gMarkDistanceToRunBeforeWeSprint = before.sprint, gMarkDistanceToRunBeforeWeStopSlowJogging = before.stopSlowJog;
    gMarkDistanceToRunBeforeWeStopRunning = before.stopJog, gMarkDistanceToRunBeforeWeStopSprinting = before.stopSprint;
}

TEST_F(Positioning, FormationPointsSpreadApart) {
    AIDATA_UpdateInputData();
    AIPOSITION_SetupFormationData();
    AIDATAINPUT &i = rec(0, 4), &j = rec(0, 5);
    const auto setPoints = [](AIDATAINPUT &r, int32_t px, int32_t fx) {
        r.position[0] = px, r.position[2] = 0;
        r.formationPoint[0] = fx, r.formationPoint[2] = 0;
    };
    const struct {
        const char *what;
        int32_t ipos, jpos, ifp, jfp;
        bool jFree;
        int32_t iExpect[2], jExpect[2];
    } rows[] = {
        {"under 2 units: nothing", -50, 50, 0, 1, true, {0, 0}, {1, 0}},
        {"free pair: R / 2 either side of the midpoint", -50, 50, 0, 100, true, {-70, 0}, {170, 0}},
        {"a marker: R from him", 0, 100, 0, 50, false, {-140, 0}, {50, 0}},
        {"standing on a marker: along (5, 5)", 0, 0, 100, 50, false, {171, 171}, {50, 0}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        setPoints(i, r.ipos, r.ifp);
        setPoints(j, r.jpos, r.jfp);
        j.markTarget = r.jFree ? -1 : abs(1, 3);
        AIPOSITION_SpreadOutFormationData(0);
        EXPECT_EQ(i.formationPoint[0], r.iExpect[0]);
        EXPECT_EQ(i.formationPoint[2], r.iExpect[1]);
        EXPECT_EQ(j.formationPoint[0], r.jExpect[0]);
        EXPECT_EQ(j.formationPoint[2], r.jExpect[1]);
    }
    j.markTarget = -1;

    // A defensive line holds side 1's free players; every point stays inside.
    AIDATA_gGlobalInputData.defendingEnd = 1;
    AIDATAINPUT &d = rec(1, 6);
    d.formationPoint[2] = 2200;
    i.formationPoint[0] = 5000;
    AIPOSITION_SpreadOutFormationData(1900);
    EXPECT_EQ(d.formationPoint[2], 1900);
    EXPECT_EQ(i.formationPoint[0], 1776 - 32);
    d.formationPoint[2] = 2200;
    AIPOSITION_SpreadOutFormationData(0);  // no line
    EXPECT_EQ(d.formationPoint[2], 2200);
}

TEST_F(Positioning, RegularThresholdsGrowBehindTheBall) {
    AIDATA_UpdateInputData();
    AIDATA_gGlobalInputData.defendingEnd = 1;
    const struct {
        int32_t ballZ, playerZ;
        float k;
    } rows[] = {
        {1760, 2000, 1.0f},                                      // ahead of the ball
        {1760, 1000, 1.0f + 3.0f * (1.0f - 3760.0f / 4520.0f)},  // a little behind
        {1760, -2760, 4.0f},                                     // on the far goal line
        {1760, -2900, 4.0f},                                     // beyond it: held at 4
        {-2760, -2900, 1.0f},                                    // the ball on the far line
    };
    AIDATAINPUT &r = rec(0, 3);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.playerZ);
        AIDATA_gGlobalInputData.ballPosition[2] = row.ballZ;
        r.position[2] = row.playerZ;
        EXPECT_FLOAT_EQ(AIPOSITION_regularScale(r), row.k);
    }
}

TEST_F(Positioning, ZeroTuningValuesNeverDivide) {
    PLAYER *c = player(0, 9);
    at(c, 0, 1500);
    at(player(1, 5), 0, 1700);
    carry(c);
    giFramesToCloseDownTackle = 0;
    gPositioningOptions_TimeToBeginTackle = 0;
    for (int32_t t = 0; t < 2; t++) {
        gPositioningOptions_CloseDownRateDefending[t] = gPositioningOptions_CloseDownRateAttacking[t] = 0;
        gPositioningOptions_CloseDownPerSecondInDefending[t] = gPositioningOptions_CloseDownPerSecondInAttacking[t] = 0;
    }
    for (int32_t tick = 0; tick < 5; tick++) {
        GameTime.ticks = tick;
        AIPOSITION_Update();
    }
    for (int32_t side = 0; side < 2; side++)
        for (int32_t i = 0; i < TEAM_PLAYERS; i++) {
            const int32_t s = gCurrentSpeed[side][i];
            EXPECT_TRUE(s == AIPOS_WALK || s == AIPOS_SLOWJOG || s == AIPOS_JOG || s == AIPOS_SPRINT);
            for (int32_t k : {0, 2})
                EXPECT_LE(std::abs(gCurrentTargetPositions[side][i][k]), k == 0 ? 1776 : 2760);
        }
}
}  // namespace

namespace {
// One attacker standing at the centre spot in the positioning task (his mark
// 240 ahead of him, toward the goal) and two defenders near it: slot 4 is
// 11 cheaper than slot 6 for the assignment.
class OneAttacker : public Positioning {
protected:
    void SetUp() override {
        Positioning::SetUp();
        giNumberOfAttackers = 1;
        at(player(0, 9), 0, 0);
        player(0, 9)->task = 4;
        at(player(1, 4), -100, 340);
        at(player(1, 6), 110, 340);
        ballAt(0, -1500);
    }
};

TEST_F(OneAttacker, LastTicksPairIsKeptByTheBonus) {
    const struct {
        int32_t bonus;
        bool slot6MarkedLastTick;
        int32_t marker;
    } rows[] = {{100, true, 6}, {5, true, 4}, {100, false, 4}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "bonus " << r.bonus);
        giOptimizerBonusForTheBallCarrier = r.bonus;
        for (int32_t i = 0; i < TEAM_PLAYERS; i++) rec(1, i).markTarget = -1;
        AIDATA_UpdateInputData();
        if (r.slot6MarkedLastTick) rec(1, 6).markTarget = abs(0, 9);
        AIPOSITION_Update();
        EXPECT_EQ(rec(0, 9).markPlace[2], 240);
        EXPECT_EQ(player(0, 9)->markedBy, player(1, r.marker));
        EXPECT_EQ(rec(1, r.marker).markTarget, abs(0, 9));
    }
}

TEST_F(OneAttacker, KeeperAndStunnedPlayersAreCandidatesOnlyWhenFewOthersRemain) {
    player(1, 3)->task = 8;
    AIPOSITION_Update();
    EXPECT_EQ(rec(1, 0).isCandidate, 0);
    EXPECT_EQ(rec(1, 3).isCandidate, 0);
    int32_t candidates = 0;
    for (int32_t i = 0; i < TEAM_PLAYERS; i++) candidates += rec(1, i).isCandidate;
    EXPECT_EQ(candidates, 6);
    // Six left on the side: all of them, keeper and stunned player too.
    Team[1].playerCount = 6;
    AIPOSITION_Update();
    for (int32_t i = 0; i < 6; i++) EXPECT_EQ(rec(1, i).isCandidate, 1) << "slot " << i;
    for (int32_t i = 6; i < TEAM_PLAYERS; i++) EXPECT_EQ(rec(1, i).team, -1);
}

TEST_F(OneAttacker, APressingDefenderStandsBehindTheCarrier) {
    PLAYER *c = player(0, 9);
    c->task = 0;
    carry(c);
    AIDATA_gGlobalInputData.carrierTeam = 0;
    AIDATA_gGlobalInputData.possessionTicks = 60;  // past 100 - 50: pressure
    AIPOSITION_Update();
    const AIDATAINPUT &t = rec(0, 9);
    int32_t v[3] = {t.position[0] - t.markPlace[0], 0, t.position[2] - t.markPlace[2]};
    AITOOLS_VectorOfLength(v, 40);
    int32_t markers = 0, pressing = 0;
    for (int32_t i = 0; i < TEAM_PLAYERS; i++) {
        if (rec(1, i).markTarget != abs(0, 9)) continue;
        markers++;
        const int32_t *target = gCurrentTargetPositions[1][i];
        if (target[0] == t.position[0] + v[0] && target[2] == t.position[2] + v[2]) pressing++;
    }
    EXPECT_EQ(markers, 2);  // his own column and the pressing column
    EXPECT_EQ(pressing, 1);
}
}  // namespace

namespace {
// The carrier 1260 from the goal, side 1's keeper (the first of its list) on
// the goal line; everybody else far back, out of the cells that matter.
class Breakaway : public Positioning {
protected:
    VORONOI saved[VORONOI_DIAGRAMS]{};
    void SetUp() override {
        Positioning::SetUp();
        SPATIAL_allocVoronoiMemory();
        for (int32_t d = 0; d < VORONOI_DIAGRAMS; ++d) saved[d] = gVoronoi[d];
        for (int32_t side = 0; side < 2; side++)
            for (int32_t i = 0; i < TEAM_PLAYERS; i++) at(player(side, i), -1500 + 300 * i, side ? -1000 : -2000);
        at(player(0, 9), 0, 1500);
        at(player(1, 0), 0, 2700);
        carry(player(0, 9));
    }
    void TearDown() override {
        for (int32_t d = 0; d < VORONOI_DIAGRAMS; ++d) gVoronoi[d] = saved[d];
        SPATIAL_purgeVoronoiMemory();
        Positioning::TearDown();
    }
};

TEST_F(Breakaway, ThroughWhenTheCellsTouchOrATeamMatesDetourIsShort) {
    const struct {
        const char *what;
        bool defenderBetween;
        int32_t mateX;  // a team-mate at (mateX, 2100); 0: none
        int32_t kind;   // how the carrier's and the keeper's cells meet
        bool through;
    } rows[] = {
        {"cells touch", false, 0, 1, true},
        {"a defender between, nobody else", true, 0, 0, false},
        {"a team-mate's detour of 1.37", true, 560, 2, true},
        {"a team-mate's detour of 1.54", true, 700, 2, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        at(player(1, 5), r.defenderBetween ? 0 : 300, r.defenderBetween ? 2100 : -1000);
        at(player(0, 8), r.mateX ? r.mateX : 900, r.mateX ? 2100 : -2000);
        SPATIAL_firstBuild = 1;
        GAME_buildAllVoronoiDiagrams();
        AIDATA_UpdateInputData();
        AIPOSITION_SetupFormationData();
        AIDATAINPUT &t = rec(0, 9);
        t.markPlace[0] = 0, t.markPlace[2] = 1600;  // last tick's mark, in his own cell
        int32_t kind = 0;
        SPATIAL_edgeExistsBetweenPlayers1degreeSeperation(5, player(0, 9), player(1, 0), &kind);
        EXPECT_EQ(kind, r.kind);
        AIPOSITION_MakePlayerAnAttacker(&t);
        EXPECT_EQ(t.breakaway, r.through ? 1 : 0);
        EXPECT_EQ(gBreakawayLogic, r.through ? 1 : 0);
    }
}
}  // namespace

namespace {
// The assignment's cycle budget sees no time pass inside a tick, so a tick
// on the host-paced clock positions exactly as on the manual one.
TEST_F(OneAttacker, TheHostPacedClockPositionsLikeTheManualOne) {
    carry(player(0, 9));
    player(0, 9)->task = 0;
    struct State {
        AIDATAINPUT records[AIDATA_RECORDS];
        AIDATAGLOBAL global;
        int32_t target[2][11][3], speed[2][11];
    };
    const auto capture = [](State &s) {
        std::memcpy(s.records, AIDATA_gInputData, sizeof s.records);
        s.global = AIDATA_gGlobalInputData;
        std::memcpy(s.target, gCurrentTargetPositions, sizeof s.target);
        std::memcpy(s.speed, gCurrentSpeed, sizeof s.speed);
    };
    const auto restore = [](const State &s) {
        std::memcpy(AIDATA_gInputData, s.records, sizeof s.records);
        AIDATA_gGlobalInputData = s.global;
        std::memcpy(gCurrentTargetPositions, s.target, sizeof s.target);
        std::memcpy(gCurrentSpeed, s.speed, sizeof s.speed);
    };
    const auto run = [&capture](State &after) {
        for (int32_t tick = 0; tick < 80; tick++) {
            GameTime.ticks = tick;
            AIPOSITION_Update();
        }
        capture(after);
    };
    AIPOSITION_Update();  // the formation rings filled once
    State start, manual, host;
    capture(start);
    run(manual);
    restore(start);
    VCLOCK_start(VCLOCK_HOST);
    run(host);
    VCLOCK_start(VCLOCK_MANUAL);
    EXPECT_EQ(std::memcmp(&manual, &host, sizeof manual), 0);
}
}  // namespace
