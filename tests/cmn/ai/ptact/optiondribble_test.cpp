// The dribble, sprint, deke and shot generators on placed scenarios, with
// option values chosen for hand arithmetic (MAX 100000, every percentage 50
// unless a case says otherwise, so a dribble's percentage product is 25).
// Side 0 attacks the goal at +z (G = 2760); everyone runs 8 units a tick.
#include <gtest/gtest.h>

#include "cmn/src/ai/attrib/difficulty.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/util/var.h"
#include "tests/cmn/ai/ptact/tacticscenario.h"

namespace {

constexpr int32_t MAX = 100000;

class DribbleOptions : public TacticScenario {
protected:
    TACTICOPTION list[4]{};
    PLAYER *carrier = player(0, 5);

    void SetUp() override {
        TacticScenario::SetUp();
        gNumDefender = 1;
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            _ACTOR_setNormMaxSpeed__X(MEM_Players[i].actor, 8 << 16);
            _ACTOR_setMaxSpeed__X(MEM_Players[i].actor, 8 << 16);
        }
        tov.v[TOV_DRIBBLE] = 1000;
        tov.v[TOV_DRIBBLE_FORWARD] = 10;
        tov.v[TOV_DRIBBLE_SAFE] = 10;
        tov.v[TOV_SPRINTDRIBBLE] = 10000;
        tov.v[TOV_SPRINTDRIBBLE_NETDIST] = 2;
        tov.v[TOV_SPRINTDRIBBLE_SAFE] = 10;
        tov.v[TOV_DRIBBLE_BREAKAWAY] = 500;
    }
};

TEST_F(DribbleOptions, LineRule) {
    const struct {
        int32_t px, pz, tx, tz;
        int32_t kept;
    } cases[] = {
        {0, 0, 0, 0, 1},             // far from every line
        {1300, 1000, 1300, 1200, 1},  // 476 inside the touchline
        {100, 2450, 0, 2500, 1},      // within 400 of the end line, but coming back
        {1400, 1000, 1300, 900, 0},   // within 400 of the touchline, going outward
        {1380, 1000, 1390, 900, 1},   // within 400, coming inward
        {0, 2400, 0, 2300, 0},        // within 400 of the end line
    };
    for (const auto &c : cases) {
        const int32_t P[3] = {c.px, 0, c.pz}, T[3] = {c.tx, 0, c.tz};
        EXPECT_EQ(OPTION_lineRule(P, T), c.kept) << c.px << ", " << c.pz;
    }
}

TEST_F(DribbleOptions, DribbleSearch) {
    // Nobody within 450: the safety is 1.0 everywhere and forward wins.  The
    // probe is 15 x 8 = 120 ahead: fg = 120, and a midfielder scores
    // 2 x 1000 + (50 x 120 x 2 x 10) / 50 = 4400; weightASP(8800, 25) = 2200.
    // Bad dribbles: outside the own defensive third x 0.25 (difficulty 0 /
    // 200 + 0.15, held to 0.25 .. 0.6), inside it halved; in the attacking
    // third at least 100.
    struct Case {
        const char *name;
        int32_t z, bad;
        int32_t value;
    } cases[] = {
        {"midfield", 0, 0, 2200},
        {"midfield, dribbling badly", 0, 1, 550},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(-1);
        gDoBadDribble = c.bad;
        scenario(carrier, {{0, 5, 0, c.z, 0}});
        ASSERT_EQ(TACTIC_doDribbleSearchNew(carrier, list, 0), 1);
        EXPECT_EQ(list[0].type, OPTION_DRIBBLE);
        EXPECT_EQ(list[0].target[1], DRIBBLEKIND_NORMAL);
        EXPECT_EQ(list[0].target[0], 0);
        EXPECT_EQ(list[0].value, c.value);
    }
    gDoBadDribble = 0;
}

