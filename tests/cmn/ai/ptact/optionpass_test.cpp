// The pass and clearance generators on placed scenarios, with option values
// chosen for hand arithmetic (MAX 100000, every percentage 50 unless a case
// says otherwise).  Side 0 attacks the goal at +z (G = 2760).
#include <gtest/gtest.h>

#include "cmn/src/ai/tact/manager.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/ptask/player/position.h"
#include "cmn/src/ai/tact/airun.h"
#include "cmn/src/util/var.h"
#include "tests/cmn/ai/ptact/tacticscenario.h"
#include "tests/cmn/calllogview.h"

namespace {

constexpr int32_t MAX = 100000;

class PassOptions : public TacticScenario {
protected:
    TACTICOPTION list[16]{};
    PLAYER *carrier = player(0, 5);
    PLAYER *mate = player(0, 9);

    void SetUp() override {
        TacticScenario::SetUp();
        gNumDefender = 1;  // danger weights 1.0 unless a case says otherwise
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            _ACTOR_setNormMaxSpeed__X(MEM_Players[i].actor, 8 << 16);
            _ACTOR_setMaxSpeed__X(MEM_Players[i].actor, 8 << 16);
        }
    }
};

TEST_F(PassOptions, Weights) {
    const struct {
        int32_t difference;
        float weight;
    } angles[] = {{190, 1.0f}, {-190, 1.0f}, {1024 + 190, 1.0f}, {191, 0.8f}, {318, 0.8f},
                  {319, 0.4f}, {446, 0.4f},  {447, 0.0f},        {512, 0.0f}};
    for (const auto &a : angles) EXPECT_EQ(TACTIC_weightPassBasedOnAngle(a.difference), a.weight) << a.difference;

    // Nobody between the carrier and the goal: by the keeper and the
    // defenders ahead of the point.
    scenario(carrier, {{0, 5, 0, 1000, 0}, {0, 9, 0, 1500, 0}, {1, 0, 0, 2600, 0}});
    gNumDefender = 0;
    gMyDist2Net.dist = 1760;
    gGoalie = nullptr;
    EXPECT_EQ(TACTIC_weightPassBasedOnDanger(0, 1500, mate), 0.0f);  // no keeper, 1760 < L / 3
    gGoalie = player(1, 0);
    EXPECT_EQ(TACTIC_weightPassBasedOnDanger(0, 1500, mate), 0.8f);  // keeper ahead, nearer than the carrier
    EXPECT_EQ(TACTIC_weightPassBasedOnDanger(0, 500, mate), 0.5f);
    EXPECT_EQ(TACTIC_weightPassBasedOnDanger(0, 2650, mate), 1.0f);  // past the keeper
    place(player(1, 4), 0, 2000);
    EXPECT_EQ(TACTIC_weightPassBasedOnDanger(0, 1500, mate), 0.0f);  // a defender ahead of the point
}

