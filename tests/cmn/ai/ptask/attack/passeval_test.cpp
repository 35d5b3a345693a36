// Pass evaluation on placed scenarios: the geometry rules, option building,
// the safety tests, the candidate points of a receiver and the smart-pass
// search with its fallback and bad passes.
#include "cmn/src/ai/ptask/attack/passeval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cmn/src/ai/attrib/difficulty.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/ptact/tacticscenario.h"

namespace {

class PassEval : public TacticScenario {
protected:
    PLAYER *passer = player(0, 5);
    PLAYER *receiver = player(0, 9);

    void SetUp() override {
        TacticScenario::SetUp();
        // Everyone runs 8 units a tick: a receiver's target spread L is 8 x t / 2.
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            _ACTOR_setNormMaxSpeed__X(MEM_Players[i].actor, 8 << 16);
            _ACTOR_setMaxSpeed__X(MEM_Players[i].actor, 8 << 16);
        }
    }

    static void expectPoint(const int32_t *p, int32_t x, int32_t z, int32_t tolerance = 0) {
        EXPECT_LE(std::abs(p[0] - x), tolerance) << p[0] << " vs " << x;
        EXPECT_LE(std::abs(p[2] - z), tolerance) << p[2] << " vs " << z;
        EXPECT_EQ(p[1], 0);
    }
};

TEST_F(PassEval, GeometryRules) {
    // The lower bound first: a margin wider than the half width leaves the
    // upper bound, 1776 - 2000.
    int32_t x = 0, z = 0;
    PASSEVAL_keepInField(&x, &z, 2000);
    EXPECT_EQ(x, -224);
    EXPECT_EQ(z, 0);
    x = 5000, z = -5000;
    PASSEVAL_keepInField(&x, &z, 200);
    EXPECT_EQ(x, 1576);
    EXPECT_EQ(z, -2560);

    // Strictly more than 200 inside every line (half width 1776, half length 2760).
    const int32_t onLine[3] = {1576, 0, 0}, inside[3] = {1575, 0, 0}, nearEnd[3] = {0, 0, -2560};
    EXPECT_FALSE(passeval_awayFromSidelines(onLine));
    EXPECT_TRUE(passeval_awayFromSidelines(inside));
    EXPECT_FALSE(passeval_awayFromSidelines(nearEnd));

    // Pass range: the z distance of an outfield passer is held to 0.7 x 1000;
    // a goalkeeper's is not.
    scenario(passer, {{0, 5, 0, 0, 0}, {0, 9, 0, 701, 0}, {0, 0, 0, -701, 0}});
    EXPECT_FALSE(PASSEVAL_playerInPassRange(passer, receiver, 1000, 0, 0, 64));
    EXPECT_TRUE(PASSEVAL_playerInPassRange(player(0, 0), passer, 1000, 0, 0, 64));
    EXPECT_TRUE(PASSEVAL_playerInPassRange(passer, receiver, 1010, 0, 0, 64));
    EXPECT_FALSE(PASSEVAL_playerInPassRange(passer, receiver, 1010, 702, 0, 64));
    EXPECT_FALSE(PASSEVAL_playerInPassRange(passer, receiver, 1010, 0, 512, 64));
}