TEST_F(DribbleOptions, BadDribbleRadii) {
    // An opponent 40 straight ahead.  A bad dribble feels him only within
    // 60 in the own defensive third (forward is then unsafe) and within 20
    // elsewhere (forward stays best); a normal one within 450.
    struct Case {
        const char *name;
        int32_t z, bad;
        bool forward;
    } cases[] = {
        {"bad, midfield: radius 20", 0, 1, true},
        {"bad, own third: radius 60", -1500, 1, false},
        {"normal: radius 450", 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        park(-1);
        gDoBadDribble = c.bad;
        scenario(carrier, {{0, 5, 0, c.z, 0}, {1, 5, 0, c.z + 40, 512}});
        ASSERT_EQ(TACTIC_doDribbleSearchNew(carrier, list, 0), 1);
        EXPECT_EQ(list[0].target[0] == 0, c.forward) << list[0].target[0];
    }
    gDoBadDribble = 0;
}

TEST_F(DribbleOptions, BreakawaySprintAtAKeeperBecomesAPlainDribble) {
    // Through on goal at (0, 1600), 1160 from goal, the keeper 600 ahead.
    // Targets on the goal line from -768 every 438: only -330 and 108 lie
    // within 63 of the facing.  Both score 2 x 10000 - 1160 x 2 + 171 x 10 +
    // 500 = 19890 (weight 1.0): the first wins.  weightASP(198900, 25) =
    // 49725; 400 on from the touch the keeper is nearer than 1000: a plain
    // dribble at half value.
    gIsBreakAway = 1;
    gNumDefender = 0;
    gMyDist2Net.dist = 1160;
    scenario(carrier, {{0, 5, 0, 1600, 0}, {1, 0, 0, 2200, 0}});
    gGoalie = player(1, 0);
    ASSERT_EQ(TACTIC_doSprintDribble(carrier, list, 0), 1);
    const int32_t left[3] = {-330, 0, 2760};
    EXPECT_EQ(list[0].target[0], PLAYER_getAngleToCoord(carrier, left));
    EXPECT_EQ(list[0].target[1], DRIBBLEKIND_NORMAL);
    EXPECT_EQ(list[0].value, 49725 / 2);
    // With the keeper far off and not charging the sprint's value doubles.
    place(player(1, 0), 0, 2700);
    place(carrier, 0, 800);
    gMyDist2Net.dist = 1960;
    fillTables(carrier);
    ASSERT_EQ(TACTIC_doSprintDribble(carrier, list, 0), 1);
    EXPECT_EQ(list[0].target[1], DRIBBLEKIND_SPRINT);
    EXPECT_EQ(list[0].value, 2 * ((2 * 10000 - 1960 * 2 + 1710 + 500) * 10 * 25 / 100));
    gIsBreakAway = 0;
}

TEST_F(DribbleOptions, Deke) {
    // The opponent 100 straight ahead, within 10 x 16.  Ahead (rel 0) never
    // scores; facing -128 and +128 (rel 128) score only with nobody between
    // the carrier and the goal: 10000 - 2 x 2619 (rough, from (-283, 283)) =
    // 4762, the first of the two; weightASP(47620, 25) / 4.
    VAR_setInt("DRIBBLE_KNOCK_OPPONENT_DISTANCE", 10);
    struct Case {
        const char *name;
        int32_t defenders;
        float energy;
        int32_t count;
    } cases[] = {
        {"defenders ahead: nothing to gain", 1, 100.0f, 0},
        {"nobody ahead", 0, 100.0f, 1},
        {"tired", 0, 49.0f, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gNumDefender = c.defenders;
        carrier->energy = c.energy;
        scenario(carrier, {{0, 5, 0, 0, 0}, {1, 5, 0, 100, 512}});
        ASSERT_EQ(TACTIC_doDeke(carrier, list), c.count);
        if (!c.count) continue;
        EXPECT_EQ(list[0].target[0], -128);
        EXPECT_EQ(list[0].target[1], DRIBBLEKIND_DEKE);
        EXPECT_EQ(list[0].value, 47620 * 25 / 100 / 4);
    }
}

TEST_F(DribbleOptions, Shot) {
    // From 250 with no keeper and no defender the open angle (about 324)
    // gives MAX before weighting: weightASP(10 MAX, 50).
    gNumDefender = 0;
    gMyDist2Net.dist = 250;
    scenario(carrier, {{0, 5, 0, 2510, 0}});
    ASSERT_EQ(TACTIC_checkForShot(carrier, list, 0), 1);
    EXPECT_EQ(list[0].type, OPTION_SHOT);
    EXPECT_EQ(list[0].ticks, 1);
    EXPECT_EQ(list[0].value, 10 * MAX / 2);
    EXPECT_EQ(TACTIC_checkForShot(carrier, list, 0), 1);

    // 1000 out, the keeper 800 away on the line: open = min(120, 60).  With
    // divisors read as -1 (counted as 1): MAX / 4 + 100 x 60 x 11 - 1 x 15 x
    // 1800.
    tov.v[TOV_SHOT_ANGLE] = 100;
    tov.v[TOV_SHOT_DIST] = 1;
    asp.shotAngle = -1;
    asp.shotDist = -1;
    park(-1);
    scenario(carrier, {{0, 5, 0, 1760, 0}, {1, 0, 0, 2560, 0}});
    gMyDist2Net.dist = 1000;
    EXPECT_EQ(TACTIC_scoreShot(carrier, player(1, 0), 0, 0), 25000 + 66000 - 27000);
    // A one-timer 1001 or more out with the keeper 301 or more away: none.
    EXPECT_EQ(TACTIC_scoreShot(carrier, player(1, 0), 0, 1), 0);
    // No shot from the own half.
    park(-1);
    scenario(carrier, {{0, 5, 0, -100, 0}});
    EXPECT_EQ(TACTIC_checkForShot(carrier, list, 0), 0);
}

}  // namespace