TEST_F(PassOptions, LobPass) {
    // The forward 1726 ahead at (300, 500), heading 5, from (0, -1200): the
    // passer inside |z| < L / 4, the forward outside the receiver's area
    // (2260 from G), so p = 2 x lob% = 80 and the cross scores 80 x 10000 /
    // 200 = 4000 in the normal state.  Weight 1.0, percentage 40 x 50 / 100.
    asp.lobPassPercent = 40;
    tov.v[TOV_45DEGREE_CROSS] = 10000;
    tov.v[TOV_LONGPASS_KILLTIME] = 5000;
    tov.v[TOV_MIN_LOB_PASS_DIST] = 1000;
    mate->role = 27;  // a forward
    ratings[0][9][3] = 5;
    struct Case {
        const char *name;
        int32_t bias, mateZ;
        int32_t count, kind, value;
    } cases[] = {
        {"cross to the forward", 2, 500, 1, LOBKIND_45CROSS, 4000 * 20 * 20 / 100},
        {"safe: the kill-time lob beats it, same receiver", 0, 500, 1, LOBKIND_KILLTIME, 5000 * 20 * 20 / 100},
        {"safe, no forward 1500 ahead: no receiver, no lob", 0, 200, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(-1);
        MANAGER_setCurrAttackBias(0, c.bias);
        scenario(carrier, {{0, 5, 0, -1200, 0}, {0, 9, 300, c.mateZ, 0}});
        ASSERT_EQ(TACTIC_doLobPass(carrier, list), c.count);
        if (!c.count) continue;
        EXPECT_EQ(list[0].type, OPTION_LOBPASS);
        EXPECT_EQ(list[0].target[0], OPTION_playerWord(mate));
        EXPECT_EQ(list[0].target[1], c.kind);
        EXPECT_EQ(list[0].value, c.value);
    }
}

TEST_F(PassOptions, ThroughPassScore) {
    // From (0, 1000) facing +z to P = (x, 1760), 1000 from the goal middle:
    // A = MAX / (3 - 2 safe) - 1000 x 10 - D x 5 inside 300 < D < 2000.
    tov.v[TOV_THROUGH_PASS_FORWARD] = 10;
    tov.v[TOV_THROUGH_PASS_SAFE] = 5;
    tov.v[TOV_MIN_THROUGH_PASS_DIST] = 300;
    tov.v[TOV_MAX_THROUGH_PASS_DIST] = 2000;
    scenario(carrier, {{0, 5, 0, 1000, 0}, {0, 9, 0, 1400, 0}});
    struct Case {
        const char *name;
        int32_t safe, D, x, breakaway, oneTimer;
        int32_t score;
    } cases[] = {
        {"safe", 1, 760, 0, 0, 0, 100000 - 10000 - 3800},
        {"not safe: a third of MAX", 0, 760, 0, 0, 0, 33333 - 10000 - 3800},
        {"too short", 1, 300, 0, 0, 0, 0},
        {"beyond the longest: through% of MAX / 2 scaled", 1, 2500, 0, 0, 0, 50 * (50000 * 2000 / 2500) / 100},
        {"wider than 400 x 1 + 400 with one defender", 1, 760, 801, 0, 0, 0},
        {"breakaway and safe: a quarter", 1, 760, 0, 1, 0, 86200 / 4},
        {"breakaway and not safe", 0, 760, 0, 1, 0, 0},
        {"one-timer inside 150 .. 1000", 1, 760, 0, 0, 1, 86200},
        {"one-timer beyond 1000", 1, 1200, 0, 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gIsBreakAway = c.breakaway;
        const int32_t P[3] = {c.x, 0, 1760};
        // The wide point's own distance to the goal middle is inthypot(801, 1000).
        if (c.x) { EXPECT_EQ(TACTIC_scoreThroughPass(carrier, mate, c.safe, c.D, P, c.oneTimer), 0); }
        else EXPECT_EQ(TACTIC_scoreThroughPass(carrier, mate, c.safe, c.D, P, c.oneTimer), c.score);
    }
    gIsBreakAway = 0;
}

TEST_F(PassOptions, ThroughPassPointsBeyondTheLineOnly) {
    // The offside line at 1500; the ball travels at least 10 a tick to P.
    scenario(carrier, {{0, 5, 0, 0, 0}, {0, 9, 0, 1300, 0}});
    tov.v[TOV_MIN_THROUGH_PASS_DIST] = 100;
    tov.v[TOV_MAX_THROUGH_PASS_DIST] = 3000;
    struct Case {
        const char *name;
        int32_t pz, mateZ, runOffside;
        bool considered;
    } cases[] = {
        {"exactly at the offside depth", 1500, 1300, 0, false},
        {"one unit beyond", 1501, 1300, 0, true},
        {"receiver already offside", 1700, 1600, 0, false},
        {"receiver offside, runs allowed", 1700, 1600, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VAR_setInt("CPURUNOFFSIDE", c.runOffside);
        place(mate, 0, c.mateZ);
        fillTables(carrier);
        TACTICOPTION option{};
        int32_t best = -MAX;
        const int32_t P[3] = {0, 0, c.pz};
        TACTIC_throughPassCheckPoint(carrier, mate, P, 1, 1500, &option, &best, 0);
        EXPECT_EQ(best != -MAX, c.considered);
        if (!c.considered) continue;
        EXPECT_EQ(option.type, OPTION_THROUGHPASS);
        EXPECT_EQ(option.receiver, mate);
        EXPECT_EQ(option.target[2], c.pz);
        EXPECT_EQ(option.extra[0], 1);
        EXPECT_EQ(option.extra[2], c.pz);
        EXPECT_EQ(option.value, best);
    }
}

TEST_F(PassOptions, ThroughPassSendsTheRunnerAtOnce) {
    // A forward in the attacking third with open space to the keeper: one
    // option, and the runner is sent toward the goal line whether or not it
    // is chosen.
    tov.v[TOV_MIN_THROUGH_PASS_DIST] = 100;
    tov.v[TOV_MAX_THROUGH_PASS_DIST] = 3000;
    tov.v[TOV_THROUGH_PASS_FORWARD] = 1;
    scenario(carrier, {{0, 5, 0, 800, 0},
                       {0, 9, 0, 1300, 0},
                       {1, 0, 0, 2650, 0},
                       {1, 2, -900, 1500, 0},
                       {1, 3, 900, 1500, 0}});
    Team[1].lastMan = player(1, 2);
    ASSERT_EQ(TACTIC_checkThroughPass(carrier, list, 0), 1);
    EXPECT_EQ(list[0].type, OPTION_THROUGHPASS);
    EXPECT_EQ(list[0].receiver, mate);
    EXPECT_GT(list[0].target[2], 1500);
    EXPECT_GE(list[0].value, 1);
    // The receiver is sent on his run toward the goal line at once.
    EXPECT_EQ(mate->task, TASK_ATTACKRUN);
    EXPECT_EQ(mate->runRequest[RUNREQ_DEST], list[0].target[0]);
    EXPECT_EQ(mate->runRequest[RUNREQ_DEST + 2], 2760);
}

TEST_F(PassOptions, GroundPassScore) {
    // Passer at halfway facing +z, receiver 600 ahead; target (x, tz), pass
    // 600 long, receiver's nearest opponent 300 away (the cap 400 applies
    // outside the own half).  Values: pass safe 100, forward 2, receiver 10.
    // Midfield passer: v = 200 gap + ((4 fg / 3) x 2 x 50) / 50 + (300 x 20 x 50) / 50.
    tov.v[TOV_PASS_SAFE] = 100;
    tov.v[TOV_PASS_FORWARD] = 2;
    tov.v[TOV_RECV_SAFE] = 10;
    tov.v[TOV_MIN_PASS_DIST] = 100;
    tov.v[TOV_MAX_PASS_DIST] = 3000;
    scenario(carrier, {{0, 5, 0, 0, 0}, {0, 9, 0, 600, 0}});
    struct Case {
        const char *name;
        int32_t gap, tz, passDist;
        int32_t score, keptGap;
    } cases[] = {
        {"gap 27", 27, 600, 600, -MAX, 27},
        {"gap 100 counts as 85", 100, 600, 600, 17000 + 1600 + 6000, 100},
        {"gap 85", 85, 600, 600, 17000 + 1600 + 6000, 85},
        // fg = 2760 - 3160 = -400: the gap falls to 85 / 2 and stays so.
        {"losing ground", 85, -400, 600, 200 * 42 + ((4 * -400 / 3) * 2 * 50) / 50 + 6000, 42},
        {"too short", 85, 600, 100, -MAX, 85},
        {"too long", 85, 600, 3000, -MAX, 85},
        {"a step back too far", 85, -1300, 600, -MAX, 85},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PASSOPTION record{};
        record.receiver = mate;
        record.gap = c.gap;
        record.targetZ = c.tz;
        record.passDist = c.passDist;
        record.opponentDist = 300;
        EXPECT_EQ(TACTIC_scorePassNewDribble(&record, carrier), c.score);
        EXPECT_EQ(record.gap, c.keptGap);
    }
}

TEST_F(PassOptions, AKeepersGroundPassIsWorthThePercentageAndHisClearanceWins) {
    // The keeper's pass scores 0 before weighting: weightASP(0, 50 x 50 / 100)
    // is 25.  His clearance: MAX / 2 - (1000 to the nearest opponent + 500 to
    // the last man) x 10 = 35000, weighted weightASP(700000, 25) = 175000,
    // and the keeper adds MAX.
    tov.v[TOV_MIN_PASS_DIST] = 100;
    tov.v[TOV_MAX_PASS_DIST] = 3000;
    tov.v[TOV_CLEARANCE] = 10;
    PLAYER *keeper = player(0, 0);
    scenario(keeper, {{0, 0, 0, -2500, 0}, {0, 2, 0, -2000, 0}, {0, 9, 200, -1800, 0}, {1, 9, 0, -1500, 0}});
    Team[0].lastMan = player(0, 2);
    ASSERT_EQ(TACTIC_doGroundPassNewDribble(keeper, list, 100, 3000, 1), 1);
    EXPECT_EQ(list[0].type, OPTION_GROUNDPASS);
    EXPECT_EQ(list[0].value, 25);
    ASSERT_EQ(TACTIC_checkClearanceNew(keeper, list + 1), 1);
    EXPECT_EQ(list[1].type, OPTION_CLEARANCE);
    EXPECT_EQ(list[1].value, 175000 + MAX);
    // A side without a last man: no last-man term, 50000 - 10000 -> weightASP(800000, 25).
    Team[0].lastMan = nullptr;
    TACTIC_checkClearanceNew(keeper, list + 1);
    EXPECT_EQ(list[1].value, 200000 + MAX);
}

TEST_F(PassOptions, OneTimerClearance) {
    // Toward G 1920 ahead in 120 ticks.  Pressed within 200: MAX - 500 (to
    // the last man) x 10, held to MAX / 4; a high ball in the own box is worth
    // MAX / 3; unpressed only a keeper's is worth anything, MAX / 10.
    tov.v[TOV_CLEARANCE] = 10;
    struct Case {
        const char *name;
        int32_t slot, z, opponentDist, height;
        int32_t value;
    } cases[] = {
        {"pressed", 5, -1500, 150, 0, MAX / 4},
        {"pressed, high ball in the own box", 5, -2300, 150, 100, MAX / 3},
        {"unpressed", 5, -1500, 400, 0, 0},
        {"unpressed keeper", 0, -1500, 400, 0, MAX / 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(-1);
        PLAYER *p = player(0, c.slot);
        scenario(p, {{0, c.slot, 0, c.z, 0}, {0, 2, 300, c.z - 500, 0}, {1, 9, 0, c.z + c.opponentDist, 0}});
        Team[0].lastMan = player(0, 2);
        Ball.pos[1] = c.height;
        ASSERT_EQ(TACTIC_checkClearance(p, list), 1);
        EXPECT_EQ(list[0].type, OPTION_CLEARANCE);
        EXPECT_EQ(list[0].target[2], c.z + 1920);
        EXPECT_EQ(list[0].ticks, 120);
        EXPECT_EQ(list[0].value, c.value);
    }
}

TEST_F(PassOptions, WingPlay) {
    // The carrier wide at (1300, 1800), the keeper at (0, 2700) 1581 away; a
    // mate in the box at (700, 2100), 922 from the keeper and 671 (inthypot) from the
    // carrier: a cross aimed at x 480, height 96, 33 ticks, MAX / 2 - 671 x 20.
    tov.v[TOV_CROSS] = 20;
    carrier->role = 13;
    struct Case {
        const char *name;
        bool mateInBox;
        int32_t type, value;
    } cases[] = {
        {"cross", true, OPTION_CROSS, 50000 - 671 * 20},
        {"nobody in the box: down the wing", false, OPTION_DRIBBLE, MAX / 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(-1);
        // The run partner: outside the box and the nearest to the keeper's
        // offside line.
        scenario(carrier, {{0, 5, 1300, 1800, 0}, {0, 9, 700, c.mateInBox ? 2100 : 1000, 0},
                           {0, 10, 300, 1500, 0}, {1, 0, 0, 2700, 0}});
        Team[1].lastMan = player(1, 0);
        player(0, 10)->task = 0;
        ASSERT_EQ(TACTIC_checkWingPlay(carrier, list), 1);
        EXPECT_EQ(list[0].type, c.type);
        EXPECT_EQ(list[0].value, c.value);
        if (c.mateInBox) {
            EXPECT_EQ(list[0].receiver, mate);
            EXPECT_EQ(list[0].target[0], 480);
            EXPECT_EQ(list[0].target[1], 96);
            EXPECT_EQ(list[0].target[2], 2100);
            EXPECT_EQ(list[0].ticks, 671 / 20);
        } else {
            EXPECT_EQ(list[0].target[1], DRIBBLEKIND_WING);
        }
        // Fewer than three options: the run partner goes toward the goal line.
        const PLAYER *runner = player(0, 10);
        EXPECT_EQ(runner->task, TASK_ATTACKRUN);
        EXPECT_EQ(runner->runRequest[RUNREQ_SPRINT], 1);
        EXPECT_EQ(runner->runRequest[RUNREQ_PHASE], 2);
        EXPECT_EQ(runner->runRequest[RUNREQ_CALLED], 1);
        EXPECT_EQ(runner->runRequest[RUNREQ_DEST + 2], 2760);
    }
}

TEST_F(PassOptions, WallPass) {
    // A blocker 150 ahead inside the carrier's region; the wall mate at (400,
    // 300), 500 away, a neighbour ahead and faced within 90 degrees, his lane
    // clear.  t = 2 x 500 / 20 = 50: the return point 7 x 50 ahead, (0, 350),
    // beyond the blocker.  The mate must face the carrier within 60 degrees
    // (his direction to him is about -407).
    tov.v[TOV_WALLPASS] = 3000;
    struct Case {
        const char *name;
        int32_t mateFacing;
        int32_t count;
    } cases[] = {
        {"the mate faces the carrier", -407, 1},
        {"the mate faces away", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(-1);
        scenario(carrier, {{0, 5, 0, 0, 0}, {0, 9, 400, 300, c.mateFacing}, {1, 5, 0, 150, 512}});
        ASSERT_EQ(TACTIC_checkWallPass(carrier, list), c.count);
        if (!c.count) continue;
        EXPECT_EQ(list[0].type, OPTION_WALLPASS);
        EXPECT_EQ(list[0].target[0], 0);
        EXPECT_EQ(list[0].target[2], 350);
        EXPECT_EQ(list[0].receiver, mate);
        EXPECT_EQ(list[0].ticks, OPTION_playerWord(player(1, 5)));
        EXPECT_EQ(list[0].extra[0], OPTION_playerWord(carrier));
        EXPECT_EQ(list[0].extra[1], 45);
        EXPECT_EQ(list[0].extra[2], 35);
        EXPECT_EQ(list[0].value, 3000);
    }
}

}  // namespace