// One table for the safety of a pass from (0, pz) to a receiver standing on
// the target 1000 ahead, with at most one opponent placed.
TEST_F(PassEval, SafetyTests) {
    struct Case {
        const char *name;
        int32_t passerZ, opponentX, opponentZ;  // the opponent relative to the passer
        int32_t invert;
        bool coneOnly;  // checkSafeGroundPass with d 1000 and t 50 only
        int32_t expected;
    } cases[] = {
        // Nobody near: safe, and the inverted test fails.
        {"open pass", -600, 0, 0, 0, false, 1},
        {"open pass inverted", -600, 0, 0, 1, false, 0},
        // An opponent as far as the target never blocks; one unit nearer does.
        {"opponent at the target's distance", -600, 0, 1000, 0, true, 1},
        {"opponent one unit nearer", -600, 0, 999, 0, true, 0},
        {"opponent one unit nearer, inverted", -600, 0, 999, 1, true, 1},
        // At 15.8 degrees off the line, 520 out: outside the cone of the
        // halved time (about 11 degrees) but inside the full one (about 22).
        {"midfield: inside the full cone", -600, 141, 500, 0, false, 0},
        {"attacking third: the cone time halved", 400, 141, 500, 0, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(-1);
        const int32_t rz = c.passerZ + 1000;
        if (c.opponentX || c.opponentZ)
            scenario(passer, {{0, 5, 0, c.passerZ, 0}, {0, 9, 0, rz, 0}, {1, 5, c.opponentX, c.passerZ + c.opponentZ, 0}});
        else
            scenario(passer, {{0, 5, 0, c.passerZ, 0}, {0, 9, 0, rz, 0}});
        const int32_t target[3] = {0, 0, rz};
        if (c.coneOnly) {
            EXPECT_EQ(PASSEVAL_checkSafeGroundPass(passer, receiver, target, 1000, 50, rivalDist, c.invert), c.expected);
            continue;
        }
        int32_t time = -1;
        // Ball speed 20: the flight of 50 ticks is longer than the receiver's run of 0.
        EXPECT_EQ(passeval_checkPassToTarget(passer, receiver, target, 0, 20, &time, c.invert), c.expected);
        EXPECT_EQ(time, 50);
    }
}

TEST_F(PassEval, SafeReceiveFailsNearALineWhateverInvertSays) {
    scenario(passer, {{0, 5, 1000, 0, 0}, {0, 9, 1576, 0, 0}});
    const int32_t onLine[3] = {1576, 0, 0}, inside[3] = {1575, 0, 0};
    for (int32_t invert : {0, 1}) EXPECT_EQ(PASSEVAL_checkSafeReceive(receiver, onLine, 0, 10, invert), 0);
    EXPECT_EQ(PASSEVAL_checkSafeReceive(receiver, inside, 0, 10, 0), 1);
}

TEST_F(PassEval, ZeroDistanceAndSpeedAreTakenAsOne) {
    scenario(passer, {{0, 5, 0, 0, 0}, {0, 9, 0, 0, 0}});
    const int32_t target[3] = {0, 0, 400};
    // No opponent within 171 either side of the pass: 171 x 600 / 1.
    EXPECT_EQ(passeval_evalPassToTarget(passer, receiver, target), 171 * 600);
    int32_t time = 0;
    passeval_checkPassToTarget(passer, receiver, target, 0, 0, &time, 0);
    EXPECT_EQ(time, 400);  // 400 / 1, longer than the run of 400 / 8
}

TEST_F(PassEval, OptionGapsAndShift) {
    // Receiver 1000 straight ahead (am 0, m 1000).  Opponents by (angle,
    // distance) from the passer; one 1300 away (beyond m + 200) never counts.
    struct Opp {
        int32_t angle, dist;
    };
    struct Case {
        const char *name;
        Opp opponents[3];
        int32_t gap, aim, halfShift;  // expected within a unit of the table's angles
        int32_t open;
    } cases[] = {
        {"nobody near: 171 either side, no shift", {{10, 1300}, {0, 0}, {0, 0}}, 171, 0, 0, 1},
        {"+60 and -100: shift -40 halved", {{60, 1000}, {-100, 800}, {10, 1300}}, 60, -20, 20, 0},
        {"+40 and -100: the shift capped at 28", {{40, 1000}, {-100, 800}, {0, 0}}, 40, -28, 30, 0},
        {"-100 and the default 171: capped the other way", {{-100, 900}, {0, 0}, {0, 0}}, 100, 28, 35, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(-1);
        scenario(passer, {{0, 5, 0, 0, 0}, {0, 9, 0, 1000, 0}});
        int32_t slot = 5;
        for (const Opp &o : c.opponents) {
            if (!o.dist) continue;
            int32_t at[3] = {0, 0, 0};
            const int32_t origin[3] = {0, 0, 0};
            addpolarcoordxz(origin, o.dist, o.angle, at);
            place(player(1, slot++), at[0], at[2]);
        }
        fillTables(passer);
        PASSOPTION option{};
        option.receiver = receiver;
        ASSERT_EQ(PASSEVAL_considerOptionsAngle(passer, &option, 1, mateDist, rivalDist), 1);
        EXPECT_NEAR(option.gap, c.gap, 1);
        EXPECT_EQ(option.open, c.open);
        // r = m cos(|c| / 2): the target at the aim angle.
        const float r = 1000.0f * std::cos(c.halfShift * 6.2831853f / 1024.0f);
        const float a = c.aim * 6.2831853f / 1024.0f;
        EXPECT_NEAR(option.targetX, r * std::sin(a), 12.0f);
        EXPECT_NEAR(option.targetZ, r * std::cos(a), 12.0f);
        EXPECT_EQ(option.passDist, passeval_playerDistPoint(passer, option.targetX, option.targetZ));
        EXPECT_EQ(option.touchlineDist, 1776);
        const int32_t target[3] = {option.targetX, 0, option.targetZ};
        EXPECT_EQ(option.runTime, SPATIAL_getRunTime(receiver, target));
    }
}

// The nine points of a receiver 1000 from the passer at ball speed 20:
// t = 1000 / 20 - 5 = 45, L = 8 x 45 / 2 = 180.
TEST_F(PassEval, CandidatePointsAndTheirOrder) {
    int32_t points[PASSEVAL_TARGETS][3];
    // In his own half, facing +z: keys by angle off the facing, the quarter
    // turns ahead (-128) first.  The short point straight back (0, -345) is
    // pulled halfway back toward his z.
    scenario(passer, {{0, 5, 0, -1300, 0}, {0, 9, 0, -300, 0}});
    passeval_sortReceiverTargetList(passer, receiver, 20, points);
    const int32_t own[PASSEVAL_TARGETS][2] = {{-127, -173}, {-64, -236}, {127, -173}, {64, -236}, {-180, -300},
                                             {-90, -300},  {180, -300}, {90, -300},  {0, -322}};
    for (int32_t i = 0; i < PASSEVAL_TARGETS; ++i) {
        SCOPED_TRACE(i);
        expectPoint(points[i], own[i][0], own[i][1]);
    }

    // In the attacking third: keys by rough distance to (0, 2760).  Equal
    // keys of the mirrored points come out in the shell sort's order: the
    // long point to +x (index 2) before the one to -x (index 0).
    park(-1);
    scenario(passer, {{0, 5, 0, 500, 0}, {0, 9, 0, 1500, 0}});
    passeval_sortReceiverTargetList(passer, receiver, 20, points);
    const int32_t attack[PASSEVAL_TARGETS][2] = {{-127, 1627}, {127, 1627}, {-64, 1564}, {64, 1564}, {0, 1500},
                                                {-90, 1500},  {90, 1500},  {180, 1500}, {-180, 1500}};
    for (int32_t i = 0; i < PASSEVAL_TARGETS; ++i) {
        SCOPED_TRACE(i);
        expectPoint(points[i], attack[i][0], attack[i][1]);
    }

    // A fast receiver's spread is capped at 300; the points keep 800 inside.
    park(-1);
    _ACTOR_setNormMaxSpeed__X(receiver->actor, 40 << 16);
    scenario(passer, {{0, 5, 1500, -1300, 0}, {0, 9, 1500, -300, 0}});
    passeval_sortReceiverTargetList(passer, receiver, 20, points);
    for (const auto &p : points) EXPECT_LE(p[0], 1776 - 800);
    expectPoint(points[0], 976, -300 + 212);  // 300 along -128 from (1500, -300), x kept at 976
}

TEST_F(PassEval, SmartPassSearch) {
    // Passer 1000 behind the receiver, both facing +z.  With limit 15 the
    // long diagonal points (18 units off) are left out: the first point
    // inside is the short one to the left.
    scenario(passer, {{0, 5, 0, -1300, 0}, {0, 9, 0, -300, 0}});
    int32_t target[3] = {0, 0, -300}, time = -1;
    EXPECT_EQ(PASSEVAL_tuningByAngleSpeedLimit(passer, nullptr, 15, 0, 0, 20, target, &time), receiver);
    expectPoint(target, -64, -236);
    EXPECT_EQ(time, 1066 / 20);  // the flight over isqrt(64^2 + 1064^2)

    // Nobody within 2 x 15 of the direction: the caller's values come back.
    int32_t kept[3] = {5, 6, 7}, keptTime = 99;
    PLAYER *fallback = player(0, 2);
    EXPECT_EQ(PASSEVAL_tuningByAngleSpeedLimit(passer, fallback, 15, 512, 0, 20, kept, &keptTime), fallback);
    EXPECT_EQ(kept[0], 5);
    EXPECT_EQ(kept[2], 7);
    EXPECT_EQ(keptTime, 99);
}

TEST_F(PassEval, SmartPassFallbackScoresTheWidestGap) {
    // An opponent just in front of the receiver reaches every point in time:
    // nothing is safe.  Of the points within 15 units the short ones beside
    // the receiver (15 units off, inside a limit of 16) leave the widest gap
    // to him; the one to -x comes first.  Its own flight time is written,
    // 1004 / 20, not that of the last point tried.
    scenario(passer, {{0, 5, 0, -1300, 0}, {0, 9, 0, -300, 0}, {1, 5, 0, -250, 0}});
    int32_t target[3] = {0, 0, -300}, time = -1;
    EXPECT_EQ(PASSEVAL_tuningByAngleSpeedLimit(passer, nullptr, 16, 0, 0, 20, target, &time), receiver);
    expectPoint(target, -90, -300);
    EXPECT_EQ(time, 1004 / 20);
}

TEST_F(PassEval, BadPassGoesToTheOpponent) {
    // Every draw is a bad pass: both tests invert, the first point an
    // opponent can cut out is taken, and the pass is aimed at him.
    const int32_t levels = gCurrNumDiffLevel;
    gCurrNumDiffLevel = DIFFICULTY_LEVELS;
    for (auto &row : gDLP) row[DIFF_CPU_BAD_PASS_PERCENT] = 101;
    scenario(passer, {{0, 5, 0, -600, 0}, {0, 9, 0, 400, 0}, {1, 5, 0, 380, 0}});
    int32_t target[3] = {0, 0, 400}, time = -1;
    EXPECT_EQ(PASSEVAL_tuningByAngleSpeedLimit(passer, nullptr, 64, 0, 0, 20, target, &time), player(1, 5));
    // In his own defensive third the passer's bad pass keeps its receiver.
    park(-1);
    scenario(passer, {{0, 5, 0, -1600, 0}, {0, 9, 0, -600, 0}, {1, 5, 0, -620, 0}});
    target[2] = -600;
    EXPECT_EQ(PASSEVAL_tuningByAngleSpeedLimit(passer, nullptr, 64, 0, 0, 20, target, &time), receiver);
    for (auto &row : gDLP) row[DIFF_CPU_BAD_PASS_PERCENT] = 0;
    gCurrNumDiffLevel = levels;
}

TEST_F(PassEval, BadPassDrawsOnceAndNeverForHumansOrKeepers) {
    auto draws = [](const PLAYER *p) {
        uint32_t before[6], after[6];
        simrand_getState(before);
        PASSEVAL_shouldDoBadPass(p);
        simrand_getState(after);
        return std::equal(before, before + 6, after) ? 0 : 1;
    };
    EXPECT_EQ(draws(player(0, 5)), 1);
    EXPECT_EQ(draws(player(0, 0)), 0);
    EXPECT_EQ(PASSEVAL_shouldDoBadPass(player(0, 0)), 0);
}

}  // namespace
